// The online panel's internal mode: offered at access level 4 on QS and QST
// drives; the drive's status answers take the panel over and drive its
// buttons; the buttons send their commands with the configuration; a data
// fetch that fails, stays unanswered or finds a ring start beyond the arrays
// ends, restarts the status polling and is reported once.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/uint32withunitctrl.h"
#include "core/documenttestsupport.h"
#include "monitoring/internalscopetestdocument.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Panel = OscilloscopeControlPanelOnline;

using InternalScopeDocument = InternalScopeTestDocument;

class InternalScopePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope = document.CreateScopeData(0x60000, 4);
        frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxDefaultPosition, wxSize(360, 900));
        panel = new Panel(scope, &document, frame);
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        panel->Show();
        frame->Show();
        frame->Layout();
    }
    void TearDown() override
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }

    // The drive answers a status request with its configuration and state words.
    void Status(kq::ScopeConfig config, uint32_t state, uint32_t ringStart = 1500)
    {
        scope->GetRawData().SetScopeConfig(config);
        scope->GetRawData().SetScopeState(uint64_t(0x200000) << 32 | state, ringStart);
        panel->OnInternalStatus();
    }

    void EnterInternalMode(kq::ScopeConfig config, uint32_t state)
    {
        panel->GetInternalScopeBox()->SetValue(true);
        panel->OnInternalScopeToggled();
        Status(config, state);
    }

    fake::ScopedAccessLevel access{ 4 };
    kqtest::ScopedConfig settings;
    InternalScopeDocument document;
    kqx::ScopeData* scope = nullptr;
    wxFrame* frame = nullptr;
    Panel* panel = nullptr;
};

TEST(InternalScopeOffer, TheSwitchNeedsLevelFourAndAQsOrQstDrive)
{
    struct Case
    {
        int level;
        bool qs;
        bool shown;
    };
    for (const Case& c : { Case{ 4, true, true }, Case{ 3, true, false }, Case{ 5, false, false } })
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " qs " << c.qs);
        fake::ScopedAccessLevel access{ c.level };
        kqtest::ScopedConfig settings;
        InternalScopeDocument document;
        document.qs = c.qs;
        kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
        wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
        auto panel = std::make_unique<Panel>(scope, &document, &frame);
        EXPECT_EQ(c.shown, panel->GetInternalScopeBox()->IsShown());
        panel.reset();
        kqtest::FlushEvents();
    }
}

// Ticked, the timer asks for the status; the first answer takes over the
// drive's channels (1 and 3 here) and shows the control group.
TEST_F(InternalScopePanel, TheFirstStatusAnswerTakesThePanelOver)
{
    panel->GetInternalScopeBox()->SetValue(true);
    panel->OnInternalScopeToggled();
    EXPECT_FALSE(panel->GetStartButton()->IsShown());
    panel->OnTimerTick();
    ASSERT_EQ(1u, document.commands.size());
    EXPECT_EQ(InternalScopeReadStatus, document.commands[0].kind);
    EXPECT_FALSE(panel->IsInternalModeEntered());

    Status({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 0);
    EXPECT_TRUE(panel->IsInternalModeEntered());
    EXPECT_EQ(int32_t(26 << 16 | 1), scope->GetChannelAssignment(0));
    EXPECT_FALSE(scope->IsChannelActive(1));
    EXPECT_EQ(int32_t(26 << 16 | 3), scope->GetChannelAssignment(2));
    EXPECT_FALSE(scope->IsChannelActive(3));
    EXPECT_EQ(33u, panel->GetChannelSources().size());
    EXPECT_EQ("I beta", panel->GetChannelSources()[2].name);
    // Each signal once, under an English name as the rest of the list.
    std::set<wxString> names;
    for (const auto& source : panel->GetChannelSources())
    {
        EXPECT_TRUE(names.insert(source.name).second) << source.name << " twice";
        for (const char* german : { "Winkel", "Soll-", "Ist-", "Anisotropie", "Testvariable" })
            EXPECT_EQ(wxNOT_FOUND, source.name.Find(german)) << source.name;
    }
    EXPECT_TRUE(panel->GetInternalButton(Panel::GetDataId)->IsShown());
    EXPECT_TRUE(panel->GetPrescalerField()->IsShown());
    EXPECT_FALSE(panel->GetDurationField()->IsShown());
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "oscilloscope_internal_mode");

    // Left in state 0: back to the normal scope, reset, with the channels the
    // mode found (none: this document offers no values).
    panel->GetInternalScopeBox()->SetValue(false);
    panel->OnInternalScopeToggled();
    EXPECT_FALSE(panel->IsInternalModeEntered());
    EXPECT_TRUE(panel->GetStartButton()->IsShown());
    EXPECT_FALSE(panel->GetInternalButton(Panel::GetDataId)->IsShown());
    EXPECT_TRUE(panel->GetDurationField()->IsShown());
    EXPECT_EQ(0u, scope->GetActiveChannelCount());
    EXPECT_TRUE(panel->GetTimer().IsRunning());
}

