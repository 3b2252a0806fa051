/*
 * Tries out wxGradientButton in a real frame with simulated mouse input. Host puts the button on a
 * panel and collects the ids of the button events that arrive there, so a test can tell how many
 * clicks were posted and by whom. Positions are given relative to the button and turned into
 * screen coordinates for the mouse.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/gradientbutton.h"
#include "support/guiwait.h"

#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

namespace
{
struct Host
{
    Host()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "button", wxPoint(40, 40), wxSize(300, 150));
        panel = new wxPanel(frame);
        // The 99 is not kept: the button reports the id 6001, and so do its events.
        button = new wxGradientButton(panel, 99, "Parameters", wxDefaultPosition, wxSize(140, 30));
        button->Move(20, 20);
        // Button events are command events and travel up to the parent, so the panel can record
        // them without touching the button.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { clicks.push_back(e.GetId()); });
    }
    ~Host() { frame->Destroy(); }
    wxPoint Screen(int x, int y) const { return button->ClientToScreen(wxPoint(x, y)); }
    wxFrame* frame;
    wxPanel* panel;
    wxGradientButton* button;
    std::vector<int> clicks;
};

TEST(wxGradientButton, TakesItsFixedIdNameAndFont)
{
    Host host;
    EXPECT_EQ(6001, host.button->GetId());
    EXPECT_EQ("panel", host.button->GetName());
    EXPECT_EQ("Parameters", host.button->GetLabel());
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename("Tahoma")) << "Debian's metric-compatible Tahoma (fonts-wine)";
    EXPECT_EQ("Tahoma", host.button->GetFont().GetFaceName());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, host.button->GetFont().GetWeight());
    EXPECT_EQ(8, host.button->GetFont().GetPointSize());
}

TEST(wxGradientButton, BestSizeIsAtLeastFortyByTwenty)
{
    Host host;
    // Without a label the text adds no width, which leaves the lower limit of 40 by 20 to be seen.
    host.button->SetLabel("");
    const wxSize best = host.button->GetBestSize();
    EXPECT_GE(best.x, 40);
    EXPECT_GE(best.y, 20);
    host.button->SetLabel("A rather long label for a button");
    EXPECT_GT(host.button->GetBestSize().x, 100);
}

TEST(wxGradientButton, ClickInsidePostsOneButtonEventReleaseOutsideNone)
{
    Host host;
    ASSERT_TRUE(kqtest::ActivateAndWait(host.frame));
    kqtest::ClickAt(host.Screen(30, 10));
    EXPECT_EQ(std::vector<int>{6001}, host.clicks);
    EXPECT_FALSE(host.button->IsPressed());

    wxUIActionSimulator mouse;
    mouse.MouseMove(host.Screen(30, 10));
    kqtest::FlushEvents();
    mouse.MouseDown();
    // Simulated input arrives through the event queue, so the press is awaited before the mouse
    // moves on.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return host.button->IsPressed(); }, 2000));
    EXPECT_FALSE(kqtest::SaveScreenshot(host.frame, "gradientbutton_pressed").empty());
    // The point (200, 80) lies outside the 140 by 30 button. The button must still notice the
    // release there, or it would stay pressed.
    mouse.MouseMove(host.Screen(200, 80));
    kqtest::FlushEvents();
    mouse.MouseUp();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !host.button->IsPressed(); }, 2000));
    kqtest::FlushEvents();
    // The single id is that of the first click; a second one would mean the release outside had
    // counted.
    EXPECT_EQ(std::vector<int>{6001}, host.clicks) << "a release outside posts nothing";
}
}
