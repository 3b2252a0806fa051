/*
 * Paints a bitmap over the parent's background colour, so that its masked parts look transparent.
 */
#include "common.wx/widgets/transparentstaticbitmap.h"

#include <wx/dcclient.h>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticBitmap, wxStaticBitmap);

wxBEGIN_EVENT_TABLE(TransparentStaticBitmap, wxStaticBitmap)
    EVT_PAINT(TransparentStaticBitmap::OnPaintEvent)
wxEND_EVENT_TABLE()

TransparentStaticBitmap::TransparentStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                                 const wxPoint& position, const wxSize& size, long style,
                                                 const wxString& name)
{
    // The base is default-constructed so that this style is set before Create makes the native
    // window. The parent must not be null, as its colours are read below.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, bitmap, position, size, style | wxTRANSPARENT_WINDOW, name);
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
}

void TransparentStaticBitmap::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // GTK3 draws no child transparently over its parent: paint the parent's
    // background here, then only what is ours on top of it.
    if (wxWindow* parent = GetParent())
    {
        // Reads the parent's colour at each paint, so a later change there shows at the next one.
        dc.SetBackground(wxBrush(parent->GetBackgroundColour()));
        dc.Clear();
    }
    const wxBitmap bitmap = GetBitmap();
    // Without a valid bitmap only the background is painted; the last argument applies the mask.
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, 0, true);
}
}
