/*
 * Exercises a status bar whose fields hold child controls: text fields and a gauge that are made
 * on first request by id, and a picture for the connection state. The bar starts with two fields,
 * gains one to the right of the first for each new control and falls back to two when the last is
 * removed. The remaining tests cover the focus of text fields and the short flash that activity
 * gives the picture, for which they run the event loop in real time.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/statusbar.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace
{
struct Host
{
    Host()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "status", wxPoint(40, 40), wxSize(600, 200));
        bar = new kqx::StatusBar(frame);
        frame->SetStatusBar(bar);
        frame->Show();
        kqtest::FlushEvents();
    }
    ~Host() { frame->Destroy(); }
    // Gives the widths from left to right. A negative width is wxWidgets' mark for a field that
    // shares the remaining space; the others are pixels.
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            widths.push_back(bar->GetStatusWidth(i));
        return widths;
    }
    wxFrame* frame;
    kqx::StatusBar* bar;
};

TEST(StatusBar, OneFieldPerIdAndTheDefaultsBackAfterTheLast)
{
    Host host;
    kqx::StatusBar* bar = host.bar;
    EXPECT_EQ((std::vector<int>{-1, 72}), host.Widths());
    wxTextCtrl* a = bar->GetTextField(100);
    ASSERT_NE(nullptr, a);
    // A field is two pixels wider than its control, one on either side, which is why the control's
    // x is checked as field.x + 1 below.
    const int wa = a->GetSize().x + 2;
    EXPECT_EQ(a, bar->GetTextField(100)) << "the same id gives the same field";
    EXPECT_EQ((std::vector<int>{-1, wa, 72}), host.Widths());
    wxGauge* gauge = bar->GetGauge();
    ASSERT_NE(nullptr, gauge);
    EXPECT_EQ(kqx::StatusBar::GaugeId, gauge->GetId());
    EXPECT_EQ(gauge, bar->GetGauge());
    const int wg = gauge->GetSize().x + 2;
    EXPECT_EQ((std::vector<int>{-1, wg, wa, 72}), host.Widths()) << "the newest field stands left";
    EXPECT_EQ(nullptr, bar->GetTextField(kqx::StatusBar::GaugeId)) << "a gauge is no text field";
    EXPECT_EQ(4, bar->GetFieldsCount());
    // In {-1, wg, wa, 72} the text field's place is index 2, as the gauge came in before it.
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(2, field));
    EXPECT_EQ(field.x + 1, a->GetPosition().x) << "each control lies in its field";

    bar->RemoveFieldControl(100);
    // Removing an id that is already gone must change nothing.
    bar->RemoveFieldControl(100);
    EXPECT_EQ((std::vector<int>{-1, wg, 72}), host.Widths());
    bar->RemoveFieldControl(kqx::StatusBar::GaugeId);
    EXPECT_EQ((std::vector<int>{-1, 72}), host.Widths());
    EXPECT_EQ(nullptr, bar->FindGauge(kqx::StatusBar::GaugeId));
    ASSERT_TRUE(bar->GetFieldRect(1, field));
    EXPECT_EQ(field.x + 1, bar->GetConnectionBitmap()->GetPosition().x) << "the picture is back in the second field";
}

// A text field shows a word such as the access level: an activated frame
// with nothing else to focus gives it no focus, so no caret blinks before the
// word, and a click leaves it without one too.
TEST(StatusBar, ATextFieldNeverTakesTheFocus)
{
    Host host;
    wxTextCtrl* field = host.bar->GetTextField(6044);
    ASSERT_NE(nullptr, field);
    field->SetValue("User");
    // Activation may be refused while other windows come and go; the field
    // refuses the focus either way.
    kqtest::ActivateAndWait(host.frame);
    EXPECT_FALSE(field->AcceptsFocus());
    EXPECT_FALSE(field->AcceptsFocusFromKeyboard());
    // Both ways to the focus are tried: by program and by a click in the middle of the field.
    field->SetFocus();
    kqtest::ClickAt(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
    kqtest::FlushEvents();
    EXPECT_NE(field, wxWindow::FindFocus());
    kqtest::SaveScreenshot(host.frame, "statusbar_text_field");
}

TEST(StatusBar, StatesChangePictureAndToolTip)
{
    Host host;
    kqx::StatusBar* bar = host.bar;
    EXPECT_EQ("No device", bar->GetConnectionBitmap()->GetToolTipText());
    bar->SetConnectionState(1);
    EXPECT_EQ("Device disconnected", bar->GetConnectionBitmap()->GetToolTipText());
    // 9 is kept as the state although it has no picture, so the tooltip of state 1 stays.
    bar->SetConnectionState(9);
    EXPECT_EQ(9, bar->GetConnectionState());
    EXPECT_EQ("Device disconnected", bar->GetConnectionBitmap()->GetToolTipText()) << "an unknown state keeps the picture";
    bar->SetConnectionState(2);
    EXPECT_EQ("Device connected", bar->GetConnectionBitmap()->GetToolTipText());
}

TEST(StatusBar, ActivityFlashesForTwoHundredMilliseconds)
{
    Host host;
    kqx::StatusBar* bar = host.bar;
    bar->SetConnectionState(2);
    bar->SignalActivity();
    // State 3 is the flash shown over state 2; it falls back to 2 by a timer.
    EXPECT_EQ(3, bar->GetShownConnectionState());
    EXPECT_EQ("Device connected (active)", bar->GetConnectionBitmap()->GetToolTipText());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return bar->GetShownConnectionState() == 2; }, 2000));
    // A signal straight after a flash is swallowed, so that steady traffic blinks instead of
    // staying lit.
    bar->SignalActivity();
    EXPECT_EQ(2, bar->GetShownConnectionState()) << "quiet after a flash";
    // The condition is never true, so events run for the full 400 ms and the quiet phase passes.
    kqtest::RunEventsUntil([] { return false; }, 400);
    bar->SignalActivity();
    EXPECT_EQ(3, bar->GetShownConnectionState()) << "a new flash after the quiet phase";
    // The state changes in mid-flash; the 500 ms wait outlasts the flash, so its timer has had its
    // chance to overwrite the 1.
    bar->SetConnectionState(1);
    kqtest::RunEventsUntil([] { return false; }, 500);
    EXPECT_EQ(1, bar->GetShownConnectionState()) << "the timer does not bring back the connected state";
}
}
