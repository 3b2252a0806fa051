// A live value turns grey when it is older than its refresh allows: 2000 ms
// at a refresh of a second or less, two refresh periods at a slower one; a
// value asked for once only has not had its period yet, unless the window
// told the refresh interval in force; a cycle held back by a slow line
// lengthens the period by its wait.
#include <gtest/gtest.h>

#include "control/stalevaluerule.h"

#include <vector>

TEST(StaleValueRuleTest, AValueIsStaleOnlyWhenOlderThanItsRefreshAllows)
{
    struct Case
    {
        const char* name;
        // The times of the window's requests before the look.
        std::vector<uint64_t> requests;
        uint64_t ageMs;
        bool stale;
        // The window's refresh interval in force (0: not told).
        uint64_t refreshMs = 0;
    };
    const uint64_t start = 1'700'000'000'000;
    const Case cases[] = {
        {"never asked", {}, 2000, false},
        {"never asked", {}, 2001, true},
        {"asked once 10 s ago", {start}, 19999, false},
        {"asked once 10 s ago", {start}, 20001, true},
        {"every 0.5 s", {start, start + 500}, 2000, false},
        {"every 0.5 s", {start, start + 500}, 2001, true},
        {"every second", {start, start + 1000}, 2001, true},
        {"every 2 s", {start, start + 2000}, 3000, false},
        {"every 2 s", {start, start + 2000}, 4000, false},
        {"every 2 s", {start, start + 2000}, 4001, true},
        {"every 5 s", {start, start + 5000}, 9000, false},
        {"every 5 s", {start, start + 5000}, 10001, true},
        {"5 s, then 0.2 s", {start, start + 5000, start + 5200}, 2001, true},
        {"0.2 s, then 5 s", {start, start + 200, start + 5200}, 9000, false},
        {"never asked, 5 s in force", {}, 9999, false, 5000},
        {"never asked, 5 s in force", {}, 10001, true, 5000},
        {"never asked, 0.5 s in force", {}, 2001, true, 500},
        {"every 0.2 s, 2 s in force", {start + 9600, start + 9800}, 3999, false, 2000},
        {"every 0.2 s, 2 s in force", {start + 9600, start + 9800}, 4001, true, 2000},
        {"every second, the last 1.9 s ago", {start + 7100, start + 8100}, 3800, false, 1000},
        {"every second, the last 1.9 s ago", {start + 7100, start + 8100}, 3801, true, 1000},
        {"every second, the last 2.1 s ago", {start + 6900, start + 7900}, 2001, true, 1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.ageMs) + " ms old");
        StaleValueRule rule;
        rule.SetRefreshPeriod(c.refreshMs);
        for (const uint64_t at : c.requests)
            rule.OnRequest(at);
        const uint64_t now = start + 10000;
        EXPECT_EQ(c.stale, rule.IsStale(now - c.ageMs, now));
    }
}
