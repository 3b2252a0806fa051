/*
 * Emulates a drive at the device end of a request/answer protocol: Answer takes a frame, Handle
 * checks the session and passes the payload to a table or page handler, and the handler's status
 * goes back in the answer frame. A session has to go online, then log in, before tables and pages
 * open up; a restart or an offline request ends it. The handlers share the drive description, the
 * RAM regions, the flash blocks and the motor model, so an error raised on the emulator's side
 * shows in tables, history records and RAM counters alike. Time moves through Tick or
 * AdvanceClock, which step the model, then self-commissioning, then the internal oscilloscope.
 * Starting programming sets the firmware aside, and a small loader answers until a marked image is
 * in the flash.
 */
#include "movrixdrive.h"

#include "platform/crc16.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>

using kqp::GetUInt16;
using kqp::GetUInt32;
using kqp::SpfOperation;

namespace
{
const uint16_t CommandTable = 3;
const uint8_t RebootCommand = 0x80;
const uint8_t StartProgrammingCommand = 4;
const uint8_t NormalModeCommand = 0;
// The flash of the drive and the firmware information block in its image.
const uint32_t FlashSize = 0x1000000;
// ProgramFlash takes a record only when its length is a multiple of this: 32 bytes pass, 40 are a
// bad request.
const size_t FlashRow = 16;
const uint32_t FirmwareInfoAddress = 0x100;
const char FirmwareInfoMark[] = "MVXF";
// What the loader answers of table 89: the version word of an erased information block.
const uint8_t ErasedByte = 0xFF;
const uint16_t IdentificationTable = 2;
const uint16_t VersionTable = 89;
const uint16_t ParameterTable = 9;
const uint16_t MmiTable = 90;
const uint16_t ErrorRecordTable = 116;
const uint16_t AcknowledgeErrorsTable = 133;
const uint16_t DeleteErrorHistoryTable = 196;
const uint8_t ErrorRecordCount = 20;
// The error and active words: bit k of the first pair is error k + 1, bit k
// of the second pair error 32 + k; bit 31 is never an error's.
const uint16_t ErrorWord1Table = 117;
const uint16_t ActiveWord1Table = 141;
const uint16_t ErrorWord2Table = 119;
const uint16_t ActiveWord2Table = 118;
const unsigned LastErrorNumber = 62;
const uint16_t OperatingTimeTable = 85;
const size_t AvailabilityMapBytes = 50;

// Tables the drive takes; the setpoint and the I/O stimulation reach the motor model.
// The online scope's channel request and poll, and the internal oscilloscope.
const uint16_t ScopeTable = 1;
const uint16_t InternalScopeTable = 197;
const uint8_t QsBoard = 2;
const uint8_t QstBoard = 3;
// The model's actual-value tables the internal oscilloscope takes its signals from.
const unsigned OutputVoltageTable = 74;
const unsigned MotorCurrentTable = 75;
const unsigned DcVoltageTable = 77;
// WriteTable acknowledges the tables of this list even when it does nothing with the data. The
// list after it serves WriteReadTable, so a table has to stand in the list of the operation that
// clients write it with.
const uint16_t AcceptedWrites[] = {108, 154, 155, 186};
const uint16_t AcceptedCheckedWrites[] = {153};
const uint16_t SetpointTable = 108;
// Remote on/off: 0 gives the drive back its own sources, RemoteOnOffBase + 0
// takes it under remote control stopped, any higher value running.
const uint16_t RemoteOnOffTable = 186;
const uint32_t RemoteOnOffBase = 1118;
// The on/off source parameter and the first source value that is the PC.
const uint16_t OnOffSourceParameter = 7;
const float PcOnOffSource = 14.0f;
const uint16_t StimulationValuesTable = 154;
const uint16_t StimulationSettingsTable = 155;
const uint16_t StimulationFlagsTable = 153;
const uint16_t SelfCommissioningTable = 121;
const uint8_t SelfCommissioningStart = 0xAA;
const uint16_t DriveStateTable = 88;
// The actual values that firmware 4.0 added, made from the motor model.
const uint16_t Firmware400 = 0x0400;
const uint16_t MotorSpeedTable = 158;
const uint16_t EncoderSpeedTable = 184;
const uint16_t AnalogOutput1Table = 138;
const uint16_t AnalogOutput2Table = 139;
const uint16_t PhaseCurrentTables[] = {166, 167, 168};
const uint16_t MainsVoltageTables[] = {170, 171, 172};
const unsigned OutputFrequencyTable = 73;
const unsigned MainsVoltageTable = 96;
// The actual values that read 0 while the motor stands: the frequencies and the speed.
const uint16_t StandstillTables[] = {73, 74, 104};
const uint32_t StateInitialising = 0;
const uint32_t StateReady = 2;
const uint32_t StateReleased = 3;
const uint32_t StateMeasuring = 4;
const uint32_t StateFault = 5;
// The longest step AdvanceClock makes at once, so that the model and the phases of
// self-commissioning see the time between and not one big jump.
const auto TickInterval = std::chrono::milliseconds(50);

// The motor parameters (their descriptor values), as the simulator takes them
// from the same parameters of a parameter set.
const uint16_t MaxFrequencyParameter = 1;
const uint16_t RatedVoltageParameter = 324;
const uint16_t RatedCurrentParameter = 326;
const uint16_t RatedPowerParameter = 327;
const uint16_t CurrentShareParameter = 328;
const uint16_t RatedSpeedParameter = 329;
const uint16_t RatedFrequencyParameter = 330;
const uint16_t MotorTypeParameter = 368;
const uint16_t StatorResistanceParameter = 371;

// Memory pages of types 0 and 1: the drive's RAM around the error history and
// station name, and around the lookup table.
const uint32_t DataMemoryBase = 0x1007000;
const uint32_t TableMemoryBase = 0x100F000;
const size_t MemoryRegionSize = 0x1000;
// Where the lookup table lies: the header after the points.
const uint32_t LutHeaderAddress = 0x100FEE0;
const uint32_t LutPointsAddress = 0x100FBC0;
const uint32_t ErrorCountsAddress = 0x1007300;
const uint32_t NameDirectoryAddress = 0x1007CF0;
const uint32_t NameBlockAddress = 0x1007D20;
const uint8_t FlashPage = 128;

struct NameLabel
{
    uint32_t address;
    size_t maxLength;
};
// The slots lie end to end: 0x1007C00 + 63 is 0x1007C3F, the start of the second. A label longer
// than its maxLength would run into the next slot, and the last one ends at 0x1007CED, just short
// of the directory at 0x1007CF0.
const NameLabel NameLabels[] = {{0x1007C00, 63}, {0x1007C3F, 55}, {0x1007C76, 56}, {0x1007CAE, 63}};

bool Contains(const uint16_t* begin, const uint16_t* end, uint16_t table)
{
    return std::find(begin, end, table) != end;
}

// Parameters whose names and limits a write may change.
bool HasWritableTexts(uint16_t number)
{
    return (number >= 70 && number <= 79) || (number >= 144 && number <= 153);
}

// Multi-byte values go out with the low byte first: 0x0400 becomes 00 04.
void PutUInt16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutUInt32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutFloat(uint8_t* at, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    PutUInt32(at, bits);
}

// The word pair of an error and its bit there.
void ErrorBit(unsigned number, uint16_t& errorTable, uint16_t& activeTable, uint32_t& bit)
{
    // Error 31 is bit 30 of the first word, error 32 bit 0 of the second and error 62 its bit 30.
    // Number 0 would give a negative shift, so RaiseError and EndErrorCause check the range before
    // they come here.
    const bool first = number <= 31;
    errorTable = first ? ErrorWord1Table : ErrorWord2Table;
    activeTable = first ? ActiveWord1Table : ActiveWord2Table;
    bit = 1u << (first ? number - 1 : number - 32);
}

float FloatOf(const uint8_t* data)
{
    // Copied byte by byte because data may start at any offset of a request or record, where
    // reading through a float pointer could be misaligned.
    float value;
    std::memcpy(&value, data, sizeof(value));
    return value;
}

MovrixMotorModel::Noise NoiseSource()
{
    // The engine sits behind a shared pointer so that copies of the lambda go on drawing from one
    // sequence instead of each repeating the same numbers. The seed differs from run to run, so
    // the noise can't be reproduced.
    auto engine = std::make_shared<std::minstd_rand>(std::random_device()());
    return [engine]() { return std::uniform_int_distribution<int>(0, 32767)(*engine); };
}
}

