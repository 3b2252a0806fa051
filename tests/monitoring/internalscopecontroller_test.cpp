// The internal mode without a panel: the status answers decide what the
// control group shows and what Start sends; the status polling keeps one
// request out at a time; the read-out asks for each block once, with a
// time-out per request, and however it ends (complete, refused, unanswered,
// stopped, a damaged ring start) the polling goes on and no time-out is left
// running; a report whose box closes the panel leaves the controller
// untouched.
#include "monitoring/internalscopecontroller.h"

#include "common.wx/scope/scopedata.h"
#include "monitoring/internalscopetestdocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Document = InternalScopeTestDocument;

// The panel's side: what it was told to show and which timers run.
class Host : public InternalScopeController::Host
{
public:
    void EnterInternalMode(const std::array<uint32_t, InternalScopeController::Channels>& signals) override
    {
        entered.push_back(signals);
    }
    void ShowInternalState(const InternalScopeController::View& shown) override { views.push_back(shown); }
    void ResumePolling() override { polling = true; }
    void PausePolling() override { polling = false; }
    void StartFetchTimeout(int ms) override { timeoutMs = ms; }
    void StopFetchTimeout() override { timeoutMs = 0; }
    void PrepareFetch() override { ++prepared; }
    void ShowFetchedRun() override { ++shownRuns; }
    void ReportResult(int32_t code) override
    {
        reports.push_back(code);
        if (onReport)
            onReport();
    }
    void ReportRingStartInvalid(uint32_t ringStart) override
    {
        ringStarts.push_back(ringStart);
        if (onReport)
            onReport();
    }

    std::vector<std::array<uint32_t, InternalScopeController::Channels>> entered;
    std::vector<InternalScopeController::View> views;
    bool polling = true;
    // The running time-out; 0: none.
    int timeoutMs = 0;
    int prepared = 0;
    int shownRuns = 0;
    std::vector<int32_t> reports;
    std::vector<uint32_t> ringStarts;
    // What the user's events do while a box shows.
    std::function<void()> onReport;
};

const uint32_t PageBase = 0x200000;
// Channels 1 and 3 record signals 1 and 3.
const kq::ScopeConfig ChannelsOneAndThree = { 0, 0, 1, 0, 3, 0, 0, 0, 0 };

class InternalScopeControllerTest : public ::testing::Test
{
public:
    InternalScopeControllerTest()
    {
        scope = document.CreateScopeData(0x10000, 4);
        controller = std::make_unique<InternalScopeController>(&document, scope, host);
    }

    // The drive answers a status request with its configuration and state words.
    void Status(const kq::ScopeConfig& config, uint32_t state, uint32_t ringStart = 1500)
    {
        scope->GetRawData().SetScopeConfig(config);
        scope->GetRawData().SetScopeState(uint64_t(PageBase) << 32 | state, ringStart);
        controller->OnStatusAnswer();
    }

    Document document;
    kqx::ScopeData* scope = nullptr;
    Host host;
    std::unique_ptr<InternalScopeController> controller;
};
}

