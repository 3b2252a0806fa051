/*
 * Passes its arguments on to ControlItemClickable with wxTRANSPARENT_WINDOW added to the caller's
 * style, so the area is created transparent whatever style was asked for; it binds no events and
 * paints nothing itself.
 */
#include "control/controlitemrect.h"

#include "control/controlitemfactory.h"

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemRect, ControlItemClickable);

ControlItemRect::ControlItemRect(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItemClickable(attributes, document, parent, id, position, size, style | wxTRANSPARENT_WINDOW, name)
{
    Layout();
    SetValid();
}

namespace
{
ControlItemFactoryOf<ControlItemRect, wxWANTS_CHARS> RectFactory("Rect");
}
