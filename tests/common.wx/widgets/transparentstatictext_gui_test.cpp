#include <gtest/gtest.h>

#include "common.wx/widgets/transparentstatictext.h"
#include "support/guiwait.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace
{
// How many pixels of the colour the screen shows inside the rectangle.
int CountPixels(const wxRect& screenRect, const wxColour& colour)
{
    wxBitmap bitmap(screenRect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, screenRect.width, screenRect.height, &screen, screenRect.x, screenRect.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                ++count;
    return count;
}

TEST(TransparentStaticText, ShowsItsTextOnTheParentsBackground)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "transparent", wxPoint(80, 80), wxSize(400, 120));
    auto* panel = new wxPanel(frame);
    const wxColour background(10, 120, 200);
    const wxColour text(255, 255, 0);
    panel->SetBackgroundColour(background);
    panel->SetForegroundColour(text);
    auto* label = new kqx::TransparentStaticText(panel, wxID_ANY, "A long label that is wide");
    label->Move(10, 10);
    EXPECT_TRUE(label->HasTransparentBackground());
    EXPECT_EQ(text, label->GetForegroundColour()) << "the parent's foreground colour";
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::RunEventsUntil([] { return false; }, 200);
    const wxRect rect = label->GetScreenRect();
    EXPECT_GT(CountPixels(rect, background), rect.width * rect.height / 2)
        << "the parent's background shows around the text";
    EXPECT_GT(CountPixels(rect, text), 0);
    kqtest::SaveScreenshot(frame, "transparentstatictext");
    frame->Destroy();
    kqtest::FlushEvents();
}
}
