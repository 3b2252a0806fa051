// The oscilloscope's control panel over a stored trace: what a loaded trace
// shows, the clamps of what a user enters, the spin buttons clicked as a user
// clicks them (each both ways), and what the offline panel leaves fixed.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/spinbutton.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "frames/displayconstants.h"
#include "monitoring/oscilloscopecontrolpaneloffline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "support/capturedstandarderror.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// A stored ramp of 10 s at 20 ms: speed and current on channels 1 and 2,
// channels 3 and 4 unused.
struct ControlPanelTest : testing::Test
{
    kq::ScopeRawData store{ 0x60000, 4, true };
    kqx::ScopeData scope{ store };
    wxFrame* frame = nullptr;
    OscilloscopeControlPanelOffline* panel = nullptr;

    ControlPanelTest()
    {
        scope.SetUnassignedValue(0);
        scope.SetChannelAssignment(0, 0x60068);
        scope.SetChannelAssignment(1, 0x6004B);
        scope.SetChannelInfo(0, kqx::ScopeChannelInfo("Speed", "rpm", 0, GetScopeChannelColour(0)));
        scope.SetChannelInfo(1, kqx::ScopeChannelInfo("Motor current", "A", 1, GetScopeChannelColour(1)));
        scope.SetValuePerDiv(0, 500);
        scope.SetValuePerDiv(1, 2);
        scope.SetPosition(1, -2);
        for (int i = 0; i <= 500; ++i)
        {
            const double t = i * 0.02;
            const double record[2] = { 1480 * std::min(t / 4, 1.0), 3.0 + 5.0 * (t < 4) };
            store.AddSamplesTagged(record, 2, 134100000000000000LL + int64_t(i) * 200000);
        }
        scope.SetState(kqx::ScopeData::StateStopped);
    }
    ~ControlPanelTest() override
    {
        delete frame;
        kqtest::FlushEvents();
    }

    void Show()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_FRAME_STYLE, "frame");
        panel = new OscilloscopeControlPanelOffline(&scope, nullptr, frame);
        auto* diagram = new OscilloscopeDiagramPanel(&scope, nullptr, frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(panel, 0, wxEXPAND);
        sizer->Add(diagram, 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        diagram->Show();
        sizer->SetSizeHints(frame);
        // Sized by its client, as the oscilloscope frames are: the frame's
        // borders are a guess before its first show.
        const wxSize borders = frame->GetSize() - frame->GetClientSize();
        frame->SetClientSize(wxSize(frame->GetSize().y * 3 / 2, frame->GetSize().y) - borders);
        frame->Show();
        kqtest::WaitUntilPlaced(frame);
        kqtest::FlushEvents();
    }

    kqx::DoubleWithUnitCtrl* Time() const { return panel->GetTimePerDivField(); }
    wxString TimeText() const { return Time()->GetValueText() + " " + Time()->GetUnit(); }

    // A click on the spin button's "-" (left) or "+" (right) half, as GTK
    // draws it; true once the effect shows (GTK may hand the press on late).
    bool ClickSpin(int id, bool up, const std::function<bool()>& done)
    {
        wxWindow* spin = panel->FindWindow(id);
        const wxRect rect = kqtest::SettledScreenRect(spin);
        kqtest::ClickAt(wxPoint(up ? rect.GetRight() - rect.width / 4 : rect.x + rect.width / 4,
                                rect.y + rect.height / 2));
        return kqtest::RunEventsUntil(done, 2000);
    }
};
}

// A loaded trace: its channels, its duration and the time base that shows it
// whole; unused channels empty and disabled; the recording's own settings fixed.
TEST_F(ControlPanelTest, ALoadedTraceAndWhatTheOfflinePanelLeavesFixed)
{
    {
        // Shown without a field or spin button given less room than the
        // toolkit needs, also when it is the process's first window.
        kqtest::CapturedStandardError standardError;
        Show();
        EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
    }
    kqtest::Shot(frame, "oscilloscope-offline-panel");
    const auto& channels = panel->GetChannelControls();
    ASSERT_EQ(4u, channels.size());
    EXPECT_EQ("Speed", channels[0].source->GetText());
    EXPECT_EQ("500 rpm/div", channels[0].scale->GetValueText() + " " + channels[0].scale->GetUnit());
    EXPECT_EQ("500 rpm/div", scope.GetChannelInfo(0).GetPerDivText());
    EXPECT_DOUBLE_EQ(-2, channels[1].position->GetValue());
    EXPECT_EQ("10 s", panel->GetDurationField()->GetValueText() + " " + panel->GetDurationField()->GetUnit());
    EXPECT_EQ("1 s/div", TimeText());
    EXPECT_DOUBLE_EQ(1.0, scope.GetTimePerDiv());
    EXPECT_EQ("  501 Samples", panel->GetSampleCountText()->GetLabel());
    for (uint32_t c : { 2u, 3u })
    {
        EXPECT_FALSE(channels[c].scale->IsEnabled()) << c;
        EXPECT_FALSE(channels[c].positionSpin->IsEnabled()) << c;
        EXPECT_FALSE(channels[c].shown->IsEnabled()) << c;
        EXPECT_FALSE(channels[c].shown->GetValue()) << c;
        EXPECT_EQ("", channels[c].scale->GetValueText()) << c;
    }
    for (int id : { int(OscilloscopeControlPanel::DurationId), int(OscilloscopeControlPanel::DurationSpinId),
                    int(OscilloscopeControlPanel::SampleIntervalId),
                    int(OscilloscopeControlPanel::SampleIntervalSpinId) })
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(channels[0].source->IsEnabled());
    EXPECT_TRUE(channels[0].scale->IsEnabled());
    EXPECT_TRUE(Time()->IsEnabled());
}

