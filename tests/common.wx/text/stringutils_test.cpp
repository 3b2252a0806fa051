/*
 * Checks the helpers that compare, search, cut, pad, split and convert wxString texts. Many of
 * them change their first argument in place, and the tests keep using the same variable, so a
 * check often starts from what the one before it left behind. Ranges are given as a start and a
 * count: a count that is too large is cut at the end of the text, and a start behind the end
 * mostly means no change, an empty result, false or npos. The locale tests at the end switch the
 * locale through a guard object.
 */
#include <gtest/gtest.h>

#include "common.wx/text/stringutils.h"
#include "support/scopedlocale.h"

#include <vector>

using namespace kq;

namespace
{
const size_t npos = wxString::npos;
}

TEST(StringUtils, FileExtensionsAndDirectories)
{
    struct Case
    {
        const char* path;
        const char* withTxt;
        const char* withoutExtension;
        // The length that is kept, or npos when there was no extension to remove.
        size_t length;
        const char* stripped;
    };
    // Setting an extension ignores a dot in front of a backslash, so "dir.old\file" gets ".txt"
    // appended, while removing one cuts at that dot and leaves "dir". Stripping the directory
    // stops at a backslash, a slash or a colon.
    const std::vector<Case> cases = {
        {"dir.old\\file", "dir.old\\file.txt", "dir", 3, "file"},
        {"file.old", "file.txt", "file", 4, "file.old"},
        {"c:name", "c:name.txt", "c:name", npos, "name"},
        {"a/b.c/d", "a/b.txt", "a/b", 3, "d"},  // only the backslash guards the extension
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        wxString path = c.path;
        SetFileExtension(path, "txt");
        EXPECT_EQ(c.withTxt, path);
        // The functions edit the path, so each one gets a fresh copy.
        path = c.path;
        EXPECT_EQ(c.length, RemoveFileExtension(path));
        EXPECT_EQ(c.withoutExtension, path);
        path = c.path;
        StripDirectory(path);
        EXPECT_EQ(c.stripped, path);
    }
}

TEST(StringUtils, ComparisonsWithAndWithoutCase)
{
    EXPECT_EQ(0, CompareFrom("xxabc", 2, "abc"));
    // A start behind the end gives -1, so it never passes for a match.
    EXPECT_EQ(-1, CompareFrom("ab", 3, "abc"));
    EXPECT_LT(CompareFrom("ab", 0, "abc"), 0);
    EXPECT_GT(CompareFrom("abd", 0, "abc"), 0);
    // Only three characters count: "abc" from index 1 against the "abc" of "abcz".
    EXPECT_EQ(0, CompareFromN("xabcd", 1, "abcz", 3));
    EXPECT_EQ(0, CompareNoCase("ABC", "abc"));
    EXPECT_LT(CompareNoCase("ABC", "abd"), 0);
    EXPECT_EQ(0, CompareFromNoCase("xABC", 1, "abc"));
    EXPECT_EQ(0, CompareFromNNoCase("xABCd", 1, "abcz", 3));
    EXPECT_TRUE(TextEquals("abc", "abc"));
    EXPECT_FALSE(TextEquals("abc", "ABC"));
    EXPECT_TRUE(EqualsNoCase("abc", "ABC"));
    EXPECT_TRUE(EqualsFrom("xabc", 1, "abc"));
    // Index 2 lies behind the end of "x", and such a start equals nothing, not even an empty text.
    EXPECT_FALSE(EqualsFrom("x", 2, ""));
    EXPECT_TRUE(EqualsFromNoCase("xabc", 1, "ABC"));

    EXPECT_TRUE(StartsWith("abcdef", "abc"));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_TRUE(StartsWithAt("xxabc", 2, "ab"));
    // The optional last argument shortens the prefix, here to the "ab" of "abZZ".
    EXPECT_TRUE(StartsWithAt("xxabc", 2, "abZZ", 2));
    EXPECT_TRUE(StartsWithNoCase("ABCdef", "abc"));
    EXPECT_TRUE(StartsWithAtNoCase("xxABC", 2, "abc"));
    EXPECT_TRUE(StartsWithAtNoCase("xxABC", 2, "abZ", 2));
    EXPECT_TRUE(EndsWith("file.txt", ".txt"));
    EXPECT_FALSE(EndsWith("txt", ".txt"));
    EXPECT_TRUE(EndsWithNoCase("FILE.TXT", ".txt"));
    // The count of 10 passes both ends, so the tails "def" and "def" are compared whole. In the
    // next check the second tail is "defg", and the lengths differ.
    EXPECT_TRUE(RangesEqual("abcdef", 3, "xdef", 1, 10));
    EXPECT_FALSE(RangesEqual("abcdef", 3, "xdefg", 1, 10));
    EXPECT_FALSE(RangesEqual("abc", 4, "abc", 0, 1));
    EXPECT_TRUE(RangesEqualNoCase("abCDef", 2, "cd", 0, 2));
}

