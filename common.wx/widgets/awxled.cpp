/*
 * Draws a round lamp into an off-screen bitmap and copies that bitmap to the window when it is
 * painted. DrawLamp picks one of two prepared pictures through IsLit, which reads the state and,
 * while blinking, the phase. SetState starts or stops the timer, and a tick comes back through
 * ToggleBlink to flip the phase and redraw.
 */
#include "common.wx/widgets/awxled.h"

#include "common.wx/widgets/blinktimer.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(awxLed, wxWindow)
    EVT_ERASE_BACKGROUND(awxLed::OnEraseBackground)
    EVT_PAINT(awxLed::OnPaint)
    EVT_SIZE(awxLed::OnSize)
wxEND_EVENT_TABLE()

awxLed::awxLed(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, wxID_ANY, pos, size, 0, "panel"), m_bitmap(16, 16)
{
    SetBackgroundColour(parent->GetBackgroundColour());
    m_offIcon = MakeLampIcon(0, false);
    SetColour(1);
    m_blinkTimer = std::make_unique<BlinkTimer>(this);
}

awxLed::~awxLed()
{
    // The timer keeps a plain pointer to this window, so no tick may come once destruction has
    // begun.
    m_blinkTimer->Stop();
}

wxBitmap awxLed::MakeLampIcon(int code, bool lit)
{
    // A shaded sphere: the colour darkens toward the rim, a highlight sits up left.
    unsigned char base[3] = {160, 160, 160};
    if (lit)
    {
        if (code == 2)
            base[0] = 0, base[1] = 200, base[2] = 0;
        else if (code == 3)
            base[0] = 255, base[1] = 170, base[2] = 0;
        else
            base[0] = 230, base[1] = 0, base[2] = 0;
    }
    wxImage image(16, 16);
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // The centre 7.5 lies between pixels 7 and 8, which makes the 16-pixel circle
            // symmetric; a corner is 10.6 away and stays transparent.
            const double d = std::hypot(x - 7.5, y - 7.5);
            const double light = std::hypot(x - 5.5, y - 5.0);
            if (d > 7.5)
            {
                image.SetRGB(x, y, 0, 0, 0);
                image.SetAlpha(x, y, 0);
                continue;
            }
            const double shade = 1.0 - 0.45 * (d / 7.5);
            // The highlight fades to nothing 3.5 pixels from its centre. Lit red at (7, 7) has
            // shade 0.96 and gloss 0.17: red goes past 255 and is capped, green and blue become
            // 43.
            const double gloss = std::max(0.0, 1.0 - light / 3.5) * 0.6;
            unsigned char rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = static_cast<unsigned char>(std::min(255.0, base[c] * shade + 255 * gloss));
            if (d > 6.8)
                rgb[0] = rgb[1] = rgb[2] = 80;  // the rim
            image.SetRGB(x, y, rgb[0], rgb[1], rgb[2]);
            image.SetAlpha(x, y, d > 7.0 ? 128 : 255);
        }
    }
    return wxBitmap(image);
}

void awxLed::SetColour(int code)
{
    m_onIcon = MakeLampIcon(code, true);
}

bool awxLed::IsBlinking() const
{
    return m_blinkTimer->IsRunning();
}

bool awxLed::IsLit() const
{
    // Blink is even, so the odd test below would call it dark; it has to be handled first.
    if (m_state == Blink)
        return m_blinkPhase == 1;
    return (m_state & 1) != 0;
}

void awxLed::SetState(int state)
{
    m_state = state;
    // Stopping first makes a repeated Blink start a full new period.
    m_blinkTimer->Stop();
    if (state == Blink)
        m_blinkTimer->Start(BlinkPeriodMs, wxTIMER_CONTINUOUS);
    Redraw();
}

void awxLed::ToggleBlink()
{
    m_blinkPhase ^= 1;
    Redraw();
}

void awxLed::DrawLamp()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    if (m_bitmap.GetWidth() != client.x || m_bitmap.GetHeight() != client.y)
    {
        // A size the size event has not told yet (a window not shown).
        m_bitmap.Create(client);
        UpdateOffsets(client);
    }
    wxMemoryDC dc(m_bitmap);
    dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.DrawBitmap(IsLit() ? m_onIcon : m_offIcon, m_xOffset, m_yOffset, true);
    dc.SelectObject(wxNullBitmap);
}

void awxLed::Redraw()
{
    DrawLamp();
    // The window shows the new picture at its next paint, which GTK asks for at once.
    Refresh(false);
}

void awxLed::OnEraseBackground(wxEraseEvent&)
{
    DrawLamp();
}

void awxLed::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0);
}

void awxLed::UpdateOffsets(const wxSize& size)
{
    // A 40-pixel client gives (40 - 16) >> 1 = 12; a client smaller than the lamp gives 0, so the
    // lamp is cut at the right or bottom.
    m_xOffset = std::max(0, (size.x - m_offIcon.GetWidth()) >> 1);
    m_yOffset = std::max(0, (size.y - m_offIcon.GetHeight()) >> 1);
}

void awxLed::OnSize(wxSizeEvent& event)
{
    UpdateOffsets(event.GetSize());
    DrawLamp();
}
