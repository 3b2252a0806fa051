/*
 * Plays one drive of the second family on its own copy of the description, which holds both the
 * parameters and the live state. Handle checks a request, then changes that state or writes it
 * into an answer record; Tick ramps the speed and derives the dependent values from it. The speed
 * reference can be set at any time but moves the motor only in the Running state. The run command
 * is remembered apart from the state, so that it outlasts a fault.
 */
#include "nubraxodrive.h"

#include "platform/spfframe.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{
// Writes the low byte first, so -2 becomes FE FF FF FF. The record must already be long enough, as
// nothing is appended.
void PutInt32(std::vector<uint8_t>& record, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int32_t>(kqp::GetUInt32(bytes.data() + offset));
}
}

NubraxoDrive::NubraxoDrive(const NubraxoDriveDescription& description)
    : m_drive(description)
{
}

uint8_t NubraxoDrive::Handle(kqp::DriveSupportOperation operation, const std::vector<uint8_t>& request,
                             std::vector<uint8_t>& answer)
{
    using Op = kqp::DriveSupportOperation;
    // Some handlers append to the answer, so it has to start empty.
    answer.clear();
    // Every request but the id read carries at least one byte after the address.
    if (operation != Op::ReadId && request.empty())
        return kqp::DsBadArgument;
    switch (operation)
    {
    case Op::ReadId:
        kqp::AppendUInt32(answer, static_cast<uint32_t>(m_drive.id));
        return kqp::DsOk;
    case Op::ReadSerial:
        answer.assign(m_drive.serial.begin(), m_drive.serial.end());
        return kqp::DsOk;
    case Op::ReadInfo:
        InfoRecord(answer);
        return kqp::DsOk;
    case Op::ReadStatus:
        StatusRecord(answer);
        return kqp::DsOk;
    case Op::ReadVariables:
        VariablesRecord(answer);
        return kqp::DsOk;
    case Op::ReadParameter:
        return ReadParameter(request, answer);
    case Op::WriteParameter:
        return WriteParameter(request);
    case Op::RestoreDefaults:
        // Only the first byte 1 is accepted. Actual values keep what they show, and the defaults
        // are stored directly, without the checks of WriteParameter.
        if (request[0] != 1)
            return kqp::DsNoParameter;
        for (NubraxoDriveDescription::Parameter& parameter : m_drive.parameters)
            if (!parameter.actual)
                parameter.value = parameter.defaultValue;
        return kqp::DsOk;
    case Op::Run:
        // A refusal that has been set wins over the drive's own state, even over a fault.
        if (m_refuseRun != 0)
            return m_refuseRun;
        if (m_drive.state == Fault)
            return kqp::DsDriveFault;
        m_drive.state = Running;
        m_drive.statusBits |= ReadyBit | RunningBit;
        m_runCommand = true;
        return kqp::DsOk;
    case Op::Stop:
        if (m_refuseStop != 0)
            return m_refuseStop;
        // A stop during a fault leaves the fault state alone but drops the run command, so the
        // drive is Stopped after the reset instead of Running.
        if (m_drive.state == Running)
            m_drive.state = Stopped;
        m_drive.statusBits &= ~RunningBit;
        m_runCommand = false;
        return kqp::DsOk;
    case Op::Reset:
        // With the run command still held, this reset starts the motor again.
        SetFault(0);
        return kqp::DsOk;
    case Op::SetSpeed:
        // One leading byte, which is not evaluated, and the signed reference in the four bytes
        // after it.
        if (request.size() != 5)
            return kqp::DsBadArgument;
        m_speedReference = Int32At(request, 1);
        return kqp::DsOk;
    case Op::ReadList:
        return ReadList(request, answer);
    }
    return kqp::DsBadArgument;
}

