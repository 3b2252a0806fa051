// A recording on the simulator as a new user makes it: the simulator's file
// opened at start, the tool bar's Oscilloscope opens the recording window,
// Start and Stop clicked, the trace saved through the window's menu and
// opened again as a file, where it shows in the Scope pane word for
// word. Back on the drive, the task bar's Oscilloscope group shows the Scope
// pane: the recording window goes, its settings kept for the pane's panel.
// Every step leaves a screenshot ("scoperoad_*").
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/spinbutton.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "core/inverterdocument.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/capturedstandarderror.h"
#include "support/documentwait.h"
#include "support/guiwait.h"
#include "support/scopewords.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cmath>
#include <functional>

namespace
{
MainFrame* FrameOfFile(const wxString& path)
{
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (frame->GetDocument() && frame->GetDocument()->GetFilename() == path && !frame->IsClosingItself())
            return wxDynamicCast(frame, MainFrame);
    return nullptr;
}

OscilloscopeFrameOnline* RecordingWindow(wxDocument* document)
{
    for (wxView* view : document->GetViewsVector())
        if (auto* frame = wxDynamicCast(view->GetFrame(), OscilloscopeFrameOnline))
            return frame;
    return nullptr;
}

class ScopeRoad : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const auto& box : boxes.Boxes())
            ADD_FAILURE() << box.message;
        for (wxDocument* document : application.App().GetDocManager()->GetDocumentsVector())
            application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }

    // The simulator's file opened at start, and the recording window from
    // the tool bar's Oscilloscope, as GTK's tool button sends it.
    void OpenRecordingWindow(MainFrame*& frame, InverterDocument*& document, OscilloscopeFrameOnline*& window)
    {
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), simulatorFile));
        ASSERT_TRUE(application.Start());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return (frame = FrameOfFile(simulatorFile)) != nullptr; }, 20000));
        document = wxDynamicCast(frame->GetDocument(), InverterDocument);
        ASSERT_TRUE(kqtest::RunEventsWhileOpen(
            document,
            [&] {
                wxToolBar* tools = frame->GetToolBar();
                return document->GetState() == InverterDocument::StateReady && tools &&
                       tools->FindById(MainFrameId::Oscilloscope) && tools->GetToolEnabled(MainFrameId::Oscilloscope);
            },
            20000));
        ASSERT_NO_FATAL_FAILURE(OpenFromToolBar(frame, document, window));
    }

    void OpenFromToolBar(MainFrame* frame, InverterDocument* document, OscilloscopeFrameOnline*& window)
    {
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        wxCommandEvent tool(wxEVT_TOOL, MainFrameId::Oscilloscope);
        tool.SetEventObject(frame->GetToolBar());
        frame->GetToolBar()->GetEventHandler()->ProcessEvent(tool);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return (window = RecordingWindow(document)) != nullptr; }));
        ASSERT_TRUE(kqtest::ActivateAndWait(window));
    }

    // The simulator's file opened at start, and the Scope pane from the task
    // bar's Oscilloscope group, before any recording window.
    void ShowScopePane(MainFrame*& frame, OscilloscopeControlPanelOnline*& controls)
    {
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), simulatorFile));
        ASSERT_TRUE(application.Start());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return (frame = FrameOfFile(simulatorFile)) != nullptr; }, 20000));
        auto* document = wxDynamicCast(frame->GetDocument(), InverterDocument);
        ASSERT_TRUE(kqtest::RunEventsWhileOpen(
            document, [&] { return document->GetState() == InverterDocument::StateReady; }, 20000));
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        TaskBarPanel* taskBar = frame->GetTaskBar();
        ASSERT_NE(nullptr, taskBar);
        auto* group = wxDynamicCast(
            taskBar->GetTaskBar()->FindItem(taskBar->GetGroupItem(TaskBarId::Oscilloscope)), kqx::TaskBarItemGroup);
        ASSERT_NE(nullptr, group);
        kqtest::WaitUntilPlaced(group->GetHeader());
        kqtest::Click(group->GetHeader());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetCentrePaneName() == "Scope"; }));
        controls = dynamic_cast<OscilloscopeControlPanelOnline*>(taskBar->GetExtraWindow());
        ASSERT_NE(nullptr, controls);
        kqtest::RunEventsUntil([] { return false; }, 500);
    }

    // A click on the spin button's "-" (left) or "+" (right) half, as GTK
    // draws it; true once the effect shows.
    static bool ClickSpin(wxWindow* spin, bool up, const std::function<bool()>& done)
    {
        const wxRect rect = kqtest::SettledScreenRect(spin);
        kqtest::ClickAt(wxPoint(up ? rect.GetRight() - rect.width / 4 : rect.x + rect.width / 4,
                                rect.y + rect.height / 2));
        return kqtest::RunEventsUntil(done, 2000);
    }

    // Records a little, then chooses the menu command: the question about the
    // unsaved recording comes first, Abort keeps everything, Save writes the
    // trace and the document goes.
    void AsksForAnUnsavedRecording(const std::vector<wxString>& menu, bool closeWindowFirst);

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    const wxString simulatorFile = dir.File("@SIMULATOR@.mxp");
    shelltest::ScopedApplication application{{simulatorFile.ToStdString()}};
    kqtest::ExpectMessageBoxes boxes;
};
}

