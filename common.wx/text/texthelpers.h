// Small free functions on wide texts that several parts of the program share:
// the text of an operating-system error code, the limit hints of entry fields,
// conditional appending, list helpers and the layout of number texts and labels.
// Lists are joined with JoinTexts of stringutils.h.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kq
{
// The C library's message for an errno value (strerror_r, the thread's
// language), without trailing blanks and line breaks; empty when the system has
// no message for the code.
wxString SystemErrorText(int code);

// Limit hints: the "Minimum", "Maximum" and "Tolerable" lines of the domain
// "EditCtrl", joined by line feeds. A line is left out when its limit is not
// set (the type's extreme value), the tolerable line when the value lies within
// the limits. Doubles are written by FormatDoubleWithUnit with the group
// separator " "; the unit text follows each number directly.
wxString FormatLimitsTextDouble(const wxString& unit, double minimum, double maximum, double tolerable,
                                int precision);
wxString FormatLimitsTextLong(int32_t minimum, int32_t maximum, int32_t tolerable, const wxString& unit);
wxString FormatLimitsTextULong(uint32_t minimum, uint32_t maximum, uint32_t tolerable, const wxString& unit);

// Append only to a text that is not empty; false (nothing appended) for an empty one.
bool AppendIfNotEmpty(wxString& text, const wxString& addition);
bool AppendCharIfNotEmpty(wxString& text, wxChar c, size_t count);

// Appends every token; each delimiter character ends one, so empty tokens
// count, also the one after a final delimiter. An empty text has no token.
// Returns the number appended.
size_t SplitTokens(wxArrayString& tokens, const wxString& text, const wxString& delimiters);
size_t CountEqualTexts(const wxString& text, const wxArrayString& list, bool caseSensitive);
// Removes and returns the last item; empty for an empty list.
wxString PopLastText(wxArrayString& list);
// The text without the prefix when it starts with it, else the whole text.
wxString StripPrefix(const wxString& text, const wxString& prefix, bool caseSensitive);

// Digit grouping around the thread's decimal point: the group separator before
// every further group of groupSize integer digits counted from the point (or
// the end), the fraction separator after every groupSize fraction digits.
// Nothing is grouped for a size of 0 or a group separator equal to the decimal
// point; an empty separator leaves its side alone.
wxString GroupDigits(const wxString& text, const wxString& groupSeparator, const wxString& fractionSeparator,
                     size_t groupSize);
// Without trailing zeros after the thread's decimal point, and without a bare
// point at the end, unless keepOneDecimal keeps one "0" after it ("2.0").
wxString TrimTrailingZeros(const wxString& text, bool keepOneDecimal);
// Every digit becomes "8": the widest digits, to measure the room a number needs.
void ReplaceDigitsWithEight(wxString& text);
// The blank nearest to length / 2, the later one on a tie; -1 without one.
int FindSpaceNearestMiddle(const wxString& text);
// Two lines at that blank; without one the first line is the text and the second empty.
void SplitAtMiddleSpace(const wxString& text, wxString& first, wxString& second);
uint32_t AbsDifference(uint32_t a, uint32_t b);
// For each label of a list shown one under the other, the shortest start of
// it that keeps its first word whole and that no other label begins with, so
// that labels cut after their starts still tell the rows apart ("Motor v",
// "Motor c"); a start does not end on a blank. A label that another one
// begins with, or that equals another, is kept whole.
std::vector<wxString> DistinguishingStarts(const std::vector<wxString>& labels);
}