void NubraxoDrive::Tick()
{
    // The measurement ends only if the state is still AutoTuning. A fault or a run command in
    // between changes the state, and the identified values are then not taken over.
    if (m_drive.state == AutoTuning && std::chrono::steady_clock::now() - m_measuringSince >= MeasuringTime)
    {
        // Each entry holds three coordinates and the value found; entries for parameters the drive
        // lacks are passed over.
        for (const std::array<int32_t, 4>& identified : m_drive.identified)
            if (NubraxoDriveDescription::Parameter* parameter = Find(identified[0], identified[1], identified[2]))
                parameter->value = identified[3];
        // WriteParameter starts a measurement only through this parameter, so the search finds it
        // again. Its return to 0 shows a reader that the measurement is over.
        FindForWrite(m_drive.selfCommissioning[0], m_drive.selfCommissioning[1])->value = 0;
        m_drive.state = Stopped;
    }
    // In every state but Running the target is 0, so the motor also ramps down after a stop or a
    // fault instead of standing at once.
    const int32_t target = m_drive.state == Running ? m_speedReference : 0;
    // The limit to the target prevents overshooting: if RampStep were 100, a speed of 950 would go
    // to 1000 for a target of 1000, not to 1050.
    m_speed = target > m_speed ? std::min(target, m_speed + RampStep) : std::max(target, m_speed - RampStep);
    m_drive.variables[0] = std::abs(m_speed) / StepsPerCurrentTenth;
    // The fourth number is the parameter's value at StepsAt50Hz: an entry of 500 shows 250 at half
    // that speed. The product is formed in 64 bits because it can exceed 32.
    for (const std::array<int32_t, 4>& follower : m_drive.followers)
        if (NubraxoDriveDescription::Parameter* value = Find(follower[0], follower[1], follower[2]))
            value->value = static_cast<int32_t>(static_cast<int64_t>(follower[3]) * std::abs(m_speed) / StepsAt50Hz);
    // These values follow the speed reference, not the ramped speed, so they change even at
    // standstill, and they keep the sign of the direction.
    for (const std::array<int32_t, 4>& reference : m_drive.references)
        if (NubraxoDriveDescription::Parameter* value = Find(reference[0], reference[1], reference[2]))
            value->value = static_cast<int32_t>(static_cast<int64_t>(reference[3]) * m_speedReference / StepsAt50Hz);
}

// Any error but 0 puts the drive into the fault state; 0 clears it. The run command is left
// untouched, and it decides whether the drive runs or stands after clearing. Outside the fault
// state, 0 changes only the error number.
void NubraxoDrive::SetFault(int32_t error)
{
    m_drive.error = error;
    if (error != 0)
    {
        m_drive.state = Fault;
        m_drive.statusBits = (m_drive.statusBits & ~(ReadyBit | RunningBit)) | FaultBit;
    }
    else if (m_drive.state == Fault)
    {
        m_drive.state = m_runCommand ? Running : Stopped;
        m_drive.statusBits = (m_drive.statusBits & ~FaultBit) | ReadyBit;
        if (m_runCommand)
            m_drive.statusBits |= RunningBit;
    }
}

bool NubraxoDrive::SetStandingState(int32_t state)
{
    // Both the present and the new state must be one of the three standing states, so a running,
    // tuning or faulted drive cannot be moved out of its state this way.
    const bool standing = m_drive.state == Stopped || m_drive.state == ReleaseOpen || m_drive.state == SafeTorqueOff;
    if (!standing || (state != Stopped && state != ReleaseOpen && state != SafeTorqueOff))
        return false;
    m_drive.state = state;
    return true;
}

std::string NubraxoDrive::StatusText() const
{
    return "state " + std::to_string(m_drive.state) + " error " + std::to_string(m_drive.error) + " run " +
           std::to_string(m_runCommand ? 1 : 0) + " speed " + std::to_string(m_speed) + " reference " +
           std::to_string(m_speedReference);
}

