/*
 * Converts between the raw bytes and words of the drive and the texts and version numbers the
 * program shows or reads from the user. Bytes are mostly treated as two decimal digits, one a
 * nibble, so the nibble helpers serve both the version numbers and the formatted texts. Formatting
 * never fails on a bad nibble but writes "X"; parsing is strict and gives 0xFFFFFFFF or NaN, which
 * callers must test for.
 */
#include "movrix/spfdatatypes.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/textbytes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t MaxDriveTextLength = 63;
constexpr uint32_t InvalidVersion = 0xFFFFFFFF;

bool IsDecimalNibble(unsigned nibble)
{
    return nibble <= 9;
}

// A byte of two decimal digits, one a nibble.
bool IsDecimalByte(unsigned byte)
{
    return IsDecimalNibble(byte >> 4) && IsDecimalNibble(byte & 0xF);
}

// Meaningful only for a byte that passed IsDecimalByte: 0x42 gives 4 * 10 + 2 = 42.
unsigned DecimalByteValue(unsigned byte)
{
    return (byte >> 4) * 10 + (byte & 0xF);
}

wxUniChar NibbleDigit(unsigned nibble)
{
    return IsDecimalNibble(nibble) ? wxUniChar('0' + nibble) : wxUniChar('X');
}

// A text of decimal digits only; values above 0xFFFF read as 0x10000, which
// no version part may reach.
bool ParseVersionPart(const wxString& text, uint32_t& value)
{
    value = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
        // Clamping at each digit keeps the next step at 655369 or less, so a text of any length
        // cannot overflow the 32 bits.
        value = std::min<uint32_t>(value * 10 + (c.GetValue() - '0'), 0x10000);
    }
    return !text.empty();
}

// The length limit refuses "0001", while "007" passes as 7; an empty part is refused by
// ParseVersionPart.
bool ParseAddressPart(const wxString& text, uint32_t& value)
{
    return text.length() <= 3 && ParseVersionPart(text, value) && value <= 255;
}

char ToWindows1252(wxUniChar c)
{
    unsigned char byte = 0;
    return kq::ToWindows1252Byte(static_cast<wchar_t>(c.GetValue()), byte) ? static_cast<char>(byte) : '?';
}
}

wxString FormatTwoDigits(uint8_t byte)
{
    wxString text;
    text << NibbleDigit(byte >> 4) << NibbleDigit(byte & 0xF);
    return text;
}

uint32_t FirmwareVersionFromWord(uint16_t word)
{
    const unsigned high = word >> 8;
    const unsigned low = word & 0xFF;
    if (!IsDecimalByte(low))
        return InvalidVersion;
    unsigned major = 0;
    // 0x99 is the last high byte of two decimal digits. Above it the high nibble is ignored:
    // 0xA366 gives major 3 and minor 66, the same as 0x0366. 0x9A05 is still refused, because the
    // nibble A is no digit.
    if (word >= 0x9A00 && word <= 0xFEFF)
    {
        if (!IsDecimalNibble(high & 0xF))
            return InvalidVersion;
        major = high & 0xF;
    }
    else
    {
        if (!IsDecimalByte(high))
            return InvalidVersion;
        major = DecimalByteValue(high);
    }
    return MakeVersionNumber(major, DecimalByteValue(low));
}

uint32_t ParseVersionText(const wxString& text)
{
    const int dot = text.Find('.');
    uint32_t major = 0;
    uint32_t minor = 0;
    if (!ParseVersionPart(dot == wxNOT_FOUND ? text : text.Left(dot), major))
        return InvalidVersion;
    // Everything after the first dot is the minor part, so "3.6.6" fails on its second dot and
    // "3." on the empty part. A plain "3" keeps minor 0.
    if (dot != wxNOT_FOUND && !ParseVersionPart(text.Mid(dot + 1), minor))
        return InvalidVersion;
    return MakeVersionNumber(major, minor);
}

