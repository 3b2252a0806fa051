// The lookup table, the error history and the station name in the memory
// pages of a drive played in memory.
#include <gtest/gtest.h>

#include "core/deviceport.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spfpageoperations.h"
#include "platform/crc16.h"
#include "support/fakespflibrary.h"

#include <cstring>

namespace
{
using kqtest::Bytes;

// The directory has four entries of 4 bytes, one for each label. Label2 begins 0x3F = 63 bytes
// after Label1, which is the most the first label can hold.
const uint32_t Directory = 0x1007CF0;
const uint32_t SingleBlock = 0x1007D20;
const uint32_t Label1 = 0x1007C00;
const uint32_t Label2 = 0x1007C3F;

// Builds one directory entry, the length and then the checksum, each with its low byte first: a
// length of 11 becomes 0x0B, 0x00.
Bytes Entry(uint16_t length, uint16_t checksum)
{
    return {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(checksum),
            static_cast<uint8_t>(checksum >> 8)};
}

// The checksum covers just the characters of a label, without a terminator.
uint16_t Crc(const std::string& text)
{
    return kqp::Crc16Arc(text.data(), text.size());
}

class SpfPageOperationsTest : public testing::Test
{
protected:
    // A link to a drive of the given firmware.
    void Connect(uint16_t firmware)
    {
        // The firmware has to be set before connecting, because the link reads it during the
        // connect and the station name rules depend on it.
        drive.SetFirmwareWord(firmware);
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5")));
        drive.calls.clear();
    }

    // Reads the name and also checks that the whole 256-byte answer was written. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::string ReadName()
    {
        SpfAnswerRecord answer;
        // Filling the answer with 'x' first makes every byte that the read leaves untouched
        // visible.
        std::memset(answer.data, 'x', sizeof(answer.data));
        EXPECT_EQ(0, SPF::ReadStationName(link, answer));
        const size_t length = strnlen(reinterpret_cast<const char*>(answer.data), 256);
        EXPECT_EQ(Bytes(256 - length, 0), Bytes(answer.data + length, answer.data + 256))
            << "the rest of the 256-byte text is cleared";
        return std::string(answer.data, answer.data + length);
    }

    // A single block holding the name with a good checksum.
    void StoreSingleBlock(const std::string& name)
    {
        // The block holds the checksum in bytes 0 and 1, the length in byte 2 and the text from
        // byte 3, so a name may have at most 29 characters here.
        Bytes block(32, 0);
        block[2] = static_cast<uint8_t>(name.size());
        std::copy(name.begin(), name.end(), block.begin() + 3);
        // The checksum covers bytes 2 to 31, the length and the zero padding included, so it can
        // be computed only once the text is in place.
        const uint16_t crc = kqp::Crc16Arc(block.data() + 2, 30);
        block[0] = static_cast<uint8_t>(crc);
        block[1] = static_cast<uint8_t>(crc >> 8);
        drive.SetMemory(SingleBlock, block);
    }

    kqtest::FakeSpfDrive drive;
    kqtest::FakeSpfConnection link{drive};
};
}

TEST_F(SpfPageOperationsTest, AStationNameWithOneDotIsTwoLabelsAndReadsBackTheSame)
{
    Connect(0x0392);
    ASSERT_EQ(0, SPF::WriteStationName(link, "plant-north.pump-3"));
    // Two labels fill two entries, and the unused two have 0xFF in all their bytes. "plant-north"
    // has 11 characters and "pump-3" has 6.
    Bytes directory = Entry(11, Crc("plant-north"));
    for (const Bytes& entry : {Entry(6, Crc("pump-3")), Entry(0xFFFF, 0xFFFF), Entry(0xFFFF, 0xFFFF)})
        directory.insert(directory.end(), entry.begin(), entry.end());
    EXPECT_EQ(directory, drive.Memory(Directory, 16));
    EXPECT_EQ(Bytes({'p', 'u', 'm', 'p', '-', '3'}), drive.Memory(Label2, 6));
    EXPECT_EQ("plant-north.pump-3", ReadName());

    // Every label is cut to its place; the fourth keeps further dots.
    const std::string first(70, 'a');
    // The 70 letters are cut to 63. The name is split at the first three dots, so the fourth label
    // is "d.e".
    ASSERT_EQ(0, SPF::WriteStationName(link, first + ".b.c.d.e"));
    EXPECT_EQ(std::string(63, 'a') + ".b.c.d.e", ReadName());
}

