// The stand-in for the second family's drive-support library. Every loaded
// copy of the file has a client of its own (hidden symbols, -Bsymbolic, no
// SONAME); the functions forward to it.
#include "platform/drivesupport/drivesupportwrapper.h"

#include "platform/drivesupport/drivesupportclient.h"

#include <cstring>

#define DS_EXPORT __attribute__((visibility("default")))

namespace
{
using kqp::DriveSupportOperation;

// Shared by the exported functions, so a port opened or enabled by one call stays so for the calls
// after it.
kqp::DriveSupportClient client;

// Characters outside 1 to 127 become '?', so the length is kept and L"COM5" gives "COM5".
std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
    return narrow;
}

// The type travels as one byte, its lowest: 258 would arrive as 2.
std::vector<uint8_t> TypeArgument(int32_t deviceType)
{
    return {static_cast<uint8_t>(deviceType)};
}

// Four bytes per number, so three coordinates make 12 bytes; negative numbers keep their bit
// pattern.
std::vector<uint8_t> Words(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> bytes;
    for (int32_t word : words)
        kqp::AppendUInt32(bytes, static_cast<uint32_t>(word));
    return bytes;
}

// A read whose answer must have exactly the size of the caller's area.
uint32_t ReadRecord(DriveSupportOperation operation, int32_t address, const std::vector<uint8_t>& arguments,
                    uint8_t* record, size_t size)
{
    // Refused before anything goes out on the line.
    if (!record)
        return kqp::DsBadArgument;
    std::vector<uint8_t> answer;
    const uint32_t result = client.Read(operation, address, arguments, answer);
    if (result != kqp::DsOk)
        return result;
    // The copy below relies on this: a shorter answer would be read past its end, a longer one
    // would overrun the caller's area. On failure the area stays untouched.
    if (answer.size() != size)
        return kqp::DsNoAnswer;
    std::memcpy(record, answer.data(), size);
    return kqp::DsOk;
}

// For requests where the status alone matters; a payload in the answer is dropped.
uint32_t Command(DriveSupportOperation operation, int32_t address, const std::vector<uint8_t>& arguments)
{
    std::vector<uint8_t> answer;
    return client.Read(operation, address, arguments, answer);
}
}

DS_EXPORT uint32_t InitializeDriveSupport(std::wstring* port, int32_t)
{
    return port ? client.Initialize(Narrow(*port)) : kqp::DsBadArgument;
}

DS_EXPORT uint32_t UpdateComms(std::wstring* port, int32_t bluetooth)
{
    // This also drops the enabled state, so EnableCommunication has to be called again before the
    // next drive call.
    return InitializeDriveSupport(port, bluetooth);
}

DS_EXPORT uint32_t EnableCommunication()
{
    return client.Enable();
}

DS_EXPORT void DisableCommunication()
{
    client.Disable();
}

DS_EXPORT uint16_t ReadDLLVersionNumber()
{
    // A constant that needs neither a port nor a drive.
    return 100;
}

DS_EXPORT uint32_t ReadDriveID(int32_t address, int32_t* driveId)
{
    uint8_t record[4];
    const uint32_t result = ReadRecord(DriveSupportOperation::ReadId, address, {}, record, sizeof(record));
    // The drive is asked before the pointer is tested; a null driveId gives DsBadArgument whatever
    // the answer was.
    if (result == kqp::DsOk && driveId)
        *driveId = static_cast<int32_t>(kqp::GetUInt32(record));
    return driveId ? result : kqp::DsBadArgument;
}

DS_EXPORT uint32_t ReadDriveSerialNumber(int32_t address, int32_t deviceType,
                                         std::function<void(const std::wstring&)>* serial)
{
    if (!serial || !*serial)
        return kqp::DsBadArgument;
    std::vector<uint8_t> answer;
    const uint32_t result = client.Read(DriveSupportOperation::ReadSerial, address, TypeArgument(deviceType), answer);
    // Each byte becomes one wide character. The callable runs after the client has released its
    // lock, and not at all when the read failed.
    if (result == kqp::DsOk)
        (*serial)(std::wstring(answer.begin(), answer.end()));
    return result;
}

DS_EXPORT uint32_t ReadDriveInfo(int32_t address, int32_t deviceType, uint8_t* record)
{
    return ReadRecord(DriveSupportOperation::ReadInfo, address, TypeArgument(deviceType), record,
                      kqp::DriveSupportRecordSize);
}

