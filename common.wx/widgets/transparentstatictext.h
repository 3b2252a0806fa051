// A label without a background of its own, for panels that paint gradients:
// it draws only its text, and a new label makes the parent repaint the old one away.
#pragma once
#include <wx/stattext.h>

namespace kqx
{
class TransparentStaticText : public wxStaticText
{
public:
    TransparentStaticText() = default;
    TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = "staticText");

    bool HasTransparentBackground() override { return true; }
    void SetLabel(const wxString& label) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
    wxDECLARE_EVENT_TABLE();
};
}
