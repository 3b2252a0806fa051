/*
 * Turns a drive family, a state number and a speed into yes-or-no tests, page hints and page
 * changes. A table per family gives the states their numbers; most tests look a state up there,
 * the others compare it or the speed directly, and the hint and Go functions build on the tests.
 * Only FromProcessActive carries anything from one call to the next, in the Measurement that its
 * caller must keep.
 */
#include "parameters/selfcomsteps.h"

namespace SelfComSteps
{
namespace
{
// The states of one family; -1: the family has none.
struct SelfComFamilyStates
{
    // The 64-bit type holds every 32-bit state besides -1, so a reported 0xFFFFFFFF does not match
    // a state the family lacks.
    int64_t ready;
    int64_t releaseMissing;
    int64_t fault;
    int64_t state7;
    int64_t running;
};

constexpr SelfComFamilyStates SelfComMovrixStates{3, 2, 5, -1, 4};
constexpr SelfComFamilyStates SelfComNubraxoStates{0, 3, 2, 7, 5};
constexpr int SelfComNubraxoIdleLimit = 4;

const SelfComFamilyStates* SelfComStatesOf(Family family)
{
    switch (family)
    {
    case Family::Movrix: return &SelfComMovrixStates;
    case Family::Nubraxo: return &SelfComNubraxoStates;
    default: return nullptr;
    }
}

// The member pointer picks the column of the table. Family::None has no table and fails the test
// for every state.
bool IsSelfComState(Family family, uint32_t state, int64_t SelfComFamilyStates::*which)
{
    const SelfComFamilyStates* states = SelfComStatesOf(family);
    return states && states->*which == static_cast<int64_t>(state);
}
}

bool IsReady(Family family, uint32_t state)
{
    return IsSelfComState(family, state, &SelfComFamilyStates::ready);
}

bool IsReleaseMissing(Family family, uint32_t state)
{
    return IsSelfComState(family, state, &SelfComFamilyStates::releaseMissing);
}

bool IsFault(Family family, uint32_t state)
{
    return IsSelfComState(family, state, &SelfComFamilyStates::fault);
}

bool IsState7(Family family, uint32_t state)
{
    return IsSelfComState(family, state, &SelfComFamilyStates::state7);
}

bool IsStandstill(Family family, uint32_t state, double speed)
{
    if (family == Family::Movrix)
        return speed == 0.0;
    return family == Family::Nubraxo && state == 0;
}

bool IsRunning(Family family, uint32_t state)
{
    return IsSelfComState(family, state, &SelfComFamilyStates::running);
}

bool IsInitialisationDone(Family family, uint32_t state)
{
    // Movrix is done with the release missing (2) as well as ready (3). The same 2 is a fault for
    // Nubraxo.
    if (family == Family::Movrix)
        return state == 2 || state == 3;
    return family == Family::Nubraxo && state == 0;
}

Hint ReleaseHint(Family family, uint32_t state)
{
    if (IsReady(family, state))
        return {HintText::None, HintColour::Background, true};
    if (IsReleaseMissing(family, state))
        return {HintText::AssertRelease, HintColour::Attention, false};
    if (IsFault(family, state))
        return {HintText::ClearFaults, HintColour::Error, false};
    // Known states without a hint of their own end here too, such as running, 4 for Movrix.
    return {HintText::UnknownState, HintColour::Error, false};
}

Hint StandstillHint(Family family, uint32_t state, double speed)
{
    if (IsStandstill(family, state, speed))
        return {HintText::StandstillOk, HintColour::Background, true};
    return {HintText::SwitchOff, HintColour::Attention, false};
}

Go FromStandstill(Family family, uint32_t key, uint32_t state)
{
    return key == DriveStateId && !IsReady(family, state) ? Go::Release : Go::Stay;
}

Go FromStart(Family family, uint32_t key, uint32_t state, double speed)
{
    if (family == Family::Movrix)
    {
        if (key == DriveStateId && !IsReady(family, state))
            return Go::Release;
        if (key == SpeedId && !IsStandstill(family, state, speed))
            return Go::Standstill;
        return Go::Stay;
    }
    if (family == Family::Nubraxo && key == DriveStateId)
    {
        // State 7 is not standstill either, so it must be tested first: 7 leads to Release, 3 to
        // Standstill.
        if (IsState7(family, state))
            return Go::Release;
        if (!IsStandstill(family, state, speed))
            return Go::Standstill;
    }
    return Go::Stay;
}

Go FromProcessActive(Family family, uint32_t state, Measurement& measurement)
{
    if (IsFault(family, state))
        return Go::Error;
    const bool running = IsRunning(family, state);
    // Needs the flag of the previous call, so it stands before the assignment. Movrix states 3, 4,
    // 2 give Stay, Stay, ProcessReset.
    if (measurement.runningSeen && !running)
        return Go::ProcessReset;
    measurement.runningSeen = running;
    // Four times state 0 sets the flag but still stays; a fifth 0 then gives ProcessReset, while a
    // 5 waits for the measurement to end.
    if (family == Family::Nubraxo && !running && ++measurement.idleCount == SelfComNubraxoIdleLimit)
    {
        measurement.runningSeen = true;
        measurement.idleCount = 0;
    }
    return Go::Stay;
}

Go FromProcessReset(Family family, uint32_t state)
{
    if (IsFault(family, state))
        return Go::Error;
    return IsInitialisationDone(family, state) ? Go::Done : Go::Stay;
}
}
