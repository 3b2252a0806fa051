// A transparent area, optionally framed and clickable; a schematic uses it as
// a container of the items placed inside it.
#pragma once
#include "control/controlitemclickable.h"

class ControlItemRect : public ControlItemClickable
{
public:
    ControlItemRect(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                    const wxPoint& position, const wxSize& size, long style, const wxString& name);

private:
    wxDECLARE_ABSTRACT_CLASS(ControlItemRect);
};
