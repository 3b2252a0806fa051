// The wizard's decisions from the drive state and speed, for both families:
// the hints with their colour and the Next button, and where each page goes.
#include <gtest/gtest.h>

#include "parameters/selfcomsteps.h"

#include <vector>

namespace
{
using namespace SelfComSteps;

// A speed for rows where none is known. The first family treats it like any other value that is
// not zero, as turning; the second family's results follow from the state.
constexpr double NoSpeed = -1.0;

// One drive situation with the hints expected on both pages. Release depends on family and state
// only, standstill also on the speed.
struct HintCase
{
    Family family;
    uint32_t state;
    double speed;
    Hint release;
    Hint standstill;
};

TEST(SelfComSteps, HintsOfReleaseAndStandstillPages)
{
    const Hint ready{HintText::None, HintColour::Background, true};
    const Hint assert{HintText::AssertRelease, HintColour::Attention, false};
    const Hint faults{HintText::ClearFaults, HintColour::Error, false};
    const Hint unknown{HintText::UnknownState, HintColour::Error, false};
    const Hint still{HintText::StandstillOk, HintColour::Background, true};
    const Hint turning{HintText::SwitchOff, HintColour::Attention, false};
    // The same number means different things per family: 3 is ready for the first but asks for the
    // release input in the second, where 0 is ready. The first family's standstill needs exactly
    // 0.0, so even 1e-9 counts as turning, and its state does not matter. The second family stands
    // still only in state 0, even if a speed of 0.0 is given. Without a family, nothing allows
    // Next.
    const std::vector<HintCase> cases = {
        {Family::Movrix, 3, 0.0, ready, still},
        {Family::Movrix, 3, 1e-9, ready, turning},
        {Family::Movrix, 3, -0.5, ready, turning},
        {Family::Movrix, 3, NoSpeed, ready, turning},
        {Family::Movrix, 2, 0.0, assert, still},
        {Family::Movrix, 5, 0.0, faults, still},
        {Family::Movrix, 4, 12.5, unknown, turning},
        {Family::Movrix, 0, 0.0, unknown, still},
        {Family::Nubraxo, 0, NoSpeed, ready, still},
        {Family::Nubraxo, 3, NoSpeed, assert, turning},
        {Family::Nubraxo, 2, NoSpeed, faults, turning},
        {Family::Nubraxo, 7, NoSpeed, unknown, turning},
        {Family::Nubraxo, 5, 0.0, unknown, turning},
        {Family::None, 3, 0.0, unknown, turning},
    };
    for (const HintCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(c.family) << " state " << c.state
                                        << " speed " << c.speed);
        const Hint release = ReleaseHint(c.family, c.state);
        EXPECT_EQ(release.text, c.release.text);
        EXPECT_EQ(release.colour, c.release.colour);
        EXPECT_EQ(release.next, c.release.next);
        const Hint standstill = StandstillHint(c.family, c.state, c.speed);
        EXPECT_EQ(standstill.text, c.standstill.text);
        EXPECT_EQ(standstill.colour, c.standstill.colour);
        EXPECT_EQ(standstill.next, c.standstill.next);
    }
}

struct PageCase
{
    Family family;
    // The value whose notification arrived. It decides which of state and speed is looked at, so
    // rows with equal state and speed can still differ.
    uint32_t key;
    uint32_t state;
    double speed;
    Go standstill;
    Go start;
};

