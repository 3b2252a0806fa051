/*
 * Draws a push button and turns mouse input into button events. The mouse capture itself is the
 * pressed state: OnLeftDown takes it, Draw reads it through IsPressed, and OnLeftUp gives it back
 * and posts the click. Changes of label, colours, size or press only request a repaint, and
 * OnPaint then draws the whole face through Draw. A default-constructed button needs Create before
 * use.
 */
#include "common.wx/widgets/gradientbutton.h"

#include "common.wx/widgets/labelgiveway.h"

#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/fontenum.h>

namespace
{
constexpr wxWindowID GradientButtonId = 6001;
// The label keeps this far off the face's left and right edges.
constexpr int LabelMargin = 3;
const char* const GradientFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

void RegisterGradientFont()
{
    static bool done = false;
    if (done)
        return;
    // Set before the search, so the work runs at most once even when neither an installed face nor
    // a font file is found.
    done = true;
    if (wxFontEnumerator::IsValidFacename("Tahoma"))
        return;
    for (const char* file : GradientFontFiles)
    {
        if (wxFileName::FileExists(file))
            wxFont::AddPrivateFont(file);
    }
}
}

wxIMPLEMENT_DYNAMIC_CLASS(wxGradientButton, wxWindow);

wxBEGIN_EVENT_TABLE(wxGradientButton, wxWindow)
    EVT_SIZE(wxGradientButton::OnSize)
    EVT_PAINT(wxGradientButton::OnPaint)
    EVT_ERASE_BACKGROUND(wxGradientButton::OnEraseBackground)
    EVT_LEFT_DOWN(wxGradientButton::OnLeftDown)
    // A quick second press comes as a double click: it presses the button as well.
    EVT_LEFT_DCLICK(wxGradientButton::OnLeftDown)
    EVT_LEFT_UP(wxGradientButton::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(wxGradientButton::OnCaptureLost)
wxEND_EVENT_TABLE()

wxGradientButton::wxGradientButton()
{
    InitColours();
}

wxGradientButton::wxGradientButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    InitColours();
    Create(parent, id, label, pos, size, style);
}

bool wxGradientButton::Create(wxWindow* parent, wxWindowID, const wxString& label, const wxPoint&,
                              const wxSize& size, long)
{
    // The buffered DC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, GradientButtonId, wxDefaultPosition, size, wxBORDER_SIMPLE, "panel");
    InitAppearance();
    m_label = label;
    return true;
}

void wxGradientButton::InitColours()
{
    m_topStart = wxColour(132, 125, 132);
    m_topEnd = wxColour(74, 69, 74);
    m_bottomStart = wxColour(0, 0, 0);
    m_bottomEnd = wxColour(57, 56, 57);
    m_pressedTop = wxColour(57, 56, 57);
    m_pressedBottom = wxColour(0, 0, 0);
}

wxFont wxGradientButton::MakeLabelFont()
{
    // Registration comes first so that the face name can be resolved when the font is made.
    RegisterGradientFont();
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma");
}

void wxGradientButton::InitAppearance()
{
    SetForegroundColour(wxColour(255, 255, 255));
    SetBackgroundColour(wxColour(0, 0, 0));
    SetFont(MakeLabelFont());
}

void wxGradientButton::SetLabel(const wxString& label)
{
    if (label == m_label)
        return;
    m_label = label;
    // The best size is measured from the label, so the cached one no longer holds.
    InvalidateBestSize();
    Refresh(true);
}

void wxGradientButton::SetColours(const wxColour& topStart, const wxColour& topEnd, const wxColour& bottomStart,
                                  const wxColour& bottomEnd, const wxColour& pressedTop, const wxColour& pressedBottom)
{
    m_topStart = topStart;
    m_topEnd = topEnd;
    m_bottomStart = bottomStart;
    m_bottomEnd = bottomEnd;
    m_pressedTop = pressedTop;
    m_pressedBottom = pressedBottom;
    Refresh(true);
}