// The model's clock is a lambda that holds this, so it stays tied to the address of this object.
// With manualClock the time stands still until AdvanceClock moves it; otherwise Now follows the
// steady clock.
MovrixDrive::MovrixDrive(const DriveDescription& description, std::chrono::milliseconds rebootTime,
                         bool manualClock)
    : m_drive(description), m_manualClock(manualClock), m_model([this]() { return Now(); }, NoiseSource()),
      m_rebootTime(rebootTime)
{
    // The regions have to exist before the Store calls below, which write through the pointers
    // that Memory returns and don't test them for null.
    m_memory.push_back(MemoryRegion{DataMemoryBase, DriveBytes(MemoryRegionSize, 0)});
    m_memory.push_back(MemoryRegion{TableMemoryBase, DriveBytes(MemoryRegionSize, 0)});
    StoreStationName(description.stationName);
    StoreErrorCounts(description.errorCounts);
    StoreLookupTable();
    SetUpMotor();
    m_startTime = Now();
    const auto onOffSource = m_drive.parameters.find(OnOffSourceParameter);
    // Decided here from the parameter as the description gives it. With a source below 14 the
    // drive starts and stops by the setpoint itself (see TakeSetpoint) and refuses a remote
    // switch-on; a drive without the parameter counts as one with remote on/off.
    m_setpointStarts =
        onOffSource != m_drive.parameters.end() && FloatOf(&onOffSource->second[48]) < PcOnOffSource;
    const uint8_t board = m_drive.BoardType();
    if (board == QsBoard || board == QstBoard)
        m_internalScope = std::make_unique<MovrixInternalScope>();
    // Gives the oscilloscope its first view of the motor before any request or tick arrives.
    AdvanceInternalScope();
}

void MovrixDrive::Tick()
{
    // The model goes first so that the oscilloscope samples the values of this step. On a manual
    // clock this steps the model without moving the time.
    m_model.Step();
    StepSelfCommissioning();
    AdvanceInternalScope();
}

void MovrixDrive::AdvanceInternalScope()
{
    if (!m_internalScope)
        return;
    MovrixInternalScope::Motor motor;
    motor.frequency = m_model.GetFrequency();
    motor.current = m_model.GetActualValue(MotorCurrentTable);
    motor.voltage = m_model.GetActualValue(OutputVoltageTable);
    motor.dcVoltage = m_model.GetActualValue(DcVoltageTable);
    // An error counts here as long as its bit stands in an error word, so a warning, which sets
    // just the active word, doesn't show as one.
    motor.error = ErrorWord(ErrorWord1Table) != 0 || ErrorWord(ErrorWord2Table) != 0;
    m_internalScope->Advance(Now(), motor);
}

bool MovrixDrive::AdvanceClock(std::chrono::milliseconds time)
{
    if (!m_manualClock)
        return false;
    // Cuts the time into ticks and a shorter rest: 120 ms become steps of 50, 50 and 20 ms. A time
    // of zero or less does nothing and still returns true.
    for (auto left = time; left.count() > 0; left -= TickInterval)
    {
        // The clock counts units of 100 ns, so a millisecond is 10000 of them. It moves before the
        // model steps, because the model asks Now for the time.
        m_manualTime += 10000 * static_cast<uint64_t>(std::min(left, TickInterval).count());
        m_model.Step();
        StepSelfCommissioning();
        AdvanceInternalScope();
    }
    return true;
}

uint64_t MovrixDrive::Now() const
{
    if (m_manualClock)
        return m_manualTime;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 give the same 100 ns units as the manual clock. The starting
    // point is arbitrary, so just differences between two readings mean anything.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
}

// The motor's name plate from the parameters' values of data set 1; a
// parameter the drive lacks keeps the model's value.
void MovrixDrive::SetUpMotor()
{
    // Reads the float at byte 56 of the parameter's record, the place where ParameterValues finds
    // its first value and StepSelfCommissioning puts the measured ones.
    auto value = [this](uint16_t number, float current) {
        const auto found = m_drive.parameters.find(number);
        return found == m_drive.parameters.end() ? current : FloatOf(&found->second[56]);
    };
    MovrixMotorModel::MotorData motor = m_model.GetMotorData();
    motor.ratedVoltage = value(RatedVoltageParameter, motor.ratedVoltage);
    motor.ratedCurrent = value(RatedCurrentParameter, motor.ratedCurrent);
    motor.ratedPower = value(RatedPowerParameter, motor.ratedPower);
    motor.ratedFrequency = value(RatedFrequencyParameter, motor.ratedFrequency);
    motor.ratedSpeed = value(RatedSpeedParameter, motor.ratedSpeed);
    motor.currentShare = value(CurrentShareParameter, motor.currentShare);
    motor.motorType = value(MotorTypeParameter, motor.motorType);
    motor.statorResistance = value(StatorResistanceParameter, motor.statorResistance);
    m_model.SetMotorData(motor);
    m_model.SetMaxFrequency(value(MaxFrequencyParameter, 50.0f));
}

