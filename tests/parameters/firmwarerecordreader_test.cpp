// The record reader of the firmware update: data lines to padded flash
// records, the addresses of S1, S2 and S3, and its stop at the end record.
#include <gtest/gtest.h>

#include "parameters/firmwarerecordreader.h"
#include "support/testsupport.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{
// A record line with its count and checksum.
std::string Line(int type, uint32_t address, const std::vector<uint8_t>& data)
{
    // The record type fixes the width of the address: four bytes for S3 and S7, three for S2 and
    // S8, two for the others.
    const int addressBytes = type == 3 || type == 7 ? 4 : type == 2 || type == 8 ? 3 : 2;
    std::vector<uint8_t> bytes;
    // Highest byte first, so 0xABCDEF in an S2 line becomes AB CD EF.
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.push_back(static_cast<uint8_t>(address >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The count covers address, data and the checksum byte itself, hence the + 1, and the checksum
    // includes the count. Line(9, 0, {}) has two address bytes: the count is 3, the sum is 3, the
    // checksum is 0xFF - 3 = 0xFC, and the line reads S9030000FC.
    unsigned sum = static_cast<unsigned>(bytes.size() + 1);
    std::string text = wxString::Format("S%d%02X", type, static_cast<unsigned>(bytes.size() + 1)).ToStdString();
    for (uint8_t b : bytes)
    {
        text += wxString::Format("%02X", b).ToStdString();
        sum += b;
    }
    return text + wxString::Format("%02X", 0xFF - (sum & 0xFF)).ToStdString();
}

// Rising values, so that a shifted or swapped byte is noticed. They wrap around after 0xFF: with
// first 0x40, byte 192 is 0 again.
std::vector<uint8_t> Bytes(size_t n, uint8_t first)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

struct ConversionCase
{
    const char* name;
    int type;
    uint32_t address;
    size_t dataBytes;
    // The data length rounded up to a multiple of 16: 17 gives 32, 239 gives 240, and 0 stays 0.
    unsigned length;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordConversion : public testing::TestWithParam<ConversionCase>
{
};
}

TEST_P(RecordConversion, GivesTheAddressTheDataAndThePaddedLength)
{
    const ConversionCase& c = GetParam();
    FlashRecord record;
    // The line end is added to show that Convert() accepts a line with its line break still on it.
    ASSERT_TRUE(FirmwareRecordReader::Convert(Line(c.type, c.address, Bytes(c.dataBytes, 0x40)) + "\r\n", record));
    EXPECT_EQ(c.address, record.address);
    EXPECT_EQ(c.length, record.data.length);
    // Runs over the whole buffer and not just the padded length, so the bytes behind the record
    // have to be 0xFF too.
    for (size_t i = 0; i < SpfDataBuffer::Capacity; ++i)
    {
        const uint8_t expected = i < c.dataBytes ? static_cast<uint8_t>(0x40 + i) : 0xFF;
        ASSERT_EQ(expected, record.data.data[i]) << "byte " << i;
    }
}

// The names become part of the test names, so they must be unique and free of spaces and hyphens.
// S3Unaligned shows that the padding goes behind the data and does not move the address.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordConversion,
    testing::Values(ConversionCase{"S1", 1, 0xBEEF, 16, 16}, ConversionCase{"S2", 2, 0xABCDEF, 17, 32},
                    ConversionCase{"S3", 3, 0xFEDCBA98, 20, 32}, ConversionCase{"S3Unaligned", 3, 0x10000003, 1, 16},
                    ConversionCase{"NoData", 1, 0x0100, 0, 0}, ConversionCase{"MostData", 2, 0x020000, 240, 240},
                    ConversionCase{"AlmostMost", 1, 0x0000, 239, 240}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(RecordConversionOfOtherLines, GivesNoRecord)
{
    FlashRecord record;
    EXPECT_FALSE(FirmwareRecordReader::Convert(Line(0, 0, Bytes(4, 0x41)), record)) << "header";
    EXPECT_FALSE(FirmwareRecordReader::Convert(Line(9, 0, {}), record)) << "end record";
    std::string bad = Line(1, 0x10, Bytes(4, 1));
    // Changes the last checksum digit to one that surely differs, so the line is wrong in its
    // checksum and nothing else.
    bad.back() = bad.back() == '0' ? '1' : '0';
    EXPECT_FALSE(FirmwareRecordReader::Convert(bad, record)) << "bad checksum";
}

TEST(FirmwareRecordReader, ReadsTheRecordsUpToTheEndRecordAndCountsEveryLineRead)
{
    kqtest::TempDir dir;
    // Two data records among a header, a count record and an end record, then a data line that
    // must not be read.
    const std::string text = Line(0, 0, Bytes(3, 0x41)) + "\n" + Line(1, 0x0000, Bytes(16, 0)) + "\n" +
                             Line(5, 0x0002, {}) + "\n" + Line(2, 0x010000, Bytes(3, 9)) + "\n" +
                             Line(8, 0, {}) + "\n" + Line(1, 0x0100, Bytes(16, 0xAA)) + "\n";
    FirmwareRecordReader reader;
    ASSERT_TRUE(reader.Open(dir.Write("f.rec", text)));
    unsigned calls = 0;
    FlashRecord record;
    ASSERT_EQ(FirmwareRecordReader::RecordRead, reader.Next(record, [&] { ++calls; }));
    EXPECT_EQ(0u, record.address);
    // The callback runs for each line read, not for each record: the header and the first data
    // line make 2.
    EXPECT_EQ(2u, calls);
    ASSERT_EQ(FirmwareRecordReader::RecordRead, reader.Next(record, [&] { ++calls; }));
    EXPECT_EQ(0x010000u, record.address);
    EXPECT_EQ(16, record.data.length);
    // The skipped S5 line and the S2 line bring the count from 2 to 4.
    EXPECT_EQ(4u, calls);
    // The data line behind the end record never reaches the flash.
    EXPECT_EQ(FirmwareRecordReader::EndOfRecords, reader.Next(record, [&] { ++calls; }));
    EXPECT_EQ(FirmwareRecordReader::EndOfRecords, reader.Next(record));
    // The end record is the fifth line. The sixth is not read, and the repeated call above adds
    // nothing.
    EXPECT_EQ(5u, calls);
    EXPECT_EQ(5u, reader.GetLinesRead());
}

TEST(FirmwareRecordReader, StopsAtADamagedLineAndAtAFileWithoutEndRecord)
{
    kqtest::TempDir dir;
    std::string damaged = Line(1, 0x20, Bytes(4, 1));
    // Index 5 is the second address digit, behind "S1", the two count digits and the first address
    // digit. G is no hexadecimal digit.
    damaged[5] = 'G';
    FirmwareRecordReader reader;
    FlashRecord record;
    ASSERT_TRUE(reader.Open(dir.Write("damaged.rec", Line(1, 0x10, Bytes(4, 1)) + "\n" + damaged + "\n" +
                                                         Line(1, 0x30, Bytes(4, 1)) + "\n" + Line(9, 0, {}))));
    EXPECT_EQ(FirmwareRecordReader::RecordRead, reader.Next(record));
    EXPECT_EQ(FirmwareRecordReader::SyntaxError, reader.Next(record));
    EXPECT_EQ(FirmwareRecordReader::SyntaxError, reader.Next(record)) << "nothing more after the error";

    // The same reader is opened again after its error, so Open() has to clear that state.
    ASSERT_TRUE(reader.Open(dir.Write("cut.rec", Line(1, 0x10, Bytes(4, 1)) + "\n")));
    EXPECT_EQ(FirmwareRecordReader::RecordRead, reader.Next(record));
    // The file ends without an end record. It counts as an error and not as the end, so that a
    // file cut short does not pass for a complete one.
    EXPECT_EQ(FirmwareRecordReader::SyntaxError, reader.Next(record));
    EXPECT_FALSE(reader.Open(dir.File("missing.rec")));
}

namespace
{
struct InformationCase
{
    const char* name;
    std::string text;  // the file
    bool found;
    // The expected word, compared only when found is true.
    uint16_t word;
};

void PrintTo(const InformationCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirmwareInformationWord : public testing::TestWithParam<InformationCase>
{
};

std::vector<uint8_t> Information(uint16_t word)
{
    // The word stands low byte first: 0x0405 becomes 05 04.
    return {'M', 'V', 'X', 'F', static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
}

// The version of the image is the word behind "MVXF" at 0x100 as the drive's
// flash holds it after the update: the last record written there counts.
TEST_P(FirmwareInformationWord, IsReadFromTheImage)
{
    const InformationCase& c = GetParam();
    kqtest::TempDir dir;
    uint16_t word = 0;
    EXPECT_EQ(c.found, FirmwareRecordReader::ReadInformationWord(dir.Write("image.rec", c.text), word));
    // Without a find, the word is left untested.
    if (c.found)
        EXPECT_EQ(c.word, word);
}

// Records are laid over each other in file order, padding included. In SplitOverTwoRecords the
// padding of the first record fills 0x103 to 0x10F with 0xFF, and the second record then puts F,
// 80 and 03 there. In WrittenOverByALaterRecord the 20 bytes from 0xFC reach 0x10F and destroy the
// mark. Damaged holds a good word, yet a bad line behind it spoils the result, so the reading may
// not stop at the find.
INSTANTIATE_TEST_SUITE_P(
    Images, FirmwareInformationWord,
    testing::Values(
        InformationCase{"InOneRecord", Lines({Line(2, 0xF0, Bytes(32, 0)), Line(2, 0x100, Information(0x0405)),
                                              Line(8, 0, {})}),
                        true, 0x0405},
        InformationCase{"SplitOverTwoRecords",
                        Lines({Line(1, 0x100, {'M', 'V', 'X'}), Line(1, 0x103, {'F', 0x80, 0x03}), Line(9, 0, {})}),
                        true, 0x0380},
        InformationCase{"WrittenOverByALaterRecord",
                        Lines({Line(1, 0x100, Information(0x0405)), Line(1, 0xFC, Bytes(20, 0)), Line(9, 0, {})}),
                        false, 0},
        InformationCase{"NoBlock", Lines({Line(1, 0x0, Bytes(16, 0)), Line(9, 0, {})}), false, 0},
        // The record's padding writes the word as erased bytes.
        InformationCase{"OnlyTheMark", Lines({Line(1, 0x100, {'M', 'V', 'X', 'F'}), Line(9, 0, {})}), true, 0xFFFF},
        // A record that ends behind the mark leaves the word unwritten.
        InformationCase{"TheWordUnwritten",
                        Lines({Line(3, 0xF4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', 'V', 'X', 'F'}), Line(7, 0, {})}),
                        false, 0},
        InformationCase{"BehindTheEndRecord", Lines({Line(9, 0, {}), Line(1, 0x100, Information(0x0405))}), false, 0},
        InformationCase{"Damaged", Lines({Line(1, 0x100, Information(0x0405)), "S1xx"}), false, 0}),
    [](const testing::TestParamInfo<InformationCase>& info) { return std::string(info.param.name); });

// The hexadecimal digits of the word read like the version: 4.05 is 0x0405 and 3.80 is 0x0380. The
// two differ, so a word left over from the first file would fail the second check.
TEST(FirmwareInformationWord, OfTheFixturesIsTheirVersion)
{
    const wxString data = kqtest::SourceDir() + "/tests/parameters/data/";
    uint16_t word = 0;
    EXPECT_TRUE(FirmwareRecordReader::ReadInformationWord(data + "firmware-4.05.rec", word));
    EXPECT_EQ(0x0405, word);
    EXPECT_TRUE(FirmwareRecordReader::ReadInformationWord(data + "firmware-3.80.rec", word));
    EXPECT_EQ(0x0380, word);
    EXPECT_FALSE(FirmwareRecordReader::ReadInformationWord(data + "missing.rec", word));
}
