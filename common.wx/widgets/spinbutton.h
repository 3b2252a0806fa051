// The toolkit's spin button under the library's own class name, never smaller
// than the toolkit draws it: a size asked for below that (a row's field height)
// would squeeze its arrows, and the toolkit warns at every layout. The wheel
// steps it only while it has the focus.
#pragma once
#include <wx/spinbutt.h>

class wxScrollHelperBase;

namespace kqx
{
class SpinButton : public wxSpinButton
{
public:
    SpinButton() = default;
    SpinButton(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxSP_VERTICAL, const wxString& name = "wxSpinButton");

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    // The wheel steps the value only while the button has the focus; else it
    // goes to the parents, so that a scrolled panel scrolls under the pointer
    // as it does over the button's neighbours.
    void OnMouseWheel(wxMouseEvent& event);
    static void ScrollByWheel(wxScrollHelperBase& scrolled, const wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SpinButton);
    wxDECLARE_EVENT_TABLE();
};
}
