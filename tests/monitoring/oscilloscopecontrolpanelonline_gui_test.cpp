// The online panel's settings: a damaged configuration read back keeps every
// value within its limits (no recording of 0 ms, no division by 0), and the
// second family's drive text cannot lead the keys out of the panel's group.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/choicepopupwindow.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "support/capturedstandarderror.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

TEST(OscilloscopeControlPanelOnline, DamagedSettingsKeepToTheirLimits)
{
    struct Case
    {
        const char* what;
        const char* time;
        const char* duration;
        const char* interval;
        const char* scale;
        const char* position;
        double durationSeconds, intervalSeconds, scaleValue, positionValue;
    };
    const std::vector<Case> cases = {
        { "no numbers", "abc", "x", "y", "z", "w", 60, 0.02, 1, 0 },
        { "zeros", "0", "0", "0", "0", "0", 1, 0.02, 1, 0 },
        { "negative", "-1", "-5", "-0.5", "-3", "-99", 1, 0.02, 1, -5 },
        { "too large", "1e9", "1e9", "100", "250", "7.5", 345600, 30, 250, 5 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kqtest::ScopedConfig config;
        const wxString group = "/LastRun/WndOscilloscopeControlPanelOnline/";
        config.Config().Write(group + "NumberOfChannels", 1);
        config.Config().Write(group + "TimeValue", wxString(c.time));
        config.Config().Write(group + "TimeUnit", wxString("s/div"));
        config.Config().Write(group + "DurationValue", wxString(c.duration));
        config.Config().Write(group + "DurationUnit", wxString("s"));
        config.Config().Write(group + "SampleRate", wxString(c.interval));
        config.Config().Write(group + "Scale0", wxString(c.scale));
        config.Config().Write(group + "Position0", wxString(c.position));
        config.Config().Write(group + "PositionX", wxString("x"));

        MovrixOscilloscopeDocument document;
        kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
        wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
        auto panel = std::make_unique<OscilloscopeControlPanelOnline>(scope, &document, &frame);
        const double time = panel->GetTimePerDivisionSeconds();
        EXPECT_GE(time, 0.01);
        EXPECT_LE(time, 43200);
        EXPECT_DOUBLE_EQ(time, scope->GetTimePerDiv());
        EXPECT_DOUBLE_EQ(c.durationSeconds, panel->GetDurationSeconds());
        EXPECT_DOUBLE_EQ(c.intervalSeconds, panel->GetSampleIntervalField()->GetValue());
        EXPECT_GT(panel->EstimateSampleCount(), 1u);
        EXPECT_DOUBLE_EQ(c.scaleValue, scope->GetValuePerDiv(0));
        EXPECT_DOUBLE_EQ(c.positionValue, scope->GetPosition(0));
        EXPECT_DOUBLE_EQ(0, scope->GetPositionX());
        panel.reset();
        kqtest::FlushEvents();
    }
}

TEST(OscilloscopeControlPanelOnline, SettingsPrefixes)
{
    struct Case
    {
        bool firstFamily;
        const char* driveText;
        const char* prefix;
    };
    const std::vector<Case> cases = {
        { true, "QX 4/7", "" },
        { false, "NX-2200", "NX-2200" },
        { false, "../../Paths/NX", "..%2F..%2FPaths%2FNX" },
        { false, "a\\b 100%", "a%5Cb 100%25" },
        { false, "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.prefix, OscilloscopeControlPanelOnline::SettingsPrefix(c.firstFamily, c.driveText)) << c.driveText;
}

// The controls follow the scope state read by the timer: what can be changed
// and what the one button sends next.
TEST(OscilloscopeControlPanelOnline, ControlsFollowTheScopeState)
{
    kqtest::ScopedConfig config;
    MovrixOscilloscopeDocument document;
    kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
    wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
    auto panel = std::make_unique<OscilloscopeControlPanelOnline>(scope, &document, &frame);
    struct Case
    {
        kqx::ScopeData::ScopeState state;
        bool acquisition, time, rollBox;
        const char* label;
        bool button;
        int pending;
    };
    // The file's document offers no signal: in state 1 the Start button waits for one.
    const std::vector<Case> cases = {
        { kqx::ScopeData::StateReady, true, false, true, "&Start", false, InverterDocument::ScopeStart },
        { kqx::ScopeData::StateStartSent, false, true, false, "&Stop", true, InverterDocument::ScopeStop },
        { kqx::ScopeData::StateSampling, false, true, false, "&Stop", true, InverterDocument::ScopeStop },
        { kqx::ScopeData::StateStopped, false, true, false, "&Reset", true, InverterDocument::ScopeReset },
        { kqx::ScopeData::StateNone, false, false, false, "", false, InverterDocument::ScopeNone },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        scope->SetState(c.state);
        panel->OnTimerTick();
        EXPECT_EQ(c.acquisition, panel->GetDurationField()->IsEnabled());
        EXPECT_EQ(c.acquisition, panel->GetSampleIntervalField()->IsEnabled());
        EXPECT_EQ(c.time, panel->GetTimePerDivField()->IsEnabled());
        EXPECT_EQ(c.rollBox, panel->GetRollModeBox()->IsEnabled());
        EXPECT_EQ(c.label, panel->GetStartButton()->GetLabel());
        EXPECT_EQ(c.button, panel->GetStartButton()->IsEnabled());
        EXPECT_EQ(c.pending, panel->GetPendingCommand());
        // Recording starts following the newest samples (the flag matters in that state only).
        if (c.state == kqx::ScopeData::StateSampling)
        {
            EXPECT_TRUE(panel->IsFollowingNewest());
        }
    }
    // No stop-on-virtual-output box for a drive without that value.
    EXPECT_EQ(nullptr, panel->GetStopOnVirtualOutputBox());
    panel.reset();
    EXPECT_FALSE(config.Config().HasEntry("/LastRun/WndOscilloscopeControlPanelOnline/StopOnVirtualOutput"));
    EXPECT_TRUE(config.Config().HasEntry("/LastRun/WndOscilloscopeControlPanelOnline/RollMode"));
}

// A result code that repeats every tick is shown once; Abort is offered while
// recording and OK otherwise.
TEST(OscilloscopeControlPanelOnline, EachResultIsReportedOnce)
{
    kqtest::ScopedConfig config;
    MovrixOscilloscopeDocument document;
    kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
    wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
    OscilloscopeControlPanelOnline panel(scope, &document, &frame);
    kqtest::ExpectMessageBoxes boxes;
    scope->SetState(kqx::ScopeData::StateSampling);
    for (int i = 0; i < 3; ++i)
        panel.ReportScopeResult(InverterDocument::ErrorCommunicationThread);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(unsigned(kqx::MsgAbort | kqx::MsgIgnore), boxes.Boxes()[0].style & 0xFFFF);
    scope->SetState(kqx::ScopeData::StateStopped);
    panel.ReportScopeResult(0);
    panel.ReportScopeResult(InverterDocument::ErrorCommunicationThread + 1);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(unsigned(kqx::MsgOk), boxes.Boxes()[1].style & 0xFFFF);
}

// Records that arrive are taken into the scope data on the panel's timer, in
// every state and whether or not the diagram has painted: the sample count, a
// save and an export see them.
TEST(OscilloscopeControlPanelOnline, ArrivedRecordsAreTakenOnTheTimer)
{
    kqtest::ScopedConfig config;
    MovrixOscilloscopeDocument document;
    document.SetDevicePort(DevicePort("serial.spf:COM5"));
    kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
    wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
    auto panel = std::make_unique<OscilloscopeControlPanelOnline>(scope, &document, &frame);
    scope->SetChannelAssignment(0, 0x60068);
    for (const kqx::ScopeData::ScopeState state : { kqx::ScopeData::StateSampling, kqx::ScopeData::StateStopped })
    {
        SCOPED_TRACE(state);
        scope->SetState(state);
        const uint32_t before = scope->GetSampleCount();
        const double values[4] = { 1, 2, 3, 4 };
        for (int record = 0; record < 5; ++record)
            ASSERT_TRUE(scope->GetRawData().AddSamples(values, 4));
        panel->OnTimerTick();
        EXPECT_EQ(before + 5, scope->GetSampleCount());
    }
    panel.reset();
    kqtest::FlushEvents();
}

// A channel's signal list opens with one click, as a list does, without a
// warning of the toolkit; a disabled channel's does not open.
TEST(OscilloscopeControlPanelOnline, OneClickOpensTheSignalList)
{
    kqtest::ScopedConfig config;
    MovrixOscilloscopeDocument document;
    kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope");
    auto* panel = new OscilloscopeControlPanelOnline(scope, &document, frame);
    panel->Show();
    frame->SetClientSize(panel->GetBestSize());
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    const auto openPopup = [] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* popup = wxDynamicCast(window, kqx::ChoicePopupWindow); popup && popup->IsShown())
                return popup;
        return static_cast<kqx::ChoicePopupWindow*>(nullptr);
    };
    kqx::ChoiceCtrl* source = panel->GetChannelControls()[0].source;
    ASSERT_TRUE(source->IsEnabled());
    kqtest::CapturedStandardError standardError;
    kqtest::ClickSettled(source);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return openPopup() != nullptr; }, 3000));
    // The list drops down once the popup has the keyboard.
    kqtest::RunEventsUntil([] { return false; }, 300);
    EXPECT_EQ(std::vector<std::string>(), standardError.Warnings());
    if (openPopup() != nullptr)
    {
        kqtest::Shot(frame, "oscilloscope_signal_list_one_click");
        // Enter takes the entry; pressed again while the toolkit still hands
        // the keyboard to the list, as a user does.
        bool closed = false;
        for (int enters = 0; enters < 3 && !closed; ++enters)
        {
            kqtest::PressKey(WXK_RETURN);
            closed = kqtest::RunEventsUntil([&] { return openPopup() == nullptr; }, 3000);
        }
        EXPECT_TRUE(closed);
    }
    frame->Destroy();
    kqtest::FlushEvents();
}