TEST_F(ScopeRoad, RecordSaveAndReopenFromTheToolBar)
{
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    OscilloscopeFrameOnline* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRecordingWindow(frame, document, window));
    OscilloscopeControlPanelOnline* panel = window->GetOnlinePanel();
    kqx::ScopeData* scope = window->GetScopeData();
    // A first recording offers the speed and the current.
    EXPECT_EQ(2u, scope->GetActiveChannelCount());
    kqtest::Shot(window, "scoperoad_1_window");

    // A recording of its own length, not rolling: long enough that it is
    // still running when the test stops it on a loaded machine.
    kqtest::ClickSettled(panel->GetRollModeBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !scope->GetRollMode() || !panel->GetRollModeBox()->GetValue(); }));
    panel->GetDurationField()->SetValue(30);
    panel->GetDurationField()->SetUnit("s");
    kqtest::ClickSettled(panel->GetStartButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetState() == kqx::ScopeData::StateSampling; }, 10000));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetPointCount() > 100; }, 20000));
    // The pointer leaves the button, so that no tip covers the picture.
    wxUIActionSimulator().MouseMove(panel->GetScreenRect().GetBottomLeft() + wxPoint(20, -20));
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::Shot(window, "scoperoad_2_recording", "oscilloscope-recording");
    ASSERT_EQ(kqx::ScopeData::StateSampling, scope->GetState()) << "the recording ended before the test stopped it";
    kqtest::ClickSettled(panel->GetStartButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }, 10000));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetStartButton()->GetLabel() == "&Reset"; }));
    const std::vector<uint64_t> recorded = kqtest::ScopeWords(scope->GetRawData());
    ASSERT_GT(recorded.size(), 100u);
    kqtest::Shot(window, "scoperoad_3_stopped");

    // Saved through the window's own menu, under a name typed without its
    // extension: the file gets the scope file's, so that it opens again.
    const wxString trace = dir.File("recording.mxs");
    {
        kqtest::FileDialogAnswer answer(dir.File("recording"));
        ASSERT_TRUE(kqtest::ChooseMenu(window, {"Oscilloscope", "Save oscilloscope data"}));
    }
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wxFileExists(trace); }));

    // Opened again as a file, as the program opens a file named at its start
    // (File > Open's GTK dialog cannot be answered in the user's place): its
    // trace in the Scope pane, word for word.
    ASSERT_NE(nullptr, application.App().GetDocManager()->CreateDocument(trace, wxDOC_SILENT));
    MainFrame* traceFrame = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return (traceFrame = FrameOfFile(trace)) != nullptr && traceFrame->GetCentrePaneName() == "Scope"; },
        10000));
    auto* diagram = dynamic_cast<OscilloscopeDiagramPanel*>(traceFrame->GetCentrePanel());
    ASSERT_NE(nullptr, diagram);
    EXPECT_EQ(recorded, kqtest::ScopeWords(diagram->GetScopeData()->GetRawData()));
    kqx::ScopeData* reopened = diagram->GetScopeData();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return reopened->GetPointCount() == reopened->GetSampleCount(); }));
    kqtest::FlushEvents();
    kqtest::Shot(traceFrame, "scoperoad_4_reopened");

    // On the drive again, the Scope pane takes the place of the window: the
    // window saves its settings (a 30 s recording), then goes.
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_NE(nullptr, RecordingWindow(document));
    TaskBarPanel* taskBar = frame->GetTaskBar();
    ASSERT_NE(nullptr, taskBar);
    auto* group = wxDynamicCast(taskBar->GetTaskBar()->FindItem(taskBar->GetGroupItem(TaskBarId::Oscilloscope)),
                                kqx::TaskBarItemGroup);
    ASSERT_NE(nullptr, group);
    kqtest::WaitUntilPlaced(group->GetHeader());
    kqtest::Click(group->GetHeader());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetCentrePaneName() == "Scope"; }));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return RecordingWindow(document) == nullptr; }));
    auto* controls = dynamic_cast<OscilloscopeControlPanelOnline*>(taskBar->GetExtraWindow());
    ASSERT_NE(nullptr, controls);
    EXPECT_DOUBLE_EQ(30.0, controls->GetDurationSeconds());
    EXPECT_FALSE(controls->GetRollModeBox()->GetValue());
    kqtest::FlushEvents();
    kqtest::Shot(frame, "scoperoad_5_scope_pane");

    // The panel is taller than the pane at the frame's first size: Start,
    // reached from the keyboard, scrolls into view inside the frame.
    wxWindow* start = controls->GetStartButton();
    start->SetFocus();
    const auto inView = [&] {
        const wxRect pane(taskBar->ClientToScreen(wxPoint(0, 0)), taskBar->GetClientSize());
        const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        return pane.Intersect(client).Contains(start->GetScreenRect());
    };
    EXPECT_TRUE(kqtest::RunEventsUntil(inView));
    kqtest::FlushEvents();
    kqtest::Shot(frame, "scoperoad_6_start_in_view");
}

