/*
 * Makes the scope callbacks of an OszilliscopeEventNotifier on a second thread and compares what a
 * ReplyRecorder, used as the document, has received. The thread works through the table in row
 * order and ends before the main thread waits for the events, so row i is checked against event i.
 */
#include <gtest/gtest.h>

#include "core/oszilliscopeeventnotifier.h"
#include "replyrecorder.h"

#include <functional>
#include <thread>
#include <vector>

// Each callback, made on a communication thread, reaches the document once as
// an event of the notifier's type with its id and integer; the link state is
// not passed on.
TEST(OszilliscopeEventNotifier, CallbacksFromAnotherThreadArriveOnceWithIdAndInteger)
{
    struct Case
    {
        const char* what;
        std::function<void(InverterScopeEventNotifier&)> call;
        int id;
        int value;
    };
    // OnLinkStateChanged(3) expects the integer 0: event 6050 tells that the link changed, while
    // the state 3 itself stays behind.
    const std::vector<Case> cases = {
        { "start refused", [](InverterScopeEventNotifier& n) { n.OnScopeStarted(4207); }, 6047, 4207 },
        { "started", [](InverterScopeEventNotifier& n) { n.OnScopeStarted(0); }, 6047, 0 },
        { "stopped", [](InverterScopeEventNotifier& n) { n.OnScopeStopped(0); }, 6048, 0 },
        { "poll failed", [](InverterScopeEventNotifier& n) { n.OnScopeError(-7); }, 6049, -7 },
        { "link state", [](InverterScopeEventNotifier& n) { n.OnLinkStateChanged(3); }, 6050, 0 },
        { "internal state", [](InverterScopeEventNotifier& n) { n.OnInternalScopeStateRead(); }, 6052, 0 },
        { "internal info", [](InverterScopeEventNotifier& n) { n.OnInternalScopeInfoRead(); }, 6053, 0 },
    };
    fake::ReplyRecorder document;
    OszilliscopeEventNotifier notifier(&document);
    std::thread communication([&] {
        for (const Case& c : cases)
            c.call(notifier);
    });
    // Joined before the first ASSERT, which leaves the test on failure: destroying a thread that
    // is still joinable would terminate the program.
    communication.join();
    ASSERT_TRUE(document.WaitFor(cases.size()));
    ASSERT_EQ(cases.size(), document.Count());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(ScopeNotifierEventType, document.At(i).GetEventType());
        EXPECT_EQ(cases[i].id, document.At(i).GetId());
        EXPECT_EQ(cases[i].value, document.At(i).GetInt());
        EXPECT_TRUE(document.At(i).GetString().empty());
    }
}