TEST_F(SpfPageOperationsTest, AnEmptyNameResetsTheSingleBlock)
{
    Connect(0x0392);
    ASSERT_EQ(0, SPF::ResetStationName(link));
    const Bytes block = drive.Memory(SingleBlock, 32);
    // The reset block does not have length 0: it claims one character, and that character is zero,
    // so it reads as an empty text.
    EXPECT_EQ(0x01, block[0]);
    EXPECT_EQ(0x50, block[1]) << "checksum 0x5001";
    EXPECT_EQ(1, block[2]);
    EXPECT_EQ(Bytes(29, 0), Bytes(block.begin() + 3, block.end()));
    // A reset alone leaves the directory as it was; writing an empty name, below, also marks all
    // four entries as unused.
    EXPECT_EQ(Bytes(16, 0), drive.Memory(Directory, 16));

    // Other content first, so the comparison proves that writing the empty name stored the
    // complete block.
    drive.SetMemory(SingleBlock, Bytes(32, 0xEE));
    ASSERT_EQ(0, SPF::WriteStationName(link, ""));
    EXPECT_EQ(block, drive.Memory(SingleBlock, 32));
    EXPECT_EQ(Bytes(16, 0xFF), drive.Memory(Directory, 16));
    EXPECT_EQ("", ReadName());
}

