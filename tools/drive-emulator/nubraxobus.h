// The second-family drives on the emulator's line, by bus address. A request
// for an address without a drive stays unanswered, as on a real bus; the
// faults of the emulator (silence, corrupt answers) hold for the whole line.
#pragma once
#include "drivefaults.h"
#include "nubraxodrive.h"
#include "platform/spfframe.h"

#include <chrono>
#include <vector>

class NubraxoBus
{
public:
    explicit NubraxoBus(const std::vector<NubraxoDriveDescription>& drives);

    // The drives' ramps move on at most once a step.
    void Tick();
    // The answer to a request frame; false when no drive answers.
    bool Answer(const kqp::SpfFrame& request, kqp::SpfFrame& answer);

    DriveFaults& Faults() { return m_faults; }
    // Null when no drive has the address.
    NubraxoDrive* Drive(int address);

private:
    std::vector<NubraxoDrive> m_drives;
    DriveFaults m_faults;
    std::chrono::steady_clock::time_point m_lastStep;
};