TEST(SelfComSteps, StandstillAndStartPagesGoBackWhenTheDriveChanges)
{
    const uint32_t S = DriveStateId;
    const uint32_t V = SpeedId;
    // For the first family a state notification other than 3 leads both pages back to Release. A
    // speed notification moves only the start page: with state 2 and NoSpeed it goes to
    // Standstill, not Release, because the state is not looked at then. For the second family a
    // speed notification changes nothing, and the states 3 and 5 take the start page back to
    // Standstill only, while 7 takes it to Release.
    const std::vector<PageCase> cases = {
        {Family::Movrix, S, 3, 0.0, Go::Stay, Go::Stay},
        {Family::Movrix, S, 2, 0.0, Go::Release, Go::Release},
        {Family::Movrix, S, 5, 0.0, Go::Release, Go::Release},
        {Family::Movrix, V, 3, 0.0, Go::Stay, Go::Stay},
        {Family::Movrix, V, 3, 0.1, Go::Stay, Go::Standstill},
        {Family::Movrix, V, 2, NoSpeed, Go::Stay, Go::Standstill},
        {Family::Nubraxo, S, 0, NoSpeed, Go::Stay, Go::Stay},
        {Family::Nubraxo, S, 7, NoSpeed, Go::Release, Go::Release},
        {Family::Nubraxo, S, 3, NoSpeed, Go::Release, Go::Standstill},
        {Family::Nubraxo, S, 5, NoSpeed, Go::Release, Go::Standstill},
        {Family::Nubraxo, V, 3, 1.0, Go::Stay, Go::Stay},
    };
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(c.family) << " key " << std::hex << c.key
                                        << std::dec << " state " << c.state << " speed " << c.speed);
        EXPECT_EQ(FromStandstill(c.family, c.key, c.state), c.standstill);
        EXPECT_EQ(FromStart(c.family, c.key, c.state, c.speed), c.start);
    }
}

struct RunCase
{
    const char* name;
    Family family;
    std::vector<uint32_t> states; // notified in order while measuring
    Go measurement;               // what the last one did
    // Left empty where the initialisation is not played; end then keeps its starting value Stay.
    std::vector<uint32_t> initialisation;
    Go end;
};

TEST(SelfComSteps, MeasurementAndInitialisationFollowTheDriveState)
{
    // The first family must be seen in state 4 before another state ends the measurement, so six
    // times 3 still waits. The second family measures in state 5, but gives up waiting for it:
    // four times 0 stays, the fifth 0 moves on. A fault state, 5 or 2 by family, leads to Error in
    // either phase.
    const std::vector<RunCase> cases = {
        {"first family runs and ends", Family::Movrix, {3, 4, 4, 2}, Go::ProcessReset, {1, 3}, Go::Done},
        {"first family never seen running waits", Family::Movrix, {3, 3, 3, 3, 3, 3}, Go::Stay, {}, Go::Stay},
        {"first family fault while measuring", Family::Movrix, {4, 5}, Go::Error, {}, Go::Stay},
        {"first family fault while initialising", Family::Movrix, {4, 1}, Go::ProcessReset, {1, 5}, Go::Error},
        {"second family runs and ends", Family::Nubraxo, {5, 5, 6}, Go::ProcessReset, {6, 0}, Go::Done},
        {"second family counts as run after four", Family::Nubraxo, {0, 0, 0, 0, 0}, Go::ProcessReset, {}, Go::Stay},
        {"second family fourth idle still waits", Family::Nubraxo, {0, 0, 0, 0}, Go::Stay, {}, Go::Stay},
        {"second family fault while measuring", Family::Nubraxo, {5, 2}, Go::Error, {}, Go::Stay},
        {"second family fault while initialising", Family::Nubraxo, {5, 6}, Go::ProcessReset, {6, 2}, Go::Error},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // FromProcessActive keeps what it has seen so far in this object, so each case needs a
        // fresh one, and all notifications of a case must share it.
        Measurement measurement;
        Go go = Go::Stay;
        for (size_t i = 0; i < c.states.size(); ++i)
        {
            go = FromProcessActive(c.family, c.states[i], measurement);
            // Every notification but the last must leave the page where it is. In {3, 4, 4, 2} the
            // first three give Stay, and only the 2 gives ProcessReset, which is compared after
            // the loop.
            if (i + 1 < c.states.size())
            {
                ASSERT_EQ(go, Go::Stay) << "left at notification " << i;
            }
        }
        EXPECT_EQ(go, c.measurement);
        Go end = Go::Stay;
        // The first result other than Stay is kept and later states are not passed on, as the page
        // would have been left by then. For {1, 3} the 1 gives Stay and the 3 gives Done.
        for (uint32_t state : c.initialisation)
            if (end == Go::Stay)
                end = FromProcessReset(c.family, state);
        EXPECT_EQ(end, c.end);
    }
}
}
