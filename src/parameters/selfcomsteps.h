// What the self-commissioning wizard does with the drive state and speed it
// is told, without windows: the tests of the drive states per family, the
// hints of the Release and Standstill pages, and where each page goes next.
// The two families count their states differently: the first is ready in 3,
// measures in 4 and is faulted in 5; the second is ready in 0, measures in 5
// and is faulted in 2.
#pragma once
#include <cstdint>

namespace SelfComSteps
{
enum class Family
{
    None,
    Movrix,
    Nubraxo
};

// The value ids the wizard follows.
constexpr uint32_t DriveStateId = 0x70058;
constexpr uint32_t SpeedId = 0x6004A;
constexpr uint32_t ErrorCodeId = 0x70077;

bool IsReady(Family family, uint32_t state);
bool IsReleaseMissing(Family family, uint32_t state);
bool IsFault(Family family, uint32_t state);
bool IsState7(Family family, uint32_t state);
// The first family stands still at a speed of exactly 0.0; the second
// reports no speed and stands still while ready.
bool IsStandstill(Family family, uint32_t state, double speed);
// The drive measures.
bool IsRunning(Family family, uint32_t state);
// The parameter initialisation that follows the measurement has ended.
bool IsInitialisationDone(Family family, uint32_t state);

enum class HintText
{
    None,
    AssertRelease,
    ClearFaults,
    UnknownState,
    StandstillOk,
    SwitchOff
};

enum class HintColour
{
    Background, // the page's own
    Attention,  // (255, 215, 0)
    Error       // (255, 64, 64)
};

struct Hint
{
    HintText text;
    HintColour colour;
    bool next; // the Next button is enabled
};

Hint ReleaseHint(Family family, uint32_t state);
Hint StandstillHint(Family family, uint32_t state, double speed);

// Where a page goes on a notification of the drive state or the speed.
enum class Go
{
    Stay,
    Release,
    Standstill,
    ProcessReset,
    Done,
    Error
};

// The Standstill page while current: a drive that is no longer ready sends
// the user back to release it.
Go FromStandstill(Family family, uint32_t key, uint32_t state);
// The Start page while current.
Go FromStart(Family family, uint32_t key, uint32_t state, double speed);

// The measurement page follows the drive state: a fault ends in the Error
// page, the end of the measurement (a state other than running once running
// was seen) leads to the initialisation. A second-family drive that is not
// seen running within four notifications counts as having run.
struct Measurement
{
    bool runningSeen = false;
    int idleCount = 0;
};
Go FromProcessActive(Family family, uint32_t state, Measurement& measurement);
// The initialisation page: its end leads to Done; a fault to the Error page.
Go FromProcessReset(Family family, uint32_t state);
}
