/*
 * Checks the binary frames exchanged on the serial line, from the checksum up to the reader that
 * finds frames in a stream. The frame tests pin the exact bytes that Encode produces; the reader
 * tests then feed such bytes back, whole, in pieces or damaged. A reader is driven by adding bytes
 * and calling Next until it gives no further frame, and Missing tells how many bytes to fetch in
 * between.
 */
#include <gtest/gtest.h>

#include "platform/crc16.h"
#include "platform/spfframereader.h"

#include <string>

namespace
{
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

kqp::SpfFrame MakeFrame(bool answer, uint8_t sequence, kqp::SpfOperation operation, uint8_t status,
                        const std::vector<uint8_t>& payload)
{
    kqp::SpfFrame frame;
    frame.answer = answer;
    frame.sequence = sequence;
    frame.operation = static_cast<uint8_t>(operation);
    frame.status = status;
    frame.payload = payload;
    return frame;
}

// Uses EXPECT throughout, so one run shows every field that differs.
void ExpectSameFrame(const kqp::SpfFrame& expected, const kqp::SpfFrame& actual)
{
    EXPECT_EQ(expected.answer, actual.answer);
    EXPECT_EQ(expected.sequence, actual.sequence);
    EXPECT_EQ(expected.operation, actual.operation);
    EXPECT_EQ(expected.status, actual.status);
    EXPECT_EQ(expected.payload, actual.payload);
}
}

TEST(SpfFrame, Crc16ArcCheckValues)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        uint16_t crc;
    };
    // Thirty bytes, a 1 followed by 29 zeros.
    std::vector<uint8_t> emptyName(30, 0);
    emptyName[0] = 1;
    // No bytes leave the start value 0. For the single byte 0x01, eight shifts with the reflected
    // polynomial 0xA001 go 0xA001, 0xF001, 0xD801 and so on to 0xC0C1. The empty row may also pass
    // a null pointer, with size 0.
    const Case cases[] = {
        {"nothing", {}, 0x0000},
        {"the standard check text", Bytes("123456789"), 0xBB3D},
        {"the empty station-name block", emptyName, 0x5001},
        {"one byte", {0x01}, 0xC0C1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.crc, kqp::Crc16Arc(c.bytes.data(), c.bytes.size()));
    }
}

TEST(SpfFrame, TheBytesOnTheLine)
{
    // Online request, sequence 1: start, sequence, operation, status, length 0,
    // then the CRC of the five bytes after the start, low byte first.
    const std::vector<uint8_t> head{0x01, 0x01, 0x00, 0x00, 0x00};
    const uint16_t crc = kqp::Crc16Arc(head.data(), head.size());
    EXPECT_EQ((std::vector<uint8_t>{0xA5, 0x01, 0x01, 0x00, 0x00, 0x00, static_cast<uint8_t>(crc),
                                    static_cast<uint8_t>(crc >> 8)}),
              MakeFrame(false, 1, kqp::SpfOperation::Online, 0, {}).Encode());

    // An answer starts with 0x5A where a request starts with 0xA5. Its length field is two bytes,
    // low byte first, so 3 becomes 3, 0.
    const std::vector<uint8_t> answer = MakeFrame(true, 0x7F, kqp::SpfOperation::ReadTable, 41, {1, 2, 3}).Encode();
    // Six bytes up to the length, three of payload and two of CRC. Only the first nine are
    // compared below.
    ASSERT_EQ(11u, answer.size());
    EXPECT_EQ((std::vector<uint8_t>{0x5A, 0x7F, 0x10, 41, 3, 0, 1, 2, 3}),
              std::vector<uint8_t>(answer.begin(), answer.begin() + 9));
}

