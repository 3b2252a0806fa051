/*
 * Checks the conversions between raw drive values and texts: firmware words, version and IP
 * address texts, board names, password levels, feature flags, narrow strings and the
 * identification block. The functions are called directly, without a link or a drive. Input that
 * cannot be converted gives a marker instead of an error: 0xFFFFFFFF for versions, NaN or an empty
 * text for addresses, and X or ? inside texts.
 */
#include <gtest/gtest.h>

#include "movrix/spfdatatypes.h"
#include "support/testsupport.h"

#include <cmath>
#include <cstring>

TEST(SpfDataTypes, FirmwareWordsDecodeTwoDigitsPerByte)
{
    struct Case
    {
        uint16_t word;
        uint32_t version;
    };
    // Each byte is read as two decimal digits, then the high byte moves to the upper 16 bits:
    // 0x0369 is 3 and 69, so 0x30045. 0xA305 drops the A and gives 3 and 5, while 0xFE05 fails
    // because E is no digit.
    const Case cases[] = {
        {0x0305, 0x30005}, {0x0369, 0x30045}, {0x0392, 0x3005C}, {0x1200, 0xC0000}, {0x9905, 0x630005},
        // From 0x9A00 to 0xFEFF only the low nibble of the high byte counts.
        {0xA305, 0x30005}, {0xF999, 0x90063},
        // A byte that is no pair of decimal digits spoils the whole number.
        {0x9B05, 0xFFFFFFFF}, {0xFE05, 0xFFFFFFFF}, {0x0A05, 0xFFFFFFFF}, {0x030A, 0xFFFFFFFF},
        {0x03A0, 0xFFFFFFFF}, {0xFF00, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        EXPECT_EQ(c.version, FirmwareVersionFromWord(c.word));
    }
}

TEST(SpfDataTypes, VersionTexts)
{
    struct Case
    {
        const char* text;
        uint32_t version;
    };
    // The part after the dot is a whole number and no fraction, so "3.05" and "3.5" are the same
    // version. Each part may be at most 65535, and the 20-digit number must be refused instead of
    // wrapping to a small value.
    const Case cases[] = {
        {"3.05", 0x30005}, {"3.5", 0x30005}, {"3", 0x30000}, {"65535.1", 0xFFFF0001}, {"1.65536", 0xFFFFFFFF},
        {"65536", 0xFFFFFFFF}, {"3.", 0xFFFFFFFF}, {".5", 0xFFFFFFFF}, {"", 0xFFFFFFFF},
        {"3.x", 0xFFFFFFFF}, {"-3", 0xFFFFFFFF}, {" 3", 0xFFFFFFFF}, {"3.05.1", 0xFFFFFFFF},
        {"99999999999999999999", 0xFFFFFFFF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.version, ParseVersionText(c.text));
    }
}

TEST(SpfDataTypes, IpAddressTexts)
{
    // The first number of the address is the highest byte: 3232235530 is 0xC0A8000A, so 192, 168,
    // 0 and 10.
    EXPECT_EQ("192.168.0.10", FormatIpAddressText(3232235530.0));
    EXPECT_EQ("192.168.0.10", FormatIpAddressText(3232235529.6)) << "rounded";
    EXPECT_EQ("255.255.255.255", FormatIpAddressText(4294967295.0));
    EXPECT_EQ("0.0.0.0", FormatIpAddressText(0.0));
    EXPECT_EQ("", FormatIpAddressText(-1.0));
    // This is 2 to the power of 32, one more than four bytes can hold.
    EXPECT_EQ("", FormatIpAddressText(4294967296.0));
    EXPECT_EQ("", FormatIpAddressText(NAN));

    EXPECT_EQ(3232235530.0, ParseIpAddressText("192.168.0.10"));
    EXPECT_EQ(0.0, ParseIpAddressText("0.0.0.0"));
    // "1.2.3.0004" is refused for its four digits, although the value 4 would fit.
    for (const char* bad : {"192.168.0", "192.168.0.256", "192.168..10", "1.2.3.4.5", "a.b.c.d", "1.2.3.-4",
                            "1.2.3.0004", "", " 1.2.3.4"})
    {
        SCOPED_TRACE(bad);
        // NaN is not equal even to itself, so an ordinary comparison could not check this.
        EXPECT_TRUE(std::isnan(ParseIpAddressText(bad)));
    }
}

TEST(SpfDataTypes, BoardsAndLevels)
{
    EXPECT_EQ("QL/QR", GetApplBoardTypeName(1));
    EXPECT_EQ("QL/QR", GetApplBoardTypeName(255));
    EXPECT_EQ("QS", GetApplBoardTypeName(2));
    EXPECT_EQ("QST", GetApplBoardTypeName(3));
    EXPECT_EQ("???", GetApplBoardTypeName(0));
    EXPECT_FALSE(HasExtendedBoardData(1));
    EXPECT_TRUE(HasExtendedBoardData(2));
    EXPECT_TRUE(HasExtendedBoardData(3));

    // The pairs sit around the two steps: the password level rises to 1 at access level 3 and to 2
    // at 5.
    const int levels[][2] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {7, 2}};
    for (const auto& level : levels)
        EXPECT_EQ(level[1], AccessLevelToPasswordLevel(level[0])) << level[0];
}

