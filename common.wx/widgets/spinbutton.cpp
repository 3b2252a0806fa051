#include "common.wx/widgets/spinbutton.h"

#include <wx/scrolwin.h>

#include <algorithm>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(SpinButton, wxSpinButton);

wxBEGIN_EVENT_TABLE(SpinButton, wxSpinButton)
    EVT_ERASE_BACKGROUND(SpinButton::OnEraseBackground)
    EVT_MOUSEWHEEL(SpinButton::OnMouseWheel)
wxEND_EVENT_TABLE()

SpinButton::SpinButton(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize& size, long style,
                       const wxString& name)
    : wxSpinButton(parent, id, wxDefaultPosition, size, style, name)
{
    // The base measured itself before this class could answer.
    InvalidateBestSize();
    wxSize least = GetMinSize();
    least.IncTo(GetBestSize());
    SetMinSize(least);
    SetSize(least);
}

wxSize SpinButton::DoGetBestSize() const
{
#ifdef __WXGTK3__
    // The toolkit's own minimum, without the padding that the base takes off.
    return GTKGetPreferredSize(m_widget);
#else
    return wxSpinButton::DoGetBestSize();
#endif
}

void SpinButton::OnMouseWheel(wxMouseEvent& event)
{
    if (HasFocus())
    {
        event.Skip();
        return;
    }
    // Not skipped: the toolkit's own handling, which would step the value,
    // does not run. The first scrolled parent scrolls (the toolkit scrolls
    // its windows itself, so it is moved here as the toolkit moves it), or
    // the first parent that takes the wheel has it; a top-level window ends
    // the search.
    for (wxWindow* parent = GetParent(); parent; parent = parent->GetParent())
    {
        if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent))
        {
            ScrollByWheel(*scrolled, event);
            return;
        }
        wxMouseEvent passed(event);
        passed.SetEventObject(parent);
        passed.SetPosition(parent->ScreenToClient(ClientToScreen(event.GetPosition())));
        if (parent->GetEventHandler()->ProcessEvent(passed) || parent->IsTopLevel())
            return;
    }
}

void SpinButton::ScrollByWheel(wxScrollHelperBase& scrolled, const wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const int notches = event.GetWheelRotation() / delta;
    if (notches == 0)
        return;
    const bool vertical = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
    const int lines = event.GetLinesPerAction() > 0 ? event.GetLinesPerAction() : 3;
    int x = 0;
    int y = 0;
    scrolled.GetViewStart(&x, &y);
    // A notch away from the user moves the view up, as the toolkit does.
    if (vertical)
        y = std::max(0, y - notches * lines);
    else
        x = std::max(0, x + notches * lines);
    scrolled.Scroll(x, y);
}
}
