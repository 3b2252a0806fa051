// A recording on the simulator through the real windows: the online control
// panel beside the diagram, two signals, Start, the curves growing, Stop; the
// trace saved and reopened word for word. With KQ_SCOPE_SAMPLE naming a file
// the run records the simulator's demonstration cycle on four channels for
// 30 s and writes it there (scripts/scope-sample), for the sample files.
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/system/filetime.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "support/scopedclock.h"
#include "support/simulatortest.h"
#include "support/scopewords.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

namespace
{
class OscilloscopeSimulatorTest : public kqtest::SimulatorTest
{
protected:
    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* frame = nullptr;
    OscilloscopeControlPanelOnline* panel = nullptr;
    kqx::ScopeData* scope = nullptr;

    ~OscilloscopeSimulatorTest() override
    {
        delete frame;
        kqtest::FlushEvents();
        if (document)
            document->StopCommunication();
    }

    void Open()
    {
        ASSERT_TRUE(OpenSimulator(document));
        scope = document->CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels);
        ASSERT_NE(nullptr, scope);
        frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_FRAME_STYLE, "frame");
        panel = new OscilloscopeControlPanelOnline(scope, document.get(), frame);
        auto* diagram = new OscilloscopeDiagramPanel(scope, document.get(), frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(panel, 0, wxEXPAND);
        sizer->Add(diagram, 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        diagram->Show();
        sizer->SetSizeHints(frame);
        frame->SetSize(wxSize(frame->GetSize().y * 3 / 2, frame->GetSize().y * 5 / 4));
        frame->Show();
        kqtest::WaitUntilPlaced(frame);
        panel->OnTimerTick();
    }

    // The panel's timer runs too; a tick here makes each wait see the state at once.
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        return kqtest::RunEventsUntil(
            [&] {
                panel->OnTimerTick();
                return condition();
            },
            timeoutMs);
    }
};
}

TEST_F(OscilloscopeSimulatorTest, TwoSignalsStartStopSaveAndReopen)
{
    Open();
    // A first start without stored settings records the speed and the current.
    EXPECT_EQ(2u, scope->GetActiveChannelCount());
    EXPECT_EQ(0x60068, scope->GetChannelAssignment(0));
    EXPECT_EQ(0x6004B, scope->GetChannelAssignment(1));
    ASSERT_TRUE(panel->GetStartButton()->IsEnabled());
    EXPECT_EQ(InverterDocument::ScopeStart, panel->GetPendingCommand());
    panel->SetRollMode(false);
    panel->GetDurationField()->SetValue(20);
    panel->GetDurationField()->SetUnit("s");

    panel->PressStartButton();
    ASSERT_TRUE(WaitFor([&] { return scope->GetState() == kqx::ScopeData::StateSampling; }, 10000));
    EXPECT_EQ("&Stop", panel->GetStartButton()->GetLabel());
    ASSERT_TRUE(WaitFor([&] { return scope->GetSampleCount() > 25; }, 10000));
    kqtest::Shot(frame, "oscilloscope-online-recording-1");
    const uint32_t first = scope->GetSampleCount();
    ASSERT_TRUE(WaitFor([&] { return scope->GetSampleCount() > first + 25; }, 10000));
    kqtest::Shot(frame, "oscilloscope-online-recording-2");

    panel->PressStartButton();
    ASSERT_TRUE(WaitFor([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }, 10000));
    EXPECT_EQ("&Reset", panel->GetStartButton()->GetLabel());
    EXPECT_EQ(InverterDocument::ScopeReset, panel->GetPendingCommand());
    const uint32_t held = scope->GetSampleCount();
    EXPECT_GT(held, first + 25);
    // The samples follow the motor model: a speed within the motor's range.
    for (uint32_t i = 0; i < held; i += held / 10)
        EXPECT_LT(std::abs(scope->GetValue(0, scope->GetRawData().GetFirstIndex() + i)), 10000.0);
    kqtest::Shot(frame, "oscilloscope-online-stopped");

    const wxString path = dir.File("recording.mxs");
    ASSERT_TRUE(document->SaveScopeFile(path));
    MovrixOscilloscopeDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_NE(nullptr, reopened.GetScopeData());
    EXPECT_EQ(kqtest::ScopeWords(scope->GetRawData()), kqtest::ScopeWords(reopened.GetScopeData()->GetRawData()));

    // Reset: state ready with an empty store, Start offered again.
    panel->PressStartButton();
    ASSERT_TRUE(WaitFor([&] { return scope->GetState() == kqx::ScopeData::StateReady; }, 5000));
    EXPECT_EQ(0u, scope->GetSampleCount());
    EXPECT_EQ("&Start", panel->GetStartButton()->GetLabel());
}

