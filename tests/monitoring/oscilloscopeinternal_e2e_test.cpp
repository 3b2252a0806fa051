// The internal oscilloscope of the drive emulator's QS drive through the real
// online panel at access level 4: the panel takes the mode over, channels 1
// and 3 are configured, a run is started and completes as the drive's clock
// moves, Get Data reads the rings block by block into 2000 records of two
// values, oldest first; a data read the drive fails ends the fetch with one
// message and the next fetch works.
#include <gtest/gtest.h>

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scopexml.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "core/documenttestsupport.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "core/movrixfileformat.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopemenu.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
using Panel = OscilloscopeControlPanelOnline;
const char PortText[] = "serial.spf:COM5";
const int32_t DcVoltageSignal = 26 << 16 | 8;
const int32_t PhaseCurrentSignal = 26 << 16 | 12;

class InternalScopeWithEmulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        ASSERT_NO_FATAL_FAILURE(mxtest::ConnectOnline(doc, PortText, listener));
        ASSERT_TRUE(RequestMovrixValue(static_cast<MovrixComThread*>(doc.GetComThread()), 0x50000));
        ASSERT_TRUE(HandleRepliesUntil([&] { return doc.IsVariantQS(); }));

        scope = doc.CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels);
        frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxPoint(20, 20), wxSize(1000, 860));
        panel = new Panel(scope, &doc, frame);
        auto* diagram = new OscilloscopeDiagramPanel(scope, &doc, frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(panel, 0, wxEXPAND);
        sizer->Add(diagram, 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        diagram->Show();
        frame->Show();
        frame->Layout();
        kqtest::WaitUntilPlaced(frame);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        kqtest::FlushEvents();
        doc.StopCommunication();
    }
    template <typename Condition>
    bool HandleRepliesUntil(Condition condition, int timeoutMs = kqtest::GenerousTimeoutMs)
    {
        return mxtest::HandleRepliesUntil(doc, condition, timeoutMs);
    }
    // The panel's own timer polls the drive's state meanwhile.
    template <typename Condition>
    bool PollUntil(Condition condition)
    {
        return HandleRepliesUntil(condition);
    }
    wxButton* Button(int id) { return panel->GetInternalButton(id); }

    fake::ScopedAccessLevel access{4};
    kqtest::ScopedConfig settings;
    kqtest::TempDir folder;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator{{"--manual-clock"}};
    mxtest::TestMovrixDocument doc{[] { return new MovrixComThread; }};
    fake::ReplyRecorder listener;
    wxFrame* frame = nullptr;
    Panel* panel = nullptr;
    kqx::ScopeData* scope = nullptr;
};
}