// The first answer takes over the drive's channels; each answer's words
// decide the control group and the command Start sends.
TEST_F(InternalScopeControllerTest, TheStatusAnswersDecideWhatTheControlGroupShows)
{
    Status(ChannelsOneAndThree, 0);
    ASSERT_EQ(1u, host.entered.size());
    EXPECT_EQ((std::array<uint32_t, 4>{ 26 << 16 | 1, 26 << 16, 26 << 16 | 3, 26 << 16 }), host.entered[0]);
    EXPECT_TRUE(controller->IsEntered());

    struct Case
    {
        kq::ScopeConfig config;
        uint32_t state;
        bool startEnabled, running, paused, readable;
        std::optional<bool> leavable;
        int32_t start;
    };
    const kq::ScopeConfig none{};
    const Case cases[] = {
        { { 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 0, true, false, false, true, true, InternalScopeStart },
        { { 1, 0, 1, 0, 3, 0, 0, 0, 0 }, 1, true, true, false, false, false, InternalScopeStop },
        { { 1, 0, 1, 0, 3, 0, 0, 0, 0 }, 2, true, true, false, false, false, InternalScopeStop },
        { { 1, 1, 1, 0, 3, 0, 0, 0, 0 }, 3, true, true, true, false, false, InternalScopeStop },
        // Paused in state 0 still reads Pause.
        { { 0, 1, 0, 0, 0, 7, 0, 0, 0 }, 0, true, false, false, true, true, InternalScopeStart },
        { { 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 4, true, false, false, true, false, InternalScopeStart },
        { { 0, 0, 1, 0, 3, 0, 0, 0, 0 }, 5, true, false, false, true, true, InternalScopeStart },
        // No channel recorded: nothing to start; a state beyond 5 leaves the switch alone.
        { none, 6, false, false, false, false, std::nullopt, InternalScopeStart },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " run " << c.config[0] << " paused " << c.config[1]);
        host.views.clear();
        Status(c.config, c.state);
        ASSERT_EQ(1u, host.views.size());
        const InternalScopeController::View& view = host.views[0];
        EXPECT_EQ(c.startEnabled, view.startEnabled);
        EXPECT_EQ(c.running, view.running);
        EXPECT_EQ(c.paused, view.paused);
        EXPECT_EQ(c.readable, view.readable);
        EXPECT_EQ(c.leavable.has_value(), view.leavable.has_value());
        EXPECT_EQ(c.leavable.value_or(false), view.leavable.value_or(false));
        EXPECT_EQ(c.start, controller->GetStartCommand());
    }
    EXPECT_EQ(1u, host.entered.size()) << "taken over once";
}

// Ticks ('t') ask for the status only when no request is out; an answer
// ('a') lets the next tick ask; a refused request ends at once and is
// reported, so the next tick asks again; an answer that is lost holds the
// polling back ten ticks at most.
TEST_F(InternalScopeControllerTest, TheStatusPollingKeepsOneRequestOut)
{
    struct Case
    {
        const char* what;
        const char* ticks;
        int32_t result;
        size_t requests;
        size_t reports;
    };
    const Case cases[] = {
        { "ticks without an answer", "ttttt", 0, 1, 0 },
        { "answers between", "tattatt", 0, 3, 0 },
        { "refused requests", "ttt", InverterDocument::ErrorCommunicationThread, 3, 3 },
        { "a lost answer", "tttttttttttt", 0, 2, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        controller = std::make_unique<InternalScopeController>(&document, scope, host);
        document.commands.clear();
        document.commandResult = c.result;
        host.reports.clear();
        for (const char* step = c.ticks; *step; ++step)
            if (*step == 't')
                controller->OnTick();
            else
                Status(ChannelsOneAndThree, 5);
        EXPECT_EQ(c.requests, document.StatusRequests());
        EXPECT_EQ(c.reports, host.reports.size());
        EXPECT_EQ(c.result == 0, controller->IsStatusRequestOut());
    }
}

// The control group's buttons send the kind with the paused flag (negated
// for Pause) and the scope data's threshold, prescaler and trigger; a
// command the document refuses is reported and changes nothing else.
TEST_F(InternalScopeControllerTest, TheButtonsSendTheConfigurationAndARefusalIsReported)
{
    scope->SetInternalThreshold(0.5);
    scope->SetInternalPrescaler(5);
    scope->SetInternalTrigger(2);
    struct Case
    {
        const char* what;
        uint32_t run, paused;
        void (InternalScopeController::*press)();
        int32_t kind;
        uint32_t flag;
    };
    const Case cases[] = {
        { "start", 0, 0, &InternalScopeController::PressStart, InternalScopeStart, 0 },
        { "stop", 1, 1, &InternalScopeController::PressStart, InternalScopeStop, 1 },
        { "configure", 0, 1, &InternalScopeController::PressConfigure, InternalScopeWriteConfiguration, 1 },
        { "pause", 1, 0, &InternalScopeController::PressPause, InternalScopePause, 1 },
        { "resume", 1, 1, &InternalScopeController::PressPause, InternalScopePause, 0 },
    };
    for (int32_t result : { 0, 41 })
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " result " << result);
            Status({ c.run, c.paused, 1, 0, 3, 0, 0, 0, 0 }, c.run ? 2 : 5);
            const int32_t start = controller->GetStartCommand();
            document.commands.clear();
            host.reports.clear();
            document.commandResult = result;
            (controller.get()->*c.press)();
            document.commandResult = 0;
            ASSERT_EQ(1u, document.commands.size());
            EXPECT_EQ(c.kind, document.commands[0].kind);
            EXPECT_EQ(c.flag, document.commands[0].paused);
            EXPECT_DOUBLE_EQ(0.5, document.commands[0].threshold);
            EXPECT_EQ(5u, document.commands[0].prescaler);
            EXPECT_EQ(2u, document.commands[0].trigger);
            EXPECT_EQ(result ? std::vector<int32_t>{ result } : std::vector<int32_t>{}, host.reports);
            EXPECT_EQ(start, controller->GetStartCommand());
            EXPECT_FALSE(controller->IsFetching());
            EXPECT_TRUE(host.polling);
        }
}