bool MovrixDrive::Answer(const kqp::SpfFrame& request, kqp::SpfFrame& answer)
{
    // False means that nothing is to be sent, which the client sees as a timeout. A request that
    // is merely refused still gets an answer, with the reason in its status.
    if (request.answer || m_faults.silent || std::chrono::steady_clock::now() < m_silentUntil)
        return false;
    answer = kqp::SpfFrame();
    answer.answer = true;
    answer.sequence = request.sequence;
    answer.operation = request.operation;
    answer.status = Handle(static_cast<SpfOperation>(request.operation), request.payload, answer.payload);
    if (m_dropAnswer)
    {
        // Fell silent in the middle of the update: this record gets no answer either.
        m_dropAnswer = false;
        return false;
    }
    if (m_rebootRequested)
    {
        // The answer still goes out; then the drive restarts and forgets its session.
        m_rebootRequested = false;
        // The silence runs on the real steady clock even when the drive has a manual one, so
        // AdvanceClock doesn't shorten a restart.
        m_silentUntil = std::chrono::steady_clock::now() + m_rebootTime;
        m_online = false;
        m_loggedIn = false;
    }
    return true;
}

uint8_t MovrixDrive::Handle(SpfOperation operation, const DriveBytes& request, DriveBytes& answer)
{
    // Going offline is handled before the notOnline fault and the session checks, so it succeeds
    // in any state.
    if (operation == SpfOperation::Offline)
    {
        m_online = false;
        m_loggedIn = false;
        return kqp::SpfOk;
    }
    if (m_faults.notOnline)
        return kqp::SpfNotOnline;
    if (operation == SpfOperation::Online)
    {
        // Going online again starts a fresh session: an earlier login is gone and has to be
        // repeated.
        m_online = true;
        m_loggedIn = false;
        return kqp::SpfOk;
    }
    if (!m_online)
        return kqp::SpfNotOnline;
    if (operation == SpfOperation::Login)
        return Login(request);
    if (!m_loggedIn)
        return kqp::SpfAccessDenied;
    // From the start of programming until a complete image has been accepted, requests go to the
    // loader. The check comes after the login, so the loader asks for the same session as the
    // firmware.
    if (!m_firmwareComplete)
        return LoaderHandle(operation, request, answer);
    switch (operation)
    {
    case SpfOperation::ReadTable:
        return ReadTable(request, answer);
    case SpfOperation::WriteTable:
        return WriteTable(request);
    case SpfOperation::WriteReadTable:
        return WriteReadTable(request, answer);
    case SpfOperation::ReadPage:
        return ReadPage(request, answer);
    case SpfOperation::WritePage:
        return WritePage(request);
    default:
        return kqp::SpfBadRequest;
    }
}

// Answers while the firmware is incomplete: the identification, the version block, the command
// table and the flash pages, and nothing else. It passes the work on to the normal handlers, so
// their length checks and injected faults hold here too, except for the version table, which it
// builds itself.
uint8_t MovrixDrive::LoaderHandle(SpfOperation operation, const DriveBytes& request, DriveBytes& answer)
{
    if (request.size() < 2)
        return kqp::SpfBadRequest;
    const uint16_t table = GetUInt16(request.data());
    switch (operation)
    {
    case SpfOperation::ReadTable:
        if (table == VersionTable)
        {
            if (request.size() != 3)
                return kqp::SpfBadRequest;
            answer.assign(m_drive.versionBlock.begin(), m_drive.versionBlock.end());
            // The client reads version 0xFFFF, as from an erased information block. The stored
            // block keeps its old word until Command takes the version of the new image.
            answer[0] = answer[1] = ErasedByte;
            if (request[2] != 0 && answer.size() > request[2])
                answer.resize(request[2]);
            return kqp::SpfOk;
        }
        return table == IdentificationTable ? ReadTable(request, answer) : kqp::SpfUnknownTable;
    case SpfOperation::WriteTable:
        return table == CommandTable ? WriteTable(request) : kqp::SpfUnknownTable;
    case SpfOperation::ReadPage:
    case SpfOperation::WritePage:
        // For a page operation byte 0 is the page type and not half of a table number. RAM pages
        // stay closed as long as the loader runs.
        if (request[0] != FlashPage)
            return kqp::SpfAddressInvalid;
        return operation == SpfOperation::ReadPage ? ReadPage(request, answer) : WritePage(request);
    default:
        return kqp::SpfUnknownTable;
    }
}

uint8_t MovrixDrive::Login(const DriveBytes& name)
{
    // The name has to match byte for byte, length included. The result overwrites the flag, so a
    // failed attempt also ends a login that was in force.
    m_loggedIn = !m_faults.refuseLogin && std::string(name.begin(), name.end()) == m_drive.login;
    return m_loggedIn ? kqp::SpfOk : kqp::SpfAccessDenied;
}

// The request is a table number and the wanted length. The order of the branches is the order of
// precedence: injected failures, the identification blocks, fixed tables of the description,
// stored actual values, the states made here, and last the values of the firmware and the model.
// An entry in the description therefore hides a computed value of the same table.
uint8_t MovrixDrive::ReadTable(const DriveBytes& request, DriveBytes& answer)
{
    if (request.size() != 3)
        return kqp::SpfBadRequest;
    const uint16_t table = GetUInt16(request.data());
    const uint8_t wanted = request[2];
    const auto failing = m_faults.failingTables.find(table);
    if (failing != m_faults.failingTables.end())
        return failing->second;
    const auto fixed = m_drive.tables.find(table);
    const auto actual = m_drive.actualValues.find(table);
    if (table == 2)
        answer.assign(m_drive.identification.begin(), m_drive.identification.end());
    else if (table == 89)
        answer.assign(m_drive.versionBlock.begin(), m_drive.versionBlock.end());
    else if (table == 179)
        answer.assign(1, m_drive.feature);
    else if (fixed != m_drive.tables.end())
    {
        answer = fixed->second;
        // The description's value is just the starting point; OperatingSeconds adds the time since
        // the drive was created. Bytes after the first four stay as described.
        if (table == OperatingTimeTable && answer.size() >= 4)
            PutUInt32(answer.data(), OperatingSeconds());
    }
    else if (table == 199 || table == 200)
        answer.assign(AvailabilityMapBytes, 0xFF);
    else if (actual != m_drive.actualValues.end())
        answer = actual->second;
    else if ((m_tripped || m_releaseMode) && table == DriveStateTable)
    {
        answer.assign(4, 0);
        // A tripped drive reports the fault state whatever self-commissioning does; otherwise a
        // drive ruled by its release input takes its state from there and not from the model.
        PutUInt32(answer.data(), m_tripped ? StateFault : SelfCommissioningState());
    }
    else if ((m_tripped || m_releaseMode) && Contains(std::begin(StandstillTables), std::end(StandstillTables), table))
        answer.assign(4, 0);
    else if (table == RemoteOnOffTable && !m_setpointStarts)
    {
        // The remote on/off word as it was last written, as far as the motor still follows it.
        answer.assign(4, 0);
        // Reads back the state and not the word that was written: after a write of 1125 a running
        // motor gives 1119, and once an error has tripped the drive it gives 1118.
        PutUInt32(answer.data(), m_pcControl ? RemoteOnOffBase + (m_model.IsRunning() ? 1 : 0) : 0);
    }
    else if (!Firmware400Value(table, answer) && !m_model.ReadTable(table, answer))
        return kqp::SpfUnknownTable;
    // A wanted length of 0 asks for the whole table. Any other length can only shorten the answer:
    // 4 cuts a 50-byte table to 4 bytes, while 100 leaves it at 50.
    if (wanted != 0 && answer.size() > wanted)
        answer.resize(wanted);
    return kqp::SpfOk;
}