TEST_F(SpfPageOperationsTest, NamesThatFailTheirChecksumAreNeverShown)
{
    struct Case
    {
        const char* what;
        uint16_t firmware;
        Bytes directory;
        bool goodBlock;
        const char* name;
    };
    // Three sources are tried in turn: the labels, the single block and a fixed default name. With
    // 3.92 a bad label leads to the block, and a bad block to the default. With 3.89 the good
    // block is passed over, and with 3.87 a wrong label checksum is accepted, though 0xFFFF still
    // counts as no label. A first length of 0 is a valid empty name and does not fall through.
    const Case cases[] = {
        {"labels checked", 0x0392, Entry(5, Crc("plant")), true, "plant"},
        {"bad label, good block", 0x0392, Entry(5, 0x1234), true, "block-name"},
        {"bad label, bad block", 0x0392, Entry(5, 0x1234), false, "vorska-movrix"},
        {"first length 64 or more", 0x0392, Entry(64, Crc("plant")), true, "block-name"},
        {"block not trusted up to 3.89", 0x0389, Entry(64, 0), true, "vorska-movrix"},
        {"labels not checked up to 3.87", 0x0387, Entry(5, 0x1234), false, "plant"},
        {"absent checksum up to 3.87", 0x0387, Entry(5, 0xFFFF), true, "vorska-movrix"},
        {"empty first label", 0x0392, Entry(0, 0), false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one drive, so a good block of an earlier case would otherwise still be
        // there.
        drive.memory.clear();
        Connect(c.firmware);
        drive.SetMemory(Label1, {'p', 'l', 'a', 'n', 't'});
        Bytes directory = c.directory;
        // Fills the remaining three entries with 0xFF, which marks them as unused.
        directory.resize(16, 0xFF);
        drive.SetMemory(Directory, directory);
        if (c.goodBlock)
            StoreSingleBlock("block-name");
        EXPECT_EQ(c.name, ReadName());
    }
}

TEST_F(SpfPageOperationsTest, LabelsAfterTheFirstAreCheckedAndSkippedAlike)
{
    Connect(0x0392);
    drive.SetMemory(Label1, {'a'});
    drive.SetMemory(Label2, {'b'});
    drive.SetMemory(0x1007CAE, {'d'});
    Bytes directory = Entry(1, Crc("a"));
    // The length 0x0100 has a low byte of 0. As only this byte counts, the third label is left
    // out, together with its dot, and the fourth still follows.
    for (const Bytes& entry : {Entry(1, Crc("b")), Entry(0x0100, 0), Entry(1, Crc("d"))})
        directory.insert(directory.end(), entry.begin(), entry.end());
    drive.SetMemory(Directory, directory);
    EXPECT_EQ("a.b.d", ReadName()) << "a length byte of 0 skips the label";

    // Offset 12 is the fourth entry, 3 * 4 bytes in. One wrong checksum, even in the last label,
    // discards the whole name and not just that label.
    drive.SetMemory(Directory + 12, Entry(1, 0x1234));
    StoreSingleBlock("block-name");
    EXPECT_EQ("block-name", ReadName());

    // A length beyond its place is no name the drive wrote: it would run into the next labels.
    drive.SetMemory(Directory + 12, Entry(1, Crc("d")));
    EXPECT_EQ("a.b.d", ReadName());
    // The checksum matches the 56 characters stored below, so the length alone is the reason for
    // the refusal.
    drive.SetMemory(Directory + 4, Entry(56, Crc(std::string(56, 'b'))));
    drive.SetMemory(Label2, Bytes(56, 'b'));
    EXPECT_EQ("block-name", ReadName());
}

TEST_F(SpfPageOperationsTest, PageFailuresEndTheOperation)
{
    Connect(0x0392);
    // Page failures are set by address and hit reads and writes alike, so the same code 30 comes
    // back from both operations.
    drive.failingPages[Directory] = 30;
    SpfAnswerRecord answer;
    EXPECT_EQ(30, SPF::ReadStationName(link, answer));
    EXPECT_EQ(30, SPF::WriteStationName(link, "a.b"));
    EXPECT_EQ(3u, drive.CallsOf("WR_Page").size()) << "both labels, then the directory";

    drive.failingPages.clear();
    drive.failingPages[Label2] = 30;
    drive.calls.clear();
    EXPECT_EQ(30, SPF::WriteStationName(link, "a.b"));
    // The write stops at the second label and does not reach the directory, whose entries
    // therefore stay unchanged.
    EXPECT_EQ(2u, drive.CallsOf("WR_Page").size());
}

TEST_F(SpfPageOperationsTest, LookupTableBlocksHoldTenPointsEach)
{
    Connect(0x0392);
    SpfAnswerRecord answer;
    // Point 25 is in block 25 / 10 = 2, and a block takes 32 bytes, so it starts at 0x100FBC0 + 64
    // = 0x100FC00.
    drive.SetMemory(0x100FBC0 + 2 * 32, Bytes(32, 0x25));
    ASSERT_EQ(0, SPF::ReadLutBlock(link, 25, answer));
    EXPECT_EQ(Bytes(32, 0x25), Bytes(answer.data, answer.data + 32));
    EXPECT_EQ(1u, drive.CallsOf("RD_Page").back().table) << "read as page type 1";
    EXPECT_EQ(0x100FC00u, drive.CallsOf("RD_Page").back().address);

    SPF::LutHeader header;
    header.fill(0x11);
    SPF::LutPoints points;
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = static_cast<uint8_t>(i);
    drive.calls.clear();
    uint32_t pagesWritten = 0;
    ASSERT_EQ(0, SPF::WriteLut(link, points, header, pagesWritten));
    // The 448 bytes of points make seven pages of 64, and the header is the eighth.
    EXPECT_EQ(8u, pagesWritten);
    const auto writes = drive.CallsOf("WR_Page");
    ASSERT_EQ(8u, writes.size());
    // The points first, the header last.
    for (size_t i = 0; i + 1 < writes.size(); ++i)
    {
        EXPECT_EQ(0u, writes[i].table) << "written as page type 0";
        EXPECT_EQ(0x100FBC0u + 64 * i, writes[i].address);
        EXPECT_EQ(64u, writes[i].data.size());
    }
    EXPECT_EQ(0x100FEE0u, writes.back().address);
    EXPECT_EQ(Bytes(points.begin(), points.end()), drive.Memory(0x100FBC0, 448));
    ASSERT_EQ(0, SPF::ReadLutHeader(link, answer));
    EXPECT_EQ(Bytes(32, 0x11), Bytes(answer.data, answer.data + 32));

    // A refused first page ends the sequence before the header is touched.
    drive.failingPages[0x100FBC0] = 30;
    drive.calls.clear();
    // A value other than the stored 0x11, so a header written in spite of the failure would be
    // noticed.
    header.fill(0x22);
    EXPECT_EQ(30, SPF::WriteLut(link, points, header, pagesWritten));
    // The count is set anew by each call and includes successful pages only; the 8 of the earlier
    // call must not remain.
    EXPECT_EQ(0u, pagesWritten);
    EXPECT_EQ(1u, drive.CallsOf("WR_Page").size()) << "a failing write ends the sequence";
    ASSERT_EQ(0, SPF::ReadLutHeader(link, answer));
    EXPECT_EQ(Bytes(32, 0x11), Bytes(answer.data, answer.data + 32)) << "the header stays as it was";
}

TEST_F(SpfPageOperationsTest, TheErrorHistoryIsTwoPagesOf32Counters)
{
    Connect(0x0392);
    Bytes pages(128);
    // Each counter is two bytes, low byte first, so counter i has the value 0x1000 + i and a wrong
    // order or a swapped byte shows at once.
    for (size_t i = 0; i < 64; ++i)
    {
        pages[2 * i] = static_cast<uint8_t>(i);
        pages[2 * i + 1] = 0x10;
    }
    drive.SetMemory(0x1007300, pages);
    SpfAnswerRecord answer;
    ASSERT_EQ(0, SPF::ReadPageValues(link, answer));
    uint16_t values[64];
    std::memcpy(values, answer.data, sizeof(values));
    EXPECT_EQ(0x1000, values[0]);
    EXPECT_EQ(0x101F, values[31]);
    // Counter 32 is the first of the second page, 64 bytes further on, so this pair of checks
    // covers the seam between the pages.
    EXPECT_EQ(0x1020, values[32]);
    EXPECT_EQ(0x103F, values[63]);
    // The second page alone fails, and that is enough to fail the whole read.
    drive.failingPages[0x1007340] = 30;
    EXPECT_EQ(30, SPF::ReadPageValues(link, answer));
}
