/*
 * Paints a value bar with a label above it from rectangles that CalcBarGraphLayout works out.
 * Setters store a property and drop the layout; the next Draw measures the label if needed,
 * recomputes the rectangles and fills them. The label's extent and the layout have separate valid
 * flags, so a new value does not measure the text again. A control made with the default
 * constructor needs Create before use.
 */
#include "common.wx/widgets/bargraphcontrol.h"

#include <wx/dcbuffer.h>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(BarGraphControl, wxWindow);

wxBEGIN_EVENT_TABLE(BarGraphControl, wxWindow)
    EVT_PAINT(BarGraphControl::OnPaint)
    EVT_ERASE_BACKGROUND(BarGraphControl::OnEraseBackground)
    EVT_SIZE(BarGraphControl::OnSize)
wxEND_EVENT_TABLE()

BarGraphControl::BarGraphControl() = default;

BarGraphControl::BarGraphControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, label, pos, size, style, name);
}

bool BarGraphControl::Create(wxWindow* parent, wxWindowID, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
{
    if (parent == nullptr)
        return false;
    m_transparent = (style & wxTRANSPARENT_WINDOW) != 0;
    // wx then erases nothing before a paint, so an opaque control must fill its whole client area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool created = wxWindow::Create(parent, wxID_ANY, pos, size, style, name);
    SetText(label, false);
    return created;
}

void BarGraphControl::Changed(bool refresh)
{
    // The layout is dropped even without a refresh, so a caller can set several properties with
    // refresh false and repaint once at the end.
    m_layoutValid = false;
    if (refresh)
        Refresh(true);
}

void BarGraphControl::SetText(const wxString& text, bool refresh)
{
    if (text == GetLabel())
        return;
    m_textExtentValid = false;
    SetLabel(text);
    Changed(refresh);
}

namespace
{
// Tells whether the value was new, so that setting an equal one costs neither a layout nor a
// repaint.
template <typename T>
bool BarStore(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
}

void BarGraphControl::SetMaxValue(int maximum, bool refresh)
{
    if (BarStore(m_settings.maximum, maximum))
        Changed(refresh);
}

void BarGraphControl::SetValue(int value, bool refresh)
{
    if (BarStore(m_settings.value, value))
        Changed(refresh);
}

void BarGraphControl::SetTextAlign(int flags, bool refresh)
{
    if (BarStore(m_settings.textAlign, flags))
        Changed(refresh);
}

void BarGraphControl::SetBorderHeight(int height, bool refresh)
{
    if (BarStore(m_settings.borderHeight, height))
        Changed(refresh);
}

void BarGraphControl::SetCenterGapHeight(int height, bool refresh)
{
    if (BarStore(m_settings.centerGapHeight, height))
        Changed(refresh);
}

void BarGraphControl::SetTextBorderWidth(int width, bool refresh)
{
    if (BarStore(m_settings.textBorderWidth, width))
        Changed(refresh);
}

void BarGraphControl::SetBarBorderWidth(int width, bool refresh)
{
    if (BarStore(m_settings.barBorderWidth, width))
        Changed(refresh);
}

namespace
{
bool BarSameColour(const wxColour& a, const wxColour& b)
{
    // Channels are compared only when both colours are valid; two invalid colours count as the
    // same.
    if (a.IsOk() != b.IsOk())
        return false;
    return !a.IsOk() || (a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue() && a.Alpha() == b.Alpha());
}
}

void BarGraphControl::SetBarColour(const wxColour& colour, bool refresh)
{
    if (BarSameColour(m_barColour, colour))
        return;
    m_barColour = colour;
    Changed(refresh);
}

void BarGraphControl::SetTextColour(const wxColour& colour, bool refresh)
{
    if (BarSameColour(m_textColour, colour))
        return;
    m_textColour = colour;
    Changed(refresh);
}

bool BarGraphControl::SetFont(const wxFont& font)
{
    // A font changes the label's extent, and the text strip's height and the bar's span follow
    // from that.
    m_textExtentValid = false;
    m_layoutValid = false;
    return wxWindow::SetFont(font);
}

bool BarGraphControl::CalcLayout(const wxRect& client, int tw, int th)
{
    // The client size is not compared here: OnSize drops the layout when it changes.
    if (m_layoutValid && th == m_layoutTextHeight && tw == m_layoutTextWidth)
        return true;
    if (!CalcBarGraphLayout(client, tw, th, m_settings, m_layout))
        return false;
    m_layoutTextHeight = th;
    m_layoutTextWidth = tw;
    m_layoutValid = true;
    return true;
}

void BarGraphControl::Draw(wxDC& dc)
{
    dc.SetFont(GetFont());
    // Without a pen DrawRectangle fills exactly the given rectangle, so neighbours meet with no
    // outline between them.
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (!m_textExtentValid)
    {
        // An empty label still has the font's height, as the toolkit measures it.
        m_textExtent = dc.GetTextExtent(GetLabel());
        m_textExtentValid = true;
    }
    if (!CalcLayout(wxRect(wxPoint(0, 0), GetClientSize()), m_textExtent.x, m_textExtent.y))
        return;
    const BarGraphLayout& l = m_layout;
    const wxColour background = GetBackgroundColour();
    if (!m_transparent)
    {
        dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
        // The bar and the text strip are not listed because they are filled below. In a 200 x 300
        // client with value 50 of 100, a 40 x 20 label and default settings otherwise, the rows
        // from the top are margin 133, text 20, gap 15, bar 117 and bottom margin 15.
        for (const wxRect* r : {&l.gap, &l.barLeftInset, &l.barRightInset, &l.bottomMargin, &l.textLeft, &l.textRight,
                                &l.topMargin})
        {
            if (r->width > 0 && r->height > 0)
                dc.DrawRectangle(*r);
        }
    }
    if (l.bar.width > 0 && l.bar.height > 0)
    {
        dc.SetBrush(wxBrush(m_barColour, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(l.bar);
    }
    const wxColour text = m_textColour.IsOk() ? m_textColour : *wxBLACK;
    const bool textShown = l.text.width > 0 && l.text.height > 0;
    if (text.Alpha() != 0 && textShown)
    {
        dc.SetBackgroundMode(m_transparent ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
        dc.SetTextForeground(text);
        dc.SetTextBackground(background);
        if (!m_transparent)
        {
            dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(l.text);
        }
        // The layout has already placed the strip by the alignment setting, so no alignment flags
        // are needed.
        dc.DrawLabel(GetLabel(), l.text, 0);
    }
    else if (text.Alpha() == 0 && !m_transparent && textShown)
    {
        // Invisible text still needs its strip filled, or old pixels would stay there.
        dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(l.text);
    }
}

void BarGraphControl::OnPaint(wxPaintEvent&)
{
    // GTK3 composes every window off screen: the paint context is already
    // double-buffered, and every pixel is drawn exactly once.
    wxPaintDC dc(this);
    if (m_transparent)
    {
        // GTK3 draws no child window over its parent's pixels: the parent's
        // background stands in for what would show through.
        if (const wxWindow* parent = GetParent())
        {
            dc.SetBackground(wxBrush(parent->GetBackgroundColour()));
            dc.Clear();
        }
    }
    Draw(dc);
}

void BarGraphControl::OnEraseBackground(wxEraseEvent& event)
{
    // Opaque painting covers the client area, so the erase is swallowed; a transparent control
    // leaves it to the default handling.
    if (m_transparent)
        event.Skip();
}

void BarGraphControl::OnSize(wxSizeEvent& event)
{
    m_layoutValid = false;
    Refresh(true);
    event.Skip();
}
}
