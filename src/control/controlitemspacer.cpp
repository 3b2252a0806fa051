/*
 * Shows a fixed grey by setting it after the base constructor has run, so nothing set there from
 * the attributes can replace it. It reads no parameter and binds no event, and is marked valid
 * once it is laid out.
 */
#include "control/controlitemspacer.h"

#include "control/controlitemfactory.h"

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemSpacer, ControlItem);

ControlItemSpacer::ControlItemSpacer(const kq::PropertyMap& attributes, InverterDocument* document,
                                     wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                     long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    // Its own grey whatever "background" says, painted by the toolkit.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    SetBackgroundColour(wxColour(220, 223, 229));
    Layout();
    SetValid();
}

namespace
{
ControlItemFactoryOf<ControlItemSpacer> SpacerFactory("Spacer");
}
