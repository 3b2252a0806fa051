#include "parameters/bluetoothnamedialog.h"

#include "parameters/devicenamerules.h"
#include "parameters/devicenametexts.h"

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
    GetNameText()->SetMaxLength(MaxNameLength);
    RequestName();
    GetStatusBar()->SetStatusText(wxString());
}

bool BluetoothNameDialog::PrepareWrite(wxString& text)
{
    if (text.empty())
    {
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
