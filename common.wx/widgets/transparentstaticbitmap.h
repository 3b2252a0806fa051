// A picture without a background of its own: its masked parts show the parent.
#pragma once
#include <wx/statbmp.h>

namespace kqx
{
// A static bitmap that does its own painting: the event table leads to OnPaintEvent, which passes
// the event on to the virtual OnPaint.
class TransparentStaticBitmap : public wxStaticBitmap
{
public:
    TransparentStaticBitmap() = default;
    TransparentStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                            const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0, const wxString& name = "staticBitmap");

    bool HasTransparentBackground() override { return true; }

protected:
    // A derived class changes the drawing by overriding this, without an event table entry of its
    // own.
    virtual void OnPaint(wxPaintEvent& event);

private:
    void OnPaintEvent(wxPaintEvent& event) { OnPaint(event); }

    wxDECLARE_DYNAMIC_CLASS(TransparentStaticBitmap);
    wxDECLARE_EVENT_TABLE();
};
}
