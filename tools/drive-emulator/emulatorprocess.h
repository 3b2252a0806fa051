// The drive emulator as a child process of a test or a benchmark: started
// with options, controlled line by line through its standard input, told to
// quit at the end. The emulator ends with its parent, even when that crashes.
#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class EmulatorProcess
{
public:
    // Starts the program and waits up to the time for the device it answers on.
    EmulatorProcess(const std::string& program, const std::vector<std::string>& options, int startTimeoutMs);
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    // True once the emulator runs and has told its device.
    bool IsRunning() const { return !m_device.empty(); }
    // The device a program opens to reach it (its pseudo-terminal).
    const std::string& Device() const { return m_device; }
    // Sends one control command and gives the emulator's reply line, empty
    // when none came within the time.
    std::string Control(const std::string& command, int timeoutMs);
    // Asks the emulator to quit and gives its exit status; -1 when it had to
    // be killed or was not running.
    int Stop();
    // Waits up to the time for the emulator to end by itself (after the
    // command "unplug") and gives its exit status; -1 when it had to be
    // killed or was not running.
    int WaitForEnd(int timeoutMs);
    // Whether the emulator has ended by itself; WaitForEnd then gives its status at once.
    bool HasEnded();

private:
    std::string ReadLine(int timeoutMs);
    // Waits for the end of the running emulator, killing it after the time.
    int Reap(std::chrono::milliseconds timeout);

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_device;
    std::string m_received;
    // The exit status of an emulator that ended by itself, -1 before.
    int m_endStatus = -1;
};