TEST_F(InternalScopeWithEmulator, ChannelsOneAndThreeAreRecordedAndReadInRingOrder)
{
    kqtest::ExpectMessageBoxes boxes;
    // The motor runs up in its demonstration cycle.
    ASSERT_EQ("ok", emulator.Control("clock 7000"));
    ASSERT_TRUE(panel->GetInternalScopeBox()->IsShown());
    panel->GetInternalScopeBox()->SetValue(true);
    panel->OnInternalScopeToggled();
    ASSERT_TRUE(PollUntil([&] { return panel->IsInternalModeEntered(); }));
    // The drive records nothing yet: no channel, nothing to start.
    EXPECT_EQ(0u, scope->GetActiveChannelCount());
    EXPECT_FALSE(Button(Panel::InternalStartId)->IsEnabled());

    panel->ApplyChannelSource(0, PhaseCurrentSignal);
    panel->ApplyChannelSource(2, DcVoltageSignal);
    // Channel 1 had a signal before the mode switched it off: both channels
    // show the scale and the offset they are drawn with, in numbers.
    for (uint32_t channel : {0u, 2u})
    {
        SCOPED_TRACE(testing::Message() << "channel " << channel + 1);
        const auto& fields = panel->GetChannelControls()[channel];
        for (kqx::DoubleWithUnitCtrl* field : {fields.scale, fields.position})
        {
            EXPECT_FALSE(field->GetLabel().empty());
            EXPECT_EQ(field->GetValueText().ToStdString(), field->GetLabel().ToStdString());
        }
        EXPECT_EQ(scope->GetChannelInfo(channel).GetPerDivText().ToStdString(),
                  (fields.scale->GetLabel() + " " + fields.scale->GetUnit()).ToStdString());
    }
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "oscilloscope_internal_emulator_channels");
    panel->PressInternalButton(Panel::ConfigureId);
    ASSERT_TRUE(PollUntil([&] { return Button(Panel::InternalStartId)->IsEnabled(); }));
    EXPECT_EQ("ok state 0 start 1500", emulator.Control("scope"));
    panel->PressInternalButton(Panel::InternalStartId);
    // The drive's state follows the command at the next status answer.
    ASSERT_TRUE(PollUntil([&] {
        return Button(Panel::InternalStartId)->GetLabel() == "&Stop" && !Button(Panel::GetDataId)->IsEnabled();
    }));
    EXPECT_EQ("ok state 1 start 1500", emulator.Control("scope"));
    EXPECT_TRUE(Button(Panel::PauseId)->IsEnabled());
    EXPECT_FALSE(Button(Panel::GetDataId)->IsEnabled());
    EXPECT_FALSE(panel->GetInternalScopeBox()->IsEnabled());

    // Let the drive record: 2000 points at 125 us.
    ASSERT_EQ("ok", emulator.Control("clock 400"));
    ASSERT_TRUE(PollUntil([&] {
        return Button(Panel::InternalStartId)->GetLabel() == "&Start" && Button(Panel::GetDataId)->IsEnabled();
    }));
    EXPECT_EQ("ok state 5 start 1500", emulator.Control("scope"));
    EXPECT_TRUE(Button(Panel::GetDataId)->IsEnabled());
    EXPECT_TRUE(panel->GetInternalScopeBox()->IsEnabled());

    // The time axis shows a minute, as for a recording of the duration's minute.
    panel->SetAutoScale(true);
    panel->GetTimePerDivField()->SetValue(0.1);
    panel->GetTimePerDivField()->SetUnit("min/div");
    panel->ApplyTimePerDivision();
    ASSERT_DOUBLE_EQ(60.0, scope->GetRightTime());
    panel->PressInternalButton(Panel::GetDataId);
    ASSERT_TRUE(HandleRepliesUntil([&] { return !panel->IsFetching(); }));
    EXPECT_EQ(375u, panel->GetFetch().GetStoredBlocks());
    // With auto scaling the time axis fits the run of a quarter second: the
    // shortest axis of the time steps that holds it, a second.
    EXPECT_NEAR(0.25, scope->GetLastSampleTime(), 0.001);
    EXPECT_EQ(0.0, scope->GetLeftTime());
    EXPECT_DOUBLE_EQ(1.0, scope->GetRightTime());
    EXPECT_EQ(1500u, panel->GetFetch().GetRingStart());
    kq::ScopeRawData& raw = scope->GetRawData();
    raw.TransferInput();
    ASSERT_EQ(2000u, raw.GetHeldRecordCount());
    EXPECT_EQ(2u, raw.GetActiveChannelCount());
    // Oldest first: 125 us apart (1250 tags), the DC voltage of the model, a
    // phase current within the motor's range.
    const uint32_t first = raw.GetFirstIndex();
    double lowest = 0.0;
    double highest = 0.0;
    for (uint32_t i = 1; i < 2000; ++i)
    {
        ASSERT_NEAR(double(raw.GetRecordTag(first + i) - raw.GetRecordTag(first + i - 1)), 1250.0, 2.0) << i;
        ASSERT_NEAR(raw.GetSample(2, first + i, 0.0), 560.0, 60.0) << i;
        const double current = raw.GetSample(0, first + i, 1e9);
        ASSERT_LT(std::abs(current), 100.0) << i;
        lowest = std::min(lowest, current);
        highest = std::max(highest, current);
    }
    // The phase current of the running motor swings both ways.
    EXPECT_LT(lowest, -0.1);
    EXPECT_GT(highest, 0.1);
    EXPECT_TRUE(panel->GetTimer().IsRunning());
    EXPECT_TRUE(boxes.Boxes().empty());
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "oscilloscope_internal_emulator");

    // The run read from the drive is kept as a recorded trace is: the menu
    // offers to save and export it, and the file holds all of it.
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
    bool offered = false;
    ASSERT_TRUE(OscilloscopeMenu::HasStoppedTrace(&doc, offered));
    EXPECT_TRUE(offered);
    const wxString saved = folder.File("internal.mvs");
    ASSERT_TRUE(doc.SaveScopeFile(saved));
    kqxEncodedXMLFile file(MakeMovrixScopeFileDescription());
    ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(file.Read(saved)));
    kq::ScopeRawData readStore(0, 0, false);
    kqx::ScopeData read(readStore);
    ASSERT_TRUE(kqx::ReadScopeXml(file.GetRoot(), read));
    EXPECT_EQ(2000u, read.GetSampleCount());
    wxString error;
    const wxString exported = folder.File("internal.csv");
    ASSERT_TRUE(OscilloscopeMenu::WriteDataFile(*scope, exported, ",", error)) << error;
    wxString csv;
    ASSERT_TRUE(wxFile(exported).ReadAll(&csv));
    EXPECT_EQ(2002u, size_t(csv.Freq('\n'))) << "a line a point after the two heads";

    // The drive fails the next data read: the fetch ends with one message and
    // the polling goes on; the next Get Data reads the whole run.
    ASSERT_EQ("ok", emulator.Control("scope-fail 30"));
    panel->PressInternalButton(Panel::GetDataId);
    ASSERT_TRUE(HandleRepliesUntil([&] { return !panel->IsFetching(); }, Panel::FetchTimeoutMs * 3));
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(panel->GetTimer().IsRunning());
    panel->PressInternalButton(Panel::GetDataId);
    ASSERT_TRUE(HandleRepliesUntil([&] { return !panel->IsFetching(); }));
    raw.TransferInput();
    EXPECT_EQ(2000u, raw.GetHeldRecordCount());
    EXPECT_EQ(1u, boxes.Boxes().size());
}