// Formats the stored whole number with its decimal places; text stays unchanged when the parameter
// is not found.
bool NubraxoDrive::ParameterText(int32_t c1, int32_t c2, int32_t c3, std::string& text) const
{
    const NubraxoDriveDescription::Parameter* parameter = Find(c1, c2, c3);
    if (!parameter)
        return false;
    // Whole numbers keep every digit: a double would round large values.
    const int64_t value = parameter->value;
    const int decimals = std::max<int32_t>(0, std::min<int32_t>(parameter->decimals, 9));
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // In 64 bits even the lowest 32-bit value can be negated.
    const int64_t magnitude = value < 0 ? -value : value;
    // The sign is written separately, since a whole part of 0 would lose it. With two decimals, -5
    // becomes -0.05: the whole part is 0 and the fraction "5" is padded to "05".
    text = (value < 0 ? "-" : "") + std::to_string(magnitude / scale);
    if (decimals > 0)
    {
        const std::string fraction = std::to_string(magnitude % scale);
        text += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return true;
}

const NubraxoDriveDescription::Parameter* NubraxoDrive::Find(int32_t c1, int32_t c2, int32_t c3) const
{
    for (const NubraxoDriveDescription::Parameter& parameter : m_drive.parameters)
        if (parameter.c1 == c1 && parameter.c2 == c2 && parameter.c3 == c3)
            return &parameter;
    return nullptr;
}

NubraxoDriveDescription::Parameter* NubraxoDrive::Find(int32_t c1, int32_t c2, int32_t c3)
{
    // The const overload does the search; the cast only gives back the write access that this
    // non-const drive has anyway.
    return const_cast<NubraxoDriveDescription::Parameter*>(static_cast<const NubraxoDrive&>(*this).Find(c1, c2, c3));
}

NubraxoDriveDescription::Parameter* NubraxoDrive::FindForWrite(int32_t c1, int32_t c2)
{
    // A write names no third coordinate: the first value of the first two.
    for (NubraxoDriveDescription::Parameter& parameter : m_drive.parameters)
        if (parameter.c1 == c1 && parameter.c2 == c2)
            return &parameter;
    return nullptr;
}

uint8_t NubraxoDrive::ReadParameter(const std::vector<uint8_t>& request, std::vector<uint8_t>& answer)
{
    // Three coordinates of four bytes each.
    if (request.size() != 12)
        return kqp::DsBadArgument;
    const NubraxoDriveDescription::Parameter* parameter = Find(Int32At(request, 0), Int32At(request, 4),
                                                               Int32At(request, 8));
    if (!parameter)
        return kqp::DsNoParameter;
    // Filled with zeros first, so bytes not set below read as 0.
    answer.assign(kqp::DriveSupportParameterRecordSize, 0);
    PutInt32(answer, 0, parameter->value);
    PutInt32(answer, 4, parameter->maximum);
    PutInt32(answer, 8, parameter->minimum);
    PutInt32(answer, 12, parameter->decimals);
    PutInt32(answer, 16, parameter->defaultValue);
    PutInt32(answer, 20, parameter->actual ? 1 : 0);
    return kqp::DsOk;
}

uint8_t NubraxoDrive::WriteParameter(const std::vector<uint8_t>& request)
{
    // Two coordinates of four bytes and a value of two.
    if (request.size() != 10)
        return kqp::DsBadArgument;
    NubraxoDriveDescription::Parameter* parameter = FindForWrite(Int32At(request, 0), Int32At(request, 4));
    if (!parameter)
        return kqp::DsNoParameter;
    // The word 0xFFFE is -2 for a parameter with a negative minimum and 65534 for any other.
    const uint16_t raw = kqp::GetUInt16(request.data() + 8);
    // The raw word is signed where the parameter's range is.
    const int32_t value = parameter->minimum < 0 ? static_cast<int16_t>(raw) : raw;
    // Actual values are read-only, and a value outside the limits is refused rather than clipped.
    if (parameter->actual || value < parameter->minimum || value > parameter->maximum)
        return kqp::DsNoAnswer;
    const bool selfCommissioning =
        parameter->c1 == m_drive.selfCommissioning[0] && parameter->c2 == m_drive.selfCommissioning[1];
    // Only the value 1 starts a measurement; another value within the limits is just stored.
    if (selfCommissioning && value == 1)
    {
        // Only a drive at standstill measures its motor.
        if (m_drive.state != Stopped)
            return m_drive.state == Fault ? kqp::DsDriveFault : kqp::DsNoAnswer;
        m_drive.state = AutoTuning;
        m_measuringSince = std::chrono::steady_clock::now();
    }
    // For a started measurement this stores the 1, which stays readable until Tick sets it back to
    // 0.
    parameter->value = value;
    return kqp::DsOk;
}

uint8_t NubraxoDrive::ReadList(const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) const
{
    if (request.size() != 3)
        return kqp::DsBadArgument;
    // Each entry: a parameter number and a value.
    std::vector<std::pair<uint16_t, int32_t>> list;
    // Flags, when the description has them, replace the parameters as the list and are numbered
    // from 1. Otherwise the number comes from the coordinates: 3 and 7 give 307.
    if (!m_drive.listFlags.empty())
    {
        for (size_t i = 0; i < m_drive.listFlags.size(); ++i)
            list.emplace_back(static_cast<uint16_t>(i + 1), m_drive.listFlags[i]);
    }
    else
    {
        // The parameter's number as its coordinates give it, and its value.
        for (const NubraxoDriveDescription::Parameter& parameter : m_drive.parameters)
            if (!parameter.actual)
                list.emplace_back(static_cast<uint16_t>(parameter.c1 * 100 + parameter.c2), parameter.value);
    }
    // The request names the zero-based index to start from. The answer begins with the length of
    // the whole list, not of this part, so the reader knows whether to ask again; a start beyond
    // the end brings the length alone.
    const size_t first = kqp::GetUInt16(request.data() + 1);
    kqp::AppendUInt16(answer, static_cast<uint16_t>(list.size()));
    for (size_t i = first; i < list.size() && i < first + kqp::DriveSupportListEntriesPerAnswer; ++i)
    {
        kqp::AppendUInt16(answer, list[i].first);
        kqp::AppendUInt32(answer, static_cast<uint32_t>(list[i].second));
    }
    return kqp::DsOk;
}

void NubraxoDrive::StatusRecord(std::vector<uint8_t>& answer) const
{
    answer.assign(kqp::DriveSupportRecordSize, 0);
    PutInt32(answer, 0, m_drive.state);
    PutInt32(answer, 4, m_drive.error);
    PutInt32(answer, 8, static_cast<int32_t>(m_drive.statusBits));
    // The remote control bit follows the run command, whatever the description says; the other
    // bits come from the description.
    const uint32_t further = (m_drive.furtherBits & ~RemoteControlBit) | (m_runCommand ? RemoteControlBit : 0);
    PutInt32(answer, 12, static_cast<int32_t>(further));
    // The status value is the speed in the steps of the speed reference.
    PutInt32(answer, 32, m_speed);
}

void NubraxoDrive::VariablesRecord(std::vector<uint8_t>& answer) const
{
    answer.assign(kqp::DriveSupportRecordSize, 0);
    // The first five variables fill bytes 0 to 19, the last two follow at 36 and 40, and the bytes
    // between stay 0.
    for (size_t i = 0; i < 5; ++i)
        PutInt32(answer, 4 * i, m_drive.variables[i]);
    PutInt32(answer, 36, m_drive.variables[5]);
    PutInt32(answer, 40, m_drive.variables[6]);
}

void NubraxoDrive::InfoRecord(std::vector<uint8_t>& answer) const
{
    answer.assign(kqp::DriveSupportRecordSize, 0);
    // Each entry takes two bytes, low byte first: 0x1234 is stored as 34 12.
    for (size_t i = 0; i < m_drive.info.size(); ++i)
    {
        answer[2 * i] = static_cast<uint8_t>(m_drive.info[i]);
        answer[2 * i + 1] = static_cast<uint8_t>(m_drive.info[i] >> 8);
    }
}