TEST_F(ControlPanelTest, EnteredValuesAreClamped)
{
    Show();
    struct Case
    {
        double value;
        const char* unit;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{ { 0.005, "s/div", "0.01 s/div" }, { 50000, "s/div", "0.5 d/div" },
                                            { 2, "min/div", "2 min/div" } })
    {
        Time()->SetValue(c.value);
        Time()->SetUnit(c.unit);
        panel->TimePerDivEntered();
        EXPECT_EQ(c.shown, TimeText()) << c.value;
    }
    // 10 s at 1 s/div: the window may not move; at 0.1 s/div it spans -90 to 0.
    Time()->SetValue(0.1);
    Time()->SetUnit("s/div");
    panel->TimePerDivEntered();
    for (double position : { -95.0, 3.0, -40.0 })
    {
        panel->GetTimePositionField()->SetValue(position);
        panel->SetTimePosition(position);
        EXPECT_DOUBLE_EQ(std::min(0.0, std::max(-90.0, position)), scope.GetPositionX()) << position;
    }
    panel->SetChannelPosition(0, 7.5);
    EXPECT_DOUBLE_EQ(5, scope.GetPosition(0));
    for (double bad : { -3.0, 0.0 })
    {
        panel->SetChannelValuePerDiv(1, bad);
        EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(1)) << bad;
    }
    // The whole trace in view: a larger time base shows nothing more.
    panel->FitTimeBase();
    panel->TimeStepUp();
    EXPECT_EQ("1 s/div", TimeText());
}

// A channel's scale typed on while its editor is still being opened: the
// trace takes the whole number.
TEST_F(ControlPanelTest, AScaleTypedAheadOfItsEditorIsTakenWhole)
{
    Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    EXPECT_TRUE(kqtest::TypeAheadInto(panel->GetChannelControls()[0].scale, "250"));
    EXPECT_DOUBLE_EQ(250, scope.GetValuePerDiv(0));
}

// A time base below the smallest step (0.01 s/div) typed into its field,
// negative, zero or tiny, with or without a unit: the editor stays open and
// says why, naming the smallest value, as every value field does, whatever
// unit the field shows; Escape leaves the time base as it was. The smallest
// step itself is taken, and the field's help names it.
TEST_F(ControlPanelTest, ATimeBaseBelowTheSmallestStepIsRefusedWithItsMessage)
{
    Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    const auto editor = [] {
        return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                             kqx::TextEditWithUnitPopupWindow);
    };
    struct Case
    {
        double shown;
        const char* unit;
        const char* typed;
        const char* message; // empty: taken
        double seconds;      // the time base once taken
    };
    const char* const tooSmall = "Value too small!\nThe smallest value is 0.01.";
    for (const Case& c : std::vector<Case>{
             { 0.5, "s/div", "-3", tooSmall, 0 },
             { 2, "min/div", "-1", "Value too small!\nThe smallest value is 0.000166667.", 0 },
             { 0.5, "s/div", "0", tooSmall, 0 },
             { 0.5, "s/div", "0.003", tooSmall, 0 },
             { 0.5, "s/div", "0.005", tooSmall, 0 },
             { 0.5, "s/div", "1 ms", tooSmall, 0 },
             { 0.5, "s/div", "0.01", "", 0.01 } })
    {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.unit);
        Time()->SetValue(c.shown);
        Time()->SetUnit(c.unit);
        panel->TimePerDivEntered();
        if (std::string(c.unit) == "s/div")
        {
            EXPECT_TRUE(Time()->GetHelpText().Contains("Min value = 0.01 s/div")) << Time()->GetHelpText();
        }
        const double before = scope.GetTimePerDiv();
        kqtest::Click(Time());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return Time()->HasFocus(); }));
        kqtest::TypeAhead(wxString(c.typed) + "\n");
        if (*c.message)
        {
            kqtest::RunEventsUntil([&] { return editor() && !editor()->GetMessage().empty(); }, 2000);
            ASSERT_NE(nullptr, editor()) << "the editor closed without a word";
            EXPECT_EQ(c.message, editor()->GetMessage());
            kqtest::Shot(frame, "oscilloscope-time-base-refused");
            kqtest::PressKey(WXK_ESCAPE);
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return editor() == nullptr; }));
            EXPECT_DOUBLE_EQ(before, scope.GetTimePerDiv());
        }
        else
        {
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return editor() == nullptr; })) << "the editor stays open";
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return std::abs(scope.GetTimePerDiv() - c.seconds) < 1e-9; }))
                << scope.GetTimePerDiv();
        }
        kqtest::FlushEvents();
    }
}