TEST_F(InternalScopePanel, TheButtonsFollowTheDriveState)
{
    EnterInternalMode({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 0);
    struct Case
    {
        uint32_t run, paused, state;
        const char* start;
        int pending;
        bool pause;
        const char* pauseLabel;
        bool getData, box;
    };
    const std::vector<Case> cases = {
        { 0, 0, 0, "&Start", InternalScopeStart, false, "Pause", true, true },
        { 1, 0, 1, "&Stop", InternalScopeStop, true, "Pause", false, false },
        { 1, 0, 2, "&Stop", InternalScopeStop, true, "Pause", false, false },
        { 1, 1, 3, "&Stop", InternalScopeStop, true, "Play", false, false },
        { 0, 0, 4, "&Start", InternalScopeStart, false, "Pause", true, false },
        { 0, 0, 5, "&Start", InternalScopeStart, false, "Pause", true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Status({ c.run, c.paused, 1, 0, 3, 0, 0, 0, 0 }, c.state);
        EXPECT_EQ(c.start, panel->GetInternalButton(Panel::InternalStartId)->GetLabel());
        EXPECT_EQ(c.pending, panel->GetPendingCommand());
        EXPECT_EQ(c.pause, panel->GetInternalButton(Panel::PauseId)->IsEnabled());
        EXPECT_EQ(c.pauseLabel, panel->GetInternalButton(Panel::PauseId)->GetLabel());
        EXPECT_EQ(c.getData, panel->GetInternalButton(Panel::GetDataId)->IsEnabled());
        EXPECT_EQ(c.getData, panel->GetTimePerDivField()->IsEnabled());
        EXPECT_EQ(c.box, panel->GetInternalScopeBox()->IsEnabled());
    }
    // No channel recorded: nothing to start.
    Status({ 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0);
    EXPECT_FALSE(panel->GetInternalButton(Panel::InternalStartId)->IsEnabled());
}

// The commands carry the paused flag (word 1), the threshold, the prescaler
// and the trigger.
TEST_F(InternalScopePanel, TheButtonsSendTheConfiguration)
{
    EnterInternalMode({ 1, 1, 1, 0, 3, 0, 0, 0, 0 }, 3);
    panel->PrescalerStep(true);
    panel->PrescalerStep(true);
    panel->TriggerChosen(2);
    EXPECT_TRUE(panel->GetThresholdField()->IsEnabled());
    EXPECT_EQ("A", panel->GetThresholdField()->GetUnit());
    panel->ThresholdStep(true);
    document.commands.clear();
    struct Case
    {
        int id;
        int32_t kind;
        uint32_t first;
    };
    for (const Case& c : { Case{ Panel::InternalStartId, InternalScopeStop, 1 },
                           Case{ Panel::ConfigureId, InternalScopeWriteConfiguration, 1 },
                           Case{ Panel::PauseId, InternalScopePause, 0 } })
    {
        SCOPED_TRACE(c.id);
        document.commands.clear();
        panel->PressInternalButton(c.id);
        ASSERT_EQ(1u, document.commands.size());
        EXPECT_EQ(c.kind, document.commands[0].kind);
        EXPECT_EQ(c.first, document.commands[0].paused);
        EXPECT_DOUBLE_EQ(0.5, document.commands[0].threshold);
        EXPECT_EQ(5u, document.commands[0].prescaler);
        EXPECT_EQ(2u, document.commands[0].trigger);
    }
    panel->TriggerChosen(1);
    EXPECT_FALSE(panel->GetThresholdField()->IsEnabled());
    EXPECT_EQ(1, scope->GetInternalTrigger());
}

// A data request that is refused, or that no answer follows, ends the fetch
// and restarts the polling; the failure is shown once, and a late answer is
// dropped.
TEST_F(InternalScopePanel, AFailedOrUnansweredDataRequestEndsTheFetchOnce)
{
    EnterInternalMode({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5);
    kqtest::ExpectMessageBoxes boxes;

    document.requestResult = InverterDocument::ErrorCommunicationThread;
    panel->PressInternalButton(Panel::GetDataId);
    EXPECT_FALSE(panel->IsFetching());
    EXPECT_TRUE(panel->GetTimer().IsRunning());
    EXPECT_EQ(1u, boxes.Boxes().size());

    document.requestResult = 0;
    document.requests.clear();
    panel->PressInternalButton(Panel::GetDataId);
    ASSERT_EQ(1u, document.requests.size());
    EXPECT_EQ(0x200000u, document.requests[0].page);
    EXPECT_TRUE(panel->IsFetching());
    EXPECT_FALSE(panel->GetTimer().IsRunning());
    EXPECT_TRUE(panel->GetFetchTimer().IsRunning());
    panel->OnFetchTimeout();
    panel->OnFetchTimeout();
    EXPECT_FALSE(panel->IsFetching());
    EXPECT_TRUE(panel->GetTimer().IsRunning());
    ASSERT_EQ(2u, boxes.Boxes().size());
    panel->OnInternalData();
    EXPECT_EQ(1u, document.requests.size()) << "the late answer asks for nothing";
    EXPECT_EQ(0u, scope->GetRawData().GetHeldRecordCount());

    // Leaving the mode in the middle of a fetch keeps the polling going.
    EnterInternalMode({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5);
    panel->PressInternalButton(Panel::GetDataId);
    panel->GetInternalScopeBox()->SetValue(false);
    panel->OnInternalScopeToggled();
    EXPECT_FALSE(panel->IsFetching());
    EXPECT_TRUE(panel->GetTimer().IsRunning());
    EXPECT_FALSE(panel->GetFetchTimer().IsRunning());
}

// A whole fetch with the ring start at the end of the arrays: refused with a
// message, nothing stored, the polling goes on.
TEST_F(InternalScopePanel, ARingStartBeyondTheArraysIsRefused)
{
    panel->GetInternalScopeBox()->SetValue(true);
    panel->OnInternalScopeToggled();
    Status({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5, 2000);
    kqtest::ExpectMessageBoxes boxes;
    panel->PressInternalButton(Panel::GetDataId);
    for (int answers = 0; panel->IsFetching() && answers < 400; ++answers)
        panel->OnInternalData();
    EXPECT_EQ(377u, document.requests.size());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("2000"));
    scope->GetRawData().TransferInput();
    EXPECT_EQ(0u, scope->GetRawData().GetHeldRecordCount());
    EXPECT_TRUE(panel->GetTimer().IsRunning());
    EXPECT_EQ(InternalScopeStop, panel->GetPendingCommand());
}
}

namespace
{
// For the length of a test, the next box closes the panel while it shows, as
// a document change handled in the box's event loop removes the Scope pane,
// and is answered with the given button.
class BoxClosesPanel
{
public:
    BoxClosesPanel(Panel*& panel, int answer)
    {
        m_previous = kqx::SetMessageBoxResponder([&panel, answer, this](const kqx::MessageBoxRequest&) {
            ++boxes;
            if (panel)
                panel->Destroy();
            panel = nullptr;
            return answer;
        });
    }
    ~BoxClosesPanel() { kqx::SetMessageBoxResponder(m_previous); }
    BoxClosesPanel(const BoxClosesPanel&) = delete;
    BoxClosesPanel& operator=(const BoxClosesPanel&) = delete;

    int boxes = 0;

private:
    kqx::MessageBoxResponder m_previous;
};
}

// A box of the panel lets the user's events run: a panel that is closed
// meanwhile is not touched afterwards (AddressSanitizer reports any use), be
// it a recording's error answered with Abort, a refused read-out or a status
// request the document refuses.
TEST_F(InternalScopePanel, APanelClosedWhileItsBoxShowsIsNotTouchedAfterwards)
{
    struct Case
    {
        const char* what;
        int answer;
        void (*report)(Panel*& panel, kqx::ScopeData& scope, InternalScopeDocument& document);
    };
    const Case cases[] = {
        {"recording error", wxID_ABORT,
         [](Panel*& panel, kqx::ScopeData& scope, InternalScopeDocument&) {
             scope.SetState(kqx::ScopeData::StateSampling);
             wxCommandEvent event(wxEVT_COMMAND_ENTER, Panel::ScopeEventId);
             event.SetExtraLong(InverterDocument::ErrorCommunicationThread);
             panel->GetEventHandler()->ProcessEvent(event);
         }},
        {"ring start beyond the arrays", wxID_OK,
         [](Panel*& panel, kqx::ScopeData& scope, InternalScopeDocument&) {
             panel->GetInternalScopeBox()->SetValue(true);
             panel->OnInternalScopeToggled();
             scope.GetRawData().SetScopeConfig({0, 0, 1, 0, 3, 0, 0, 0, 0});
             scope.GetRawData().SetScopeState(uint64_t(0x200000) << 32 | 5, 2000);
             panel->OnInternalStatus();
             panel->PressInternalButton(Panel::GetDataId);
             for (int answers = 0; panel && panel->IsFetching() && answers < 400; ++answers)
                 panel->OnInternalData();
         }},
        {"status request refused", wxID_OK,
         [](Panel*& panel, kqx::ScopeData&, InternalScopeDocument& document) {
             panel->GetInternalScopeBox()->SetValue(true);
             panel->OnInternalScopeToggled();
             document.commandResult = InverterDocument::ErrorCommunicationThread;
             panel->OnTimerTick();
             document.commandResult = 0;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!panel)
        {
            scope->SetState(kqx::ScopeData::StateReady);
            panel = new Panel(scope, &document, frame);
        }
        BoxClosesPanel closing(panel, c.answer);
        c.report(panel, *scope, document);
        EXPECT_EQ(1, closing.boxes);
        EXPECT_EQ(nullptr, panel);
        kqtest::FlushEvents();
    }
}

// Get Data pressed again while the blocks come in changes nothing: a second
// chain of requests would take the first chain's answers for its own blocks.
TEST_F(InternalScopePanel, GetDataDuringAFetchLeavesTheFetchAsItIs)
{
    EnterInternalMode({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5);
    panel->PressInternalButton(Panel::GetDataId);
    panel->OnInternalData();
    panel->PressInternalButton(Panel::GetDataId);
    for (int answers = 0; panel->IsFetching() && answers < 400; ++answers)
        panel->OnInternalData();
    EXPECT_FALSE(panel->IsFetching());
    // 125 blocks each of the time axis and channels 1 and 3, one answer each
    // for the channels not recorded.
    EXPECT_EQ(377u, document.requests.size());
    std::set<std::pair<int, int>> asked;
    for (const InternalScopeDocument::Request& request : document.requests)
        EXPECT_TRUE(asked.insert({ request.phase, request.block }).second)
            << "phase " << int(request.phase) << " block " << int(request.block) << " asked twice";
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
}

// The status is asked for once at a time: ticks without an answer ask for
// nothing more, however slow the line; the answer lets the next tick ask.
TEST_F(InternalScopePanel, OneStatusRequestIsOutstandingAtATime)
{
    EnterInternalMode({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5);
    const auto statusRequests = [&] {
        return std::count_if(document.commands.begin(), document.commands.end(),
                             [](const InternalScopeDocument::Command& command) {
                                 return command.kind == InternalScopeReadStatus;
                             });
    };
    document.commands.clear();
    for (int tick = 0; tick < 5; ++tick)
        panel->OnTimerTick();
    EXPECT_EQ(1, statusRequests());
    Status({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5);
    panel->OnTimerTick();
    panel->OnTimerTick();
    EXPECT_EQ(2, statusRequests());
}

// A change of the document's signals leaves the internal oscilloscope's
// channels as they are: a channel the user hid stays hidden.
TEST_F(InternalScopePanel, ASignalChangeLeavesTheInternalChannelsAlone)
{
    EnterInternalMode({ 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5);
    wxCheckBox* shown = panel->GetChannelControls()[0].shown;
    ASSERT_TRUE(shown->GetValue());
    shown->SetValue(false);
    wxCommandEvent hide(wxEVT_CHECKBOX, shown->GetId());
    hide.SetEventObject(shown);
    hide.SetInt(0);
    shown->GetEventHandler()->ProcessEvent(hide);
    ASSERT_FALSE(scope->IsChannelShown(0));
    scope->SetState(kqx::ScopeData::StateReady);
    wxCommandEvent changed(wxEVT_COMMAND_ENTER, Panel::KeyEventId);
    changed.SetInt(0x10008);
    panel->GetEventHandler()->ProcessEvent(changed);
    EXPECT_FALSE(shown->GetValue());
    EXPECT_FALSE(scope->IsChannelShown(0));
}

// The recording window saved as small as the normal mode lets it be: the
// internal mode's rows take more room, and the window grows so that each
// button keeps the height it needs.
TEST(InternalScopeWindow, TheInternalModeKeepsEveryButtonWhole)
{
    fake::ScopedAccessLevel access{ 4 };
    kqtest::ScopedConfig settings;
    InternalScopeTestDocument document;
    document.CreateScopeData(0x60000, 4);
    auto* frame = new OscilloscopeFrameOnline(&document, nullptr, nullptr, "Oscilloscope");
    frame->SetSize(frame->GetMinSize());
    frame->Show();
    kqtest::WaitUntilPlaced(frame);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetSize() == frame->GetMinSize(); }, 3000));
    Panel* panel = frame->GetOnlinePanel();
    ASSERT_NE(nullptr, panel);
    kqx::ScopeData* scope = panel->GetScopeData();
    panel->GetInternalScopeBox()->SetValue(true);
    panel->OnInternalScopeToggled();
    scope->GetRawData().SetScopeConfig({ 0, 0, 1, 0, 3, 0, 0, 0, 0 });
    scope->GetRawData().SetScopeState(uint64_t(0x200000) << 32 | 0, 1500);
    panel->OnInternalStatus();
    ASSERT_TRUE(panel->IsInternalModeEntered());
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "oscilloscope_internal_window");
    for (int id = Panel::InternalStartId; id <= Panel::StopGetDataId; ++id)
    {
        wxButton* button = panel->GetInternalButton(id);
        ASSERT_NE(nullptr, button);
        SCOPED_TRACE(button->GetLabel().ToStdString());
        EXPECT_GE(button->GetSize().GetHeight(), button->GetBestSize().GetHeight());
        EXPECT_TRUE(frame->GetClientRect().Contains(frame->ScreenToClient(button->GetScreenRect().GetBottomRight())));
    }
    frame->Destroy();
    kqtest::FlushEvents();
}
