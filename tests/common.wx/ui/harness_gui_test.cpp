#include <gtest/gtest.h>

#include <wx/frame.h>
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