// Only with KQ_SCOPE_SAMPLE: the simulator's demonstration cycle on four
// channels, 30 s at 20 ms, stopped by its duration and written to that file.
TEST_F(OscilloscopeSimulatorTest, RecordsTheDemonstrationCycleForTheSampleFiles)
{
    const char* target = std::getenv("KQ_SCOPE_SAMPLE");
    if (!target)
        GTEST_SKIP() << "KQ_SCOPE_SAMPLE names no file";
    Open();
    // Output, current, then the first two other signals whose names say what a
    // reader of the cycle looks for.
    std::vector<uint32_t> chosen = { 0x60068, 0x6004B };
    for (const char* word : { "DC", "Torque", "Speed", "Voltage" })
        for (const auto& source : panel->GetChannelSources())
            if (chosen.size() < 4 && source.id != 0 && source.name.Contains(word)
                && std::find(chosen.begin(), chosen.end(), source.id) == chosen.end())
                chosen.push_back(source.id);
    for (uint32_t c = 0; c < chosen.size(); ++c)
    {
        panel->ApplyChannelSource(c, chosen[c]);
        std::cout << "channel " << c + 1 << ": " << scope->GetChannelInfo(c).GetName() << '\n';
    }
    panel->SetRollMode(false);
    panel->GetDurationField()->SetValue(30);
    panel->GetDurationField()->SetUnit("s");
    panel->PressStartButton();
    ASSERT_TRUE(WaitFor([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }, 60000));
    scope->SetComment("Simulator: demonstration cycle");
    ASSERT_TRUE(document->SaveScopeFile(wxString::FromUTF8(target)));
    kqtest::Shot(frame, "oscilloscope-demonstration-cycle");
}

// A stop forced by the document before the drive confirmed it: Reset leaves
// the store to the thread, which may still add records, instead of emptying
// it under its hands; the drive's late stop brings the trace back to state 4.
TEST_F(OscilloscopeSimulatorTest, ResetAfterAnUnconfirmedStopLeavesTheStoreAlone)
{
    Open();
    panel->SetRollMode(false);
    panel->PressStartButton();
    ASSERT_TRUE(WaitFor([&] { return scope->GetSampleCount() > 10; }, 10000));
    document->StopScope();
    ASSERT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
    if (!document->IsScopeStopUnconfirmed())
        GTEST_SKIP() << "the drive confirmed the stop within the document's wait";
    panel->OnTimerTick();
    ASSERT_EQ(InverterDocument::ScopeReset, panel->GetPendingCommand());
    const uint32_t held = scope->GetRawData().GetHeldRecordCount();
    panel->PressStartButton();
    EXPECT_GE(scope->GetRawData().GetHeldRecordCount(), held);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document->IsScopeStopUnconfirmed(); }, 10000));
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
}

// A stop while recording is taken as soon as the thread reports it: the
// window waits only as long as the drive takes, and the stop counts as
// confirmed; the report's queued event changes nothing afterwards.
TEST_F(OscilloscopeSimulatorTest, AStopIsConfirmedAsSoonAsTheThreadReportsIt)
{
    Open();
    panel->SetRollMode(false);
    panel->PressStartButton();
    ASSERT_TRUE(WaitFor([&] { return scope->GetSampleCount() > 10; }, 10000));
    const auto begin = std::chrono::steady_clock::now();
    document->StopScope();
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
    EXPECT_FALSE(document->IsScopeStopUnconfirmed());
    EXPECT_LT(tookMs, 1000);
    const uint32_t samples = scope->GetSampleCount();
    kqtest::FlushEvents();
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
    EXPECT_EQ(samples, scope->GetSampleCount());
}

namespace
{
using OscilloscopeFrameSimulatorTest = kqtest::SimulatorTest;
}

// Roll mode in the recording window over two minutes of the clock: the
// window keeps showing the last 20 s, the recording goes on, and Stop keeps
// a trace of that duration.
TEST_F(OscilloscopeFrameSimulatorTest, RollModeOverTwoMinutesKeepsTheDuration)
{
    std::unique_ptr<MovrixDeviceDocument> document;
    ASSERT_TRUE(OpenSimulator(document));
    auto* frame = new OscilloscopeFrameOnline(document.get(), nullptr, nullptr, "Oscilloscope");
    frame->Show();
    kqtest::WaitUntilPlaced(frame);
    OscilloscopeControlPanelOnline* panel = frame->GetOnlinePanel();
    kqx::ScopeData* scope = frame->GetScopeData();
    panel->SetRollMode(true);
    panel->GetDurationField()->SetValue(20);
    panel->GetDurationField()->SetUnit("s");
    panel->GetSampleIntervalField()->SetValue(1);

    // The recording's polling, its time tags and the roll mode's trimming all
    // read the clocks that the test moves.
    kqtest::ScopedClock clock(int64_t(kq::GetCurrentFileTime()));
    panel->PressStartButton();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        panel->OnTimerTick();
        return scope->GetState() == kqx::ScopeData::StateSampling && scope->GetSampleCount() > 0;
    }, 10000));
    // One poll a second of the clock: each step waits for its record.
    for (int second = 0; second < 120; ++second)
    {
        const uint32_t last = scope->GetRawData().GetLastIndex();
        clock.AdvanceMs(1000);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetRawData().GetLastIndex() > last; }, 10000))
            << "second " << second;
    }
    panel->OnTimerTick();
    EXPECT_EQ(kqx::ScopeData::StateSampling, scope->GetState());
    EXPECT_EQ(20.0, scope->GetDuration());
    kq::ScopeRawData& store = scope->GetRawData();
    const double held = double(store.GetRecordTag(store.GetLastIndex()) - store.GetFirstTag()) / 1e7;
    EXPECT_GE(held, 19.0);
    EXPECT_LE(held, 21.0);
    EXPECT_GT(store.GetLastIndex(), 100u) << "the records kept counting";
    kqtest::Shot(frame, "oscilloscope-frame-roll-mode");

    panel->PressStartButton();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        clock.AdvanceMs(50);
        panel->OnTimerTick();
        return scope->GetState() == kqx::ScopeData::StateStopped;
    }, 10000));
    EXPECT_NEAR(20.0, scope->GetDuration(), 1.0);
    frame->Destroy();
    kqtest::FlushEvents();
    document->StopCommunication();
}
