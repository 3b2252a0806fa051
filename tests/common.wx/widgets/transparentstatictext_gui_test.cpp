/*
 * Checks that a transparent label takes its parent's text colour and reports a transparent
 * background, then saves a picture of it for the eye.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/transparentstatictext.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
TEST(TransparentStaticText, TakesThePanelsColoursAndHasNoBackgroundOfItsOwn)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "transparent", wxPoint(80, 80), wxSize(400, 120));
    auto* panel = new wxPanel(frame);
    const wxColour background(10, 120, 200);
    const wxColour text(255, 255, 0);
    // Both colours are set before the label is created, since the label is expected to have the
    // parent's foreground colour without a call of its own.
    panel->SetBackgroundColour(background);
    panel->SetForegroundColour(text);
    auto* label = new kqx::TransparentStaticText(panel, wxID_ANY, "A long label that is wide");
    label->Move(10, 10);
    EXPECT_TRUE(label->HasTransparentBackground());
    EXPECT_EQ(text, label->GetForegroundColour()) << "the parent's foreground colour";
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    // Looked at, not compared: the text in yellow straight on the blue panel.
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "transparentstatictext").empty());
    // The frame takes the panel and the label with it, so neither is deleted here.
    frame->Destroy();
    kqtest::FlushEvents();
}
}
