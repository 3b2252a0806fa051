#include "common.wx/widgets/spinbutton.h"

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(SpinButton, wxSpinButton);

wxBEGIN_EVENT_TABLE(SpinButton, wxSpinButton)
    EVT_ERASE_BACKGROUND(SpinButton::OnEraseBackground)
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
}
