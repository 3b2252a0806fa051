// The values of manual control as both families' documents hold them, and
// the answer to the warning before manual control that goes on into it.
#pragma once
#include <cstdint>

namespace kqtest::manualcontrol
{
// "All off": gives the drive back to its own sources.
constexpr uint32_t PushButtonId = 0xD005C;
// The PC's setpoint.
constexpr uint32_t PCSetpointId = 0xD005D;
// The PC's on/off.
constexpr uint32_t RemoteOnOffId = 0xD005E;
// The warning's "Continue".
constexpr int WarningContinue = 5106;
}
