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
