// The program's document manager: the recent-files list lives in the
// configuration under "/LastRun/Files", main frame titles carry the program's
// version, and a document may refuse the Save and Save As commands.
#pragma once
#include <wx/docview.h>

namespace kqx
{
class DocManager : public wxDocManager
{
public:
    // The flags and the initialise flag are ignored: always flags 0, initialised.
    explicit DocManager(long flags = 0, bool initialize = true);
    ~DocManager() override;

    // The toolkit's creation; then every window of the new document's views
    // that is still hidden is shown.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    // With a document: its name, " - ", the application name, a blank and the
    // version; without: the application name, a blank and the version.
    wxString MakeFrameTitle(wxDocument* document) override;

    // The program's version text ("1.0.0").
    static wxString GetVersionText();

    // The titles of the open-file and save-as dialogs, in the current language.
    void SetOpenDialogTitle(const wxString& title) { m_openDialogTitle = title; }
    const wxString& GetOpenDialogTitle() const { return m_openDialogTitle; }
    void SetSaveAsDialogTitle(const wxString& title) { m_saveAsDialogTitle = title; }
    const wxString& GetSaveAsDialogTitle() const { return m_saveAsDialogTitle; }

private:
    void OnUpdateSave(wxUpdateUIEvent& event);
    void OnUpdateSaveAs(wxUpdateUIEvent& event);

    wxString m_openDialogTitle;
    wxString m_saveAsDialogTitle;

    wxDECLARE_DYNAMIC_CLASS(DocManager);
    wxDECLARE_EVENT_TABLE();
};
}