TEST(StringUtils, Searching)
{
    EXPECT_TRUE(ContainsAnyOfInRange("abcdef", "xe", 2, 3));
    EXPECT_FALSE(ContainsAnyOfInRange("abcdef", "xe", 0, 3));
    EXPECT_TRUE(LacksTextInRange("abcabc", "ca", 0, 2));
    // The range limits where a match may start: "ca" starts at index 2, inside a count of 3,
    // though it ends behind it. With a count of 2 it was not found.
    EXPECT_FALSE(LacksTextInRange("abcabc", "ca", 0, 3));
    EXPECT_EQ(5u, FindNearestOf("ab cd ef", " ", 4));  // the later blank on a tie
    // The blanks are at 2 and 5. From index 3 they are one and two characters away, so the search
    // can also go backwards.
    EXPECT_EQ(2u, FindNearestOf("ab cd ef", " ", 3));
    EXPECT_EQ(npos, FindNearestOf("abc", " ", 1));
    EXPECT_EQ(3u, FindNearestNotOf("   x  ", " ", 0));

    const wchar_t* list[] = {L"one", nullptr, L"Two"};
    // The null entry is skipped but still counts, so "Two" keeps index 2.
    EXPECT_EQ(2u, FindInListNoCase(list, 3, "TWO"));
    EXPECT_EQ(npos, FindInListNoCase(list, 0, "one"));

    wxArrayString prefixes;
    for (const char* p : {"ab", "abc", "ABC", "x"})
        prefixes.push_back(p);
    EXPECT_EQ(1u, FindLongestPrefix("abcd", prefixes));
    // Without case, "abc" and "ABC" are equally long matches, and the later one wins.
    EXPECT_EQ(2u, FindLongestPrefixNoCase("abcd", prefixes));
    EXPECT_EQ(npos, FindLongestPrefix("zz", prefixes));

    size_t pos = 2;
    // The longest alternative wins: "in" also matches at index 2, but "inf" is longer. The
    // position is moved behind the match, from 2 to 5.
    EXPECT_EQ(2u, MatchAlternative("x=inf", pos, "in|nan|inf", '|'));
    EXPECT_EQ(5u, pos);
    pos = 0;
    EXPECT_EQ(1u, MatchAlternativeNoCase("NaN", pos, "in|nan|inf", '|'));
    EXPECT_EQ(3u, pos);
    pos = 9;
    EXPECT_EQ(npos, MatchAlternative("abc", pos, "a", '|'));

    EXPECT_EQ(2u, CountOccurrences("aaaaa", "aa", 0, 5));
    // Matches do not overlap and must lie wholly inside the range. Three characters hold one "aa";
    // the match at index 2 would need a fourth.
    EXPECT_EQ(1u, CountOccurrences("aaaaa", "aa", 0, 3));
    // An empty search text counts as not found; otherwise it would match at every index.
    EXPECT_EQ(0u, CountOccurrences("aaaaa", "", 0, 5));
    EXPECT_EQ(2u, CountOccurrencesNoCase("aAaA", "aa", 0, 9));
    EXPECT_EQ(3u, FindCharInRange("abcabc", 'a', 1, 5));
    EXPECT_EQ(npos, FindCharInRange("abcabc", 'a', 1, 0));
    EXPECT_TRUE(HasCharInRange("abc", 'c', 0, 3));
    EXPECT_TRUE(AllCharsIn("cab", "xabcx", 1, 3));
    // The range names the allowed characters, here "ab", so the "c" of "cab" fails. With a count
    // of 3 the range was "abc".
    EXPECT_FALSE(AllCharsIn("cab", "xabcx", 1, 2));
}