TEST(SpfFrame, FramesOfEverySizeComeBackWhole)
{
    struct Case
    {
        const char* name;
        kqp::SpfFrame frame;
    };
    // Payloads made of start bytes must not be taken for new frames, and 300 bytes (0x012C) need
    // both bytes of the length field.
    const Case cases[] = {
        {"empty request", MakeFrame(false, 0, kqp::SpfOperation::Offline, 0, {})},
        {"login", MakeFrame(false, 200, kqp::SpfOperation::Login, 0, Bytes("VEVODE"))},
        {"answer with a status", MakeFrame(true, 255, kqp::SpfOperation::WriteReadTable, 7, {0xA5, 0x5A})},
        {"largest payload", MakeFrame(true, 9, kqp::SpfOperation::ReadPage, 0, std::vector<uint8_t>(300, 0xA5))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = c.frame.Encode();
        // The fixed cost of a frame is 8 bytes: six before the payload and two of CRC after it.
        ASSERT_EQ(c.frame.payload.size() + 8, bytes.size());
        kqp::SpfFrameReader reader;
        reader.Add(bytes.data(), bytes.size());
        kqp::SpfFrame read;
        ASSERT_TRUE(reader.Next(read));
        ExpectSameFrame(c.frame, read);
        EXPECT_FALSE(reader.Next(read));
    }
    // One byte above the largest payload: Encode returns nothing rather than a cut frame.
    EXPECT_TRUE(MakeFrame(false, 1, kqp::SpfOperation::WritePage, 0, std::vector<uint8_t>(301)).Encode().empty());
}

TEST(SpfFrameReader, MissingNeverAsksForMoreThanTheFrame)
{
    // A reader on a serial line reads exactly Missing() bytes at a time; it
    // must never wait for a byte behind the end of the frame.
    const kqp::SpfFrame frame = MakeFrame(true, 3, kqp::SpfOperation::ReadTable, 0, Bytes("identification"));
    // Two bytes of noise that are no start byte, so the reader has to move its start and still ask
    // for the right amount. The line is 2 + 8 + 14 = 24 bytes long.
    std::vector<uint8_t> line{0x00, 0x13};
    const std::vector<uint8_t> bytes = frame.Encode();
    line.insert(line.end(), bytes.begin(), bytes.end());

    kqp::SpfFrameReader reader;
    kqp::SpfFrame read;
    size_t position = 0;
    while (!reader.Next(read))
    {
        const size_t missing = reader.Missing();
        // A zero here would make the loop spin without progress.
        ASSERT_GE(missing, 1u);
        ASSERT_LE(position + missing, line.size());
        reader.Add(&line[position], missing);
        position += missing;
    }
    // With the bound checked in the loop, this shows that the frame came out exactly when its last
    // byte was in.
    EXPECT_EQ(line.size(), position);
    ExpectSameFrame(frame, read);
}

TEST(SpfFrameReader, SpoiledBytesAreSkippedAndTheNextFrameIsFound)
{
    const kqp::SpfFrame first = MakeFrame(true, 1, kqp::SpfOperation::ReadTable, 0, {0xA5, 0xA5, 0x5A});
    const kqp::SpfFrame second = MakeFrame(true, 2, kqp::SpfOperation::ReadTable, 0, {4, 5});
    std::vector<uint8_t> spoiled = first.Encode();
    // One flipped bit in the last CRC byte spoils the frame. Its payload is full of start bytes,
    // so the reader meets false starts while it looks for the next frame.
    spoiled.back() ^= 0x01;
    // A start byte that claims an impossible length.
    std::vector<uint8_t> line{0x11, 0x5A, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    // The false start claims 0xFFFF = 65535 payload bytes, far above 300. Waiting for them would
    // swallow both frames behind it.
    line.insert(line.end(), spoiled.begin(), spoiled.end());
    const std::vector<uint8_t> good = second.Encode();
    line.insert(line.end(), good.begin(), good.end());

    kqp::SpfFrameReader reader;
    reader.Add(line.data(), line.size());
    kqp::SpfFrame read;
    ASSERT_TRUE(reader.Next(read));
    ExpectSameFrame(second, read);
    EXPECT_FALSE(reader.Next(read));
    // A lower bound, which leaves open how the false starts inside the spoiled frame are counted.
    EXPECT_GE(reader.GetDroppedCount(), 2u);
}

TEST(SpfFrameReader, TwoFramesInOneReadAndAClearedReader)
{
    const kqp::SpfFrame first = MakeFrame(false, 1, kqp::SpfOperation::Online, 0, {});
    const kqp::SpfFrame second = MakeFrame(false, 2, kqp::SpfOperation::Login, 0, Bytes("x"));
    std::vector<uint8_t> line = first.Encode();
    const std::vector<uint8_t> more = second.Encode();
    line.insert(line.end(), more.begin(), more.end());

    kqp::SpfFrameReader reader;
    // All but the last CRC byte of the second frame, so the first frame is complete and exactly
    // one byte is missing after it.
    reader.Add(line.data(), line.size() - 1);
    kqp::SpfFrame read;
    ASSERT_TRUE(reader.Next(read));
    ExpectSameFrame(first, read);
    EXPECT_FALSE(reader.Next(read));
    EXPECT_EQ(1u, reader.Missing());
    reader.Add(&line.back(), 1);
    ASSERT_TRUE(reader.Next(read));
    ExpectSameFrame(second, read);

    // Four bytes of a started frame are dropped by Clear, so the reader again wants a whole
    // header.
    reader.Add(line.data(), 4);
    reader.Clear();
    EXPECT_EQ(kqp::SpfHeaderSize, reader.Missing());
}
