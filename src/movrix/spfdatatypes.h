// Data types of the first family's tables: version numbers,
// board types, and the texts of the identification blocks and of operating
// times and addresses.
#pragma once
#include "core/familyrules.h"
#include "core/spferrorcodes.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace SPF
{
// The drive's application board (byte 28 of the table-2 block).
enum ApplBoardType : uint8_t
{
    BoardQLQR = 1,
    BoardQS = 2,
    BoardQST = 3,
    BoardQLQRAlternative = 255,
};

// Firmware versions at which the drive's tables changed.
constexpr uint32_t Version305 = 0x30005;
constexpr uint32_t Version366 = 0x30042;
constexpr uint32_t Version369 = 0x30045;
constexpr uint32_t Version387 = 0x30057;
constexpr uint32_t Version389 = 0x30059;
}

using SpfIdentificationBlock = std::array<uint8_t, 32>;
using SpfVersionBlock = std::array<uint8_t, 40>;


// The firmware version word of table 89: two decimal digits a byte, minor in
// the low byte; for words 0x9A00-0xFEFF only the low nibble of the high byte
// counts. 0x0305 gives 0x30005; a byte that is no pair of digits gives 0xFFFFFFFF.
uint32_t FirmwareVersionFromWord(uint16_t word);
// "major" or "major.minor" in decimal; 0xFFFFFFFF when a part is no number.
uint32_t ParseVersionText(const wxString& text);
// A 32-bit address held in a double, rounded: "a.b.c.d", highest byte first;
// empty for a value outside 0 to 0xFFFFFFFF.
wxString FormatIpAddressText(double value);
// Four decimal parts 0-255 separated by "."; NaN when malformed.
double ParseIpAddressText(const wxString& text);

// "QL/QR", "QS", "QST" or "???".
wxString GetApplBoardTypeName(uint8_t board);
// The boards QS and QST answer the long float record and have availability maps.
bool HasExtendedBoardData(uint8_t board);
// Feature kinds 0-8 test that bit of the flags; the station-name kind counts
// as set; any other kind is reported as an unexpected case and counts as set.
inline constexpr uint32_t StationNameFeatureKind = 21;
bool IsFeatureFlagSet(uint32_t kind, uint32_t flags);

// Copies the text as Windows-1252 characters (others become "?") into the
// buffer: at most length characters, the rest of the buffer zero, so a text
// that fills the buffer has no terminator.
void WxStringToCharBuffer(const wxString& text, char* buffer, size_t length);
// Every character of the text has a Windows-1252 byte (the one that
// WxStringToCharBuffer writes; others become "?").
bool IsWindows1252Text(const wxString& text);
// A fixed text field of the drive: characters below 32 are skipped and at
// most 63 kept, read as Windows-1252.
wxString TextFromDriveField(const char* field, size_t length);

// The serial number of the identification block: 5 characters from offset
// 11, then 8 from offset 16.
wxString GetSerialNumberText(const SpfIdentificationBlock& block);
// "SN<serial>/3OS<os version>-<revision>/HW<hardware>/SW<software>".
wxString GetIdentityText(const SpfIdentificationBlock& block);
// A byte as two digits, one per nibble; a nibble that is no digit is written "X".
wxString FormatTwoDigits(uint8_t byte);
// Two bytes of a version: the first as two digits, or from 0xA0 to 0xFE as a
// letter for its high nibble and a digit; the separator when not 0; the second
// as two digits. A nibble that is no digit is written "X".
wxString FormatVersionBytes(uint8_t first, uint8_t second, char separator);
