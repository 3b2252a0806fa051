/*
 * Checks an LED widget by reading pixels back from its off-screen bitmap, so the frame need not be
 * shown. The tests that look at the lamp set a state or colour and then judge the pixel at its
 * middle as red or not. A new state shows in the bitmap at once, while a new colour waits for a
 * redraw.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/awxled.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace
{
struct Leds
{
    Leds()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "leds", wxPoint(0, 0), wxSize(200, 100));
        panel = new wxPanel(frame);
        panel->SetBackgroundColour(*wxWHITE);
    }
    ~Leds() { frame->Destroy(); }
    awxLed* Make(int side)
    {
        auto* led = new awxLed(panel, wxPoint(0, 0), wxSize(side, side));
        led->SetSize(side, side);
        led->Redraw();
        return led;
    }
    wxFrame* frame;
    wxPanel* panel;
};

// The colour at the middle of the lamp in the LED's off-screen bitmap.
wxColour Middle(const awxLed& led)
{
    const wxImage image = led.GetBitmap().ConvertToImage();
    const wxPoint p = led.GetIconOffset() + wxPoint(8, 9);
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

bool IsReddish(const wxColour& c)
{
    // The white panel has red 255 but also green and blue 255, so the upper limits keep bare
    // background from counting as a lit lamp.
    return c.Red() > 150 && c.Green() < 100 && c.Blue() < 100;
}

TEST(awxLed, CentresItsIconOrClipsIt)
{
    Leds leds;
    // The 16-pixel icon leaves 20 - 16 = 4 pixels, 2 on each side; in a window of 15 the offset is
    // 0 and not negative.
    EXPECT_EQ(wxPoint(2, 2), leds.Make(20)->GetIconOffset());
    EXPECT_EQ(wxPoint(0, 0), leds.Make(15)->GetIconOffset());
    EXPECT_EQ(wxSize(16, 16), leds.Make(20)->GetMinSize());
}

TEST(awxLed, StatesShowOnOrOff)
{
    Leds leds;
    awxLed* led = leds.Make(20);
    struct Row
    {
        int state;
        bool lit;
    };
    // Odd numbers are lit and even ones dark, -1 included, whose remainder by 2 in C++ is -1 and
    // not 1.
    for (const Row& row : {Row{1, true}, Row{0, false}, Row{5, true}, Row{4, false}, Row{-1, true}})
    {
        led->SetState(row.state);
        EXPECT_EQ(row.lit, IsReddish(Middle(*led))) << row.state;
        EXPECT_FALSE(led->IsBlinking());
    }
}

TEST(awxLed, BlinksEveryHalfSecondAndKeepsItsPhase)
{
    Leds leds;
    awxLed* led = leds.Make(20);
    led->SetState(awxLed::Blink);
    EXPECT_TRUE(led->IsBlinking());
    const int phase = led->GetBlinkPhase();
    const bool lit = IsReddish(Middle(*led));
    EXPECT_EQ(phase == 1, lit);
    // No events run after this wait, so the timer cannot change the phase between the checks
    // below.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return led->GetBlinkPhase() != phase; }, 2000));
    EXPECT_EQ(!lit, IsReddish(Middle(*led))) << "the lamp toggles with the timer";
    led->ToggleBlink();
    EXPECT_EQ(lit, IsReddish(Middle(*led)));
    led->SetState(awxLed::On);
    EXPECT_FALSE(led->IsBlinking());
    EXPECT_EQ(phase, led->GetBlinkPhase()) << "leaving the blink keeps the phase";
}

TEST(awxLed, ANewColourShowsAtTheNextRedraw)
{
    Leds leds;
    awxLed* led = leds.Make(20);
    led->SetState(awxLed::On);
    led->SetColour(2);
    EXPECT_TRUE(IsReddish(Middle(*led)));
    led->Redraw();
    const wxColour c = Middle(*led);
    EXPECT_GT(c.Green(), 150);
    EXPECT_LT(c.Red(), 100);
}
}
