// The result codes of the link operations. Both protocol libraries report
// failures with these numbers, so the messages for them live with the core.
#pragma once

namespace SPF
{
// Results of the link's operations: the protocol library's codes pass as they
// are (below 256); the program's own codes start at 4200.
enum ErrorCode : int
{
    Ok = 0,
    NoRecord = 1,              // the drive holds no record of that number
    PortNotOpened = 2,
    NotOnline = 3,
    LinkLost = 4,              // with 3 and 7: the drive is treated as lost
    AccessRefused = 5,         // the drive did not take the log-in
    NoAnswer = 7,
    NoOperation = 8,           // the value kind has no read or write
    FlashRecordDiffers = 9,    // a flash record reads back other than written
    AddressNotAccessible = 30,
    ModeNotAllowed = 49,       // a write mode that the operation does not offer
    NotBound = 112,            // the library function is not bound
    AnswerTooShort = 4200,     // or a bad argument
    RecordNotHeld = 4203,      // record number out of range or unknown to the drive
    RecordRefused = 4204,      // MMI numbers 31 and 32
    NoThread = 4205,
    RecordNumberDiffers = 4206, // the drive's record has another number than the one written
    OutsideLimits = 4209        // a value outside the drive's limits: not sent
};
}