// Values typed into each kind of the panel's value fields: a unit of the
// field's table is taken on, another unit converts into the field's, and a
// value beyond the field's bounds keeps the editor open with the message
// every value field gives, naming the bound in the unit the field shows.
TEST_F(ControlPanelTest, TypedValuesAreTakenInTheirUnitOrRefusedWithTheirBounds)
{
    Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    // The acquisition's fields, as a panel that records shows them.
    panel->EnableAcquisitionControls(true);
    const auto editor = [] {
        return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                             kqx::TextEditWithUnitPopupWindow);
    };
    const auto shown = [](kqx::DoubleWithUnitCtrl* field) { return field->GetValueText() + " " + field->GetUnit(); };
    const auto showTime = [this](double value, const char* unit) {
        Time()->SetValue(value);
        Time()->SetUnit(unit);
        panel->TimePerDivEntered();
    };
    kqx::DoubleWithUnitCtrl* duration = panel->GetDurationField();
    kqx::DoubleWithUnitCtrl* scale = panel->GetChannelControls()[1].scale;
    kqx::DoubleWithUnitCtrl* position = panel->GetChannelControls()[1].position;
    struct Case
    {
        kqx::DoubleWithUnitCtrl* field;
        std::function<void()> before;
        const char* typed;
        const char* message;                 // empty: taken
        std::function<bool()> taken;         // what shows it was taken
    };
    const std::vector<Case> cases = {
        { Time(), [&] { showTime(0.5, "d/div"); }, "0.5 s", "",
          [&] { return shown(Time()) == "0.5 s/div" && scope.GetTimePerDiv() == 0.5; } },
        { Time(), [&] { showTime(1, "s/div"); }, "30 ms", "",
          [&] { return shown(Time()) == "0.03 s/div" && std::abs(scope.GetTimePerDiv() - 0.03) < 1e-12; } },
        { Time(), [&] { showTime(1, "s/div"); }, "99999", "Value too large!\nThe largest value is 43200.", {} },
        { Time(), [&] { showTime(1, "s/div"); }, "2 d", "Value too large!\nThe largest value is 43200.", {} },
        { Time(), [&] { showTime(1, "h/div"); }, "13", "Value too large!\nThe largest value is 12.", {} },
        { Time(), [&] { showTime(1, "s/div"); }, "1 V", "Unknown unit!\nType the value in s/div, or in a unit that "
                                                         "converts to it.", {} },
        { duration, {}, "-3", "Value too small!\nThe smallest value is 1.", {} },
        { duration, {}, "99999999", "Value too large!\nThe largest value is 345600.", {} },
        { duration, {}, "12 min", "", [&] { return shown(duration) == "12 min" && panel->GetDurationSeconds() == 720; } },
        { duration, {}, "5 d", "Value too large!\nThe largest value is 5760.", {} },
        { scale, {}, "-3", "Value too small!\nThe smallest value is 1e-06.", {} },
        { scale, {}, "1e9", "Value too large!\nThe largest value is 5e+08.", {} },
        { scale, {}, "500 mA", "", [&] { return scope.GetValuePerDiv(1) == 0.5; } },
        { scale, {}, "3 V", "Unknown unit!\nType the value in A/div, or in a unit that converts to it.", {} },
        { position, {}, "7", "Value too large!\nThe largest value is 5.", {} },
    };
    for (const Case& c : cases)
    {
        if (c.before)
            c.before();
        const wxString before = shown(c.field);
        SCOPED_TRACE(testing::Message() << c.typed << " into " << before);
        // The focus has moved on from the last entry; a click on the same
        // field again would be a double click.
        EXPECT_TRUE(kqtest::ActivateAndWait(frame));
        kqtest::FlushEvents();
        c.field->SetFocus();
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return c.field->HasFocus(); }));
        kqtest::TypeAhead(wxString(c.typed) + "\n");
        if (*c.message)
        {
            kqtest::RunEventsUntil([&] { return editor() && !editor()->GetMessage().empty(); }, 2000);
            EXPECT_NE(nullptr, editor()) << "the editor closed without a word: " << shown(c.field);
            EXPECT_EQ(c.message, editor() ? editor()->GetMessage() : wxString());
            // The whole message is in view, every line of it, once the
            // editor has taken the size it asked for.
            if (editor())
            {
                kqtest::WaitUntilPlaced(editor());
                wxWindow* message = nullptr;
                for (wxWindow* child : editor()->GetChildren())
                    if (auto* text = wxDynamicCast(child, wxStaticText); text && text->GetLabel() == c.message)
                        message = text;
                EXPECT_NE(nullptr, message) << "the editor shows the message";
                for (const std::string& cut : message ? kqtest::CutTexts(message) : std::vector<std::string>())
                    ADD_FAILURE() << "cut: " << cut;
                if (wxString(c.typed).Contains(" V"))
                {
                    kqtest::SaveScreenshot(frame->GetScreenRect().Union(editor()->GetScreenRect()),
                                           wxString("oscilloscope-unknown-unit-") +
                                               (c.field == Time() ? "time" : "scale"));
                }
            }
            kqtest::PressKey(WXK_ESCAPE);
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return editor() == nullptr; }));
            EXPECT_EQ(before, shown(c.field));
        }
        else
        {
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return editor() == nullptr; })) << "the editor stays open";
            EXPECT_TRUE(kqtest::RunEventsUntil(c.taken, 2000)) << shown(c.field);
        }
        // The next row starts without an editor, whatever this one left.
        if (editor())
            editor()->Cancel();
        kqtest::RunEventsUntil([&] { return editor() == nullptr; });
        kqtest::FlushEvents();
    }
}

