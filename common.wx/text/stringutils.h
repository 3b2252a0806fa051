// Free functions on wide texts: paths and extensions, comparison with and
// without regard to case, searching, cutting, filling to a width, trimming,
// splitting and joining, and character tests at an index.
//
// Positions and lengths are size_t; "not found" is wxString::npos (all ones).
// A range [pos, pos + n) is clamped to the end of the text. Case-insensitive
// forms fold case with FoldCase, the same in every locale.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>
#include <string>

namespace kq
{
// Paths (only the backslash separates folders in SetFileExtension).
void SetFileExtension(wxString& path, const wxString& extension);
// Cuts at the last "." wherever it stands; the new length, npos without a ".".
size_t RemoveFileExtension(wxString& path);
// Removes everything up to and including the last "\", "/" or ":".
void StripDirectory(wxString& path);

// Three-way comparisons of the text from pos with the other; -1 when pos lies beyond the end.
int CompareFrom(const wxString& text, size_t pos, const wxString& other);
int CompareFromN(const wxString& text, size_t pos, const wxString& other, size_t n);
int CompareNoCase(const wxString& a, const wxString& b);
int CompareFromNoCase(const wxString& text, size_t pos, const wxString& other);
int CompareFromNNoCase(const wxString& text, size_t pos, const wxString& other, size_t n);
bool TextEquals(const wxString& a, const wxString& b);
bool EqualsNoCase(const wxString& a, const wxString& b);
bool EqualsFrom(const wxString& text, size_t pos, const wxString& other);
bool EqualsFromNoCase(const wxString& text, size_t pos, const wxString& other);

// Prefix and suffix tests; false when the text is shorter. The n forms test
// the first n characters of the other.
bool StartsWith(const wxString& text, const wxString& other);
bool StartsWithAt(const wxString& text, size_t pos, const wxString& other);
bool StartsWithAt(const wxString& text, size_t pos, const wxString& other, size_t n);
bool StartsWithNoCase(const wxString& text, const wxString& other);
bool StartsWithAtNoCase(const wxString& text, size_t pos, const wxString& other);
bool StartsWithAtNoCase(const wxString& text, size_t pos, const wxString& other, size_t n);
bool EndsWith(const wxString& text, const wxString& other);
bool EndsWithNoCase(const wxString& text, const wxString& other);
// n characters of a from posA against n of b from posB, each cut at its text's end.
bool RangesEqual(const wxString& a, size_t posA, const wxString& b, size_t posB, size_t n);
bool RangesEqualNoCase(const wxString& a, size_t posA, const wxString& b, size_t posB, size_t n);

// Searching.
bool ContainsAnyOfInRange(const wxString& text, const wxString& set, size_t pos, size_t n);
// True when the part does not occur starting inside [pos, pos + n).
bool LacksTextInRange(const wxString& text, const wxString& part, size_t pos, size_t n);
// The index in (or not in) the set nearest to pos, the later one on a tie.
size_t FindNearestOf(const wxString& text, const wxString& set, size_t pos);
size_t FindNearestNotOf(const wxString& text, const wxString& set, size_t pos);
// The first entry equal to the text without regard to case; null entries skipped.
size_t FindInListNoCase(const wchar_t* const* list, size_t count, const wxString& text);
// The longest entry that begins the text, the later one on equal length.
size_t FindLongestPrefix(const wxString& text, const wxArrayString& list);
size_t FindLongestPrefixNoCase(const wxString& text, const wxArrayString& list);
// The alternatives are the parts of one text between separator characters. The
// longest one (the later on equal length) that stands in the text at pos: its
// index, and pos advances by its length.
size_t MatchAlternative(const wxString& text, size_t& pos, const wxString& alternatives, wxChar separator);
size_t MatchAlternativeNoCase(const wxString& text, size_t& pos, const wxString& alternatives, wxChar separator);
// Non-overlapping occurrences within [pos, pos + n); 0 for an empty part.
size_t CountOccurrences(const wxString& text, const wxString& part, size_t pos, size_t n);
size_t CountOccurrencesNoCase(const wxString& text, const wxString& part, size_t pos, size_t n);
size_t FindCharInRange(const wxString& text, wxChar c, size_t pos, size_t n);
bool HasCharInRange(const wxString& text, wxChar c, size_t pos, size_t n);
// Every character of the text occurs in [pos, pos + n) of the set.
bool AllCharsIn(const wxString& text, const wxString& set, size_t pos, size_t n);

// Replacing; each returns how many replacements were made.
size_t ReplaceText(wxString& text, const wxString& part, const wxString& replacement, size_t most);
size_t ReplaceTextNoCase(wxString& text, const wxString& part, const wxString& replacement, size_t most);
size_t ReplaceAll(wxString& text, const wxString& part, const wxString& replacement);
// [pos, pos + n) becomes [otherPos, otherPos + otherN) of the other; nothing
// happens when pos or otherPos lies beyond its end.
void ReplaceRange(wxString& text, size_t pos, size_t n, const wxString& other, size_t otherPos, size_t otherN);
void ReplaceRange(wxString& text, size_t pos, size_t n, const wchar_t* other, size_t otherPos, size_t otherN);

// Cutting. Take* remove the characters and return them.
wxString TakeFront(wxString& text, size_t n);
wxString TakeBack(wxString& text, size_t n);
wxString TakeRange(wxString& text, size_t pos, size_t n);
// The text keeps only [pos, pos + n); the rest is returned.
wxString SplitOutRange(wxString& text, size_t pos, size_t n);
void KeepRange(wxString& text, size_t pos, size_t n);
// Moves the part from pos into rest; false (rest cleared) for pos at or beyond the end.
bool SplitTextAt(wxString& text, size_t pos, wxString& rest);
void EraseFront(wxString& text, size_t n);
// The new length.
size_t EraseBack(wxString& text, size_t n);
void EraseRange(wxString& text, size_t pos, size_t n);
bool TruncateText(wxString& text, size_t pos);
wxString MidText(const wxString& text, size_t pos, size_t n);
wxString RightText(const wxString& text, size_t n);
// The index where the last n characters start; npos when the text is shorter.
size_t TailStart(const wxString& text, size_t n);
size_t LengthFrom(const wxString& text, size_t pos);
bool HasLength(const wxString& text, size_t n);

// Trimming and filling.
void TrimChars(wxString& text, const wxString& set);
void TrimRightChars(wxString& text, const wxString& set);
void InsertChars(wxString& text, size_t pos, size_t count, wxChar c);
void PrependChars(wxString& text, size_t count, wxChar c);
void PrependCharsIfNotEmpty(wxString& text, size_t count, wxChar c);
void PrependChar(wxString& text, wxChar c);
// Modes: 1 pad in front, 2 half in front and the larger half at the end,
// 3 at the middle, 4 at the end. False for a text not shorter or another mode.
bool PadToWidth(wxString& text, size_t width, int mode, wxChar c);
// Modes: 1 keep the last characters, 2 the middle ones, 3 the first width / 2
// and the last ones, 4 the first ones. The marker (a character code, -1 for
// none) is written over the kept characters next to each cut. False for a
// text not longer.
bool CutToWidth(wxString& text, size_t width, int mode, int marker);
bool FitToWidth(wxString& text, size_t width, int padMode, int cutMode, wxChar padChar, int marker);
// With onlyMissing, a character is added only where the text lacks it.
void Enclose(wxString& text, wxChar open, wxChar close, bool onlyMissing);
void Enclose(wxString& text, wxChar both, bool onlyMissing);
bool IsEnclosed(const wxString& text, wxChar open, wxChar close);
bool Unenclose(wxString& text, wxChar open, wxChar close);

// Single characters; 0 (or the default) where there is none.
wxChar FirstChar(const wxString& text, wxChar def);
wxChar LastChar(const wxString& text);
size_t LastIndex(const wxString& text);
wxChar CharAt(const wxString& text, size_t i, wxChar def);
bool SetCharAt(wxString& text, size_t i, wxChar c);
bool SetLastChar(wxString& text, wxChar c);
wxChar PopBack(wxString& text);
wxChar PopFront(wxString& text);

// Case and character sets of a range.
void ToLowerRange(wxString& text, size_t pos, size_t n);
void ToUpperRange(wxString& text, size_t pos, size_t n);
void CapitaliseWords(wxString& text, size_t pos, size_t n);
wxString ToLowerCase(const wxString& text);
// Folds case by the Unicode simple lower-case mapping, independent of the C
// library's locale, so that a text folds the same in every locale ("\u00D6"
// to "\u00F6" under "C" as well). Names, ids and other texts that may hold
// letters outside ASCII compare through it.
wchar_t FoldCase(wchar_t c);
wxString FoldCase(const wxString& text);
// Every character other than A-Z, a-z, "_" and (not first) 0-9 becomes "_".
void MakeIdentifier(wxString& text);
// Keeps the first occurrence of each character; true when something was removed.
bool RemoveDuplicateChars(wxString& text, size_t pos, size_t n);
size_t RemoveCharsOf(wxString& text, const wxString& set, size_t pos, size_t n);
void SortChars(wxString& text, size_t pos, size_t n, bool descending);

// Lists. SplitByChar keeps empty parts (an empty text gives one empty part).
size_t SplitByChar(const wxString& text, wxChar separator, wxArrayString& list);
wxString JoinTexts(const wxArrayString& list, const wxString& separator, size_t first, size_t n);

// Buffers and 8-bit texts.
// Copies at most n and at most size - 1 characters from pos and ends them with
// a zero; the count plus 1, 0 for a null buffer or size 0.
size_t CopyToBuffer(const wxString& text, wchar_t* buffer, size_t size, size_t pos, size_t n);
// Characters from 128 on, and below 32 when asked, become the replacement.
std::string ToAsciiText(const wxString& text, char replacement, bool replaceControls);
wxString FromAsciiText(const std::string& text, wxChar replacement, bool replaceControls);
wxString FromAsciiText(const char* text, wxChar replacement, bool replaceControls);
// The target becomes [pos, pos + n) of the text, narrowed character by character.
void AssignNarrowFromRange(std::string& target, const wxString& text, size_t pos, size_t n);
void AssignNarrowFromRange(std::string& target, const wchar_t* text, size_t pos, size_t n);
// The same, only for a target that is not empty; false otherwise.
bool AssignNarrowFromRangeIfNotEmpty(std::string& target, const wxString& text, size_t pos, size_t n);
wxString NonNullText(const wchar_t* text, const wchar_t* fallback);
// count characters from low to high by the C library's rand(); empty unless low < high.
wxString RandomText(size_t count, wxChar low, wxChar high);
wxString CharRangeText(wxChar first, wxChar last);
// "&", ">", "<", tab and line feed as the entities "&amp;", "&gt;", "&lt;",
// "&#09;" and "&#10;"; quotes stay. An entity already in the text is escaped again.
wxString EscapeXmlText(const wxString& text);

// The thread's locale: its decimal point and thousands separator.
wxString GetDecimalPointText();
wxString GetThousandsSeparatorText();
bool IsDecimalPointAt(const wxString& text, size_t i);
bool IsThousandsSeparatorAt(const wxString& text, size_t i);

// Character tests at an index; false beyond the end.
enum class CharClass
{
    Alnum,
    Alpha,
    Control,
    Graphic,
    Lower,
    Printable,
    Punctuation,
    Space,
    Upper
};
bool IsCharClassAt(const wxString& text, size_t i, CharClass charClass);
bool IsAsciiAt(const wxString& text, size_t i);
// Blank or tab.
bool IsBlankAt(const wxString& text, size_t i);
// Letters, "_" and, unless noDigits, digits.
bool IsNameCharAt(const wxString& text, size_t i, bool noDigits);
bool IsDigitOfBaseAt(const wxString& text, size_t i, int base);
bool IsOneOfAt(const wxString& text, size_t i, const wxString& set);
bool IsInRangeAt(const wxString& text, size_t i, wxChar low, wxChar high);
// 0-9, then A-Z or a-z as 10 to 35, when below the base; else the default.
int DigitValueAt(const wxString& text, size_t i, int base, int def);
}
