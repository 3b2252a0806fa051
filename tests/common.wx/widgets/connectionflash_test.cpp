/*
 * Plays short scripts of steps against a fresh flash object and compares a text trace of what it
 * reports after each step. A script letter selects the call, the object answers whether a timer is
 * to start, and the trace records its numbers and flags. No real timer runs: "T" stands in for
 * one, so the phases pass without waiting.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/connectionflash.h"

#include <string>

namespace
{
// Steps: "S<n>" set state n, "A" signal activity, "T" timer ran out, "W<n>" show state n.
// After each step: requested/shown/pictured, "q" in the quiet phase, "+" when the timer is to start.
std::string RunFlash(const std::string& steps)
{
    kqx::ConnectionFlash flash;
    std::string trace;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        bool start = false;
        switch (steps[i])
        {
        // The ++i eats the digit after the letter, so a state is one character, and the loop goes
        // on behind it.
        case 'S': flash.SetConnectionState(steps[++i] - '0'); break;
        case 'W': flash.ShowConnectionState(steps[++i] - '0'); break;
        case 'A': start = flash.SignalActivity(); break;
        case 'T': start = flash.OnTimer(); break;
        // Spaces between steps leave the loop body here and add nothing to the trace.
        default: continue;
        }
        if (!trace.empty())
            trace += " ";
        trace += std::to_string(flash.GetRequested()) + std::to_string(flash.GetShown()) +
                 std::to_string(flash.GetPictured()) + (flash.IsQuiet() ? "q" : "") + (start ? "+" : "");
    }
    return trace;
}

TEST(ConnectionFlash, States)
{
    struct Row
    {
        const char* what;
        const char* steps;
        const char* trace;
    };
    const Row rows[] = {
        {"connected: lit, then quiet, then back", "S2 A T T", "222 333+ 222q+ 222"},
        {"no flash while disconnected or without device", "S1 A S0 A", "111 111 000 000"},
        {"no new flash in the lit or quiet phase", "S2 A A T A T A", "222 333+ 333 222q+ 222q 222 333+"},
        {"disconnecting while lit stays disconnected", "S2 A S1 T", "222 333+ 111 111"},
        {"disconnecting in the quiet phase", "S2 A T S1 T", "222 333+ 222q+ 111q 111"},
        {"a state outside 0..3 keeps the picture", "S2 S7 S1", "222 772 111"},
        {"setting the requested state again changes nothing", "S2 W1 S2", "222 211 211"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.trace, RunFlash(row.steps)) << row.what;
}
}
