// Shows and sets the drive's PROFINET station name, the text value of its
// parameter 0x160001. Every edit, and every name the drive delivers, is
// checked against the station-name rules; the first broken rule shows in the
// status bar, and Write is offered only for a name that passes on a drive
// that takes name writes.
#pragma once
#include "parameters/devicenamedialog.h"

class ProfinetNameDialog : public DeviceNameDialog
{
public:
    static constexpr uint32_t NameKey = 0x160001;

    // id, position, size and style are not used.
    ProfinetNameDialog(InverterDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style, const wxString& name);

protected:
    bool PrepareWrite(wxString& text) override;

private:
    void OnNameEdited(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
};