// The payload is a table number and then the data. The tables with their own effect and answer
// return early; the others pass their data to the model and get their status from the list at the
// end.
uint8_t MovrixDrive::WriteTable(const DriveBytes& request)
{
    if (request.size() < 2)
        return kqp::SpfBadRequest;
    const uint16_t table = GetUInt16(request.data());
    const auto failing = m_faults.failingTables.find(table);
    if (failing != m_faults.failingTables.end())
        return failing->second;
    if (table == CommandTable)
    {
        if (request.size() < 3)
            return kqp::SpfBadRequest;
        Command(request[2]);
        return kqp::SpfOk;
    }
    if (table == AcknowledgeErrorsTable)
    {
        AcknowledgeErrors();
        return kqp::SpfOk;
    }
    if (table == DeleteErrorHistoryTable)
    {
        // Clears the records and the counters, but not the error words: an error still pending
        // keeps the drive tripped until it is acknowledged.
        m_drive.errors.clear();
        StoreErrorCounts({});
        return kqp::SpfOk;
    }
    const uint8_t* data = request.data() + 2;
    const size_t size = request.size() - 2;
    if (table == SetpointTable && size >= sizeof(float))
        TakeSetpoint(FloatOf(data));
    else if (table == RemoteOnOffTable)
        return TakeRemoteOnOff(data, size);
    else if (table == StimulationValuesTable)
    {
        m_model.SetStimulationA(data, size);
        // Keeps a copy of the first byte as the state of the digital inputs; the model gets the
        // whole data.
        m_digitalInputValues = size > 0 ? data[0] : 0;
    }
    else if (table == StimulationSettingsTable)
        m_model.SetStimulationB(data, size);
    return Contains(std::begin(AcceptedWrites), std::end(AcceptedWrites), table) ? kqp::SpfOk
                                                                                  : kqp::SpfUnknownTable;
}

uint8_t MovrixDrive::WriteReadTable(const DriveBytes& request, DriveBytes& answer)
{
    // Byte 2 chooses the direction, 0 for a write and 1 for a query, and the data start at byte 3.
    // Queries carry data as well, such as the number of the record they ask for.
    if (request.size() < 3 || request[2] > 1)
        return kqp::SpfBadRequest;
    const uint16_t table = GetUInt16(request.data());
    const bool query = request[2] == 1;
    const uint8_t* data = request.data() + 3;
    const size_t size = request.size() - 3;
    const auto failing = m_faults.failingTables.find(table);
    if (failing != m_faults.failingTables.end())
        return failing->second;
    if (table == ParameterTable)
        return query ? QueryRecord(m_drive.parameters, data, size, answer) : WriteParameter(data, size);
    if (table == MmiTable)
        return query ? QueryRecord(m_drive.mmi, data, size, answer) : WriteMmiRecord(data, size);
    if (table == ErrorRecordTable && query)
        return QueryErrorRecord(data, size, answer);
    if (!query && table == SelfCommissioningTable)
        return StartSelfCommissioning(data, size);
    if (table == ScopeTable)
    {
        if (query)
            answer = m_model.GetScopeAnswer();
        else
            m_model.SetScopeCodes(data, size);
        return kqp::SpfOk;
    }
    // A drive without the oscilloscope passes over this branch and ends at the unknown-table
    // status below, as it does for a table it has never heard of.
    if (table == InternalScopeTable && m_internalScope)
    {
        if (!query)
            return m_internalScope->WriteConfig(data, size) ? kqp::SpfOk : kqp::SpfBadRequest;
        answer = m_internalScope->StateTable();
        return kqp::SpfOk;
    }
    if (!query && table == StimulationFlagsTable && size >= 4)
    {
        m_stimulationFlags = GetUInt32(data);
        m_model.SetStimulationFlags(m_stimulationFlags);
    }
    if (!query && Contains(std::begin(AcceptedCheckedWrites), std::end(AcceptedCheckedWrites), table))
        return kqp::SpfOk;
    return kqp::SpfUnknownTable;
}

// Serves parameters and MMI records alike, since both are maps from number to record. The data
// hold the number in two bytes, and the answer is the whole record.
uint8_t MovrixDrive::QueryRecord(const std::map<uint16_t, DriveRecord>& records, const uint8_t* data, size_t size,
                                 DriveBytes& answer) const
{
    if (size < 2)
        return kqp::SpfBadRequest;
    const auto found = records.find(GetUInt16(data));
    if (found == records.end())
        return kqp::SpfNoRecord;
    answer.assign(found->second.begin(), found->second.end());
    return kqp::SpfOk;
}

uint8_t MovrixDrive::QueryErrorRecord(const uint8_t* data, size_t size, DriveBytes& answer) const
{
    if (size < 1)
        return kqp::SpfBadRequest;
    if (data[0] >= ErrorRecordCount)
        return kqp::SpfNoRecord;
    // An index within range that holds no record gives zeros and success, so a client can read all
    // 20 slots without meeting an error; index 20 and up gives no record.
    const auto found = m_drive.errors.find(data[0]);
    answer = found != m_drive.errors.end() ? DriveBytes(found->second.begin(), found->second.end())
                                           : DriveBytes(sizeof(DriveErrorRecord), 0);
    // The boards QL/QR keep the short record without the last four words.
    const uint8_t board = m_drive.BoardType();
    if (board != 2 && board != 3)
        answer.resize(48);
    return kqp::SpfOk;
}

uint8_t MovrixDrive::WriteParameter(const uint8_t* data, size_t size)
{
    if (size < sizeof(DriveRecord))
        return kqp::SpfBadRequest;
    // The low ten bits are the number and the bits above are dropped: 0x8144 names parameter
    // 0x144, which is 324. A write changes records that exist and doesn't create new ones.
    const uint16_t number = GetUInt16(data) & 0x3FF;
    const auto found = m_drive.parameters.find(number);
    if (found == m_drive.parameters.end())
        return kqp::SpfNoRecord;
    DriveRecord& record = found->second;
    // Access levels, names and values; the status bits stay the drive's, and
    // only the customer parameters take their limits.
    record[2] = static_cast<uint8_t>((record[2] & 0xC0) | (data[2] & 0x3F));
    std::copy(data + 4, data + 36, record.begin() + 4);
    if (HasWritableTexts(number))
        std::copy(data + 44, data + 52, record.begin() + 44);
    std::copy(data + 52, data + 60, record.begin() + 52);
    return kqp::SpfOk;
}

