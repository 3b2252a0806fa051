/*
 * Creates an item that ignores the requested size and is always 0 by 0, and registers it as
 * "Dummy" so that CreateControlItem can find it by name.
 */
#include "control/controlitemdummy.h"

#include "control/controlitemfactory.h"

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemDummy, ControlItem);

ControlItemDummy::ControlItemDummy(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& position, const wxSize&, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, position, wxSize(0, 0), style, name)
{
}

namespace
{
ControlItemFactoryOf<ControlItemDummy> DummyFactory("Dummy");
}