// The normal recording from the same drive: two signals sampled through the
// online scope's table, Start and Stop; a start the drive refuses gives one
// message and leaves the panel ready; a drive falling silent while recording
// gives one message, whose Abort stops the recording.
TEST_F(InternalScopeWithEmulator, RecordingTwoSignalsFromTheDrive)
{
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_EQ("ok", emulator.Control("clock 7000"));
    ASSERT_TRUE(PollUntil([&] { return panel->GetPendingCommand() == InverterDocument::ScopeStart; }));
    // The first two signals the drive offers.
    const std::vector<Panel::ChannelSource>& sources = panel->GetChannelSources();
    ASSERT_GE(sources.size(), 3u);
    panel->ApplyChannelSource(0, sources[0].id);
    panel->ApplyChannelSource(1, sources[1].id);
    ASSERT_EQ(2u, scope->GetActiveChannelCount());
    panel->SetRollMode(false);

    panel->PressStartButton();
    ASSERT_TRUE(PollUntil([&] { return scope->GetSampleCount() > 10; }));
    EXPECT_EQ(kqx::ScopeData::StateSampling, scope->GetState());
    panel->PressStartButton();
    ASSERT_TRUE(PollUntil([&] {
        return scope->GetState() == kqx::ScopeData::StateStopped && panel->GetStartButton()->GetLabel() == "&Reset";
    }));
    // The motor model's values: finite, within the range of a drive's values.
    kq::ScopeRawData& raw = scope->GetRawData();
    for (uint32_t i = raw.GetFirstIndex(); i <= raw.GetLastIndex(); ++i)
        for (uint32_t channel : {0u, 1u})
        {
            const double sample = raw.GetSample(channel, i, NAN);
            ASSERT_TRUE(std::isfinite(sample) && std::abs(sample) < 100000.0) << i << " " << sample;
        }
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message << " " << std::hex << sources[0].id << " "
                                       << sources[1].id;

    const auto ready = [&] {
        return scope->GetState() == kqx::ScopeData::StateReady
            && panel->GetPendingCommand() == InverterDocument::ScopeStart;
    };
    panel->PressStartButton();
    ASSERT_TRUE(PollUntil(ready));
    ASSERT_EQ("ok", emulator.Control("fail 1 41"));
    panel->PressStartButton();
    ASSERT_TRUE(PollUntil([&] { return boxes.Boxes().size() == 1; }));
    ASSERT_TRUE(PollUntil(ready));
    EXPECT_EQ("&Start", panel->GetStartButton()->GetLabel());
    EXPECT_EQ(1u, boxes.Boxes().size());

    ASSERT_EQ("ok", emulator.Control("fail 1 off"));
    panel->PressStartButton();
    ASSERT_TRUE(PollUntil([&] { return scope->GetSampleCount() > 5; }));
    boxes.Answer(wxID_ABORT);
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(PollUntil([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }));
    EXPECT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(unsigned(kqx::MsgAbort | kqx::MsgIgnore), boxes.Boxes()[1].style & 0xFFFF);
    ASSERT_EQ("ok", emulator.Control("silence off"));
}