wxString FormatIpAddressText(double value)
{
    // Written as a negated range so that NaN, for which each comparison is false, also gives the
    // empty text.
    if (!(value >= -0.5 && value < 4294967295.5))
        return wxString();
    const uint32_t address = static_cast<uint32_t>(std::llround(value));
    return wxString::Format("%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF,
                            address & 0xFF);
}

double ParseIpAddressText(const wxString& text)
{
    // The escape character is switched off, so a backslash stays in its part and is refused as a
    // non-digit.
    const wxArrayString parts = wxSplit(text, '.', '\0');
    if (parts.size() != 4)
        return NAN;
    uint32_t address = 0;
    for (const wxString& part : parts)
    {
        uint32_t value = 0;
        if (!ParseAddressPart(part, value))
            return NAN;
        address = address << 8 | value;
    }
    return address;
}

wxString GetApplBoardTypeName(uint8_t board)
{
    switch (board)
    {
    case SPF::BoardQLQR:
    case SPF::BoardQLQRAlternative:
        return "QL/QR";
    case SPF::BoardQS:
        return "QS";
    case SPF::BoardQST:
        return "QST";
    default:
        return "???";
    }
}

bool HasExtendedBoardData(uint8_t board)
{
    return board == SPF::BoardQS || board == SPF::BoardQST;
}

bool IsFeatureFlagSet(uint32_t kind, uint32_t flags)
{
    if (kind <= 8)
        return (flags >> kind & 1) != 0;
    // A drive with the PROFINET station name is a known kind: it counts as set
    // like any other, but is no internal error to report at every read.
    if (kind == StationNameFeatureKind)
        return true;
    kqx::ReportDefaultCase(static_cast<long>(kind), "spfdatatypes", 657);
    return true;
}

void WxStringToCharBuffer(const wxString& text, char* buffer, size_t length)
{
    size_t used = 0;
    for (auto c = text.begin(); c != text.end() && used < length; ++c)
        buffer[used++] = ToWindows1252(*c);
    std::fill(buffer + used, buffer + length, '\0');
}

bool IsWindows1252Text(const wxString& text)
{
    return kq::FindNonWindows1252(text) == wxString::npos;
}

wxString TextFromDriveField(const char* field, size_t length)
{
    wxString text;
    // The limit counts kept characters, not bytes read. A zero byte is skipped like other control
    // characters and does not end the text.
    for (size_t i = 0; i < length && text.length() < MaxDriveTextLength; ++i)
    {
        // Without the unsigned cast, bytes from 0x80 could be negative where char is signed and
        // would be dropped as below 32.
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c >= 32)
            text << kq::Windows1252Char(c);
    }
    return text;
}

wxString GetSerialNumberText(const SpfIdentificationBlock& block)
{
    const char* bytes = reinterpret_cast<const char*>(block.data());
    return TextFromDriveField(bytes + 11, 5) + TextFromDriveField(bytes + 16, 8);
}

wxString GetIdentityText(const SpfIdentificationBlock& block)
{
    return "SN" + GetSerialNumberText(block) + "/3OS" + FormatVersionBytes(block[7], block[8], '\0') + "-" +
           FormatTwoDigits(block[6]) + "/HW" + FormatTwoDigits(block[0]) + "/SW" + FormatTwoDigits(block[2]) +
           "." + FormatTwoDigits(block[3]);
}

wxString FormatVersionBytes(uint8_t first, uint8_t second, char separator)
{
    wxString text;
    // 0xA3 is written "a3" and 0xFE "fX"; 0xFF lies outside the range and becomes "XX".
    if (first >= 0xA0 && first <= 0xFE)
        text << wxUniChar('a' + ((first >> 4) - 0xA)) << NibbleDigit(first & 0xF);
    else
        text << FormatTwoDigits(first);
    if (separator != '\0')
        text << separator;
    return text << FormatTwoDigits(second);
}
