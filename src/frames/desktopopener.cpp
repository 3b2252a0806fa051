#include "frames/desktopopener.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"

#include <wx/app.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace
{
void TellNoProgram(const wxString& text)
{
    kqx::ShowMessageBox(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, text,
                        wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                        kqx::MsgIconInformation | kqx::MsgOk);
}

// The desktop's opener ends at once with a failure when no program takes the
// file's type: the user then learns where the file is.
class OpenerProcess : public wxProcess
{
public:
    explicit OpenerProcess(const wxString& text) : m_text(text) {}
    void OnTerminate(int, int status) override
    {
        if (status != 0)
            TellNoProgram(m_text);
        delete this;
    }

private:
    wxString m_text;
};
}

void OpenOnDesktop(const wxString& target, const wxString& file, const kqx::ResText& untold)
{
    const wxString text = untold.Format1(file);
    auto* process = new OpenerProcess(text);
    const wxString opener = "xdg-open";
    const wxChar* const command[] = {opener.wc_str(), target.wc_str(), nullptr};
    if (wxExecute(command, wxEXEC_ASYNC, process) <= 0)
    {
        delete process;
        TellNoProgram(text);
    }
}