// The spin buttons as GTK draws them, "-" and "+" side by side: each press
// once each way, also after many presses the same way.
TEST_F(ControlPanelTest, SpinButtonsClickedBothWays)
{
    Show();
    const int scaleSpin = OscilloscopeControlPanel::ChannelControlsStart + OscilloscopeControlPanel::ScaleSpinOffset;
    const int positionSpin =
        OscilloscopeControlPanel::ChannelControlsStart + OscilloscopeControlPanel::PositionSpinOffset;
    const auto scale = [&](double value) { return [&, value] { return scope.GetValuePerDiv(0) == value; }; };
    const auto position = [&](double value) { return [&, value] { return scope.GetPosition(0) == value; }; };
    EXPECT_TRUE(ClickSpin(scaleSpin, true, scale(1000)));
    EXPECT_TRUE(ClickSpin(scaleSpin, false, scale(500)));
    EXPECT_TRUE(ClickSpin(scaleSpin, false, scale(200)));
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(ClickSpin(positionSpin, true, position(0.5 * i))) << i;
    // At the top a press changes nothing, and the next one down still counts.
    ClickSpin(positionSpin, true, [] { return true; });
    EXPECT_TRUE(ClickSpin(positionSpin, false, position(4.5)));

    // Half the time a division keeps the centre of the 10 s in view: 2.5 s to 7.5 s.
    EXPECT_TRUE(ClickSpin(OscilloscopeControlPanel::TimePerDivSpinId, false, [&] { return TimeText() == "0.5 s/div"; }));
    EXPECT_DOUBLE_EQ(-5, scope.GetPositionX());
    EXPECT_TRUE(ClickSpin(OscilloscopeControlPanel::TimePositionSpinId, false, [&] { return scope.GetPositionX() == -6; }));
    EXPECT_TRUE(ClickSpin(OscilloscopeControlPanel::TimePositionSpinId, true, [&] { return scope.GetPositionX() == -5; }));
    EXPECT_TRUE(ClickSpin(OscilloscopeControlPanel::TimePerDivSpinId, true, [&] { return TimeText() == "1 s/div"; }));
    EXPECT_DOUBLE_EQ(0, scope.GetPositionX());
    kqtest::Shot(frame, "oscilloscope-offline-panel-stepped");
}

TEST(OscilloscopeControlPanel, WithoutScopeDataItStaysEmptyAndIgnoresEvents)
{
    wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
    OscilloscopeControlPanelOffline panel(nullptr, nullptr, &frame);
    EXPECT_EQ(0u, panel.GetChildren().GetCount());
    panel.TimeStepUp();
    panel.DurationStepDown();
    panel.SetTimePosition(-3);
    EXPECT_EQ(0u, panel.EstimateSampleCount());
}
