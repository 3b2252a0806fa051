#include "common.wx/ui/errorlog.h"

#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagebox.h"

void LogError(wxWindow* parent, const wxString& text)
{
    kqx::ConsoleWriteError(text);
    // A quiet box would only write the text to the console a second time.
    if (!kqx::AreMessageBoxesQuiet())
        kqx::ShowErrorMessageBox(parent, text, nullptr, kqx::MsgIconError | kqx::MsgClose);
}