// Gives the float at byte 56 as value and the one at byte 52 as value2. For a missing parameter it
// leaves both untouched, and callers that ignore the result count on the zeros they put there
// first.
bool MovrixDrive::ParameterValues(uint16_t number, float& value, float& value2) const
{
    const auto found = m_drive.parameters.find(number);
    if (found == m_drive.parameters.end())
        return false;
    uint32_t bits = GetUInt32(&found->second[56]);
    std::memcpy(&value, &bits, sizeof(value));
    bits = GetUInt32(&found->second[52]);
    std::memcpy(&value2, &bits, sizeof(value2));
    return true;
}

void MovrixDrive::TakeSetpoint(float percent)
{
    m_setpoint = percent;
    // A setpoint of 25 takes the drive under remote control and starts it. While an error stands
    // the value is still kept and passed to the model, but it starts nothing; after the
    // acknowledgement it takes another nonzero setpoint to run.
    if (m_setpointStarts && percent != 0.0f && !m_tripped)
    {
        // The PC's setpoint rules such a drive from its first one on.
        m_pcControl = true;
        m_model.SetRemoteControl(true);
        m_model.SetRunning(true);
    }
    m_model.SetSetpoint(percent);
    // Zero stops the motor but leaves the PC in control; only a 0 written to the remote on/off
    // table ends that. The test for remote control keeps a zero setpoint from stopping a motor
    // that the PC hasn't taken over.
    if (m_setpointStarts && percent == 0.0f && m_model.IsRemoteControl())
        m_model.SetRunning(false);
}

// Returns false for an older firmware or a table it doesn't make, and ReadTable then asks the
// model. The version comes from the version block, so newly programmed firmware can add or remove
// these tables.
bool MovrixDrive::Firmware400Value(uint16_t table, DriveBytes& answer)
{
    if (FirmwareWord() < Firmware400)
        return false;
    float value = 0.0f;
    float maxFrequency = 0.0f;
    float ratedSpeed = 0.0f;
    float ratedFrequency = 0.0f;
    float ratedCurrent = 0.0f;
    float unused = 0.0f;
    ParameterValues(MaxFrequencyParameter, maxFrequency, unused);
    ParameterValues(RatedSpeedParameter, ratedSpeed, unused);
    ParameterValues(RatedFrequencyParameter, ratedFrequency, unused);
    ParameterValues(RatedCurrentParameter, ratedCurrent, unused);
    // The parameters are read afresh on each call, so a changed name plate value counts from the
    // next read on. Those that are missing stay 0, and the divisions below then give 0.
    const float frequency = m_model.GetActualValue(OutputFrequencyTable);
    // The speed follows the frequency on the name plate's ratio: 25 Hz on a motor rated 1450 at 50
    // Hz gives 725, and a negative frequency gives a negative speed.
    if (table == MotorSpeedTable || table == EncoderSpeedTable)
        value = ratedFrequency > 0.0f ? frequency * ratedSpeed / ratedFrequency : 0.0f;
    else if (table == AnalogOutput1Table)
        value = maxFrequency > 0.0f ? std::fabs(frequency) * 100.0f / maxFrequency : 0.0f;
    else if (table == AnalogOutput2Table)
        value = ratedCurrent > 0.0f ? m_model.GetActualValue(MotorCurrentTable) * 100.0f / ratedCurrent : 0.0f;
    else if (Contains(std::begin(PhaseCurrentTables), std::end(PhaseCurrentTables), table))
        value = m_model.GetActualValue(MotorCurrentTable);
    else if (Contains(std::begin(MainsVoltageTables), std::end(MainsVoltageTables), table))
        value = m_model.GetActualValue(MainsVoltageTable);
    else
        return false;
    answer.assign(4, 0);
    std::memcpy(answer.data(), &value, sizeof(value));
    return true;
}

uint8_t MovrixDrive::TakeRemoteOnOff(const uint8_t* data, size_t size)
{
    if (size < 4)
        return kqp::SpfBadRequest;
    const uint32_t word = GetUInt32(data);
    // Such a drive has no remote on/off to switch, but the PC can give it back its own sources.
    if (m_setpointStarts && word != 0)
        return kqp::SpfUnknownTable;
    // With a base of 1118 the words 1 to 1117 mean nothing and are refused before any state
    // changes.
    if (word != 0 && word < RemoteOnOffBase)
        return kqp::SpfBadRequest;
    // Set before the two model calls, which both depend on it. A 0 thus ends remote control and
    // the run command together, except that a drive in release mode stays under remote control,
    // standing.
    m_pcControl = word != 0;
    // A drive that its release input rules goes on standing when the PC lets it go.
    m_model.SetRemoteControl(m_pcControl || m_releaseMode);
    // A tripped drive takes no run command.
    m_model.SetRunning(m_pcControl && word != RemoteOnOffBase && !m_tripped);
    return kqp::SpfOk;
}

MovrixDrive::MotorState MovrixDrive::Motor()
{
    // While tripped the emulated drive stands in the fault state at frequency 0, whatever
    // frequency the model still has. Setpoint and control are reported as they are.
    if (m_tripped)
        return MotorState{StateFault, false, 0.0, m_setpoint, m_pcControl};
    return MotorState{m_model.GetDriveState(), m_model.IsRunning(), m_model.GetFrequency(), m_setpoint,
                      m_pcControl};
}

bool MovrixDrive::ParameterUserName(uint16_t number, std::string& name) const
{
    const auto found = m_drive.parameters.find(number);
    if (found == m_drive.parameters.end())
        return false;
    // The name field is 16 bytes from byte 20. It ends at the first zero byte, or at the end of
    // the field when all 16 are in use.
    const auto begin = found->second.begin() + 20;
    name.assign(begin, std::find(begin, begin + 16, uint8_t(0)));
    return true;
}

// Puts the name together from the RAM and not from the description, so a name that a client wrote
// through memory pages is the one returned. Labels are joined with dots, and absent ones leave no
// empty place.
std::string MovrixDrive::StationName() const
{
    const uint8_t* directory = Memory(NameDirectoryAddress, 16);
    std::string name;
    for (size_t i = 0; i < std::size(NameLabels); ++i)
    {
        const uint16_t length = static_cast<uint16_t>(directory[4 * i] | directory[4 * i + 1] << 8);
        // Skips labels marked absent and lengths beyond the slot. This bound also keeps the read
        // below inside the memory region, as Memory's result isn't tested there.
        if (length == 0 || length == 0xFFFF || length > NameLabels[i].maxLength)
            continue;
        const uint8_t* label = Memory(NameLabels[i].address, length);
        name += (name.empty() ? "" : ".") + std::string(label, label + length);
    }
    return name;
}

uint8_t MovrixDrive::WriteMmiRecord(const uint8_t* data, size_t size)
{
    if (size < sizeof(DriveRecord))
        return kqp::SpfBadRequest;
    const auto found = m_drive.mmi.find(GetUInt16(data) & 0x3FF);
    if (found == m_drive.mmi.end())
        return kqp::SpfNoRecord;
    DriveRecord& record = found->second;
    // The same split as in WriteParameter: the drive keeps its top two bits. Of the rest a write
    // reaches just bytes 4 to 35 and 56 to 59; what else the client sends is ignored.
    record[2] = static_cast<uint8_t>((record[2] & 0xC0) | (data[2] & 0x3F));
    std::copy(data + 4, data + 36, record.begin() + 4);
    std::copy(data + 56, data + 60, record.begin() + 56);
    return kqp::SpfOk;
}

