// The pace of refresh cycles: a tick starts a cycle only after the last one
// ended, and a cycle whose end never comes holds back a bounded number of ticks.
#include <gtest/gtest.h>

#include "frames/refreshcyclegate.h"

#include <string>

namespace
{
// Runs the events ('t' a tick, 'e' a cycle's end) and writes down each tick's
// answer: 'S' started a cycle, '.' held back.
std::string Started(RefreshCycleGate& gate, const std::string& events)
{
    std::string started;
    for (const char event : events)
    {
        if (event == 'e')
            gate.OnCycleEnd();
        else
            started += gate.OnTick() ? 'S' : '.';
    }
    return started;
}
}

TEST(RefreshCycleGateTest, ATickStartsACycleOnlyAfterTheLastOneEndedOrWasHeldBackLongEnough)
{
    struct Case
    {
        int maxHeld;
        const char* events;
        const char* started;
    };
    const Case cases[] = {
        {10, "tetete", "SSS"},
        {10, "eet", "S"},
        {10, "ttte", "S.."},
        {10, "ttteett", "S..S."},
        {3, "tttttttt", "S..S..S."},
        {3, "ttettt", "S.S.."},
        {1, "ttt", "SSS"},
        {RefreshCycleGate::DefaultHeldTicks, "ttttttttttt", "S.........S"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.events) + " held " + std::to_string(c.maxHeld));
        RefreshCycleGate gate(c.maxHeld);
        EXPECT_EQ(c.started, Started(gate, c.events));
    }
}

// At a slow refresh a cycle whose end never comes holds the next one back for
// a few seconds at most, not ten of its long periods.
TEST(RefreshCycleGateTest, ALostCycleHoldsBackAFewSecondsAtMost)
{
    struct Case
    {
        int periodMs;
        int heldTicks;
    };
    const Case cases[] = {{0, 10}, {20, 10}, {200, 10}, {400, 10}, {500, 8}, {1000, 4}, {2000, 2}, {5000, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.periodMs);
        EXPECT_EQ(c.heldTicks, RefreshCycleGate::HeldTicksFor(c.periodMs));
        RefreshCycleGate gate;
        gate.SetMaxHeldTicks(RefreshCycleGate::HeldTicksFor(c.periodMs));
        // A cycle that never ends, then ticks until the next one starts.
        EXPECT_TRUE(gate.OnTick());
        int held = 1;
        while (!gate.OnTick())
            ++held;
        EXPECT_EQ(c.heldTicks, held) << "ticks from the lost cycle to the next";
        EXPECT_LE(static_cast<long>(held) * c.periodMs, 5000L);
    }
}