// A recording kept after its window closed is not lost at File > Exit
// without a word: the question comes; Abort keeps the program, Save writes
// the trace and the program goes. Saved, it is not asked for again.
TEST_F(ScopeRoad, ExitAsksForAnUnsavedRecording)
{
    AsksForAnUnsavedRecording({"File", "Exit"}, true);
}

// Closing the drive's document asks as Exit does; Abort keeps the document
// open. The recording window may still be open.
TEST_F(ScopeRoad, DeviceCloseAsksForAnUnsavedRecording)
{
    AsksForAnUnsavedRecording({"Device", "Close"}, false);
}

TEST_F(ScopeRoad, FileCloseAsksForAnUnsavedRecording)
{
    AsksForAnUnsavedRecording({"File", "Close"}, true);
}

void ScopeRoad::AsksForAnUnsavedRecording(const std::vector<wxString>& menu, bool closeWindowFirst)
{
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    OscilloscopeFrameOnline* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRecordingWindow(frame, document, window));
    OscilloscopeControlPanelOnline* panel = window->GetOnlinePanel();
    kqx::ScopeData* scope = window->GetScopeData();
    kqtest::ClickSettled(panel->GetStartButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetSampleCount() > 20; }, 20000));
    kqtest::ClickSettled(panel->GetStartButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }, 10000));
    if (closeWindowFirst)
    {
        window->Close();
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return RecordingWindow(document) == nullptr; }));
    }
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));

    // The question names the recording: the parameter set's own question may follow it.
    const wxString question = "The recording has not been saved yet. Do you want to save it?";
    {
        kqtest::ExpectMessageBoxes asked;
        asked.Answer(wxID_ABORT);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, menu));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !asked.Boxes().empty(); }));
        kqtest::FlushEvents();
        ASSERT_EQ(1u, asked.Boxes().size());
        EXPECT_EQ(question, asked.Boxes()[0].message);
    }
    ASSERT_EQ(frame, FrameOfFile(simulatorFile)) << "Abort keeps the document and the recording";
    EXPECT_TRUE(document->HasUnsavedRecording());

    const wxString trace = dir.File("kept.mxs");
    {
        kqtest::ExpectMessageBoxes asked;
        asked.Answer(wxID_SAVE);
        kqtest::FileDialogAnswer answer(trace);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, menu));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return FrameOfFile(simulatorFile) == nullptr; }, 20000));
        ASSERT_EQ(1u, asked.Boxes().size());
        EXPECT_EQ(question, asked.Boxes()[0].message);
    }
    EXPECT_TRUE(wxFileExists(trace));
}

