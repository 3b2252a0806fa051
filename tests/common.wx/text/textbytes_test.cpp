/*
 * Checks the conversions between raw bytes and wide text. DecodeText looks for a byte order mark
 * first and otherwise follows the eight-bit rule it is given; the UTF-16 helpers work on bytes
 * without a mark. Rows of bytes and expected text drive both tests.
 */
#include <gtest/gtest.h>

#include "common.wx/text/textbytes.h"

#include <string>
#include <vector>

TEST(TextBytes, DecodesByMarkThenByContent)
{
    struct Case
    {
        const char* name;
        // Built with an explicit length where zero bytes occur, since a plain literal would end at
        // the first one.
        std::string bytes;
        kq::EightBit eightBit;
        std::wstring expected;
    };
    using kq::EightBit;
    // The UTF-32LE mark starts with the two bytes of the UTF-16LE mark, so the longer one has to
    // win. Pairs join: D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    const std::vector<Case> cases = {
        {"UTF-32LE mark", std::string("\xFF\xFE\0\0\x00\xF6\x01\0", 8), EightBit::Windows1252, L"\U0001F600"},
        {"UTF-32BE mark", std::string("\0\0\xFE\xFF\0\0\0A", 8), EightBit::Windows1252, L"A"},
        {"UTF-16LE pair, lone surrogate, odd byte", std::string("\xFF\xFE\x3D\xD8\x00\xDE\x3D\xD8x\0y", 11),
         EightBit::Windows1252, L"\U0001F600\xD83Dx"},
        {"UTF-8 only when asked", "\xC2\xB5", EightBit::Windows1252, L"\u00c2\u00b5"},
        {"UTF-8 when valid", "\xC2\xB5", EightBit::Utf8ElseWindows1252, L"\u00b5"},
        {"Windows-1252 when not", "\xB5\x9F\x81", EightBit::Utf8ElseWindows1252, L"\u00b5\u0178\u0081"},
        {"nothing", "", EightBit::Windows1252, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring text;
        ASSERT_TRUE(kq::DecodeText(c.bytes.data(), c.bytes.size(), c.eightBit, text));
        EXPECT_EQ(c.expected, text);
    }
    std::string bytes;
    kq::AppendUtf16LE(bytes, L"A\U0001F600");
    EXPECT_EQ(std::string("A\0\x3D\xD8\x00\xDE", 6), bytes);
    EXPECT_TRUE(kq::LooksLikeUtf16LE("a\0b\0", 4));
    EXPECT_FALSE(kq::LooksLikeUtf16LE("ab", 2));
    EXPECT_FALSE(kq::LooksLikeUtf16LE(std::string(64, '\0').data(), 64));
}

TEST(TextBytes, Utf16BytesJoinPairsAndKeepLoneSurrogates)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    // One literal is split before its B because a hex escape takes in every hex digit that follows
    // it.
    const std::vector<Case> cases = {
        {"pair", std::string("A\0\x3D\xD8\x00\xDE", 6), L"A\U0001F600"},
        {"lone high surrogate at the end", std::string("A\0\x3D\xD8", 4), std::wstring(L"A") + wchar_t(0xD83D)},
        {"lone low surrogate", std::string("\x00\xDE" "B\0", 4), std::wstring(1, wchar_t(0xDE00)) + L"B"},
        {"odd last byte dropped", std::string("A\0B", 3), L"A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Text that is already there has to stay in front.
        std::wstring text = L">";
        kq::AppendUtf16LEBytes(text, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(L">" + c.expected, text);
    }
}
