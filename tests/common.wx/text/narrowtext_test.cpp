/*
 * Checks the helpers for char text: hex digits to numbers and back, character tests, keyword
 * matching, trimming, tokens, key and value splitting, and bounded copies. The tests work on local
 * buffers and often hand them from one check to the next, so an expected value can depend on the
 * calls above it. Null and empty texts are tried beside normal input, because the helpers must
 * give both a defined answer.
 */
#include <gtest/gtest.h>

#include "common.wx/text/narrowtext.h"

#include <string>

using namespace kq;

TEST(NarrowText, HexadecimalFields)
{
    // The second argument caps the digits read, so two digits give 0x1A. With a cap of 8, the 'z'
    // ends the number instead.
    EXPECT_EQ(0x1Au, HexToInt("1A2B", 2));
    EXPECT_EQ(0x1A2Bu, HexToInt("1a2bz", 8));
    EXPECT_EQ(0u, HexToInt(nullptr, 2));
    int count = -1;
    EXPECT_EQ(255u, HexPrefixValue("ffz", &count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(10u, HexByteFromText("A", &count));
    EXPECT_EQ(1, count);
    // The value 0 could also come from the text "0"; only the count of 0 tells that no digit was
    // read.
    EXPECT_EQ(0u, HexByteFromText("g", &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0xABu, HexByteFromText("abc", nullptr));
    EXPECT_EQ(16u, HexDigitValue('g'));

    uint8_t bytes[3] = {};
    EXPECT_EQ(0, HexTextToBytes("01FF7e", bytes, 3));
    EXPECT_EQ(0x7E, bytes[2]);
    // Zero means success. The 3 here fits the one-based number of the byte whose digits "zz" could
    // not be read, as does the 1 for an empty text below.
    EXPECT_EQ(3, HexTextToBytes("0102zz", bytes, 3));
    EXPECT_EQ(0, HexTextToBytes("010", bytes, 3));  // a single digit ends the text
    EXPECT_EQ(0, bytes[1]);
    EXPECT_EQ(1, HexTextToBytes("", bytes, 1));

    // Two digits for each of three bytes, plus the terminating null.
    char hex[7];
    const uint8_t data[] = {0x01, 0xAB, 0xF0};
    BytesToHex(data, 3, hex);
    EXPECT_STREQ("01ABF0", hex);
    EXPECT_EQ('F', HexDigitChar(15));
    EXPECT_TRUE(IsHexText("0aF"));
    EXPECT_FALSE(IsHexText(""));
    EXPECT_FALSE(IsHexText("0ag"));
    EXPECT_FALSE(IsHexText(nullptr));
}

TEST(NarrowText, CharacterTestsAndWords)
{
    EXPECT_TRUE(IsDecimalDigitAt("7"));
    EXPECT_FALSE(IsDecimalDigitAt(nullptr));
    EXPECT_TRUE(IsHexDigitAt("e"));
    EXPECT_TRUE(IsWhiteSpaceAt("\t"));
    EXPECT_FALSE(IsWhiteSpaceAt(""));
    EXPECT_TRUE(IsEmptyText(nullptr));
    EXPECT_TRUE(IsEmptyText(""));
    EXPECT_TRUE(StartsWithNoCase("PUSHVAR x", "pushvar", 7));
    EXPECT_TRUE(StartsWithNoCase("PUSHx", "pushvar", 4));
    EXPECT_FALSE(StartsWithNoCase("PU", "pushvar", 4));
    const char* words[] = {"pushvar", "push", "pop"};
    // The result is the length of the matched word: "pushvar" fails at the blank, then "push"
    // gives 4. Zero means no match.
    EXPECT_EQ(4u, MatchWordListNarrow("PUSH 1", words, 3));
    EXPECT_EQ(0u, MatchWordListNarrow("add", words, 3));
    const char* end = nullptr;
    EXPECT_EQ(2, KeywordIndex("pop|", words, 3, &end));
    EXPECT_STREQ("|", end);
    EXPECT_EQ(-1, KeywordIndex("add", words, 3, &end));
    EXPECT_TRUE(ContainsChar("a|b", '|'));
    EXPECT_FALSE(ContainsChar(nullptr, '|'));
    EXPECT_STREQ("X", SkipLineEnd("\n\rX"));
    // Two different line end characters count as one line end, two equal ones as two, so one "\n"
    // remains.
    EXPECT_STREQ("\nX", SkipLineEnd("\n\nX"));
    EXPECT_STREQ("X", SkipLineEnd("\r\nX"));
    EXPECT_STREQ("X", SkipLineEnd("X"));
}

TEST(NarrowText, TrimmingAndTokens)
{
    char text[] = "  a b \t";
    TrimTrailingSpaces(text);
    EXPECT_STREQ("  a b", text);
    TrimSpaces(text);
    EXPECT_STREQ("a b", text);

    const char* program = " push 1 |  pop | ";
    char token[TokenBufferSize];
    const char* next = ReadToken(program, token);
    EXPECT_STREQ("push 1", token);
    // This must stop the test on failure, because the next read starts one character behind the
    // separator.
    ASSERT_TRUE(IsTokenSeparator(next));
    next = ReadToken(next + 1, token);
    EXPECT_STREQ("pop", token);
    EXPECT_STREQ(" ", SkipPastSeparator(program + 9));
    EXPECT_STREQ("pop | ", SkipToToken(program + 9));
    next = ReadToken(next + 1, token);
    EXPECT_STREQ("", token);
    EXPECT_EQ('\0', *next);
    const std::string tooLong(300, 'x');
    // Null reports a token that the buffer cannot hold, so a caller must test the result before
    // moving on from it.
    EXPECT_EQ(nullptr, ReadToken(tooLong.c_str(), token));
}

TEST(NarrowText, KeyValueSplitting)
{
    struct Case
    {
        const char* text;
        size_t keySize;
        // 2 means key and value, 1 a key without separator, 0 no text, and -1 a key that does not
        // fit: size 3 leaves "lo" and the null.
        int result;
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{" a = b c ", 8, 2, "a", "b c"}, Case{"a=", 8, 2, "a", ""}, Case{" key ", 8, 1, "key", ""},
                          Case{"", 8, 0, "", ""}, Case{nullptr, 8, 0, "", ""}, Case{"long=1", 3, -1, "lo", ""},
                          Case{"a=1", 0, -1, "", ""}})
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // Both buffers start filled, so an output that the call left alone would show up as "old".
        char key[8] = "old";
        char value[8] = "old";
        EXPECT_EQ(c.result, SplitKeyValue('=', c.text, key, c.keySize, value, sizeof value));
        if (c.keySize)
        {
            EXPECT_STREQ(c.key, key);
            EXPECT_STREQ(c.value, value);
        }
    }
}

TEST(NarrowText, BoundedCopies)
{
    char buffer[4];
    EXPECT_TRUE(CopyBounded(buffer, sizeof buffer, "abc"));
    EXPECT_STREQ("abc", buffer);
    // Three characters and the null fill the buffer; the rest is dropped, and only the false
    // result tells of the loss.
    EXPECT_FALSE(CopyBounded(buffer, sizeof buffer, "abcd"));
    EXPECT_STREQ("abc", buffer);
    EXPECT_TRUE(CopyBounded(buffer, sizeof buffer, nullptr));
    EXPECT_STREQ("", buffer);
    const char* range = "xyz";
    EXPECT_TRUE(CopyRange(buffer, sizeof buffer, range, range + 2));
    EXPECT_STREQ("xy", buffer);
    EXPECT_FALSE(AppendBounded(buffer, sizeof buffer, "12"));
    EXPECT_STREQ("xy1", buffer);
    EXPECT_FALSE(CopyBounded(nullptr, 4, "a"));
}
