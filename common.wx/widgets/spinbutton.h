// The toolkit's spin button under the library's own class name, never smaller
// than the toolkit draws it: a size asked for below that (a row's field height)
// would squeeze its arrows, and the toolkit warns at every layout.
#pragma once
#include <wx/spinbutt.h>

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

    wxDECLARE_DYNAMIC_CLASS(SpinButton);
    wxDECLARE_EVENT_TABLE();
};
}