// The drive's port goes while the scope records (an adapter pulled; here the
// emulator ends at the next request): one message, whose Abort stops the
// recording, and nothing more once the document knows the link gone.
TEST_F(InternalScopeWithEmulator, ARecordingWhosePortGoesIsToldOnce)
{
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_EQ("ok", emulator.Control("clock 7000"));
    ASSERT_TRUE(PollUntil([&] { return panel->GetPendingCommand() == InverterDocument::ScopeStart; }));
    const std::vector<Panel::ChannelSource>& sources = panel->GetChannelSources();
    ASSERT_GE(sources.size(), 2u);
    panel->ApplyChannelSource(0, sources[0].id);
    panel->ApplyChannelSource(1, sources[1].id);
    panel->SetRollMode(false);
    panel->PressStartButton();
    ASSERT_TRUE(PollUntil([&] { return scope->GetSampleCount() > 5; }));
    boxes.Answer(wxID_ABORT);
    ASSERT_TRUE(emulator.Unplug());
    ASSERT_TRUE(PollUntil([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }));
    EXPECT_EQ(0, emulator.WaitForEnd());
    ASSERT_TRUE(PollUntil([&] { return !doc.IsLinkOnline(); })) << "the document learns that its link is gone";
    ASSERT_EQ(1u, boxes.Boxes().size()) << boxes.Boxes().back().message;
    EXPECT_EQ(unsigned(kqx::MsgAbort | kqx::MsgIgnore), boxes.Boxes()[0].style & 0xFFFF);
}

// Three of the drive's values on the scope: a visit to the internal mode,
// left by clearing its box or with the panel itself (another pane shown and
// the scope pane again, which builds a new panel on the same recording),
// gives back the channels it found, in the recording and in the panel.
TEST_F(InternalScopeWithEmulator, LeavingTheModeGivesBackTheChannelsItFound)
{
    kqtest::ExpectMessageBoxes boxes;
    // Drive state, analog input 2 and its process value; channel 4 off.
    const uint32_t found[] = {0x70058, 0x90002, 0x90005, 0};
    for (const char* way : {"box cleared", "panel closed"})
    {
        SCOPED_TRACE(way);
        for (uint32_t channel = 0; channel < 4; ++channel)
            panel->ApplyChannelSource(channel, found[channel]);
        ASSERT_EQ(3u, scope->GetActiveChannelCount()) << "the drive offers the three values";
        panel->GetInternalScopeBox()->SetValue(true);
        panel->OnInternalScopeToggled();
        ASSERT_TRUE(PollUntil([&] { return panel->IsInternalModeEntered(); }));
        EXPECT_EQ(0u, scope->GetActiveChannelCount()) << "the drive's own oscilloscope records nothing yet";

        if (std::string(way) == "box cleared")
        {
            panel->GetInternalScopeBox()->SetValue(false);
            panel->OnInternalScopeToggled();
        }
        else
        {
            delete panel;
            panel = new Panel(scope, &doc, frame);
            frame->GetSizer()->Insert(0, panel, 0, wxEXPAND);
            panel->Show();
            frame->Layout();
            EXPECT_FALSE(panel->GetInternalScopeBox()->GetValue());
        }
        EXPECT_FALSE(panel->IsInternalModeEntered());
        for (uint32_t channel = 0; channel < 4; ++channel)
        {
            SCOPED_TRACE(testing::Message() << "channel " << channel + 1);
            if (found[channel] != 0)
                EXPECT_EQ(int32_t(found[channel]), scope->GetChannelAssignment(channel));
            else
                EXPECT_FALSE(scope->IsChannelActive(channel));
            const int shown = panel->GetChannelControls()[channel].source->GetValue();
            ASSERT_GE(shown, 0);
            EXPECT_EQ(found[channel], panel->GetChannelSources()[size_t(shown)].id);
        }
        kqtest::FlushEvents();
        kqtest::SaveScreenshot(frame, wxString("oscilloscope_internal_left_") + (way[0] == 'b' ? "box" : "panel"));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}
