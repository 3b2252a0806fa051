// Shows and sets the name under which the drive announces itself over
// Bluetooth: the user name of its parameter 0x200BD. The drive keeps it as
// Windows-1252 in a 16-byte field: a longer name, or one with a character
// outside that code page, is refused with a message before anything is
// written, and an empty one is written only when the user agrees.
#pragma once
#include "parameters/devicenamedialog.h"

class BluetoothNameDialog : public DeviceNameDialog
{
public:
    static constexpr uint32_t NameKey = 0x200BD;

    // id, position, size and style are not used.
    BluetoothNameDialog(InverterDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style, const wxString& name);

protected:
    bool PrepareWrite(wxString& text) override;
};
