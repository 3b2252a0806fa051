// The placeholder item: it stands in the side bar for a value id that no item
// type can show. It has no size, takes no focus and is never valid, so a
// schematic that names it drops it at once.
#pragma once
#include "control/controlitem.h"

class ControlItemDummy : public ControlItem
{
public:
    ControlItemDummy(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& position, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    bool IsRealItem() override { return false; }
    bool NeedsCyclicUpdate() override { return false; }

protected:
    wxSize DoGetBestSize() const override { return wxSize(0, 0); }

private:
    wxDECLARE_ABSTRACT_CLASS(ControlItemDummy);
};