TEST(StringUtils, Replacing)
{
    wxString text = "aXbXcX";
    // The last argument limits the number of replacements, so the third "X" stays.
    EXPECT_EQ(2u, ReplaceText(text, "X", "-X-", 2));
    EXPECT_EQ("a-X-b-X-cX", text);
    text = "aXbxc";
    EXPECT_EQ(2u, ReplaceTextNoCase(text, "x", "", 5));
    EXPECT_EQ("abc", text);
    text = "aaa";
    EXPECT_EQ(3u, ReplaceAll(text, "a", "aa"));  // goes on behind each replacement
    EXPECT_EQ("aaaaaa", text);
    EXPECT_EQ(0u, ReplaceAll(text, "", "b"));
    EXPECT_EQ(0u, ReplaceText(text, "a", "b", 0));

    text = "abcdef";
    // Both texts have a range: "bc" is replaced by the "YZ" of "XYZW".
    ReplaceRange(text, 1, 2, "XYZW", 1, 2);
    EXPECT_EQ("aYZdef", text);
    ReplaceRange(text, 9, 1, "Q", 0, 1);
    EXPECT_EQ("aYZdef", text);
    ReplaceRange(text, 4, 99, L"end", 0, 99);
    EXPECT_EQ("aYZdend", text);
    // A null pointer acts as an empty replacement, so the range is just erased. The cast selects
    // the overload for wchar_t pointers.
    ReplaceRange(text, 0, 1, static_cast<const wchar_t*>(nullptr), 0, 1);
    EXPECT_EQ("YZdend", text);
}

TEST(StringUtils, CuttingAndTaking)
{
    wxString text = "abcdef";
    EXPECT_EQ("ab", TakeFront(text, 2));
    EXPECT_EQ("ef", TakeBack(text, 2));
    EXPECT_EQ("cd", text);
    // Asking for more than there is takes what is left and empties the text.
    EXPECT_EQ("cd", TakeBack(text, 9));
    EXPECT_EQ("", text);

    text = "abcdef";
    EXPECT_EQ("cd", TakeRange(text, 2, 2));
    EXPECT_EQ("abef", text);
    EXPECT_EQ("", TakeRange(text, 9, 2));

    text = "abcdef";
    // The reverse of TakeRange: the range stays in the text, and the remainder is returned.
    EXPECT_EQ("aef", SplitOutRange(text, 1, 3));
    EXPECT_EQ("bcd", text);
    text = "abcdef";
    KeepRange(text, 4, 9);
    EXPECT_EQ("ef", text);
    // The text is now "ef", so index 5 lies behind its end and nothing is kept.
    KeepRange(text, 5, 1);
    EXPECT_EQ("", text);

    text = "abcdef";
    wxString rest = "old";
    EXPECT_TRUE(SplitTextAt(text, 4, rest));
    EXPECT_EQ("abcd", text);
    EXPECT_EQ("ef", rest);
    // The text is only four characters long by now, so there is nothing to split off. The old rest
    // "ef" is cleared all the same.
    EXPECT_FALSE(SplitTextAt(text, 4, rest));
    EXPECT_EQ("", rest);

    text = "abcdef";
    EraseFront(text, 1);
    // The result is the new length: "bcdef" without its last two characters has 3.
    EXPECT_EQ(3u, EraseBack(text, 2));
    EXPECT_EQ("bcd", text);
    EraseRange(text, 1, 1);
    EXPECT_EQ("bd", text);
    EXPECT_EQ(0u, EraseBack(text, 5));
    text = "abc";
    // True is returned only when something was cut off.
    EXPECT_FALSE(TruncateText(text, 3));
    EXPECT_TRUE(TruncateText(text, 1));
    EXPECT_EQ("a", text);

    EXPECT_EQ("cd", MidText("abcdef", 2, 2));
    EXPECT_EQ("", MidText("abc", 4, 2));
    EXPECT_EQ("abc", RightText("abc", 5));
    EXPECT_EQ("bc", RightText("abc", 2));
    // The last two characters of three start at index 3 - 2 = 1. A longer tail than the text gives
    // npos.
    EXPECT_EQ(1u, TailStart("abc", 2));
    EXPECT_EQ(npos, TailStart("abc", 4));
    EXPECT_EQ(0u, LengthFrom("abc", 4));
    EXPECT_EQ(2u, LengthFrom("abc", 1));
    EXPECT_TRUE(HasLength("abc", 3));
    EXPECT_FALSE(HasLength("abc", 4));
}