// A 10 s recording that ran to its end, its window closed as a user closes
// it and opened again from the tool bar: the window shows the kept
// recording with its own duration and a time axis that fits it, not the
// minute of a first start.
TEST_F(ScopeRoad, AWindowOpenedAgainShowsTheDurationOfTheKeptRecording)
{
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    OscilloscopeFrameOnline* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRecordingWindow(frame, document, window));
    OscilloscopeControlPanelOnline* panel = window->GetOnlinePanel();
    kqx::ScopeData* scope = window->GetScopeData();
    kqtest::ClickSettled(panel->GetRollModeBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !scope->GetRollMode() || !panel->GetRollModeBox()->GetValue(); }));
    wxWindow* durationSpin = panel->FindWindow(OscilloscopeControlPanel::DurationSpinId);
    ASSERT_NE(nullptr, durationSpin);
    for (int press = 0; press < 4 && panel->GetDurationSeconds() > 10.0; ++press)
    {
        const double before = panel->GetDurationSeconds();
        ASSERT_TRUE(ClickSpin(durationSpin, false, [&] { return panel->GetDurationSeconds() < before; }));
    }
    ASSERT_DOUBLE_EQ(10.0, panel->GetDurationSeconds());
    kqtest::ClickSettled(panel->GetStartButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetState() == kqx::ScopeData::StateSampling; }, 10000));
    // Not stopped by hand: the recording ends with its duration.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetState() == kqx::ScopeData::StateStopped; }, 30000));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetStartButton()->GetLabel() == "&Reset"; }));
    const uint64_t samples = scope->GetSampleCount();
    ASSERT_GT(samples, 100u);

    // Closed by its menu, then by its close box, while another drive of the
    // same kind may have left other settings meanwhile (the settings are kept
    // by the drive's kind, the recording by the document).
    struct Row
    {
        bool byMenu;
        double storedDuration;  // 0: nothing stored between
    };
    for (const Row& row : {Row{true, 0.0}, Row{false, 60.0}, Row{true, 1200.0}})
    {
        SCOPED_TRACE(testing::Message() << (row.byMenu ? "Exit" : "close box") << ", stored " << row.storedDuration);
        if (row.byMenu)
            ASSERT_TRUE(kqtest::ChooseMenu(window, {"Oscilloscope", "Exit"}));
        else
            window->Close();
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return RecordingWindow(document) == nullptr; }));
        kqtest::FlushEvents();
        if (row.storedDuration > 0)
        {
            wxConfigBase* config = wxConfigBase::Get();
            ASSERT_NE(nullptr, config);
            config->Write("/LastRun/WndOscilloscopeControlPanelOnline/DurationValue", row.storedDuration);
            config->Write("/LastRun/WndOscilloscopeControlPanelOnline/DurationUnit", wxString("s"));
        }
        {
            // Opened again at its stored place, the window is laid out in
            // its own size: no toolkit critical about a squeezed menu bar.
            kqtest::CapturedStandardError standardError;
            ASSERT_NO_FATAL_FAILURE(OpenFromToolBar(frame, document, window));
            kqtest::FlushEvents();
            EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
        }
        panel = window->GetOnlinePanel();
        scope = window->GetScopeData();
        ASSERT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
        EXPECT_EQ(samples, scope->GetSampleCount()) << "the recording is kept";
        // The panel's timer has shown the state.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetStartButton()->GetLabel() == "&Reset"; }));
        kqtest::FlushEvents();
        kqtest::Shot(window, "scoperoad_7_opened_again");
        EXPECT_EQ("10 s",
                  (panel->GetDurationField()->GetValueText() + " " + panel->GetDurationField()->GetUnit()).ToStdString());
        EXPECT_DOUBLE_EQ(10.0, scope->GetDuration());
        const double span = scope->GetRightTime() - scope->GetLeftTime();
        EXPECT_GE(span, 10.0);
        EXPECT_LT(span, 20.0) << "the axis fits the 10 s recording";
    }
}