uint8_t MovrixDrive::ReadPage(const DriveBytes& request, DriveBytes& answer) const
{
    // The request is the type, the address in four bytes and the length in one, so a page read
    // returns at most 255 bytes.
    if (request.size() != 6)
        return kqp::SpfBadRequest;
    const uint8_t type = request[0];
    const uint32_t address = GetUInt32(&request[1]);
    const uint8_t length = request[5];
    if (type == FlashPage)
    {
        ReadFlash(address, length, answer);
        // Inverts the last byte of the answer and not of the flash: a client that compares what it
        // programmed finds a difference, while the stored image stays whole.
        if (m_faults.flashMismatch && !answer.empty())
            answer.back() = static_cast<uint8_t>(~answer.back());
        return kqp::SpfOk;
    }
    if (type == MovrixInternalScope::PageType && m_internalScope)
        return m_internalScope->ReadPage(address, length, answer);
    const uint8_t* memory = type <= 1 ? Memory(address, length) : nullptr;
    if (!memory)
        return kqp::SpfAddressInvalid;
    answer.assign(memory, memory + length);
    return kqp::SpfOk;
}

uint8_t MovrixDrive::WritePage(const DriveBytes& request)
{
    if (request.size() < 5)
        return kqp::SpfBadRequest;
    const uint8_t type = request[0];
    const uint32_t address = GetUInt32(&request[1]);
    const uint8_t* data = request.data() + 5;
    const size_t length = request.size() - 5;
    // Counts down on writes to pages other than flash: a setting of 3 lets two pass and fails the
    // third. It then rests at 0, which means off, so the fault happens once.
    if (type != FlashPage && m_faults.pageWritesToFailure != 0 && --m_faults.pageWritesToFailure == 0)
        return kqp::SpfAddressInvalid;
    // While programming, a write counts as a record with its own checks and faults. Otherwise it
    // goes straight into the flash blocks, with no demand on row or range.
    if (type == FlashPage && m_programming)
        return ProgramFlash(address, data, length);
    if (type == FlashPage)
    {
        WriteFlash(address, data, length);
        return kqp::SpfOk;
    }
    uint8_t* memory = type <= 1 ? Memory(address, length) : nullptr;
    if (!memory)
        return kqp::SpfAddressInvalid;
    std::memcpy(memory, data, length);
    return kqp::SpfOk;
}

uint8_t* MovrixDrive::Memory(uint32_t address, size_t length)
{
    // Shares the range check of the const overload. Taking the const away again is allowed because
    // this overload is called on an object that isn't const.
    return const_cast<uint8_t*>(static_cast<const MovrixDrive*>(this)->Memory(address, length));
}

const uint8_t* MovrixDrive::Memory(uint32_t address, size_t length) const
{
    for (const MemoryRegion& region : m_memory)
    {
        // The whole range has to lie in one region: 2 bytes at 0x1007FFF give offset 0xFFF + 2,
        // more than 0x1000, and so null. Subtracting the base first is sound only because the
        // address was compared with it just before.
        if (address >= region.base && address - region.base + length <= region.bytes.size())
            return region.bytes.data() + (address - region.base);
    }
    return nullptr;
}

void MovrixDrive::ReadFlash(uint32_t address, size_t length, DriveBytes& answer) const
{
    // Flash that was never written has no block and reads as erased, 0xFF. The blocks are 256
    // bytes, found by the address without its low byte, so a read from 0x1FF takes one byte of
    // block 1 and goes on in block 2.
    answer.assign(length, 0xFF);
    for (size_t i = 0; i < length; ++i)
    {
        const uint32_t at = address + static_cast<uint32_t>(i);
        const auto block = m_flash.find(at >> 8);
        if (block != m_flash.end())
            answer[i] = block->second[at & 0xFF];
    }
}

void MovrixDrive::Command(uint8_t code)
{
    if (code == StartProgrammingCommand)
    {
        // The erase takes the running firmware with it.
        m_programming = true;
        m_firmwareComplete = false;
        m_recordsProgrammed = 0;
        // Dropping the blocks is the erase, since ReadFlash gives 0xFF for a missing one.
        m_flash.clear();
        return;
    }
    // Command 0x80 restarts at any time, command 0 just when it ends programming. This sets only
    // the request; Answer carries it out once the answer is made.
    m_rebootRequested = code == RebootCommand || (m_programming && code == NormalModeCommand);
    if (m_programming && code == NormalModeCommand)
    {
        DriveBytes info;
        // Four bytes of mark and then the version word, low byte first: 00 04 after the mark make
        // firmware 0x0400. Without the mark the drive still restarts, but the firmware stays
        // incomplete and the loader goes on answering, so the client can start programming again.
        ReadFlash(FirmwareInfoAddress, 6, info);
        if (std::equal(info.begin(), info.begin() + 4, FirmwareInfoMark))
        {
            m_drive.versionBlock[0] = info[4];
            m_drive.versionBlock[1] = info[5];
            m_firmwareComplete = true;
        }
    }
    // A restart by 0x80 in the middle of programming ends it as well, without a look at the mark;
    // the loader then stays in charge.
    if (m_rebootRequested)
        m_programming = false;
}

uint16_t MovrixDrive::FirmwareWord() const
{
    return static_cast<uint16_t>(m_drive.versionBlock[0] | m_drive.versionBlock[1] << 8);
}

uint8_t MovrixDrive::ProgramFlash(uint32_t address, const uint8_t* data, size_t length)
{
    // Counts each record that arrives, refused ones included, and starts again at 1 with each
    // start of programming. The two faults below go by this number.
    ++m_recordsProgrammed;
    // With a setting of 3, records 1 to 3 are handled and the fourth is neither stored nor
    // answered. The drive then stays silent through m_faults.silent; m_dropAnswer is needed for
    // this one record because Answer tested for silence before it came here.
    if (m_faults.silentAfterRecords != 0 && m_recordsProgrammed > m_faults.silentAfterRecords)
    {
        m_faults.silent = true;
        m_faults.silentAfterRecords = 0;
        m_dropAnswer = true;
        return kqp::SpfOk;
    }
    if (m_faults.refuseRecord == m_recordsProgrammed)
        return kqp::SpfAddressInvalid;
    if (length % FlashRow != 0)
        return kqp::SpfBadRequest;
    // Compares the length with the room left instead of adding it to the address, which could
    // overflow: at 0xFFFFF0 there is room for 16 bytes but not for 32.
    if (address >= FlashSize || length > FlashSize - address)
        return kqp::SpfAddressInvalid;
    WriteFlash(address, data, length);
    return kqp::SpfOk;
}

