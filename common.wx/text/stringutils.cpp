/*
 * Compares, searches, cuts, fills and converts wide texts; functions that change a text work in
 * place through the reference they get. The forms with and without regard to case are thin
 * wrappers that hand Fold or Same to one shared helper, and these helpers end in CompareChars,
 * which maps both sides before it compares them. Ranges go through Clamp, so a length of npos
 * reaches to the end of the text. Two notions of case stand side by side: Fold gives the same
 * result in every locale, while ToLowerRange, ToUpperRange, CapitaliseWords and the character
 * class tests follow the locale in force.
 */
#include "common.wx/text/stringutils.h"

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <unordered_set>
#include <vector>

namespace kq
{
namespace
{
const size_t npos = wxString::npos;

// Number of characters of [pos, pos + n) that lie inside the text; 0 beyond the end.
size_t Clamp(const wxString& text, size_t pos, size_t n)
{
    // Taking the smaller of n and the rest, instead of adding pos + n, keeps n == npos from
    // wrapping around. For a text of 5 characters, pos 3 and n npos give 2.
    return pos > text.length() ? 0 : std::min(n, text.length() - pos);
}

// The C library's own case mapping follows LC_CTYPE, and under "C" it leaves
// every letter outside ASCII alone. The tables of "C.UTF-8" cover all of
// Unicode and are built into the C library (glibc 2.35 on), so that locale
// cannot be missing where the program runs. Created once and never freed;
// towlower_l reads it from any thread, whatever locale the thread uses.
locale_t FoldingLocale()
{
    // A failed newlocale is remembered too: the null stays for the life of the program and Fold
    // then takes its Latin-1 branch. The initialisation of a local static runs once, even when
    // several threads arrive together.
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// Maps one character to exactly one, so a folded text keeps its length and the helpers can compare
// index by index. ASCII is settled first, without a look at the locale.
wchar_t Fold(wchar_t c)
{
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    if (const locale_t locale = FoldingLocale())
        return static_cast<wchar_t>(::towlower_l(static_cast<wint_t>(c), locale));
    // Without that locale, the Latin-1 capitals at least.
    return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? static_cast<wchar_t>(c + 0x20) : c;
}

// The identity mapping, which lets the case-sensitive forms share the helpers written for Fold.
wchar_t Same(wchar_t c)
{
    return c;
}

using CharMap = wchar_t (*)(wchar_t);

// Lexicographic comparison by code value after the mapping: -1, 0 or 1.
int CompareChars(const wchar_t* a, size_t la, const wchar_t* b, size_t lb, CharMap map)
{
    // Both lengths are given, so a zero inside a text is compared like any other character and
    // does not end the comparison.
    const size_t n = std::min(la, lb);
    for (size_t i = 0; i < n; ++i)
    {
        const wchar_t ca = map(a[i]);
        const wchar_t cb = map(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first: "ab" against "abc" gives -1.
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

// Tests whether the n characters of part stand in the text at pos. An empty part matches at every
// pos up to and including the length.
bool MatchesAt(const wxString& text, size_t pos, const wchar_t* part, size_t n, CharMap map)
{
    // The first test must come before the subtraction, which would wrap around for a pos beyond
    // the end.
    if (pos > text.length() || text.length() - pos < n)
        return false;
    return CompareChars(text.wx_str() + pos, n, part, n, map) == 0;
}

// Here n limits both sides, so "abcdef" from 2 against "cdx" with n 2 compares "cd" with "cd" and
// gives 0. With npos the whole rest of the text is compared with the whole of the other.
int CompareFromWith(const wxString& text, size_t pos, const wxString& other, size_t n, CharMap map)
{
    if (pos > text.length())
        return -1;
    return CompareChars(text.wx_str() + pos, std::min(n, text.length() - pos), other.wx_str(),
                        std::min(n, other.length()), map);
}

// Keeps the best entry so far and replaces it by one at least as long, so the later of two equal
// ones wins. Unlike in MatchAlternativeWith, an empty entry counts as a match and is returned when
// nothing longer fits.
size_t FindLongestPrefixWith(const wxString& text, const wxArrayString& list, CharMap map)
{
    size_t best = npos;
    size_t bestLength = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const wxString& entry = list[i];
        if (MatchesAt(text, 0, entry.wx_str(), entry.length(), map) && (best == npos || entry.length() >= bestLength))
        {
            best = i;
            bestLength = entry.length();
        }
    }
    return best;
}

// The index counts every part, empty ones included, because SplitByChar keeps them, though an
// empty part itself is not matched. For the text "abc" at pos 0, the alternatives "a||ab" with
// separator "|" give index 2 and move pos to 2. Without a match pos stays as it was, so a caller
// can go on to try something else there.
size_t MatchAlternativeWith(const wxString& text, size_t& pos, const wxString& alternatives, wxChar separator,
                            CharMap map)
{
    if (pos > text.length())
        return npos;
    wxArrayString parts;
    SplitByChar(alternatives, separator, parts);
    size_t best = npos;
    size_t bestLength = 0;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const wxString& part = parts[i];
        if (!part.empty() && part.length() >= bestLength && MatchesAt(text, pos, part.wx_str(), part.length(), map))
        {
            best = i;
            bestLength = part.length();
        }
    }
    if (best != npos)
        pos += bestLength;
    return best;
}

// An occurrence counts only if it lies wholly within the range. After a match the scan goes on
// behind it, so "aa" is found twice in "aaaa", not three times.
size_t CountOccurrencesWith(const wxString& text, const wxString& part, size_t pos, size_t n, CharMap map)
{
    if (part.empty())
        return 0;
    const size_t end = pos + Clamp(text, pos, n);
    size_t count = 0;
    for (size_t i = pos; i + part.length() <= end;)
    {
        if (MatchesAt(text, i, part.wx_str(), part.length(), map))
        {
            ++count;
            i += part.length();
        }
        else
            ++i;
    }
    return count;
}

// The scan resumes behind the text just put in, so a replacement that contains the part is not
// replaced again: "a" by "aa" turns "aba" into "aabaa" with a count of 2. The part and the
// replacement are read anew in each round and must therefore be objects other than the text.
size_t ReplaceTextWith(wxString& text, const wxString& part, const wxString& replacement, size_t most, CharMap map)
{
    if (most == 0 || part.empty() || text.empty())
        return 0;
    size_t count = 0;
    // The length is read in each round because every replacement may change it.
    for (size_t i = 0; count < most && i + part.length() <= text.length();)
    {
        if (MatchesAt(text, i, part.wx_str(), part.length(), map))
        {
            text.replace(i, part.length(), replacement);
            i += replacement.length();
            ++count;
        }
        else
            ++i;
    }
    return count;
}

// Looks through the whole text and not outward from pos, which may therefore lie beyond the end;
// the last fitting character is then the nearest.
size_t FindNearest(const wxString& text, const wxString& set, size_t pos, bool inSet)
{
    size_t best = npos;
    size_t bestDistance = 0;
    for (size_t i = 0; i < text.length(); ++i)
    {
        if ((set.find(text[i]) != npos) != inSet)
            continue;
        // The larger index comes first in the subtraction, as size_t cannot hold a negative
        // distance.
        const size_t distance = i > pos ? i - pos : pos - i;
        // The "<=" lets the later index win a tie: in "a-a" with the set "a" and pos 1, both ends
        // are 1 away and the result is 2.
        if (best == npos || distance <= bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The map is a function of the C library that follows the locale in force, so the result can
// differ from what Fold gives for the same character.
void MapRange(wxString& text, size_t pos, size_t n, wint_t (*map)(wint_t))
{
    const size_t end = pos + Clamp(text, pos, n);
    for (size_t i = pos; i < end; ++i)
        text[i] = static_cast<wchar_t>(map(static_cast<wint_t>(text[i].GetValue())));
}

// The ranges are cut first and must then agree in length as well. "abc" and "xbcd", both from 1,
// are equal for n 2 ("bc" on both sides) but not for n 3 ("bc" against "bcd").
bool RangesEqualWith(const wxString& a, size_t posA, const wxString& b, size_t posB, size_t n, CharMap map)
{
    // Clamp alone would make an empty range of a start beyond the end, but the pointers formed
    // below would still point outside the texts.
    if (posA > a.length() || posB > b.length())
        return false;
    return CompareChars(a.wx_str() + posA, Clamp(a, posA, n), b.wx_str() + posB, Clamp(b, posB, n), map) == 0;
}

// A mark of the thread's locale, decoded with a state of its own (thread-safe).
wxString LocaleText(nl_item item)
{
    // The string belongs to the C library and a later call may overwrite it, so it is decoded at
    // once into a text of its own.
    const char* mark = nl_langinfo(item);
    if (!mark)
        return ".";
    wchar_t buffer[16];
    std::mbstate_t state{};
    const char* source = mark;
    // The conversion moves the source pointer, while mark keeps the start for the fallback. A mark
    // that is not valid in the locale's encoding gives -1 and is then read as UTF-8. The count
    // goes to wxString, so the buffer needs no closing zero.
    const size_t n = std::mbsrtowcs(buffer, &source, 16, &state);
    return n == static_cast<size_t>(-1) ? wxString::FromUTF8(mark) : wxString(buffer, n);
}

// Only the first character of the mark is compared. A locale may have no thousands separator, as
// is the case with "C"; the mark is then empty and no character matches.
bool IsLocaleCharAt(const wxString& text, size_t i, nl_item item)
{
    const wxString mark = LocaleText(item);
    return i < text.length() && !mark.empty() && text[i] == mark[0];
}
}

void SetFileExtension(wxString& path, const wxString& extension)
{
    const size_t dot = path.rfind('.');
    const size_t separator = path.rfind('\\');
    // A dot before the last backslash belongs to a folder name and must stay: with "txt", "a.b\c"
    // becomes "a.b\c.txt", while "a.b\c.old" loses ".old" first. The extension is given without
    // its dot.
    if (dot != npos && (separator == npos || dot > separator))
        path.Truncate(dot);
    path << '.' << extension;
}

size_t RemoveFileExtension(wxString& path)
{
    const size_t dot = path.rfind('.');
    if (dot == npos)
        return npos;
    path.Truncate(dot);
    return dot;
}

void StripDirectory(wxString& path)
{
    const size_t last = path.find_last_of("\\/:");
    if (last != npos)
        path.erase(0, last + 1);
}

int CompareFrom(const wxString& text, size_t pos, const wxString& other)
{
    return CompareFromWith(text, pos, other, npos, Same);
}

int CompareFromN(const wxString& text, size_t pos, const wxString& other, size_t n)
{
    return CompareFromWith(text, pos, other, n, Same);
}

int CompareNoCase(const wxString& a, const wxString& b)
{
    return CompareFromWith(a, 0, b, npos, Fold);
}

int CompareFromNoCase(const wxString& text, size_t pos, const wxString& other)
{
    return CompareFromWith(text, pos, other, npos, Fold);
}

int CompareFromNNoCase(const wxString& text, size_t pos, const wxString& other, size_t n)
{
    return CompareFromWith(text, pos, other, n, Fold);
}

bool TextEquals(const wxString& a, const wxString& b)
{
    return a.length() == b.length() && CompareFrom(a, 0, b) == 0;
}

// Folding keeps the length, so texts of different length cannot be equal and are settled without
// looking at their characters.
bool EqualsNoCase(const wxString& a, const wxString& b)
{
    return a.length() == b.length() && CompareNoCase(a, b) == 0;
}

// Compares the whole rest of the text with the other, where StartsWithAt is content with a
// beginning. A pos equal to the length is allowed and equals an empty other.
bool EqualsFrom(const wxString& text, size_t pos, const wxString& other)
{
    return pos <= text.length() && CompareFrom(text, pos, other) == 0;
}

bool EqualsFromNoCase(const wxString& text, size_t pos, const wxString& other)
{
    return pos <= text.length() && CompareFromNoCase(text, pos, other) == 0;
}

bool StartsWith(const wxString& text, const wxString& other)
{
    return MatchesAt(text, 0, other.wx_str(), other.length(), Same);
}

bool StartsWithAt(const wxString& text, size_t pos, const wxString& other)
{
    return MatchesAt(text, pos, other.wx_str(), other.length(), Same);
}

// The smaller length keeps the comparison inside the other, so an n of npos tests all of it.
bool StartsWithAt(const wxString& text, size_t pos, const wxString& other, size_t n)
{
    return MatchesAt(text, pos, other.wx_str(), std::min(n, other.length()), Same);
}

bool StartsWithNoCase(const wxString& text, const wxString& other)
{
    return MatchesAt(text, 0, other.wx_str(), other.length(), Fold);
}

bool StartsWithAtNoCase(const wxString& text, size_t pos, const wxString& other)
{
    return MatchesAt(text, pos, other.wx_str(), other.length(), Fold);
}

bool StartsWithAtNoCase(const wxString& text, size_t pos, const wxString& other, size_t n)
{
    return MatchesAt(text, pos, other.wx_str(), std::min(n, other.length()), Fold);
}

bool EndsWith(const wxString& text, const wxString& other)
{
    // The length test must come first, since the subtraction after it would wrap around for a
    // shorter text.
    return text.length() >= other.length() &&
           MatchesAt(text, text.length() - other.length(), other.wx_str(), other.length(), Same);
}

bool EndsWithNoCase(const wxString& text, const wxString& other)
{
    return text.length() >= other.length() &&
           MatchesAt(text, text.length() - other.length(), other.wx_str(), other.length(), Fold);
}

bool RangesEqual(const wxString& a, size_t posA, const wxString& b, size_t posB, size_t n)
{
    return RangesEqualWith(a, posA, b, posB, n, Same);
}

bool RangesEqualNoCase(const wxString& a, size_t posA, const wxString& b, size_t posB, size_t n)
{
    return RangesEqualWith(a, posA, b, posB, n, Fold);
}

bool ContainsAnyOfInRange(const wxString& text, const wxString& set, size_t pos, size_t n)
{
    // For a pos beyond the end Clamp gives 0, so end equals pos and the loop does not run. The
    // other loops of the form "i < end" rest on the same rule.
    const size_t end = pos + Clamp(text, pos, n);
    for (size_t i = pos; i < end; ++i)
        if (set.find(text[i]) != npos)
            return true;
    return false;
}

// Only the start of an occurrence has to lie in the range. In "abcd" with pos 0 and n 3, "cd" is
// found at 2 and the result is false, whereas CountOccurrences gives 0 there. An empty part is
// found at once in a range that is not empty.
bool LacksTextInRange(const wxString& text, const wxString& part, size_t pos, size_t n)
{
    const size_t end = pos + Clamp(text, pos, n);
    for (size_t i = pos; i < end; ++i)
        if (MatchesAt(text, i, part.wx_str(), part.length(), Same))
            return false;
    return true;
}

size_t FindNearestOf(const wxString& text, const wxString& set, size_t pos)
{
    return FindNearest(text, set, pos, true);
}

size_t FindNearestNotOf(const wxString& text, const wxString& set, size_t pos)
{
    return FindNearest(text, set, pos, false);
}

size_t FindInListNoCase(const wchar_t* const* list, size_t count, const wxString& text)
{
    if (!list)
        return npos;
    for (size_t i = 0; i < count; ++i)
        if (list[i] && EqualsNoCase(list[i], text))
            return i;
    return npos;
}

size_t FindLongestPrefix(const wxString& text, const wxArrayString& list)
{
    return FindLongestPrefixWith(text, list, Same);
}

size_t FindLongestPrefixNoCase(const wxString& text, const wxArrayString& list)
{
    return FindLongestPrefixWith(text, list, Fold);
}

size_t MatchAlternative(const wxString& text, size_t& pos, const wxString& alternatives, wxChar separator)
{
    return MatchAlternativeWith(text, pos, alternatives, separator, Same);
}

size_t MatchAlternativeNoCase(const wxString& text, size_t& pos, const wxString& alternatives, wxChar separator)
{
    return MatchAlternativeWith(text, pos, alternatives, separator, Fold);
}

size_t CountOccurrences(const wxString& text, const wxString& part, size_t pos, size_t n)
{
    return CountOccurrencesWith(text, part, pos, n, Same);
}

size_t CountOccurrencesNoCase(const wxString& text, const wxString& part, size_t pos, size_t n)
{
    return CountOccurrencesWith(text, part, pos, n, Fold);
}

size_t FindCharInRange(const wxString& text, wxChar c, size_t pos, size_t n)
{
    const size_t end = pos + Clamp(text, pos, n);
    for (size_t i = pos; i < end; ++i)
        if (text[i] == c)
            return i;
    return npos;
}

bool HasCharInRange(const wxString& text, wxChar c, size_t pos, size_t n)
{
    return FindCharInRange(text, c, pos, n) != npos;
}

// The range applies to the set, not to the text. An empty text gives true, even with an empty set.
bool AllCharsIn(const wxString& text, const wxString& set, size_t pos, size_t n)
{
    for (wxChar c : text)
        if (FindCharInRange(set, c, pos, n) == npos)
            return false;
    return true;
}

size_t ReplaceText(wxString& text, const wxString& part, const wxString& replacement, size_t most)
{
    return ReplaceTextWith(text, part, replacement, most, Same);
}

size_t ReplaceTextNoCase(wxString& text, const wxString& part, const wxString& replacement, size_t most)
{
    return ReplaceTextWith(text, part, replacement, most, Fold);
}

size_t ReplaceAll(wxString& text, const wxString& part, const wxString& replacement)
{
    return ReplaceText(text, part, replacement, npos);
}

void ReplaceRange(wxString& text, size_t pos, size_t n, const wxString& other, size_t otherPos, size_t otherN)
{
    if (pos > text.length() || otherPos > other.length())
        return;
    // "abcdef" with pos 1 and n 2, and "XYZ" from 1 with npos, gives "aYZdef". An n of 0 inserts
    // without removing. substr hands over a copy, so the other may be the text itself.
    text.replace(pos, Clamp(text, pos, n), other.substr(otherPos, Clamp(other, otherPos, otherN)));
}

void ReplaceRange(wxString& text, size_t pos, size_t n, const wchar_t* other, size_t otherPos, size_t otherN)
{
    // A null pointer counts as an empty text: with otherPos 0 the range is simply removed, with a
    // larger otherPos nothing happens.
    ReplaceRange(text, pos, n, wxString(other ? other : L""), otherPos, otherN);
}

wxString TakeFront(wxString& text, size_t n)
{
    return TakeRange(text, 0, n);
}

wxString TakeBack(wxString& text, size_t n)
{
    // Limiting n to the length keeps the start from wrapping around; an n above the length takes
    // the whole text.
    return TakeRange(text, text.length() - std::min(n, text.length()), n);
}

wxString TakeRange(wxString& text, size_t pos, size_t n)
{
    const size_t count = Clamp(text, pos, n);
    if (count == 0)
        return wxString();
    wxString taken = text.substr(pos, count);
    text.erase(pos, count);
    return taken;
}

// "abcdef" with pos 2 and n 3 returns "abf" and leaves "cde".
wxString SplitOutRange(wxString& text, size_t pos, size_t n)
{
    const size_t count = Clamp(text, pos, n);
    // An empty range leaves nothing in the text, so all of it moves to the result. This also
    // catches a pos beyond the end before substr is called with it.
    if (count == 0)
    {
        wxString rest;
        rest.swap(text);
        return rest;
    }
    // Both outer pieces must be copied before the text is overwritten with its middle.
    wxString rest = text.substr(0, pos) + text.substr(pos + count);
    text = text.substr(pos, count);
    return rest;
}

void KeepRange(wxString& text, size_t pos, size_t n)
{
    // A pos beyond the end is pulled back to the end, where substr gives an empty text.
    text = text.substr(std::min(pos, text.length()), Clamp(text, pos, n));
}

bool SplitTextAt(wxString& text, size_t pos, wxString& rest)
{
    if (pos >= text.length())
    {
        rest.clear();
        return false;
    }
    // The tail has to be copied before Truncate drops it. The rest must be another object than the
    // text.
    rest = text.substr(pos);
    text.Truncate(pos);
    return true;
}

void EraseFront(wxString& text, size_t n)
{
    EraseRange(text, 0, n);
}

size_t EraseBack(wxString& text, size_t n)
{
    text.Truncate(text.length() - std::min(n, text.length()));
    return text.length();
}

void EraseRange(wxString& text, size_t pos, size_t n)
{
    const size_t count = Clamp(text, pos, n);
    if (count)
        text.erase(pos, count);
}

bool TruncateText(wxString& text, size_t pos)
{
    if (pos >= text.length())
        return false;
    text.Truncate(pos);
    return true;
}

wxString MidText(const wxString& text, size_t pos, size_t n)
{
    return pos > text.length() ? wxString() : text.substr(pos, Clamp(text, pos, n));
}

wxString RightText(const wxString& text, size_t n)
{
    return text.length() <= n ? text : text.substr(text.length() - n);
}

// An n equal to the length gives 0, and an n of 0 gives the length, one past the last character.
size_t TailStart(const wxString& text, size_t n)
{
    return text.length() < n ? npos : text.length() - n;
}

size_t LengthFrom(const wxString& text, size_t pos)
{
    return pos > text.length() ? 0 : text.length() - pos;
}

bool HasLength(const wxString& text, size_t n)
{
    return text.length() >= n;
}

void TrimChars(wxString& text, const wxString& set)
{
    TrimRightChars(text, set);
    const size_t first = text.find_first_not_of(set);
    // The right side is trimmed already, so npos here means that the text is empty and erase
    // removes nothing.
    text.erase(0, first == npos ? text.length() : first);
}

void TrimRightChars(wxString& text, const wxString& set)
{
    const size_t last = text.find_last_not_of(set);
    // npos means that the text is empty or consists of the set's characters alone; nothing is kept
    // then.
    text.Truncate(last == npos ? 0 : last + 1);
}

void InsertChars(wxString& text, size_t pos, size_t count, wxChar c)
{
    // A pos equal to the length is valid and appends; beyond it the text stays unchanged.
    if (pos <= text.length() && count)
        text.insert(pos, count, c);
}

void PrependChars(wxString& text, size_t count, wxChar c)
{
    InsertChars(text, 0, count, c);
}

void PrependCharsIfNotEmpty(wxString& text, size_t count, wxChar c)
{
    if (!text.empty())
        PrependChars(text, count, c);
}

void PrependChar(wxString& text, wxChar c)
{
    PrependChars(text, 1, c);
}

bool PadToWidth(wxString& text, size_t width, int mode, wxChar c)
{
    if (text.length() >= width)
        return false;
    // Computed once before the text grows, as mode 2 needs the same number for both sides.
    const size_t n = width - text.length();
    switch (mode)
    {
    case 1: PrependChars(text, n, c); return true;
    case 2:
        // "abc" at width 8 lacks 5 characters: 2 go in front and 3 at the end. Mode 3 puts all 5
        // at index 1, between "a" and "bc".
        PrependChars(text, n / 2, c);
        text.append(n - n / 2, c);
        return true;
    case 3: InsertChars(text, text.length() / 2, n, c); return true;
    case 4: text.append(n, c); return true;
    default: return false;
    }
}

// With "abcdefgh", width 4 and "*" as the marker, the modes 1 to 4 give "*fgh", "*de*", "ab*h" and
// "abc*". The marker takes the place of a kept character, so the result is exactly width long. An
// unknown mode leaves the text unchanged and gives false.
bool CutToWidth(wxString& text, size_t width, int mode, int marker)
{
    if (text.length() <= width || mode < 1 || mode > 4)
        return false;
    // Width 0 has to leave early: there is no character to hold a marker, and width - 1 below
    // would wrap around.
    if (width == 0)
    {
        text.clear();
        return true;
    }
    const size_t length = text.length();
    std::vector<size_t> marks;
    switch (mode)
    {
    case 1:
        text = text.substr(length - width);
        marks = {0};
        break;
    case 2:
        text = text.substr((length - width) / 2, width);
        // At width 1 both marks are index 0 and the marker is simply written twice.
        marks = {0, width - 1};
        break;
    case 3:
        text = text.substr(0, width / 2) + text.substr(length - (width - width / 2));
        marks = {width / 2};
        break;
    // Only mode 4 arrives here, as other values were turned away at the top.
    default:
        text.Truncate(width);
        marks = {width - 1};
        break;
    }
    if (marker != -1)
        for (size_t m : marks)
            text[m] = static_cast<wchar_t>(marker);
    return true;
}

// The two modes are numbered separately: 1 pads in front, but as a cut mode it keeps the last
// characters. False means that the text is unchanged, because it already has the width or the mode
// in question is unknown.
bool FitToWidth(wxString& text, size_t width, int padMode, int cutMode, wxChar padChar, int marker)
{
    if (text.length() < width)
        return PadToWidth(text, width, padMode, padChar);
    if (text.length() > width)
        return CutToWidth(text, width, cutMode, marker);
    return false;
}

void Enclose(wxString& text, wxChar open, wxChar close, bool onlyMissing)
{
    // Both flags are settled before anything is inserted, since the insertion changes the first
    // character and the length. With onlyMissing and a double quote on both sides, a text that is
    // a single quote gets a second one, and one that ends with a quote gets only the first.
    const bool hasOpen = onlyMissing && !text.empty() && text[0] == open;
    // The opening character alone does not count as the closing one too.
    const bool hasClose = onlyMissing && text.length() >= (hasOpen ? 2u : 1u) && text.Last() == close;
    if (!hasOpen)
        text.insert(0, 1, open);
    if (!hasClose)
        text.append(1, close);
}

void Enclose(wxString& text, wxChar both, bool onlyMissing)
{
    Enclose(text, both, both, onlyMissing);
}

bool IsEnclosed(const wxString& text, wxChar open, wxChar close)
{
    // At least two characters are needed, so a lone quote does not count as both ends. Unenclose
    // relies on this when it subtracts 2 from the length.
    return text.length() > 1 && text[0] == open && text.Last() == close;
}

bool Unenclose(wxString& text, wxChar open, wxChar close)
{
    if (!IsEnclosed(text, open, close))
        return false;
    text = text.substr(1, text.length() - 2);
    return true;
}

wxChar FirstChar(const wxString& text, wxChar def)
{
    return text.empty() ? def : wxChar(text[0]);
}

wxChar LastChar(const wxString& text)
{
    return text.empty() ? wxChar(0) : wxChar(text.Last());
}

size_t LastIndex(const wxString& text)
{
    return text.empty() ? npos : text.length() - 1;
}

wxChar CharAt(const wxString& text, size_t i, wxChar def)
{
    return i < text.length() ? wxChar(text[i]) : def;
}

bool SetCharAt(wxString& text, size_t i, wxChar c)
{
    if (i >= text.length())
        return false;
    text[i] = c;
    return true;
}

bool SetLastChar(wxString& text, wxChar c)
{
    // For an empty text LastIndex gives npos, which SetCharAt turns away like any index beyond the
    // end, so the result is false.
    return SetCharAt(text, LastIndex(text), c);
}

// The 0 for an empty text looks the same as a zero character taken from the end; a caller that
// must tell them apart tests for emptiness first.
wxChar PopBack(wxString& text)
{
    const wxChar c = LastChar(text);
    if (!text.empty())
        text.RemoveLast();
    return c;
}

wxChar PopFront(wxString& text)
{
    const wxChar c = FirstChar(text, 0);
    if (!text.empty())
        text.erase(0, 1);
    return c;
}

void ToLowerRange(wxString& text, size_t pos, size_t n)
{
    MapRange(text, pos, n, std::towlower);
}

void ToUpperRange(wxString& text, size_t pos, size_t n)
{
    MapRange(text, pos, n, std::towupper);
}

wxString ToLowerCase(const wxString& text)
{
    // Goes through Fold and is therefore independent of the locale, unlike ToLowerRange.
    return FoldCase(text);
}

wchar_t FoldCase(wchar_t c)
{
    return Fold(c);
}

wxString FoldCase(const wxString& text)
{
    // The length is passed along so that a zero inside the text does not end the copy.
    std::wstring folded(text.wc_str(), text.length());
    for (wchar_t& c : folded)
        c = Fold(c);
    return wxString(folded);
}

void CapitaliseWords(wxString& text, size_t pos, size_t n)
{
    const size_t end = pos + Clamp(text, pos, n);
    for (size_t i = pos; i < end; ++i)
    {
        const wint_t c = static_cast<wint_t>(text[i].GetValue());
        // The start of the range counts as the start of a word even in the middle of one: "hello
        // world" from 2 becomes "heLlo World". Otherwise only white space begins a new word, so
        // the letter after a hyphen becomes lower case.
        const bool startsWord = i == pos || std::iswspace(static_cast<wint_t>(text[i - 1].GetValue()));
        text[i] = static_cast<wchar_t>(startsWord ? std::towupper(c) : std::towlower(c));
    }
}

// Works in place and keeps the length: "1a-b" becomes "_a_b", and an empty text stays empty.
// Different texts can end up the same, as "a-b" and "a.b" do.
void MakeIdentifier(wxString& text)
{
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxChar c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = i > 0 && c >= '0' && c <= '9';
        if (!letter && !digit)
            text[i] = '_';
    }
}

bool RemoveDuplicateChars(wxString& text, size_t pos, size_t n)
{
    const size_t end = pos + Clamp(text, pos, n);
    std::unordered_set<wxChar> seen;
    wxString kept;
    // insert reports true only for a character not met before in the range. Characters outside the
    // range are not considered: "abcabc" from 2 becomes "abcab", since "cabc" shrinks to "cab".
    for (size_t i = pos; i < end; ++i)
        if (seen.insert(text[i]).second)
            kept.append(1, text[i]);
    if (kept.length() == end - pos)
        return false;
    text.replace(pos, end - pos, kept);
    return true;
}

size_t RemoveCharsOf(wxString& text, const wxString& set, size_t pos, size_t n)
{
    const size_t end = pos + Clamp(text, pos, n);
    wxString kept;
    for (size_t i = pos; i < end; ++i)
        if (set.find(text[i]) == npos)
            kept.append(1, text[i]);
    const size_t removed = end - pos - kept.length();
    if (removed)
        text.replace(pos, end - pos, kept);
    return removed;
}

// Orders by code value and not by the rules of a language, so "bAa" becomes "Aab" in ascending
// order.
void SortChars(wxString& text, size_t pos, size_t n, bool descending)
{
    const size_t count = Clamp(text, pos, n);
    if (count < 2)
        return;
    std::wstring part = text.substr(pos, count).ToStdWstring();
    if (descending)
        std::sort(part.begin(), part.end(), [](wchar_t a, wchar_t b) { return a > b; });
    else
        std::sort(part.begin(), part.end());
    text.replace(pos, count, part);
}

// Appends to the list without clearing it, and the result counts only the parts added by this
// call. "a,,b" gives 3 parts, and a separator at the end gives an empty last part.
size_t SplitByChar(const wxString& text, wxChar separator, wxArrayString& list)
{
    size_t count = 0;
    size_t start = 0;
    for (;;)
    {
        const size_t next = text.find(separator, start);
        list.push_back(text.substr(start, next == npos ? npos : next - start));
        ++count;
        if (next == npos)
            return count;
        start = next + 1;
    }
}

wxString JoinTexts(const wxArrayString& list, const wxString& separator, size_t first, size_t n)
{
    wxString joined;
    // The end is worked out from what is left behind first, so an n of npos means all the
    // remaining entries and cannot wrap around. A first at or beyond the end gives an empty text.
    const size_t end = first >= list.size() ? first : first + std::min(n, list.size() - first);
    for (size_t i = first; i < end; ++i)
    {
        if (i > first)
            joined << separator;
        joined << list[i];
    }
    return joined;
}

size_t CopyToBuffer(const wxString& text, wchar_t* buffer, size_t size, size_t pos, size_t n)
{
    if (!buffer || size == 0)
        return 0;
    // One place is kept for the closing zero. "abcdef" from 1 into a buffer of size 4 copies "bcd"
    // and returns 4, the zero included.
    const size_t count = std::min(Clamp(text, pos, n), size - 1);
    // The source pointer is held inside the text even for a pos beyond the end, where the count is
    // 0.
    std::copy_n(text.wx_str() + std::min(pos, text.length()), count, buffer);
    buffer[count] = 0;
    return count + 1;
}

std::string ToAsciiText(const wxString& text, char replacement, bool replaceControls)
{
    std::string ascii;
    ascii.reserve(text.length());
    // One byte results for each character, so indices stay the same. The control characters
    // include tab and line feed; 127 is kept.
    for (wxChar c : text)
        ascii += (c >= 128 || (replaceControls && c < 32)) ? replacement : static_cast<char>(c);
    return ascii;
}

wxString FromAsciiText(const std::string& text, wxChar replacement, bool replaceControls)
{
    wxString wide;
    wide.reserve(text.length());
    for (char ch : text)
    {
        // Where char is signed, a byte such as 0xE4 is negative and would miss the test for 128
        // and count as a control character.
        const unsigned char c = static_cast<unsigned char>(ch);
        wide.append(1, (c >= 128 || (replaceControls && c < 32)) ? replacement : wxChar(c));
    }
    return wide;
}

wxString FromAsciiText(const char* text, wxChar replacement, bool replaceControls)
{
    // A null pointer gives an empty text. This form ends at the first zero, while a std::string
    // may carry zeros inside.
    return FromAsciiText(std::string(text ? text : ""), replacement, replaceControls);
}

void AssignNarrowFromRange(std::string& target, const wxString& text, size_t pos, size_t n)
{
    const size_t count = Clamp(text, pos, n);
    target.clear();
    // The cast keeps the low byte alone, without a replacement character as in ToAsciiText: code
    // 0x141 becomes 0x41, an "A".
    for (size_t i = pos; i < pos + count; ++i)
        target += static_cast<char>(text[i].GetValue());
}

void AssignNarrowFromRange(std::string& target, const wchar_t* text, size_t pos, size_t n)
{
    AssignNarrowFromRange(target, wxString(text ? text : L""), pos, n);
}

bool AssignNarrowFromRangeIfNotEmpty(std::string& target, const wxString& text, size_t pos, size_t n)
{
    if (target.empty())
        return false;
    AssignNarrowFromRange(target, text, pos, n);
    return true;
}

wxString NonNullText(const wchar_t* text, const wchar_t* fallback)
{
    return text ? wxString(text) : (fallback ? wxString(fallback) : wxString());
}

wxString RandomText(size_t count, wxChar low, wxChar high)
{
    wxString text;
    if (low >= high)
        return text;
    // Both ends belong to the range: "a" to "z" gives a span of 26, and the remainder 0 to 25 is
    // added to low. The sequence depends on the seed given to srand.
    const unsigned span = static_cast<unsigned>(high - low) + 1;
    for (size_t i = 0; i < count; ++i)
        text.append(1, static_cast<wxChar>(low + static_cast<unsigned>(std::rand()) % span));
    return text;
}

wxString CharRangeText(wxChar first, wxChar last)
{
    wxString text;
    for (wxChar c = first; c <= last; ++c)
    {
        text.append(1, c);
        // Leaving before the increment keeps c from running past the largest value when last is
        // that value.
        if (c == last)
            break;
    }
    return text;
}

wxString GetDecimalPointText()
{
    return LocaleText(RADIXCHAR);
}

wxString GetThousandsSeparatorText()
{
    return LocaleText(THOUSEP);
}

bool IsDecimalPointAt(const wxString& text, size_t i)
{
    return IsLocaleCharAt(text, i, RADIXCHAR);
}

bool IsThousandsSeparatorAt(const wxString& text, size_t i)
{
    return IsLocaleCharAt(text, i, THOUSEP);
}

bool IsCharClassAt(const wxString& text, size_t i, CharClass charClass)
{
    if (i >= text.length())
        return false;
    // These tests follow the locale in force, so a letter outside ASCII may count as one in one
    // locale and not in another.
    const wint_t c = static_cast<wint_t>(text[i].GetValue());
    switch (charClass)
    {
    case CharClass::Alnum: return std::iswalnum(c);
    case CharClass::Alpha: return std::iswalpha(c);
    case CharClass::Control: return std::iswcntrl(c);
    case CharClass::Graphic: return std::iswgraph(c);
    case CharClass::Lower: return std::iswlower(c);
    case CharClass::Printable: return std::iswprint(c);
    case CharClass::Punctuation: return std::iswpunct(c);
    case CharClass::Space: return std::iswspace(c);
    case CharClass::Upper: return std::iswupper(c);
    }
    return false;
}

bool IsAsciiAt(const wxString& text, size_t i)
{
    return i < text.length() && text[i] < 128;
}

bool IsBlankAt(const wxString& text, size_t i)
{
    return i < text.length() && (text[i] == ' ' || text[i] == '\t');
}

bool IsNameCharAt(const wxString& text, size_t i, bool noDigits)
{
    if (i >= text.length())
        return false;
    const wint_t c = static_cast<wint_t>(text[i].GetValue());
    // Letters and their range come from the locale here, while MakeIdentifier accepts ASCII
    // letters only, so a character accepted here can still be replaced there.
    return std::iswalpha(c) || c == '_' || (!noDigits && std::iswdigit(c));
}

bool IsDigitOfBaseAt(const wxString& text, size_t i, int base)
{
    // Real digits have values from 0 on, so -1 marks a foreign character, an index beyond the end
    // and a base outside 2 to 36 alike.
    return DigitValueAt(text, i, base, -1) >= 0;
}

bool IsOneOfAt(const wxString& text, size_t i, const wxString& set)
{
    return i < text.length() && set.find(text[i]) != npos;
}

bool IsInRangeAt(const wxString& text, size_t i, wxChar low, wxChar high)
{
    return i < text.length() && text[i] >= low && text[i] <= high;
}

int DigitValueAt(const wxString& text, size_t i, int base, int def)
{
    if (base < 2 || base > 36 || i >= text.length())
        return def;
    const wxChar c = text[i];
    // Starts above the highest digit value, 35, so a character that is no digit fails the last
    // test in every base. In base 16 "f" gives 15, while "g" gives 16 and so the default.
    int value = 36;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'Z')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'z')
        value = c - 'a' + 10;
    return value < base ? value : def;
}

wxString EscapeXmlText(const wxString& text)
{
    // The ampersand first, so that the entities put in later stay as they are.
    wxString escaped = text;
    escaped.Replace("&", "&amp;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("<", "&lt;");
    // In an attribute value an XML parser turns a bare tab or line feed into a space; written as
    // character references they survive.
    escaped.Replace("\t", "&#09;");
    escaped.Replace("\n", "&#10;");
    return escaped;
}
}