TEST(StringUtils, TrimmingAndInserting)
{
    wxString text = "--a-b--";
    TrimRightChars(text, "-");
    EXPECT_EQ("--a-b", text);
    // Only the ends are trimmed; the "-" between "a" and "b" stays.
    TrimChars(text, "-");
    EXPECT_EQ("a-b", text);
    text = "----";
    TrimChars(text, "-");
    EXPECT_EQ("", text);

    text = "ab";
    InsertChars(text, 1, 2, '.');
    EXPECT_EQ("a..b", text);
    // An index behind the end inserts nothing, rather than appending.
    InsertChars(text, 9, 2, '.');
    EXPECT_EQ("a..b", text);
    PrependChar(text, '>');
    PrependChars(text, 2, ' ');
    EXPECT_EQ("  >a..b", text);
    wxString empty;
    PrependCharsIfNotEmpty(empty, 3, 'x');
    EXPECT_EQ("", empty);
}

TEST(StringUtils, PadAndCutToWidth)
{
    struct Pad
    {
        int mode;
        const char* result;
    };
    // The mode says where the filling goes: 1 in front, 2 on both sides, 3 in the middle, 4
    // behind. Three characters cannot be shared evenly in mode 2, so the odd one goes behind.
    for (const Pad& c : {Pad{1, "...ab"}, Pad{2, ".ab.."}, Pad{3, "a...b"}, Pad{4, "ab..."}})
    {
        SCOPED_TRACE(c.mode);
        wxString text = "ab";
        EXPECT_TRUE(PadToWidth(text, 5, c.mode, '.'));
        EXPECT_EQ(c.result, text);
    }
    wxString text = "ab";
    // An unknown mode is refused. The next check returns false because the text already has the
    // wanted width.
    EXPECT_FALSE(PadToWidth(text, 5, 5, '.'));
    EXPECT_FALSE(PadToWidth(text, 2, 1, '.'));

    struct Cut
    {
        int mode;
        const char* kept;
        const char* marked;
    };
    // The mode names the part that is dropped: 1 the front, 2 both ends, 3 the middle, 4 the back.
    // A mark takes the place of a kept character, so the width stays 4: "efgh" becomes "*fgh".
    // Mode 2 needs two marks, one at each end.
    for (const Cut& c : {Cut{1, "efgh", "*fgh"}, Cut{2, "cdef", "*de*"}, Cut{3, "abgh", "ab*h"}, Cut{4, "abcd", "abc*"}})
    {
        SCOPED_TRACE(c.mode);
        wxString plain = "abcdefgh";
        // The -1 cuts without leaving a mark.
        EXPECT_TRUE(CutToWidth(plain, 4, c.mode, -1));
        EXPECT_EQ(c.kept, plain);
        wxString marked = "abcdefgh";
        EXPECT_TRUE(CutToWidth(marked, 4, c.mode, '*'));
        EXPECT_EQ(c.marked, marked);
    }
    text = "abc";
    EXPECT_FALSE(CutToWidth(text, 3, 1, '*'));
    // With a width of 0 there is no room even for the mark, so the text ends up empty.
    EXPECT_TRUE(CutToWidth(text, 0, 1, '*'));
    EXPECT_EQ("", text);

    text = "abcdef";
    // The third argument is the padding mode and the fourth the cutting mode. Cutting at the back
    // leaves "abc"; mode 1 would have left "def".
    EXPECT_TRUE(FitToWidth(text, 3, 1, 4, ' ', -1));
    EXPECT_EQ("abc", text);
    EXPECT_TRUE(FitToWidth(text, 5, 4, 4, ' ', -1));
    EXPECT_EQ("abc  ", text);
    EXPECT_FALSE(FitToWidth(text, 5, 4, 4, ' ', -1));
}