DS_EXPORT uint32_t ReadDriveStatus(int32_t address, int32_t deviceType, uint8_t* record)
{
    return ReadRecord(DriveSupportOperation::ReadStatus, address, TypeArgument(deviceType), record,
                      kqp::DriveSupportRecordSize);
}

DS_EXPORT uint32_t UpgradeDriveFirmware(int32_t, int32_t, std::wstring, std::wstring, int32_t)
{
    return kqp::DsBadArgument;
}

DS_EXPORT int32_t GetProgress()
{
    // Reads an atomic without taking the client's lock, so it returns at once while a list read
    // holds that lock.
    return client.GetProgress();
}

DS_EXPORT uint32_t ReadParameterListFromDrive(int32_t address, int32_t deviceType,
                                              std::function<void(int32_t, int32_t)>* entry)
{
    // An empty std::function is refused as well, because calling it would throw.
    if (!entry || !*entry)
        return kqp::DsBadArgument;
    // The callable runs with the client's lock held. It must not wait for another thread that
    // makes a drive call, or both would wait for ever.
    return client.ReadList(address, deviceType, *entry);
}

DS_EXPORT uint32_t WriteParameterListToDrive(int32_t address, std::vector<int32_t> numbers,
                                             std::vector<int32_t> values, int32_t, int32_t, int32_t)
{
    if (numbers.size() != values.size())
        return kqp::DsBadArgument;
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        // The last two digits of the number are the first coordinate and the second is 0: number
        // 105 writes to 5, 0. The cast keeps 16 bits, so -1 goes out as 65535 and passes the range
        // test of the single write.
        const uint32_t result = WriteSingleParameterToDrive(address, numbers[i] % 100, 0,
                                                            static_cast<uint16_t>(values[i]));
        // The first failure ends the list; values written before it stay in the drive.
        if (result != kqp::DsOk)
            return result;
    }
    return kqp::DsOk;
}

DS_EXPORT uint32_t ReadUserParameterFromDrive(int32_t, int32_t, std::vector<int32_t>)
{
    return kqp::DsNoParameter;
}

DS_EXPORT uint32_t ReadSingleParameterFromDrive(int32_t address, int32_t c1, int32_t c2, int32_t c3, uint8_t* record)
{
    return ReadRecord(DriveSupportOperation::ReadParameter, address, Words({c1, c2, c3}), record,
                      kqp::DriveSupportParameterRecordSize);
}

DS_EXPORT uint32_t WriteSingleParameterToDrive(int32_t address, int32_t c1, int32_t c2, uint32_t raw)
{
    // Two bytes travel, so a larger value is refused rather than cut. A negative value has to come
    // in as its 16-bit pattern, -1 as 0xFFFF.
    if (raw > 0xFFFF)
        return kqp::DsBadArgument;
    std::vector<uint8_t> arguments = Words({c1, c2});
    kqp::AppendUInt16(arguments, static_cast<uint16_t>(raw));
    return Command(DriveSupportOperation::WriteParameter, address, arguments);
}

DS_EXPORT uint32_t RestoreDefaultParamSet(int32_t address, int32_t set)
{
    return Command(DriveSupportOperation::RestoreDefaults, address, {static_cast<uint8_t>(set)});
}

DS_EXPORT uint32_t RunDrive(int32_t address, int32_t deviceType)
{
    // A refusal by the drive, such as DsDriveFault, comes back unchanged.
    return Command(DriveSupportOperation::Run, address, TypeArgument(deviceType));
}

DS_EXPORT uint32_t StopDrive(int32_t address, int32_t deviceType)
{
    return Command(DriveSupportOperation::Stop, address, TypeArgument(deviceType));
}

DS_EXPORT uint32_t ResetDrive(int32_t address, int32_t deviceType)
{
    return Command(DriveSupportOperation::Reset, address, TypeArgument(deviceType));
}

DS_EXPORT uint32_t SetDriveSpeedRef(int32_t address, int32_t deviceType, int32_t speed)
{
    std::vector<uint8_t> arguments = TypeArgument(deviceType);
    // One type byte and four speed bytes; a negative speed travels as its two's complement
    // pattern.
    kqp::AppendUInt32(arguments, static_cast<uint32_t>(speed));
    return Command(DriveSupportOperation::SetSpeed, address, arguments);
}

DS_EXPORT uint32_t ReadDriveVariables(int32_t address, int32_t deviceType, uint8_t* record)
{
    return ReadRecord(DriveSupportOperation::ReadVariables, address, TypeArgument(deviceType), record,
                      kqp::DriveSupportRecordSize);
}