void MovrixDrive::WriteFlash(uint32_t address, const uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const uint32_t at = address + static_cast<uint32_t>(i);
        auto block = m_flash.find(at >> 8);
        if (block == m_flash.end())
        {
            // A new block has to start out erased, because a record may fill just part of it and
            // the rest must read as 0xFF.
            block = m_flash.emplace(at >> 8, FlashBlock()).first;
            block->second.fill(0xFF);
        }
        block->second[at & 0xFF] = data[i];
    }
}

// The name as up to four labels split at ".", each with its length and
// CRC-16/ARC in the label directory; an absent label has 0xFFFF in both. The
// single-block form holds the empty name.
void MovrixDrive::StoreStationName(const std::string& name)
{
    uint8_t* block = Memory(NameBlockAddress, 32);
    std::memset(block, 0, 32);
    block[2] = 1;
    // The checksum covers bytes 2 to 31 and is stored in bytes 0 and 1, so byte 2 has to be set
    // before it is computed.
    PutUInt16(block, kqp::Crc16Arc(block + 2, 30));

    uint8_t* directory = Memory(NameDirectoryAddress, 16);
    size_t start = 0;
    for (size_t i = 0; i < std::size(NameLabels); ++i)
    {
        const bool last = i + 1 == std::size(NameLabels);
        const size_t dot = last ? std::string::npos : name.find('.', start);
        // "plant.line2" gives "plant", then "line2" up to the end, and the last two slots stay
        // empty. The fourth slot doesn't look for a dot: "a.b.c.d.e" leaves it "d.e". Without a
        // dot the count dot - start is huge, and substr stops at the end of the name.
        std::string label = start <= name.size() ? name.substr(start, dot - start) : std::string();
        label.resize(std::min(label.size(), NameLabels[i].maxLength));
        // One past the end marks the name as used up, so the slots that follow get an empty label
        // and not the last one again.
        start = dot == std::string::npos ? name.size() + 1 : dot + 1;
        uint16_t length = 0xFFFF;
        uint16_t crc = 0xFFFF;
        if (!label.empty())
        {
            std::memcpy(Memory(NameLabels[i].address, label.size()), label.data(), label.size());
            length = static_cast<uint16_t>(label.size());
            crc = kqp::Crc16Arc(label.data(), label.size());
        }
        PutUInt16(directory + 4 * i, length);
        PutUInt16(directory + 4 * i + 2, crc);
    }
}

void MovrixDrive::StoreLookupTable()
{
    // Copies the table into the drive's RAM, where clients reach it through memory pages. The
    // points have 0x320 = 800 bytes before the header begins.
    std::memcpy(Memory(LutHeaderAddress, m_drive.lutHeader.size()), m_drive.lutHeader.data(), m_drive.lutHeader.size());
    std::memcpy(Memory(LutPointsAddress, m_drive.lutPoints.size()), m_drive.lutPoints.data(), m_drive.lutPoints.size());
}

// Returns the header first and then the points, although the points lie lower in memory. It reads
// the RAM, so changes by page writes are included.
DriveBytes MovrixDrive::LookupTableMemory() const
{
    const size_t headerSize = m_drive.lutHeader.size();
    const size_t pointsSize = m_drive.lutPoints.size();
    const uint8_t* header = Memory(LutHeaderAddress, headerSize);
    const uint8_t* points = Memory(LutPointsAddress, pointsSize);
    DriveBytes bytes(header, header + headerSize);
    bytes.insert(bytes.end(), points, points + pointsSize);
    return bytes;
}

void MovrixDrive::StoreErrorCounts(const std::array<uint16_t, 64>& counts)
{
    // Keeps the counters both as numbers and as the RAM page that clients read. RaiseError counts
    // in the numbers and writes the whole page again, so what a client wrote there lasts until the
    // next error.
    m_errorCounts = counts;
    uint8_t* page = Memory(ErrorCountsAddress, 2 * counts.size());
    for (size_t i = 0; i < counts.size(); ++i)
        PutUInt16(page + 2 * i, counts[i]);
}

uint32_t MovrixDrive::OperatingSeconds() const
{
    const auto fixed = m_drive.tables.find(OperatingTimeTable);
    // A drive without the table, or with less than four bytes in it, counts from 0. A second is
    // 10000000 clock units: with 3600 at the start and 25000000 units gone the result is 3602.
    const uint32_t atStart = fixed != m_drive.tables.end() && fixed->second.size() >= 4 ? GetUInt32(fixed->second.data()) : 0;
    return atStart + static_cast<uint32_t>((Now() - m_startTime) / 10000000);
}

size_t MovrixDrive::CurrentErrorCount() const
{
    return static_cast<size_t>(__builtin_popcount(ErrorWord(ErrorWord1Table)) +
                               __builtin_popcount(ErrorWord(ErrorWord2Table)));
}

uint32_t MovrixDrive::ErrorWord(uint16_t table) const
{
    const auto found = m_drive.actualValues.find(table);
    return found != m_drive.actualValues.end() && found->second.size() >= 4 ? GetUInt32(found->second.data()) : 0;
}

void MovrixDrive::SetErrorWord(uint16_t table, uint32_t word)
{
    // Creates the table if the description lacks it and keeps a longer one at its length. The
    // words live among the actual values, which is how ReadTable gives them to clients.
    DriveBytes& bytes = m_drive.actualValues[table];
    bytes.resize(std::max<size_t>(bytes.size(), 4));
    PutUInt32(bytes.data(), word);
}

// The kind decides how far an error goes. A warning sets the active bit and stops there; an Error
// sets the error bit but no active bit, so the first acknowledgement clears it; the remaining case
// sets both and stays until EndErrorCause. All but warnings also leave a record, count up and trip
// the drive.
bool MovrixDrive::RaiseError(unsigned number, ErrorKind kind)
{
    if (number == 0 || number > LastErrorNumber)
        return false;
    uint16_t errorTable, activeTable;
    uint32_t bit;
    ErrorBit(number, errorTable, activeTable, bit);
    if (kind != ErrorKind::Error)
        SetErrorWord(activeTable, ErrorWord(activeTable) | bit);
    if (kind == ErrorKind::Warning)
        return true;
    SetErrorWord(errorTable, ErrorWord(errorTable) | bit);

    // The record is filled before Trip is called at the end, so that it shows the motor as it was
    // when the error came and not already switched off.
    DriveErrorRecord record{};
    PutUInt32(&record[0], number);
    PutUInt32(&record[4], OperatingSeconds());
    PutUInt32(&record[8], m_model.GetDriveState() == MovrixMotorModel::StateRunning ? 1 : 0);
    // The operating values in the record's order, as the actual-value tables
    // give them; the speed follows the mechanical frequency on the name plate's ratio.
    const unsigned tables[] = {76, 78, 73, 77, 96, 75, 74, 97, 102, 104};
    // Ten floats fill bytes 12 to 51, and the fields after them start at 52. The order of the list
    // is the layout of the record, so an entry added or moved shifts what clients read.
    for (size_t i = 0; i < std::size(tables); ++i)
        PutFloat(&record[12 + 4 * i], m_model.GetActualValue(tables[i]));
    float ratedSpeed = 0.0f, ratedFrequency = 0.0f, unused = 0.0f;
    ParameterValues(RatedSpeedParameter, ratedSpeed, unused);
    ParameterValues(RatedFrequencyParameter, ratedFrequency, unused);
    const float frequency = m_model.GetActualValue(73);
    PutFloat(&record[52], ratedFrequency > 0.0f ? frequency * ratedSpeed / ratedFrequency : 0.0f);
    PutFloat(&record[56], m_model.GetActualValue(101));
    PutUInt32(&record[60], 1);

    uint8_t slot = 0;
    while (slot < ErrorRecordCount && m_drive.errors.count(slot) != 0)
        ++slot;
    if (slot == ErrorRecordCount)
    {
        // The records stay in the order of occurrence: the oldest gives way.
        for (uint8_t i = 0; i + 1 < ErrorRecordCount; ++i)
            m_drive.errors[i] = m_drive.errors[i + 1];
        slot = ErrorRecordCount - 1;
    }
    m_drive.errors[slot] = record;
    // The page's first value is unused: error N is counted in value N + 1.
    if (m_errorCounts[number + 1] < 0xFFFF)
        ++m_errorCounts[number + 1];
    StoreErrorCounts(m_errorCounts);
    Trip();
    return true;
}