// The task bar's Oscilloscope group on the drive shows the Scope pane: each
// channel with a signal shows its scale and its offset, whole, in its fields.
TEST_F(ScopeRoad, TheScopePaneShowsTheScaleAndOffsetOfEachChannel)
{
    MainFrame* frame = nullptr;
    OscilloscopeControlPanelOnline* controls = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowScopePane(frame, controls));
    kqtest::Shot(frame, "scoperoad_8_scope_pane_first");
    const auto& channels = controls->GetChannelControls();
    ASSERT_GE(channels.size(), 2u);
    for (size_t channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE(testing::Message() << "channel " << channel + 1);
        for (kqx::DoubleWithUnitCtrl* field : {channels[channel].scale, channels[channel].position})
        {
            EXPECT_FALSE(field->GetValueText().empty());
            EXPECT_EQ(field->GetValueText().ToStdString(), field->GetLabel().ToStdString()) << "the shown number";
            EXPECT_FALSE(field->GetUnit().empty());
            EXPECT_TRUE(field->IsShownOnScreen());
            // The unit is drawn over the end of a number that does not fit.
            const wxString whole = field->GetLabel() + field->GetShownUnit();
            EXPECT_GE(field->GetClientSize().x, field->GetTextExtent(whole).x) << whole.ToStdString();
        }
    }
}

// A channel switched off in the Scope pane and given a signal again shows the
// scale and the offset it is drawn with: the ones it had before, in numbers,
// as the diagram's legend names them.
TEST_F(ScopeRoad, AChannelSwitchedOffAndOnAgainShowsItsScaleAndOffset)
{
    MainFrame* frame = nullptr;
    OscilloscopeControlPanelOnline* controls = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowScopePane(frame, controls));
    kqx::ScopeData* scope = controls->GetScopeData();
    ASSERT_NE(nullptr, scope);
    const auto& sources = controls->GetChannelSources();
    const auto& channels = controls->GetChannelControls();
    ASSERT_GE(channels.size(), 2u);
    ASSERT_GE(sources.size(), 3u);
    const int off = int(sources.size()) - 1;
    ASSERT_EQ(0u, sources[size_t(off)].id);
    // As the signal list hands a pick to the pane.
    const auto pick = [&](size_t channel, int entry) {
        kqx::ChoiceCtrl* source = channels[channel].source;
        ASSERT_TRUE(source->SetValue(entry));
        source->PostEvent(kqxEVT_CHOICECTRL_CHANGED);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scope->GetChannelAssignment(uint32_t(channel)) ==
                                                         int32_t(sources[size_t(entry)].id); }));
        kqtest::FlushEvents();
    };
    // The number a field shows.
    const auto shown = [](kqx::DoubleWithUnitCtrl* field) { return field->GetLabel().ToStdString(); };
    struct Row
    {
        const char* what;
        size_t channel;
        bool sameSignal;
    };
    const std::vector<Row> rows = {{"the same signal again", 0, true}, {"another signal", 1, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto& fields = channels[row.channel];
        const int signal = fields.source->GetValue();
        ASSERT_GE(signal, 0);
        ASSERT_NE(off, signal);
        const std::string scaleBefore = shown(fields.scale);
        const std::string positionBefore = shown(fields.position);
        ASSERT_FALSE(scaleBefore.empty());
        ASSERT_FALSE(positionBefore.empty());

        ASSERT_NO_FATAL_FAILURE(pick(row.channel, off));
        EXPECT_FALSE(fields.scale->IsEnabled());
        EXPECT_EQ("", shown(fields.scale));
        EXPECT_EQ("", shown(fields.position));
        kqtest::Shot(frame, wxString::Format("scoperoad_9_channel_%d_off", int(row.channel) + 1));

        int next = signal;
        if (!row.sameSignal)
            next = signal == 0 ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(pick(row.channel, next));
        kqtest::Shot(frame, wxString::Format("scoperoad_9_channel_%d_on_again", int(row.channel) + 1));
        EXPECT_TRUE(fields.scale->IsEnabled());
        EXPECT_EQ(scaleBefore, shown(fields.scale)) << "the scale is kept";
        EXPECT_EQ(positionBefore, shown(fields.position)) << "the offset is kept";
        const uint32_t channel = uint32_t(row.channel);
        EXPECT_EQ(scope->GetChannelInfo(channel).GetPerDivText().ToStdString(),
                  shown(fields.scale) + " " + fields.scale->GetUnit().ToStdString())
            << "the legend's scale";
        double number = NAN;
        EXPECT_TRUE(wxString(shown(fields.scale)).ToCDouble(&number));
        EXPECT_DOUBLE_EQ(scope->GetValuePerDiv(channel), number);
        number = NAN;
        EXPECT_TRUE(wxString(shown(fields.position)).ToCDouble(&number));
        EXPECT_DOUBLE_EQ(scope->GetPosition(channel), number);
    }
}

