/*
 * Runs the drive emulator as a child process and turns its text replies into test data. Commands
 * pass through Control, which bounds the wait for a reply; MotorAt and LookupTableMemory parse
 * what comes back.
 */
#include "support/driveemulator.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kqtest
{
namespace
{
// Generous bounds: the emulator is built with the sanitizers and shares the
// machine with other tests.
const int StartTimeoutMs = 20000;
const int ReplyTimeoutMs = 10000;
}

DriveEmulator::DriveEmulator(const std::vector<std::string>& options)
    : m_process((BuiltProgramDir() + "/drive-emulator").utf8_string(), options, StartTimeoutMs)
{
    if (!m_process.IsRunning())
        ADD_FAILURE() << "the drive emulator in " << BuiltProgramDir() << " did not start";
}

DriveEmulator::~DriveEmulator()
{
    // Read before Stop, which ends the process: an emulator that had already ended, as after an
    // unplug, is not reported here.
    const bool running = IsRunning();
    const int status = Stop();
    if (running && status != 0)
        ADD_FAILURE() << "the drive emulator ended with status " << status;
}

std::string DriveEmulator::Control(const std::string& command)
{
    return m_process.Control(command, ReplyTimeoutMs);
}

int DriveEmulator::Stop()
{
    return m_process.Stop();
}

bool DriveEmulator::Unplug()
{
    return Control("unplug") == "ok";
}

bool DriveEmulator::UnplugAfter(unsigned answers)
{
    return Control("unplug-after " + std::to_string(answers)) == "ok";
}

int DriveEmulator::WaitForEnd()
{
    return m_process.WaitForEnd(ReplyTimeoutMs);
}

EmulatedMotor MotorAt(DriveEmulator& drive)
{
    EmulatedMotor motor;
    std::istringstream words(drive.Control("motor"));
    std::string word;
    // Each known word takes the next one as its value and other words are skipped: "state 2 run 1"
    // sets state to 2 and run to 1. An empty reply leaves the defaults.
    while (words >> word)
    {
        if (word == "state")
            words >> motor.state;
        else if (word == "run")
            words >> motor.run;
        else if (word == "frequency")
            words >> motor.frequency;
        else if (word == "setpoint")
            words >> motor.setpoint;
        else if (word == "remote")
            words >> motor.remote;
    }
    return motor;
}

std::string LookupTableMemory(DriveEmulator& drive)
{
    const std::string reply = drive.Control("lut");
    std::string bytes;
    // After the "ok " prefix two hex digits make one byte: "ok 0a1b" gives 10 and 27. Any other
    // prefix gives no bytes, and a single last digit is dropped.
    for (size_t i = 3; reply.compare(0, 3, "ok ") == 0 && i + 1 < reply.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoul(reply.substr(i, 2), nullptr, 16)));
    return bytes;
}
}