bool wxGradientButton::IsPressed() const
{
    // The capture lasts until release, so the face stays pressed even while the pointer is dragged
    // off it.
    return GetCapture() == this;
}

wxSize wxGradientButton::DoGetBestSize() const
{
    int tw = 0;
    int th = 0;
    GetTextExtent(m_label, &tw, &th);
    // A text of 50 by 13 pixels asks for 70 by 23; a text of 12 by 8 gets the minimum of 40 by 20.
    return wxSize(std::max(tw + 20, 40), std::max(th + 10, 20));
}

void wxGradientButton::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const int w = size.x;
    const int h = size.y;
    const bool pressed = IsPressed();
    // At a height of 30 the upper part has 10 rows and the lower 20; pressed, the division moves
    // down to 11 and 19.
    const int t = h / 3 + (pressed ? 1 : 0);
    const wxRect upper(0, 0, w, t);
    const wxRect lower(0, t, w, h - t);
    if (!pressed)
    {
        // Below a height of 3 the upper part has no rows, and the fill is left out.
        if (!upper.IsEmpty())
            dc.GradientFillLinear(upper, m_topStart, m_topEnd, wxDOWN);
        if (!lower.IsEmpty())
            dc.GradientFillLinear(lower, m_bottomStart, m_bottomEnd, wxDOWN);
    }
    else
    {
        // DrawRectangle outlines with the pen, so the pen takes the fill's colour to avoid a
        // visible border between the parts.
        dc.SetPen(wxPen(m_pressedTop));
        dc.SetBrush(wxBrush(m_pressedTop));
        dc.DrawRectangle(upper);
        dc.SetPen(wxPen(m_pressedBottom));
        dc.SetBrush(wxBrush(m_pressedBottom));
        dc.DrawRectangle(lower);
    }
    // The frame comes after the fills, which would otherwise cover it; the transparent brush
    // leaves them visible.
    dc.SetPen(wxPen(GetBackgroundColour(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, w, h);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    wxRect labelRect(0, 0, w, h);
    if (pressed)
        labelRect.Offset(1, 1);
    dc.DrawLabel(GetShownLabel(), labelRect, wxALIGN_CENTER);
}

wxString wxGradientButton::GetShownLabel() const
{
    wxClientDC dc(const_cast<wxGradientButton*>(this));
    dc.SetFont(GetFont());
    // A face 100 pixels wide leaves 94 for the label. With no room at all the whole label is
    // returned, not a shortened one.
    const int room = GetClientSize().x - 2 * LabelMargin;
    return room <= 0 ? m_label : kqx::ShortenToWidth(m_label, dc, room);
}

void wxGradientButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

// Left empty without Skip, so no default erasing happens before the paint; Draw covers the whole
// client area, and erasing first would flicker.
void wxGradientButton::OnEraseBackground(wxEraseEvent&)
{
}

void wxGradientButton::OnSize(wxSizeEvent& event)
{
    // The division and the label's cut depend on the size, so the whole face is repainted.
    Refresh(true);
    event.Skip();
}

void wxGradientButton::OnLeftDown(wxMouseEvent&)
{
    // Each capture needs exactly one release, so a press that already holds it must not capture
    // again.
    if (IsPressed())
        return;
    CaptureMouse();
    Refresh(true);
}

void wxGradientButton::OnLeftUp(wxMouseEvent& event)
{
    // A release whose press began elsewhere is ignored; ReleaseMouse may only be called while
    // holding the capture.
    if (!IsPressed())
        return;
    ReleaseMouse();
    Refresh(true);
    // Dragging off the face before releasing cancels the click. A posted event is handled later,
    // after this handler has returned.
    if (wxRect(wxPoint(0, 0), GetClientSize()).Contains(event.GetPosition()))
    {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        wxPostEvent(GetEventHandler(), click);
    }
}

// wxWidgets expects a window that captures the mouse to handle this event. The capture is already
// gone, so there is no ReleaseMouse, and the repaint shows the normal face.
void wxGradientButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The toolkit took the capture away (a dialog, the window manager): the
    // press ends without a click.
    Refresh(true);
}
