#include "parameters/bluetoothnamedialog.h"

#include "parameters/devicenamerules.h"
#include "parameters/devicenametexts.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "core/inverterdocument.h"

#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace
{
// What the drive shows for a name the user has cleared.
const wxString UnusedName = "nicht verwendet";
}

BluetoothNameDialog::BluetoothNameDialog(InverterDocument* document, wxWindow* parent, wxWindowID,
                                         const wxString& title, const wxPoint&, const wxSize&, long,
                                         const wxString& name)
    : DeviceNameDialog(document, parent, title, name, NameKey, "usr_name", BluetoothNameText::Read,
                       BluetoothNameText::Write)
{
    RequestName();
    GetStatusBar()->SetStatusText(wxString());
    // The name lives in the drive: a file or the simulator keeps none, and
    // Read and Write would seem to do nothing.
    if (document && (!document->IsConnected() || document->IsSimulation()))
    {
        FindWindow(ReadId)->Disable();
        FindWindow(WriteId)->Disable();
        GetStatusBar()->SetStatusText(BluetoothNameText::NoDrive.GetText());
    }
}

bool BluetoothNameDialog::PrepareWrite(wxString& text)
{
    if (text.empty())
    {
        // The drive's own text for a name that is not used.
        if (kqx::ShowMessageBox(this, BluetoothNameText::EmptyName.Format1(UnusedName), GetTitle(),
                                kqx::MsgYes | kqx::MsgNo | kqx::MsgIconQuestion | kqx::MsgFocusNo) != wxID_YES)
            return false;
        text = UnusedName;
        GetNameText()->SetValue(text);
    }
    const wxString problem = BluetoothNameProblem(text);
    if (!problem.empty())
    {
        ShowError(problem);
        return false;
    }
    return true;
}