// Takes away just the active bit. The error itself, and with it the trip, stays until
// AcknowledgeErrors finds the cause gone.
bool MovrixDrive::EndErrorCause(unsigned number)
{
    if (number == 0 || number > LastErrorNumber)
        return false;
    uint16_t errorTable, activeTable;
    uint32_t bit;
    ErrorBit(number, errorTable, activeTable, bit);
    SetErrorWord(activeTable, ErrorWord(activeTable) & ~bit);
    return true;
}

// Errors whose cause is still present stay; the others leave the error
// words. The history (the records and the counters) keeps them all.
void MovrixDrive::AcknowledgeErrors()
{
    // Error word 0x12 with active word 0x10 becomes 0x10: the error of bit 1 goes, the one of bit
    // 4 stays and keeps the drive tripped.
    const std::array<uint32_t, 2> active = {ErrorWord(ActiveWord1Table), ErrorWord(ActiveWord2Table)};
    SetErrorWord(ErrorWord1Table, ErrorWord(ErrorWord1Table) & active[0]);
    SetErrorWord(ErrorWord2Table, ErrorWord(ErrorWord2Table) & active[1]);
    if (m_selfCommissioning == SelfCommissioningPhase::Fault)
    {
        m_selfCommissioning = SelfCommissioningPhase::Idle;
        // After a failed self-commissioning this word holds an error number and not bits (see
        // FailSelfCommissioning), so masking it could leave a meaningless rest; it is cleared as a
        // whole.
        SetErrorWord(ErrorWord2Table, 0);
    }
    // Worked out last, from the words as they now stand. Nothing restarts the motor here, as Trip
    // took the run command away.
    m_tripped = ErrorWord(ErrorWord1Table) != 0 || ErrorWord(ErrorWord2Table) != 0;
}

void MovrixDrive::Trip()
{
    // The output goes off at once; the run command ends with it, so that the
    // acknowledgement leaves the motor standing until it is started again.
    m_tripped = true;
    m_model.SetRunning(false);
}

void MovrixDrive::SetReleaseInput(bool on)
{
    // The first call, even with the input off, puts the drive into release mode, and this method
    // doesn't lead back out of it. Later calls change just the input.
    if (!m_releaseMode)
    {
        // The drive leaves the demonstration cycle and stands.
        m_releaseMode = true;
        m_model.SetRemoteControl(true);
        m_model.SetRunning(false);
    }
    m_release = on;
}

// The phase comes before the release input, so a drive that is measuring or has failed doesn't
// report itself as released. ReadTable and StartSelfCommissioning both go by this state.
uint32_t MovrixDrive::SelfCommissioningState() const
{
    switch (m_selfCommissioning)
    {
    case SelfCommissioningPhase::Measuring:
        return StateMeasuring;
    case SelfCommissioningPhase::Initialising:
        return StateInitialising;
    case SelfCommissioningPhase::Fault:
        return StateFault;
    case SelfCommissioningPhase::Idle:
        break;
    }
    return m_release ? StateReleased : StateReady;
}

uint8_t MovrixDrive::StartSelfCommissioning(const uint8_t* data, size_t size)
{
    // The data have to be the single start byte; another length or value starts nothing.
    if (size != 1 || data[0] != SelfCommissioningStart)
        return kqp::SpfBadRequest;
    // Only a released drive at rest measures its motor.
    if (!m_releaseMode || SelfCommissioningState() != StateReleased)
        return kqp::SpfAccessDenied;
    // The released state required above is reported in the idle phase alone, so a second start
    // can't reset the clock of a run in progress.
    m_selfCommissioning = SelfCommissioningPhase::Measuring;
    m_phaseStart = Now();
    return kqp::SpfOk;
}

void MovrixDrive::StepSelfCommissioning()
{
    // Compares in clock units, 10000 to the millisecond, so the phases follow the manual clock
    // when there is one.
    const auto elapsed = [this](std::chrono::milliseconds time) {
        return Now() - m_phaseStart >= 10000 * static_cast<uint64_t>(time.count());
    };
    if (m_selfCommissioning == SelfCommissioningPhase::Measuring && elapsed(MeasuringTime))
    {
        // The measured values reach the parameters when measuring ends, and not before: a run that
        // fails while measuring leaves them as they were.
        for (const auto& [number, value] : m_drive.identified)
            PutFloat(&m_drive.parameters[number][56], value);
        m_selfCommissioning = SelfCommissioningPhase::Initialising;
        // The next phase counts from the tick that noticed the end of this one, and a call changes
        // the phase once at most, so both phases show even when the ticks come late.
        m_phaseStart = Now();
    }
    else if (m_selfCommissioning == SelfCommissioningPhase::Initialising && elapsed(InitialisingTime))
        m_selfCommissioning = SelfCommissioningPhase::Idle;
}

bool MovrixDrive::FailSelfCommissioning(unsigned number)
{
    const bool running = m_selfCommissioning == SelfCommissioningPhase::Measuring ||
                         m_selfCommissioning == SelfCommissioningPhase::Initialising;
    // Fails just a run in progress. RaiseError comes second because it has effects: it records the
    // error and trips the drive, and a number outside 1 to 62 makes it refuse before the phase is
    // touched.
    if (!running || !RaiseError(number, ErrorKind::Error))
        return false;
    m_selfCommissioning = SelfCommissioningPhase::Fault;
    // Replaces the bits that RaiseError set by the number itself: error 40 first sets bit 8, which
    // is 256, and the word then reads 40. AcknowledgeErrors knows this form by the Fault phase.
    SetErrorWord(ErrorWord2Table, number);
    return true;
}
