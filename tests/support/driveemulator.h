// The drive emulator (tools/drive-emulator in the built program folder) as a
// process of one test: started with the given options, controlled through its
// standard input, and stopped at the end of its life. Every wait is bounded; an
// emulator that does not end by itself is killed, and one that ends with a
// status other than 0 fails the test.
#pragma once
#include "tools/drive-emulator/emulatorprocess.h"

#include <string>
#include <vector>

namespace kqtest
{
class DriveEmulator
{
public:
    explicit DriveEmulator(const std::vector<std::string>& options = {});
    ~DriveEmulator();
    DriveEmulator(const DriveEmulator&) = delete;
    DriveEmulator& operator=(const DriveEmulator&) = delete;

    // True once the emulator runs and has told its device.
    bool IsRunning() const { return m_process.IsRunning(); }
    // The device a program opens to reach it (its pseudo-terminal).
    const std::string& Device() const { return m_process.Device(); }
    // Sends one control command and gives the emulator's reply line, empty
    // when none came in time.
    std::string Control(const std::string& command);
    // Asks the emulator to quit and gives its exit status; -1 when it had to
    // be killed or was not running.
    int Stop();
    // Unplugs the emulator ("unplug"): it ends once the next request has come,
    // unanswered, and its line is gone, as when a cable is pulled while the
    // program waits for an answer. True when the emulator took the command.
    bool Unplug();
    // Unplugs the emulator once it has answered that many more requests: the
    // line goes at a known point of an exchange, whatever the timing.
    bool UnplugAfter(unsigned answers);
    // Waits for the emulator's end by itself and gives its exit status; -1
    // when it did not end in time (it is then killed) or was not running.
    int WaitForEnd();
    // Whether the emulator has ended by itself (unplugged).
    bool HasEnded() { return m_process.HasEnded(); }

private:
    EmulatorProcess m_process;
};

// The emulated first-family motor as the emulator's "motor" command tells it:
// its drive state, whether a run command holds, the output frequency, the
// setpoint in percent of the maximum and whether the PC controls it.
struct EmulatedMotor
{
    int state = -1;
    int run = -1;
    double frequency = 0.0;
    double setpoint = 0.0;
    int remote = -1;
};

EmulatedMotor MotorAt(DriveEmulator& drive);

// The lookup table in the emulated drive's memory as its "lut" command gives
// it: the 32 header bytes, then the 112 points as 4-byte floats, row by row.
std::string LookupTableMemory(DriveEmulator& drive);
}
