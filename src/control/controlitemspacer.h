// An empty filler of a fixed grey: it keeps a place in a row of items (the
// side bar) or on a schematic.
#pragma once
#include "control/controlitem.h"

class ControlItemSpacer : public ControlItem
{
public:
    ControlItemSpacer(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                      const wxPoint& position, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    bool NeedsCyclicUpdate() override { return false; }

protected:
    wxSize DoGetBestSize() const override { return wxSize(100, 30); }

private:
    wxDECLARE_ABSTRACT_CLASS(ControlItemSpacer);
};
