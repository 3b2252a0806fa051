// One frame of the framed request/answer protocol that the stand-in protocol
// library speaks with a drive emulator over a serial line (platform/README.md):
//   start (0xA5 request, 0x5A answer), sequence, operation, status,
//   payload length (16 bits), payload, CRC-16/ARC of everything after the start.
// All numbers are little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kqp
{
const uint8_t SpfRequestStart = 0xA5;
const uint8_t SpfAnswerStart = 0x5A;
// Start, sequence, operation, status and the two length bytes.
const size_t SpfHeaderSize = 6;
const size_t SpfChecksumSize = 2;
// The largest payload: a page write carries 6 bytes of address and 250 data bytes.
const size_t SpfMaxPayload = 300;

enum class SpfOperation : uint8_t
{
    Online = 0x01,
    Offline = 0x02,
    Login = 0x03,
    ReadTable = 0x10,
    WriteTable = 0x11,
    WriteReadTable = 0x12,
    ReadPage = 0x20,
    WritePage = 0x21,
};

// Result codes of the library calls. The drive's status byte travels unchanged
// into the call's result; 2 and 7 come from the library itself.
enum SpfCode : uint8_t
{
    SpfOk = 0,
    SpfNoRecord = 1,         // the drive holds no record of that number
    SpfPortNotOpened = 2,    // the serial port cannot be opened
    SpfNotOnline = 3,        // no online session with the drive
    SpfAccessDenied = 5,     // login refused, or no login yet
    SpfNoAnswer = 7,         // no valid answer after every retry
    SpfAddressInvalid = 30,  // page address not accessible
    SpfBadRequest = 40,      // malformed request or bad argument
    SpfUnknownTable = 41,    // the drive has no such table for this operation
};

struct SpfFrame
{
    bool answer = false;
    uint8_t sequence = 0;
    uint8_t operation = 0;
    uint8_t status = 0;
    std::vector<uint8_t> payload;

    // The bytes on the line; empty when the payload is longer than SpfMaxPayload.
    std::vector<uint8_t> Encode() const;
};

void AppendUInt16(std::vector<uint8_t>& bytes, uint16_t value);
void AppendUInt32(std::vector<uint8_t>& bytes, uint32_t value);
uint16_t GetUInt16(const uint8_t* bytes);
uint32_t GetUInt32(const uint8_t* bytes);
}
