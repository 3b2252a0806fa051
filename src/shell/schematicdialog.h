// A schematic of the folder "schematics" in a modal dialog of its own, bound
// to a device document. Its items can open further schematics (each in a
// dialog on top) and parameter groups through command texts.
#pragma once
#include <wx/dialog.h>

class InverterDocument;
class SchematicMainPanel;

class SchematicDialog : public wxDialog
{
public:
    SchematicDialog(InverterDocument* document, const wxString& fileName, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxString& title = wxString(), const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                    const wxString& name = wxASCII_STR(wxDialogNameStr));
    ~SchematicDialog() override;

    void OnInternalIdle() override;
    bool Show(bool show = true) override;
    SchematicMainPanel* GetPanel() const { return m_panel; }

    // How the command "parameter" with a group opens its dialog, and how a
    // further schematic dialog is shown; tests replace them. The default
    // shows the dialog modally and destroys it.
    using DialogRunner = std::function<void(wxDialog* dialog)>;
    static DialogRunner SetDialogRunner(DialogRunner runner);
    // The parameter dialog of a group; a ParameterDialog unless a test replaces it.
    using ParameterDialogFactory = std::function<wxDialog*(InverterDocument*, int group, wxWindow* parent)>;
    static void SetParameterDialogFactory(ParameterDialogFactory factory);

private:
    void CreatePanel(const wxString& fileName);
    void OnCommand(wxCommandEvent& event);

    InverterDocument* m_document = nullptr;
    bool m_firstIdle = true;
    SchematicMainPanel* m_panel = nullptr;
};
