#include "frames/manualsmenu.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "frames/programfiles.h"

#include "common.wx/ui/kqxmessagebox.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/process.h>
#include <wx/utils.h>

void AppendManualsMenu(wxMenuBar* menuBar, wxArrayString& files, int manualsId, int firstId)
{
    files.clear();
    ListManualFiles(files);
    if (files.empty())
        return;
    auto* manuals = new wxMenu;
    for (size_t i = 0; i < files.size(); ++i)
    {
        // The file's name without its folders is label and help alike.
        const wxString name = wxFileName(files[i]).GetFullName();
        manuals->Append(firstId + static_cast<int>(i), name, name);
    }
    auto* help = new wxMenu;
    help->Append(manualsId, kqx::StdText::MenuHelpManuals.GetText(), manuals);
    menuBar->Append(help, kqx::StdText::MenuHelp.GetText());
}

namespace
{
kqx::ResTextError NoViewer("Application", "no manual viewer",
                           "No program to show the manual is installed. The manual is the file\n$1");

void TellNoViewer(const wxString& file)
{
    kqx::ShowMessageBox(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, NoViewer.Format1(file),
                        wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                        kqx::MsgIconInformation | kqx::MsgOk);
}

// The desktop's opener ends at once with a failure when no program takes the
// file's type: the user then learns where the file is.
class ViewerProcess : public wxProcess
{
public:
    explicit ViewerProcess(const wxString& file) : m_file(file) {}
    void OnTerminate(int, int status) override
    {
        if (status != 0)
            TellNoViewer(m_file);
        delete this;
    }

private:
    wxString m_file;
};
}

void OpenManual(const wxArrayString& files, int index)
{
    if (index < 0 || index >= static_cast<int>(files.size()))
        return;
    const wxString& file = files[static_cast<size_t>(index)];
    auto* process = new ViewerProcess(file);
    const wxString opener = "xdg-open";
    const wxChar* const command[] = {opener.wc_str(), file.wc_str(), nullptr};
    if (wxExecute(command, wxEXEC_ASYNC, process) <= 0)
    {
        delete process;
        TellNoViewer(file);
    }
}
