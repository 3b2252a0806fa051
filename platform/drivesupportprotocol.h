// The request kinds and result numbers of the stand-in drive-support library
// (platform/drivesupport) and the second-family drives of the drive emulator.
// Both speak the frame of platform/spfframe.h; the payload of every request
// begins with the drive's bus address (platform/README.md).
#pragma once
#include <cstddef>
#include <cstdint>

namespace kqp
{
enum class DriveSupportOperation : uint8_t
{
    ReadId = 0x40,
    ReadSerial = 0x41,
    ReadInfo = 0x42,
    ReadStatus = 0x43,
    ReadVariables = 0x44,
    ReadParameter = 0x45,
    WriteParameter = 0x46,
    RestoreDefaults = 0x47,
    Run = 0x48,
    Stop = 0x49,
    Reset = 0x4A,
    SetSpeed = 0x4B,
    ReadList = 0x4C,
};

// Result numbers of the library's functions. The drive's status byte travels
// unchanged into the result; NoAnswer and PortNotOpened come from the library.
enum DriveSupportCode : uint32_t
{
    DsOk = 0,
    DsNotEnabled = 1,    // InitializeDriveSupport or EnableCommunication missing
    DsBadArgument = 2,   // null pointer, malformed request
    DsNoParameter = 3,   // the drive has no parameter at those coordinates
    DsDriveFault = 4,    // the drive is in its fault state and does not run
    DsNoAnswer = 5,      // no valid answer after every attempt (a refused write gives 5 too)
    DsPortNotOpened = 9, // the serial port cannot be opened
};

// The size of the info, status and variables records.
const size_t DriveSupportRecordSize = 44;
// The size of one parameter value record: value, maximum, minimum, decimals and two words.
const size_t DriveSupportParameterRecordSize = 24;
// Entries of a list read per answer: parameter number (16 bits) and value (32 bits).
const size_t DriveSupportListEntrySize = 6;
const size_t DriveSupportListEntriesPerAnswer = 40;
}
