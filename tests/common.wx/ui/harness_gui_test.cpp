#include <gtest/gtest.h>

#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

// The window-test harness itself: a real frame is shown, processed by the event
// loop and destroyed through the toolkit.
TEST(GuiHarness, OpensAndClosesARealWindow)
{
    wxWeakRef<wxFrame> frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(200, 100));
    new wxStaticText(frame, wxID_ANY, "hello");
    frame->Show();
    wxYield();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_GT(frame->GetClientSize().GetWidth(), 0);
    frame->Close(true);
    frame->Destroy();
    wxYield();
    EXPECT_EQ(nullptr, frame.get());
}

// A screenshot shows the screen as it is now: the second of two shots of a
// window that changed colour in between shows the new colour (the toolkit's
// screen DC kept its first picture for the process's life).
TEST(GuiHarness, EachScreenshotShowsTheScreenAsItIsNow)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "screenshots", wxPoint(60, 60), wxSize(240, 160));
    auto* panel = new wxPanel(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    for (const wxColour& colour : {wxColour(255, 0, 0), wxColour(0, 0, 255)})
    {
        panel->SetBackgroundColour(colour);
        panel->Refresh();
        // Painting reaches the X server at the toolkit's next frame.
        wxImage image;
        const bool painted = kqtest::RunEventsUntil([&] {
            const wxString path = kqtest::SaveScreenshot(panel, "harness_screenshot");
            image.LoadFile(path, wxBITMAP_TYPE_PNG);
            const wxPoint middle(image.GetWidth() / 2, image.GetHeight() / 2);
            return image.IsOk() && image.GetRed(middle.x, middle.y) == colour.Red() &&
                   image.GetBlue(middle.x, middle.y) == colour.Blue();
        });
        EXPECT_TRUE(painted) << colour.GetAsString().ToStdString();
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

// A top-level window's screenshot shows it as the user sees it: its title bar
// above its contents and nothing of the screen below it. A frame shown just
// now is taken where the window manager placed it.
TEST(GuiHarness, AFramesScreenshotShowsItsTitleBarAndEndsAtItsBottomEdge)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "screenshots", wxPoint(80, 80), wxSize(240, 160));
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(255, 0, 0));
    frame->Show();
    const wxString path = kqtest::SaveScreenshot(frame, "harness_frame");
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    auto red = [&image](int x, int y) {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
    };
    const int middle = image.GetWidth() / 2;
    EXPECT_FALSE(red(middle, 2)) << "the title bar is on top";
    EXPECT_TRUE(red(middle, image.GetHeight() / 2)) << "the contents below it";
    int lastRed = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        if (red(middle, y))
            lastRed = y;
    EXPECT_GE(lastRed, image.GetHeight() - 8) << "at most a border below the contents";
    frame->Destroy();
    kqtest::FlushEvents();
}
