#include "core/errorlog.h"

#include "common.wx/ui/kqxmessagebox.h"

#include <wx/msgout.h>

void LogError(wxWindow* parent, const wxString& text)
{
    // Quiet boxes write themselves to the console; otherwise the line is
    // written here and the box shown.
    if (!kqx::AreMessageBoxesQuiet())
        wxMessageOutputStderr().Output(text + "\n");
    kqx::ShowErrorMessageBox(parent, text, nullptr, kqx::MsgIconError | kqx::MsgClose);
}