TEST(StringUtils, Enclosing)
{
    struct Case
    {
        const char* text;
        bool onlyMissing;
        const char* result;
    };
    // With the flag set, only a missing mark is added. A single quote mark counts as the opening
    // one and cannot also close the text, so it still gets a second.
    const std::vector<Case> cases = {
        {"x", true, "\"x\""},   {"\"", true, "\"\""},     {"\"x", true, "\"x\""},
        {"x\"", true, "\"x\""}, {"\"x\"", false, "\"\"x\"\""}, {"", true, "\"\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxString text = c.text;
        Enclose(text, '"', c.onlyMissing);
        EXPECT_EQ(c.result, text);
    }
    wxString text = "(a)";
    EXPECT_TRUE(IsEnclosed(text, '(', ')'));
    EXPECT_TRUE(Unenclose(text, '(', ')'));
    EXPECT_EQ("a", text);
    text = "(";
    // One character cannot be both the opening and the closing mark, even when the two are the
    // same.
    EXPECT_FALSE(IsEnclosed(text, '(', '('));
    Enclose(text, '(', ')', true);
    EXPECT_EQ("()", text);
}

TEST(StringUtils, SingleCharacters)
{
    wxString text = "abc";
    EXPECT_EQ('a', FirstChar(text, '?'));
    EXPECT_EQ('?', FirstChar("", '?'));
    EXPECT_EQ('c', LastChar(text));
    // Without a fallback argument, an empty text gives the character 0.
    EXPECT_EQ(0, LastChar(""));
    EXPECT_EQ(2u, LastIndex(text));
    EXPECT_EQ(npos, LastIndex(""));
    EXPECT_EQ('?', CharAt(text, 3, '?'));
    EXPECT_TRUE(SetCharAt(text, 1, 'B'));
    // Index 3 is the length of the text, and the call does not extend it.
    EXPECT_FALSE(SetCharAt(text, 3, 'B'));
    EXPECT_TRUE(SetLastChar(text, 'C'));
    EXPECT_EQ("aBC", text);
    EXPECT_EQ('C', PopBack(text));
    EXPECT_EQ('a', PopFront(text));
    EXPECT_EQ("B", text);
    wxString empty;
    EXPECT_EQ(0, PopBack(empty));
    EXPECT_EQ(0, PopFront(empty));
    EXPECT_FALSE(SetLastChar(empty, 'x'));
}

TEST(StringUtils, CaseAndCharacterSets)
{
    wxString text = "hello big WORLD";
    ToUpperRange(text, 0, 5);
    EXPECT_EQ("HELLO big WORLD", text);
    // The count of 99 runs to the end of the text from index 10, the "W".
    ToLowerRange(text, 10, 99);
    EXPECT_EQ("HELLO big world", text);
    // The rest of each word is set to lower case as well, which turns "HELLO" into "Hello".
    CapitaliseWords(text, 0, npos);
    EXPECT_EQ("Hello Big World", text);
    text = "aBC dEF";
    CapitaliseWords(text, 1, 2);  // the range start counts as a word start
    EXPECT_EQ("aBc dEF", text);

    text = "1st-name.x";
    // A leading digit is replaced, not kept behind an added "_". Later digits may stay, as "a1"
    // shows below.
    MakeIdentifier(text);
    EXPECT_EQ("_st_name_x", text);
    text = "a1";
    MakeIdentifier(text);
    EXPECT_EQ("a1", text);

    text = "abcabcx";
    // Only the range "bcabc" is looked at, and it shrinks to "bca". The "a" at index 0 lies
    // outside, so the later "a" is not its duplicate.
    EXPECT_TRUE(RemoveDuplicateChars(text, 1, 5));
    EXPECT_EQ("abcax", text);
    EXPECT_FALSE(RemoveDuplicateChars(text, 0, 3));
    text = "a-b_c-d";
    // The range is "a-b_c", so the second "-" is out of reach and stays.
    EXPECT_EQ(2u, RemoveCharsOf(text, "-_", 0, 5));
    EXPECT_EQ("abc-d", text);
    text = "xdcbax";
    SortChars(text, 1, 4, false);
    EXPECT_EQ("xabcdx", text);
    // The last argument selects descending order, and the count is cut to the length of the text.
    SortChars(text, 0, 99, true);
    EXPECT_EQ("xxdcba", text);
}

TEST(StringUtils, SplitAndJoin)
{
    wxArrayString parts;
    // Empty parts are kept, also the one behind the last separator, so three separators give four
    // parts.
    EXPECT_EQ(4u, SplitByChar("a;;b;", ';', parts));
    ASSERT_EQ(4u, parts.size());
    EXPECT_EQ("a", parts[0]);
    EXPECT_EQ("", parts[1]);
    EXPECT_EQ("b", parts[2]);
    EXPECT_EQ("", parts[3]);
    // An empty text still gives one empty part. The parts are added to the array without clearing
    // it, so it now holds five.
    EXPECT_EQ(1u, SplitByChar("", ';', parts));
    EXPECT_EQ(5u, parts.size());
    EXPECT_EQ("a, , b", JoinTexts(parts, ", ", 0, 3));
    // From index 3 there are two empty parts left, and only the separator between them shows.
    EXPECT_EQ(", ", JoinTexts(parts, ", ", 3, 99));
    EXPECT_EQ("", JoinTexts(parts, ", ", 9, 2));
}

TEST(StringUtils, BuffersAndNarrowTexts)
{
    wchar_t buffer[4];
    // The returned 4 includes the terminating null: three characters fit into a buffer of four.
    EXPECT_EQ(4u, CopyToBuffer("abcdef", buffer, 4, 1, 99));
    EXPECT_EQ(std::wstring(L"bcd"), buffer);
    EXPECT_EQ(2u, CopyToBuffer("abcdef", buffer, 4, 5, 99));
    EXPECT_EQ(std::wstring(L"f"), buffer);
    EXPECT_EQ(0u, CopyToBuffer("abc", nullptr, 4, 0, 1));
    EXPECT_EQ(0u, CopyToBuffer("abc", buffer, 0, 0, 1));

    EXPECT_EQ("a?b\t", ToAsciiText(L"a\u00E9b\t", '?', false));
    // The flag extends the replacement to control characters such as the tab.
    EXPECT_EQ("a?b?", ToAsciiText(L"a\u00E9b\t", '?', true));
    // The literal is split because "b" is a hex digit and would otherwise become part of the
    // escape.
    EXPECT_EQ(L"a?b?", FromAsciiText("a\xE9" "b\n", '?', true).ToStdWstring());
    EXPECT_EQ("", FromAsciiText(static_cast<const char*>(nullptr), '?', true));

    std::string narrow = "old";
    AssignNarrowFromRange(narrow, wxString("abcdef"), 2, 3);
    EXPECT_EQ("cde", narrow);
    AssignNarrowFromRange(narrow, L"xyz", 1, 9);
    EXPECT_EQ("yz", narrow);
    std::string empty;
    // The condition concerns the target: an empty one is left alone, and a filled one is
    // overwritten.
    EXPECT_FALSE(AssignNarrowFromRangeIfNotEmpty(empty, "abc", 0, 2));
    EXPECT_EQ("", empty);
    EXPECT_TRUE(AssignNarrowFromRangeIfNotEmpty(narrow, "abc", 0, 2));
    EXPECT_EQ("ab", narrow);

    EXPECT_EQ("t", NonNullText(L"t", L"f"));
    EXPECT_EQ("f", NonNullText(nullptr, L"f"));
    EXPECT_EQ("", NonNullText(nullptr, nullptr));
    EXPECT_EQ("abcd", CharRangeText('a', 'd'));
    EXPECT_EQ("", CharRangeText('d', 'a'));
    const wxString random = RandomText(50, 'a', 'c');
    EXPECT_EQ(50u, random.length());
    // Gives the length when all characters come from "abc" and 0 otherwise, so one foreign
    // character fails the check.
    EXPECT_EQ(random.length(), random.find_first_not_of("abc") == npos ? random.length() : 0u);
    // Equal limits give an empty text, whatever length was asked for.
    EXPECT_EQ("", RandomText(5, 'c', 'c'));
}

TEST(StringUtils, CharacterTestsAtAnIndex)
{
    // The indexes used below: 0 "a", 1 "Z", 2 "_", 3 "9", 4 blank, 5 tab, 6 "-", 7 the control
    // character 0x7F.
    const wxString text = "aZ_9 \t-\x7F";
    EXPECT_TRUE(IsCharClassAt(text, 0, CharClass::Lower));
    EXPECT_TRUE(IsCharClassAt(text, 1, CharClass::Upper));
    EXPECT_TRUE(IsCharClassAt(text, 3, CharClass::Alnum));
    EXPECT_TRUE(IsCharClassAt(text, 6, CharClass::Punctuation));
    EXPECT_TRUE(IsCharClassAt(text, 7, CharClass::Control));
    EXPECT_TRUE(IsCharClassAt(text, 4, CharClass::Space));
    EXPECT_TRUE(IsCharClassAt(text, 4, CharClass::Printable));
    // A blank can be printed but leaves no visible mark, so it is printable without being graphic.
    EXPECT_FALSE(IsCharClassAt(text, 4, CharClass::Graphic));
    EXPECT_FALSE(IsCharClassAt(text, 3, CharClass::Alpha));
    EXPECT_FALSE(IsCharClassAt(text, 99, CharClass::Alpha));
    EXPECT_TRUE(IsBlankAt(text, 5));
    EXPECT_FALSE(IsBlankAt(text, 99));
    EXPECT_TRUE(IsAsciiAt(text, 7));
    EXPECT_FALSE(IsAsciiAt(L"\u00E9", 0));
    EXPECT_TRUE(IsNameCharAt(text, 2, true));
    EXPECT_TRUE(IsNameCharAt(text, 3, false));
    // The last argument marks the first character of a name, which may not be a digit.
    EXPECT_FALSE(IsNameCharAt(text, 3, true));
    EXPECT_TRUE(IsOneOfAt(text, 6, "+-"));
    EXPECT_TRUE(IsInRangeAt(text, 3, '0', '9'));
    // Letters go on after 9, so "Z" is 10 + 25 = 35. In base 16 it is no digit, and the fallback
    // -1 is returned.
    EXPECT_EQ(35, DigitValueAt(text, 1, 36, -1));
    EXPECT_EQ(-1, DigitValueAt(text, 1, 16, -1));
    EXPECT_EQ(10, DigitValueAt(text, 0, 16, -1));
    // Base 37 is more than ten digits and 26 letters can serve, so even "9" gives the fallback.
    EXPECT_EQ(-1, DigitValueAt(text, 3, 37, -1));
    EXPECT_TRUE(IsDigitOfBaseAt(text, 3, 10));
    EXPECT_FALSE(IsDigitOfBaseAt(text, 3, 8));
}

TEST(StringUtils, LocaleMarksFollowTheThreadsLocale)
{
    // The first checks expect the thread to start in a locale with a point and no thousands
    // separator, as "C" has.
    EXPECT_EQ(".", GetDecimalPointText());
    EXPECT_EQ("", GetThousandsSeparatorText());
    EXPECT_TRUE(IsDecimalPointAt("1.5", 1));
    EXPECT_FALSE(IsThousandsSeparatorAt("1,000", 1));
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    // Without the locale the checks below would test the wrong marks, so the test stops here.
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ(",", GetDecimalPointText());
    EXPECT_EQ(".", GetThousandsSeparatorText());
    EXPECT_TRUE(IsDecimalPointAt("1,5", 1));
    EXPECT_TRUE(IsThousandsSeparatorAt("1.000", 1));
    EXPECT_FALSE(IsDecimalPointAt("1,5", 9));
}

// Capitals outside ASCII fold, and texts compare, alike in every locale: "C"
// leaves them alone in the C library's own mapping.
TEST(StringUtils, CaseFoldsTheSameInEveryLocale)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* folded;
    };
    // The Latin-1 row ends with a multiplication sign and a sharp s. The first has no case and the
    // second is already a small letter, so both must stay.
    const Case cases[] = {
        {L"ABC xyz 0_9|", L"abc xyz 0_9|"},
        {L"\u00D6STERREICH \u00C0\u00DE\u00D7\u00DF", L"\u00F6sterreich \u00E0\u00FE\u00D7\u00DF"}, // Latin-1
        {L"\u0141\u00D3D\u0179 \u0160\u0106", L"\u0142\u00F3d\u017A \u0161\u0107"},                  // Latin Extended-A
        {L"\u0395\u039B\u039B\u0397\u039D\u0399\u039A\u0386 \u03A3", L"\u03B5\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u03C3"}, // Greek
        {L"\u0420\u0423\u0421\u0421\u041A\u0418\u0419 \u0401", L"\u0440\u0443\u0441\u0441\u043A\u0438\u0439 \u0451"},          // Cyrillic
    };
    for (const char* locale : {"C", kqtest::DecimalCommaLocale})
    {
        // Made anew in each round, so every locale is left again before the next one is set.
        kqtest::ScopedThreadLocale scoped(locale);
        ASSERT_TRUE(scoped.IsOk()) << locale;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(locale) + ": " + std::string(wxString(c.text).utf8_str()));
            EXPECT_EQ(wxString(c.folded), FoldCase(wxString(c.text)));
            EXPECT_EQ(wxString(c.folded), ToLowerCase(wxString(c.text)));
            EXPECT_TRUE(EqualsNoCase(c.text, c.folded));
            EXPECT_EQ(0, CompareNoCase(c.text, c.folded));
            EXPECT_TRUE(StartsWithNoCase(c.folded, c.text));
            // The address of the one field serves as a list with a single entry.
            EXPECT_EQ(0u, FindInListNoCase(&c.folded, 1, c.text));
        }
    }
}

TEST(StringUtils, EscapeXmlTextEscapesEveryAmpersandFirst)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    // The ampersand has to be escaped first. Otherwise "<" would become "&lt;" and then
    // "&amp;lt;", and the first row would fail. Text that already looks escaped gets no special
    // treatment.
    const Case cases[] = {
        {"a < b > c & d", "a &lt; b &gt; c &amp; d"},
        {"tab\there\nnext", "tab&#09;here&#10;next"},
        {"\"quotes' stay", "\"quotes' stay"},
        {"&lt; is escaped again", "&amp;lt; is escaped again"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.escaped, EscapeXmlText(c.text));
    }
    EXPECT_EQ("de_de|x", ToLowerCase("DE_de|X"));
}