TEST(SpfDataTypes, FeatureFlagsOutsideTheKnownKindsAreReportedAndCountAsSet)
{
    // The first argument selects a bit of the second: 8 tests 1 << 8 = 0x100, which 0x0FF does not
    // contain.
    EXPECT_TRUE(IsFeatureFlagSet(0, 0x001));
    EXPECT_FALSE(IsFeatureFlagSet(1, 0x001));
    EXPECT_TRUE(IsFeatureFlagSet(8, 0x100));
    EXPECT_FALSE(IsFeatureFlagSet(8, 0x0FF));

    kqtest::ExpectMessageBoxes boxes;
    // A drive with the PROFINET station name (table 179 = 21) is no internal error.
    EXPECT_TRUE(IsFeatureFlagSet(21, 0));
    EXPECT_TRUE(boxes.Boxes().empty());
    // 9 is the first value past the tested bits. It is reported in one box and still counts as
    // set, although the mask is 0.
    EXPECT_TRUE(IsFeatureFlagSet(9, 0));
    ASSERT_EQ(1u, boxes.Boxes().size());
    const wxString& message = boxes.Boxes()[0].message;
    EXPECT_TRUE(message.StartsWith("E99998")) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find("value=9")) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find("spfdatatypes")) << message;
    EXPECT_NE(wxNOT_FOUND, message.Find("657")) << message;
}

TEST(SpfDataTypes, NarrowTexts)
{
    char buffer[8];
    WxStringToCharBuffer(L"Pump\u20AC\u00E9", buffer, sizeof(buffer));
    EXPECT_EQ(0, std::memcmp("Pump\x80\xE9\0\0", buffer, 8)) << "Windows-1252, the rest zero";
    // Nine characters go into eight bytes. Whoever reads such a field has to limit the read by its
    // size.
    WxStringToCharBuffer(L"12345678\u0394", buffer, sizeof(buffer));
    EXPECT_EQ(0, std::memcmp("12345678", buffer, 8)) << "a full buffer has no terminator";
    WxStringToCharBuffer(L"\u0394x", buffer, sizeof(buffer));
    EXPECT_EQ(0, std::memcmp("?x", buffer, 3)) << "a character without a byte";

    // The zero in the middle does not end the text; it is skipped like the other control
    // characters. Passing sizeof - 1 leaves out the terminator of the literal.
    const char field[] = "\x01Pu\tmp\0\x80\xE9 3";
    EXPECT_EQ(wxString(L"Pump\u20AC\u00E9 3"), TextFromDriveField(field, sizeof(field) - 1))
        << "characters below 32 are skipped";
    const std::string longField(80, 'x');
    // The text stops at 63 characters, however long the field is.
    EXPECT_EQ(63u, TextFromDriveField(longField.data(), longField.size()).length());
}

TEST(SpfDataTypes, IdentificationTexts)
{
    SpfIdentificationBlock block{};
    const uint8_t head[] = {0x02, 0x01, 0x03, 0x92, 0x01, 0x12, 0x03, 0x04, 0x07};
    std::memcpy(block.data(), head, sizeof(head));
    // The serial number is stored in two pieces, five characters at offset 11 and eight at offset
    // 16, and is shown without a gap.
    std::memcpy(block.data() + 11, "23317", 5);
    std::memcpy(block.data() + 16, "00042318", 8);
    EXPECT_EQ("2331700042318", GetSerialNumberText(block));
    EXPECT_EQ("SN2331700042318/3OS0407-03/HW02/SW03.92", GetIdentityText(block));

    // The two bytes follow different rules: the hardware byte becomes XX as a whole, while byte 7
    // shows its high nibble B as the letter b.
    block[0] = 0xAB; // no digits
    block[7] = 0xB4; // a letter for the high nibble
    EXPECT_EQ("SN2331700042318/3OSb407-03/HWXX/SW03.92", GetIdentityText(block));

    EXPECT_EQ("03.92", FormatVersionBytes(0x03, 0x92, '.'));
    // A high nibble from A to E tested here becomes a small letter, but a low nibble above 9
    // becomes X. A separator of '\0' puts nothing between the two bytes.
    EXPECT_EQ("a1-0X", FormatVersionBytes(0xA1, 0x0C, '-'));
    EXPECT_EQ("eX05", FormatVersionBytes(0xEF, 0x05, '\0'));
    EXPECT_EQ("XX05", FormatVersionBytes(0xFF, 0x05, '\0')) << "0xFF is no letter";
}