// A read-out, however it goes: while a request is out its time-out runs and
// the status polling rests; each block is asked for once, of the page the
// state named; at the end no request is out, no time-out runs, the polling
// goes on and a tick asks for the status again.
TEST_F(InternalScopeControllerTest, AReadOutEndsWithThePollingGoingOnHoweverItEnds)
{
    struct Case
    {
        const char* what;
        uint32_t ringStart;
        // The data request the document refuses (from 1), 0: none.
        size_t refused;
        // After this many answers: a time-out (and then a late answer), Stop
        // Get Data, Get Data again; -1: never.
        int timeoutAfter, stopAfter, againAfter;
        size_t requests;
        std::vector<int32_t> reports;
        std::vector<uint32_t> ringStarts;
        bool stored;
    };
    const int32_t noAnswer = InternalScopeController::FetchNoAnswer;
    const int32_t refused = InverterDocument::ErrorCommunicationThread;
    // 125 blocks each of the time axis and channels 1 and 3, and one answer
    // each, dropped, for the channels 2 and 4.
    const Case cases[] = {
        { "complete", 1500, 0, -1, -1, -1, 377, {}, {}, true },
        { "the first request refused", 1500, 1, -1, -1, -1, 1, { refused }, {}, false },
        { "a request refused on the way", 1500, 200, -1, -1, -1, 200, { refused }, {}, false },
        { "no answer", 1500, 0, 10, -1, -1, 11, { noAnswer }, {}, false },
        { "stopped", 1500, 0, -1, 10, -1, 11, {}, {}, false },
        { "Get Data again on the way", 1500, 0, -1, -1, 3, 377, {}, {}, true },
        { "Get Data again after a stop", 1500, 0, -1, 3, 3, 4, {}, {}, false },
        { "the ring start beyond the arrays", 2000, 0, -1, -1, -1, 377, {}, { 2000 }, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        controller = std::make_unique<InternalScopeController>(&document, scope, host);
        scope->SetState(kqx::ScopeData::StateReady);
        Status(ChannelsOneAndThree, 5, c.ringStart);
        document.requests.clear();
        document.refusedRequest = c.refused;
        host.reports.clear();
        host.ringStarts.clear();
        host.prepared = 0;
        host.shownRuns = 0;

        controller->PressGetData();
        EXPECT_EQ(1, host.prepared);
        for (int answers = 0; controller->IsAwaitingData() && answers < 400; ++answers)
        {
            ASSERT_EQ(InternalScopeController::FetchTimeoutMs, host.timeoutMs);
            ASSERT_FALSE(host.polling);
            if (answers == c.timeoutAfter)
            {
                controller->OnFetchTimeout();
                controller->OnFetchTimeout();
                controller->OnDataAnswer();
                break;
            }
            if (answers == c.stopAfter)
                controller->PressStopGetData();
            if (answers == c.againAfter)
                controller->PressGetData();
            controller->OnDataAnswer();
        }
        EXPECT_FALSE(controller->IsFetching());
        EXPECT_FALSE(controller->IsAwaitingData());
        EXPECT_EQ(0, host.timeoutMs);
        EXPECT_TRUE(host.polling);
        EXPECT_EQ(InternalScopeStop, controller->GetStartCommand());
        EXPECT_EQ(c.requests, document.requests.size());
        std::set<std::pair<int, int>> asked;
        for (const Document::Request& request : document.requests)
        {
            EXPECT_EQ(PageBase, request.page);
            EXPECT_TRUE(asked.insert({ request.phase, request.block }).second)
                << "phase " << int(request.phase) << " block " << int(request.block) << " asked twice";
        }
        EXPECT_EQ(c.reports, host.reports);
        EXPECT_EQ(c.ringStarts, host.ringStarts);
        EXPECT_EQ(c.stored, scope->GetState() == kqx::ScopeData::StateStopped);
        EXPECT_EQ(c.stored ? 1 : 0, host.shownRuns) << "the panel shows each stored run once";
        if (!c.stored)
        {
            scope->GetRawData().TransferInput();
            EXPECT_EQ(0u, scope->GetRawData().GetHeldRecordCount());
        }
        document.commands.clear();
        controller->OnTick();
        EXPECT_EQ(1u, document.StatusRequests());
    }
}

// Leaving the mode in the middle of a read-out ends it: the late answer is
// dropped, the polling goes on and the next status answer takes the panel
// over again.
TEST_F(InternalScopeControllerTest, LeavingTheModeEndsAReadOut)
{
    Status(ChannelsOneAndThree, 5);
    controller->PressGetData();
    controller->OnDataAnswer();
    ASSERT_TRUE(controller->IsAwaitingData());
    controller->Leave();
    EXPECT_FALSE(controller->IsEntered());
    EXPECT_FALSE(controller->IsFetching());
    EXPECT_EQ(0, host.timeoutMs);
    EXPECT_TRUE(host.polling);
    controller->OnDataAnswer();
    EXPECT_EQ(2u, document.requests.size());
    Status(ChannelsOneAndThree, 5);
    EXPECT_EQ(2u, host.entered.size());
}

// A report's box lets the user's events run, which may close the panel and
// the controller with it: nothing of the controller is touched afterwards
// (AddressSanitizer reports any use).
TEST_F(InternalScopeControllerTest, AReportThatClosesTheControllerLeavesItUntouched)
{
    struct Case
    {
        const char* what;
        std::function<void(InternalScopeControllerTest&)> run;
    };
    const Case cases[] = {
        { "a status request refused",
          [](InternalScopeControllerTest& t) {
              t.document.commandResult = 4;
              t.controller->OnTick();
          } },
        { "a start refused",
          [](InternalScopeControllerTest& t) {
              t.document.commandResult = 4;
              t.controller->PressStart();
          } },
        { "a data request refused",
          [](InternalScopeControllerTest& t) {
              t.document.refusedRequest = 2;
              t.controller->PressGetData();
              t.controller->OnDataAnswer();
          } },
        { "no answer",
          [](InternalScopeControllerTest& t) {
              t.controller->PressGetData();
              t.controller->OnFetchTimeout();
          } },
        { "the ring start beyond the arrays",
          [](InternalScopeControllerTest& t) {
              t.Status(ChannelsOneAndThree, 5, 2000);
              t.controller->PressGetData();
              for (int answers = 0; t.controller && answers < 400; ++answers)
                  t.controller->OnDataAnswer();
          } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        controller = std::make_unique<InternalScopeController>(&document, scope, host);
        Status(ChannelsOneAndThree, 5);
        document.commandResult = 0;
        document.refusedRequest = 0;
        int boxes = 0;
        host.onReport = [&] {
            ++boxes;
            controller.reset();
        };
        c.run(*this);
        host.onReport = nullptr;
        EXPECT_EQ(1, boxes);
        EXPECT_EQ(nullptr, controller);
    }
}
