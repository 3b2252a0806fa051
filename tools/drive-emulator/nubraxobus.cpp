/*
 * Hands each request on the shared line to the drive whose address is its first payload byte, and
 * moves all drives on from one clock.
 */
#include "nubraxobus.h"

namespace
{
const std::chrono::milliseconds Step(50);
}

NubraxoBus::NubraxoBus(const std::vector<NubraxoDriveDescription>& drives)
    : m_lastStep(std::chrono::steady_clock::now())
{
    for (const NubraxoDriveDescription& drive : drives)
        m_drives.emplace_back(drive);
}

void NubraxoBus::Tick()
{
    const auto now = std::chrono::steady_clock::now();
    // Missed steps are not made up: a call after 200 ms still moves the drives by one step.
    if (now - m_lastStep < Step)
        return;
    m_lastStep = now;
    for (NubraxoDrive& drive : m_drives)
        drive.Tick();
}

bool NubraxoBus::Answer(const kqp::SpfFrame& request, kqp::SpfFrame& answer)
{
    if (m_faults.silent || request.answer || request.payload.empty())
        return false;
    NubraxoDrive* drive = Drive(request.payload[0]);
    if (!drive)
        return false;
    answer.answer = true;
    answer.sequence = request.sequence;
    answer.operation = request.operation;
    // The address is cut off here, so the offsets in the drive's handlers count from the byte
    // after it.
    const std::vector<uint8_t> arguments(request.payload.begin() + 1, request.payload.end());
    answer.status = drive->Handle(static_cast<kqp::DriveSupportOperation>(request.operation), arguments,
                                  answer.payload);
    // A refused request is answered with its status alone.
    if (answer.status != kqp::DsOk)
        answer.payload.clear();
    return true;
}

NubraxoDrive* NubraxoBus::Drive(int address)
{
    for (NubraxoDrive& drive : m_drives)
        if (drive.Address() == address)
            return &drive;
    return nullptr;
}
