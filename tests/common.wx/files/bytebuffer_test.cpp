/*
 * Pins down how ByteBuffer manages length and capacity separately, and what its operations do at
 * their limits. Storage pointers are compared to prove that no reallocation took place, and tables
 * of cases cover positions before, at and beyond the end.
 */
#include <gtest/gtest.h>

#include "common.wx/files/bytebuffer.h"

#include <string>

namespace
{
// Takes the length explicitly, so zero bytes inside the content are compared too.
std::string Content(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength());
}
}

TEST(ByteBuffer, AppendGrowsBy128OrBy128PlusTheBytesWhenThatIsNotEnough)
{
    ByteBuffer buffer;
    EXPECT_EQ(nullptr, buffer.GetData());
    const std::string bytes(300, 'x');
    buffer.Append(bytes.data(), 10);
    EXPECT_EQ(128, buffer.GetCapacity());
    const uint8_t* storage = buffer.GetData();
    buffer.Append(bytes.data(), 100);
    EXPECT_EQ(128, buffer.GetCapacity());
    EXPECT_EQ(storage, buffer.GetData());
    // 110 bytes are held and 300 more need 410. Growing by 128 reaches only 256, so the capacity
    // becomes 128 + 128 + 300 = 556.
    buffer.Append(bytes.data(), 300);
    EXPECT_EQ(556, buffer.GetCapacity());
    EXPECT_EQ(410, buffer.GetLength());

    // A null source and a count of zero or less leave the buffer unchanged.
    buffer.Append(nullptr, 5);
    buffer.Append(bytes.data(), 0);
    buffer.Append(bytes.data(), -3);
    EXPECT_EQ(410, buffer.GetLength());
}

// Source and target share storage that has to grow during the append, so the old content must
// survive the move. The length doubles from 3 to 6 to 12.
TEST(ByteBuffer, AppendingItselfCopiesTheOldContent)
{
    ByteBuffer buffer("abc");
    buffer.Append(buffer);
    EXPECT_EQ("abcabc", Content(buffer));
    buffer.Append(buffer);
    EXPECT_EQ("abcabcabcabc", Content(buffer));
}

TEST(ByteBuffer, ConstructionFromTextBytesAndCapacity)
{
    ByteBuffer text("hello");
    EXPECT_EQ(5, text.GetLength());
    EXPECT_EQ(5, text.GetCapacity());
    EXPECT_EQ("hello", Content(text));

    // A number sets the capacity and leaves the length at zero.
    ByteBuffer sized(40);
    EXPECT_EQ(0, sized.GetLength());
    EXPECT_EQ(40, sized.GetCapacity());

    ByteBuffer copy(text);
    // Changing the original after the copy shows that the two do not share storage.
    text.SetFirstByte('j');
    EXPECT_EQ("hello", Content(copy));
    EXPECT_EQ("jello", Content(text));
}

TEST(ByteBuffer, AssignmentReallocatesOnlyWhenTheStorageIsTooSmall)
{
    ByteBuffer target(64);
    const uint8_t* storage = target.GetData();
    target = ByteBuffer("short");
    EXPECT_EQ(storage, target.GetData());
    EXPECT_EQ(64, target.GetCapacity());
    EXPECT_EQ("short", Content(target));

    const std::string longer(100, 'y');
    // 100 bytes do not fit into 64; the new capacity is exactly 100, without the extra 128 that
    // Append adds.
    target = ByteBuffer(longer.data(), 100);
    EXPECT_EQ(100, target.GetCapacity());
    EXPECT_EQ(longer, Content(target));

    const ByteBuffer& self = target;
    // Self-assignment must not lose the content.
    target = self;
    EXPECT_EQ(longer, Content(target));
}

TEST(ByteBuffer, SubBufferIsCutAtTheEndAndEmptyOutside)
{
    const ByteBuffer source("0123456789");
    struct Case
    {
        int pos;
        int n;
        std::string content;
        int capacity;
    };
    // The capacity is the requested count but at least 128, even where fewer bytes are copied:
    // asking for 200 out of 10 gives 200. A negative position yields nothing instead of being
    // moved to 0.
    const Case cases[] = {
        {2, 3, "234", 128}, {7, 10, "789", 128}, {10, 1, "", 128}, {-1, 3, "", 128}, {0, 200, "0123456789", 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " n " << c.n);
        const ByteBuffer sub = source.SubBuffer(c.pos, c.n);
        EXPECT_EQ(c.content, Content(sub));
        EXPECT_EQ(c.capacity, sub.GetCapacity());
    }
}

