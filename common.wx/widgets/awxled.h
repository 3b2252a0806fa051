// A small circular lamp: off, on in red, green or yellow-orange, or blinking
// every 500 ms. It paints from an off-screen bitmap that is redrawn only when
// its state, blink phase or size changes.
#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

class BlinkTimer;

class awxLed : public wxWindow
{
public:
    enum
    {
        Off = 0,
        On = 1,
        Blink = 2
    };
    static constexpr int BlinkPeriodMs = 500;

    awxLed(wxWindow* parent, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~awxLed() override;

    // 2 blinks; other even values are off, odd values on. The blink phase is kept.
    void SetState(int state);
    int GetState() const { return m_state; }
    // 2 green, 3 yellow-orange, any other red; shows at the next redraw.
    void SetColour(int code);
    void Redraw();
    // The blink timer's tick: toggles the phase and redraws.
    void ToggleBlink();

    bool IsLit() const;
    int GetBlinkPhase() const { return m_blinkPhase; }
    bool IsBlinking() const;
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    wxPoint GetIconOffset() const { return wxPoint(m_xOffset, m_yOffset); }
    wxSize GetMinSize() const override { return wxSize(16, 16); }
    bool AcceptsFocus() const override { return false; }

    // The 16 x 16 lamp pictures: grey (off), and the on colours by code.
    static wxBitmap MakeLampIcon(int code, bool lit);

private:
    void DrawLamp();
    void UpdateOffsets(const wxSize& size);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxBitmap m_bitmap;
    wxBitmap m_offIcon;
    wxBitmap m_onIcon;
    int m_state = 0;
    std::unique_ptr<BlinkTimer> m_blinkTimer;
    int m_blinkPhase = 0;
    int m_xOffset = 0;
    int m_yOffset = 0;

    wxDECLARE_EVENT_TABLE();
};
