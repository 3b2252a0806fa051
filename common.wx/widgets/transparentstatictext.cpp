#include "common.wx/widgets/transparentstatictext.h"

#include <wx/dcclient.h>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxStaticText);

wxBEGIN_EVENT_TABLE(TransparentStaticText, wxStaticText)
    EVT_PAINT(TransparentStaticText::OnPaint)
    EVT_ERASE_BACKGROUND(TransparentStaticText::OnEraseBackground)
wxEND_EVENT_TABLE()

TransparentStaticText::TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                             const wxPoint& position, const wxSize& size, long style,
                                             const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, label, position, size, style | wxTRANSPARENT_WINDOW, name);
    SetForegroundColour(parent->GetForegroundColour());
}

void TransparentStaticText::SetLabel(const wxString& label)
{
    // The old text lies on the parent's painted background: the parent paints
    // the place it took (the label may have shrunk) again, erasing it.
    const wxRect before = GetRect();
    wxStaticText::SetLabel(label);
    if (wxWindow* parent = GetParent())
        parent->RefreshRect(before.Union(GetRect()), true);
}

void TransparentStaticText::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // GTK3 draws no child transparently over its parent: paint the parent's
    // background here, then only what is ours on top of it.
    if (wxWindow* parent = GetParent())
    {
        dc.SetBackground(wxBrush(parent->GetBackgroundColour()));
        dc.Clear();
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(GetLabel(), 0, 0);
}

void TransparentStaticText::OnEraseBackground(wxEraseEvent&)
{
}
}