TEST(ByteBuffer, RemoveRangeAndCutRange)
{
    struct Case
    {
        int pos;
        int n;
        std::string left;
    };
    // A count past the end is cut, so 10 from position 2 leaves "ab". A position at the length or
    // below zero removes nothing.
    const Case cases[] = {
        {2, 10, "ab"}, {1, 2, "ade"}, {5, 1, "abcde"}, {0, 5, ""}, {-1, 2, "abcde"}, {1, 0, "abcde"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " n " << c.n);
        ByteBuffer buffer("abcde");
        buffer.RemoveRange(c.pos, c.n);
        EXPECT_EQ(c.left, Content(buffer));
    }

    ByteBuffer buffer("abcdef");
    const ByteBuffer cut = buffer.CutRange(1, 3);
    EXPECT_EQ("bcd", Content(cut));
    EXPECT_EQ("aef", Content(buffer));
}

TEST(ByteBuffer, LengthCapacityAndByteAccess)
{
    ByteBuffer buffer(8);
    // Capacity alone is not enough: with length 0 there is no first byte to set.
    EXPECT_FALSE(buffer.SetFirstByte(1));
    EXPECT_TRUE(buffer.SetLength(8));
    // The length may reach the capacity but not pass it, and a refused value leaves it as it was.
    EXPECT_FALSE(buffer.SetLength(9));
    EXPECT_FALSE(buffer.SetLength(-1));
    EXPECT_EQ(8, buffer.GetLength());
    buffer.ZeroFill();
    EXPECT_EQ(0u, buffer.ByteSum());

    buffer = ByteBuffer("\xff\x01\x80");
    // Bytes count as unsigned: 255 + 1 + 128 = 384.
    EXPECT_EQ(0xffu + 1u + 0x80u, buffer.ByteSum());
    EXPECT_EQ(0x80, buffer.ByteAt(2));
    EXPECT_EQ(0, buffer.ByteAt(3));
    EXPECT_EQ(0, buffer.ByteAt(-1));

    buffer.Reserve(50);
    EXPECT_EQ(50, buffer.GetCapacity());
    EXPECT_EQ(3, buffer.GetLength());
    EXPECT_EQ(0x80, buffer.ByteAt(2));
    // Reserve does not shrink the storage.
    buffer.Reserve(10);
    EXPECT_EQ(50, buffer.GetCapacity());

    // Clear keeps the storage for reuse, while Free gives it up.
    buffer.Clear();
    EXPECT_EQ(0, buffer.GetLength());
    EXPECT_EQ(50, buffer.GetCapacity());
    buffer.Free();
    EXPECT_EQ(0, buffer.GetCapacity());
    EXPECT_EQ(nullptr, buffer.GetData());
}

TEST(ByteBuffer, CopyToNeedsRoomForTheWholeContent)
{
    const ByteBuffer buffer("abcd");
    char target[8] = {};
    // Room for 3 of 4 bytes copies nothing and returns 0, not a part.
    EXPECT_EQ(0, buffer.CopyTo(target, 3));
    EXPECT_EQ(4, buffer.CopyTo(target, 4));
    EXPECT_EQ(std::string("abcd"), std::string(target, 4));
    EXPECT_EQ(0, ByteBuffer().CopyTo(target, 8));
}

TEST(ByteBuffer, TerminateAtCapacityTakesTheWholeStorage)
{
    ByteBuffer narrow(4);
    narrow.Append("abcd");
    // The terminator overwrites the last byte of a full buffer, and the length becomes the
    // capacity.
    narrow.TerminateAtCapacity();
    EXPECT_EQ(4, narrow.GetLength());
    EXPECT_EQ(std::string("abc\0", 4), Content(narrow));

    ByteBuffer wide(6);
    wide.Append("abcdef");
    // The wide form zeroes the last two bytes, so "ef" is lost.
    wide.TerminateAtCapacityWide();
    EXPECT_EQ(std::string("abcd\0\0", 6), Content(wide));

    // Without storage there is no place for a terminator, and the length stays 0.
    ByteBuffer none;
    none.TerminateAtCapacity();
    none.TerminateAtCapacityWide();
    EXPECT_EQ(0, none.GetLength());
}