// The mouse wheel over a spin button of the Scope pane that does not have the
// focus scrolls the pane, as over any other part of it, and leaves the
// setting beside it as it was.
TEST_F(ScopeRoad, TheWheelOverTheScopePanesSpinButtonsScrollsThePane)
{
    MainFrame* frame = nullptr;
    OscilloscopeControlPanelOnline* controls = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowScopePane(frame, controls));
    TaskBarPanel* taskBar = frame->GetTaskBar();
    const auto& channel = controls->GetChannelControls().at(0);
    const auto text = [](kqx::DoubleWithUnitCtrl* field) {
        return (field->GetValueText() + " " + field->GetUnit()).ToStdString();
    };
    const std::vector<kqx::DoubleWithUnitCtrl*> fields = {channel.scale, channel.position, controls->GetDurationField(),
                                                          controls->GetSampleIntervalField()};
    struct Row
    {
        const char* name;
        wxWindow* spin;
    };
    const std::vector<Row> rows = {{"scale", channel.scaleSpin},
                                   {"offset", channel.positionSpin},
                                   {"duration", controls->FindWindow(OscilloscopeControlPanel::DurationSpinId)},
                                   {"sample interval", controls->FindWindow(OscilloscopeControlPanel::SampleIntervalSpinId)}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_NE(nullptr, row.spin);
        ASSERT_TRUE(row.spin->IsEnabled());
        ASSERT_FALSE(row.spin->HasFocus());
        taskBar->Scroll(0, 0);
        kqtest::FlushEvents();
        std::vector<std::string> before;
        for (kqx::DoubleWithUnitCtrl* field : fields)
            before.push_back(text(field));
        ASSERT_TRUE(kqtest::WheelOver(row.spin, true));
        kqtest::FlushEvents();
        std::vector<std::string> after;
        for (kqx::DoubleWithUnitCtrl* field : fields)
            after.push_back(text(field));
        EXPECT_EQ(before, after);
        EXPECT_GT(taskBar->GetViewStart().y, 0) << "the pane did not scroll";
    }

    // With the focus the spin button takes the wheel: the scale steps down.
    channel.scaleSpin->SetFocus();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return channel.scaleSpin->HasFocus(); }));
    taskBar->Scroll(0, 0);
    kqtest::FlushEvents();
    ASSERT_EQ("10 Hz/div", text(channel.scale));
    ASSERT_TRUE(kqtest::WheelOver(channel.scaleSpin, true));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return text(channel.scale) == "5 Hz/div"; })) << text(channel.scale);
    EXPECT_EQ(0, taskBar->GetViewStart().y);
}
