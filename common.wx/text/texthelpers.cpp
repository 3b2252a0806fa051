/*
 * Builds and reshapes short texts for display. The three limit formatters differ in number type
 * and in the value that means "no limit", and share one routine that puts the lines together.
 * Digit grouping and zero trimming both look for the thread's decimal point, so the number must
 * have been written with that same point. Trim before grouping: a separator among the fraction
 * digits would stop the trimming early. Some functions return a new text, others change the one
 * passed in, and no state is kept between calls.
 */
#include "common.wx/text/texthelpers.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/text/stringutils.h"

#include <wx/tokenzr.h>

#include <cfloat>
#include <cstring>
#include <limits>

namespace kq
{
namespace
{
// The three limit lines, each only when asked for.
wxString LimitLines(bool withMinimum, const wxString& minimum, bool withMaximum, const wxString& maximum,
                    bool withTolerable, const wxString& tolerable)
{
    wxString text;
    if (withMinimum)
        text << kqx::StdText::EditCtrlMinimum.Format1(minimum);
    if (withMaximum)
    {
        // The line feed goes in only when a line already stands before it, so the text neither
        // starts with a break nor has an empty line for a limit left out.
        AppendIfNotEmpty(text, "\n");
        text << kqx::StdText::EditCtrlMaximum.Format1(maximum);
    }
    if (withTolerable)
    {
        AppendIfNotEmpty(text, "\n");
        text << kqx::StdText::EditCtrlTolerable.Format1(tolerable);
    }
    return text;
}
}

wxString SystemErrorText(int code)
{
    // glibc writes "Unknown error N" for codes it has no message for; those have no name.
    if (!strerrorname_np(code))
        return wxString();
    char buffer[256];
    // This strerror_r returns the message's address, which need not be buffer, so the result is
    // used and not the array. wxConvLibc decodes it from the locale's character set.
    wxString text(strerror_r(code, buffer, sizeof buffer), wxConvLibc);
    TrimRightChars(text, " \t\r\n");
    return text;
}

wxString FormatLimitsTextDouble(const wxString& unit, double minimum, double maximum, double tolerable,
                                int precision)
{
    const auto number = [&](double value) {
        return FormatDoubleWithUnit(wxString(), precision, -1, " ", wxString(), wxString(), value) + unit;
    };
    // An infinite limit counts as not set, like the extreme value itself. With limits 0 and 10, a
    // tolerable value of 12 gives three lines and one of 5 gives two.
    return LimitLines(minimum > -DBL_MAX, number(minimum), maximum < DBL_MAX, number(maximum),
                      tolerable < minimum || tolerable > maximum, number(tolerable));
}

wxString FormatLimitsTextLong(int32_t minimum, int32_t maximum, int32_t tolerable, const wxString& unit)
{
    // The cast makes the argument match %ld, as int32_t need not be a long.
    const auto number = [&](int32_t value) { return wxString::Format("%ld", static_cast<long>(value)) + unit; };
    return LimitLines(minimum != std::numeric_limits<int32_t>::min(), number(minimum),
                      maximum != std::numeric_limits<int32_t>::max(), number(maximum),
                      tolerable < minimum || tolerable > maximum, number(tolerable));
}

wxString FormatLimitsTextULong(uint32_t minimum, uint32_t maximum, uint32_t tolerable, const wxString& unit)
{
    const auto number = [&](uint32_t value) {
        return wxString::Format("%lu", static_cast<unsigned long>(value)) + unit;
    };
    // The lowest unsigned value is 0, so a minimum of 0 counts as not set and gets no line.
    return LimitLines(minimum != 0, number(minimum), maximum != std::numeric_limits<uint32_t>::max(),
                      number(maximum), tolerable < minimum || tolerable > maximum, number(tolerable));
}

bool AppendIfNotEmpty(wxString& text, const wxString& addition)
{
    if (text.empty())
        return false;
    text << addition;
    return true;
}

bool AppendCharIfNotEmpty(wxString& text, wxChar c, size_t count)
{
    if (text.empty())
        return false;
    // A count of 0 appends nothing but still returns true, since the result tells whether text had
    // content.
    text.append(count, c);
    return true;
}

size_t SplitTokens(wxArrayString& tokens, const wxString& text, const wxString& delimiters)
{
    size_t count = 0;
    // With ";" as delimiter, "a;;b;" gives "a", "", "b" and "". Items already in tokens stay and
    // are not part of the count.
    wxStringTokenizer tokenizer(text, delimiters, wxTOKEN_RET_EMPTY_ALL);
    while (tokenizer.HasMoreTokens())
    {
        tokens.Add(tokenizer.GetNextToken());
        ++count;
    }
    return count;
}

size_t CountEqualTexts(const wxString& text, const wxArrayString& list, bool caseSensitive)
{
    size_t count = 0;
    for (const wxString& item : list)
        if (caseSensitive ? item == text : EqualsNoCase(item, text))
            ++count;
    return count;
}

wxString PopLastText(wxArrayString& list)
{
    if (list.empty())
        return wxString();
    // Copied before the removal, which destroys the item in the list.
    const wxString last = list.Last();
    list.RemoveAt(list.size() - 1);
    return last;
}

wxString StripPrefix(const wxString& text, const wxString& prefix, bool caseSensitive)
{
    const bool starts = caseSensitive ? StartsWith(text, prefix) : StartsWithNoCase(text, prefix);
    // The cut goes by the prefix's length, so without regard to case "KQ-12" less "kq-" is "12".
    // An empty prefix leaves the text whole.
    return starts ? text.Mid(prefix.length()) : text;
}

wxString GroupDigits(const wxString& text, const wxString& groupSeparator, const wxString& fractionSeparator,
                     size_t groupSize)
{
    const wxString point = GetDecimalPoint();
    wxString grouped = text;
    if (groupSize == 0 || groupSeparator == point)
        return grouped;
    if (!groupSeparator.empty())
    {
        const size_t pointAt = grouped.find(point);
        size_t p = pointAt == wxString::npos ? grouped.length() : pointAt;
        // Works from the point to the left, so an insertion does not shift the places still to
        // come. For groups of 3, "1234567" gets separators at 4 and then 1: "1 234 567". In
        // "-123456" the second step finds the sign before it and stops, giving "-123 456" with no
        // separator after the sign.
        while (p > groupSize)
        {
            p -= groupSize;
            if (!IsDigitAt(grouped, static_cast<int>(p) - 1))
                break;
            grouped.insert(p, groupSeparator);
        }
    }
    // Searched again because the insertions above have moved the point.
    const size_t q = grouped.find(point);
    if (fractionSeparator.empty() || q == wxString::npos)
        return grouped;
    // A step covers one group and the separator just inserted. "1.1234567" with " " and groups of
    // 3 gets one at 5 and one at 9: "1.123 456 7". A fraction of exactly 3 digits gets none, as
    // the position then equals the length.
    const size_t stride = groupSize + fractionSeparator.length();
    for (size_t at = q + point.length() + groupSize; at < grouped.length(); at += stride)
        grouped.insert(at, fractionSeparator);
    return grouped;
}

wxString TrimTrailingZeros(const wxString& text, bool keepOneDecimal)
{
    const wxString point = GetDecimalPoint();
    const size_t at = point.empty() ? wxString::npos : text.find(point);
    if (at == wxString::npos)
        return text;
    const size_t pointEnd = at + point.length();
    const size_t last = text.find_last_not_of('0');
    // "2.500" ends its last other character at 3, beyond the point's end at 2, and becomes "2.5".
    // In "2.00" that character is the point itself, so the result is "2" or "2.0". Without a point
    // the text was returned above, so "200" keeps its zeros.
    if (last + 1 > pointEnd)
        return text.Left(last + 1);
    return keepOneDecimal ? text.Left(pointEnd) + "0" : text.Left(at);
}

void ReplaceDigitsWithEight(wxString& text)
{
    // Signs, points and separators stay, so the length and layout are unchanged: "-12.50" becomes
    // "-88.88".
    for (auto c = text.begin(); c != text.end(); ++c)
        if (*c >= '0' && *c <= '9')
            *c = '8';
}

int FindSpaceNearestMiddle(const wxString& text)
{
    const size_t at = FindNearestOf(text, " ", text.length() / 2);
    return at == wxString::npos ? -1 : static_cast<int>(at);
}

void SplitAtMiddleSpace(const wxString& text, wxString& first, wxString& second)
{
    first = text;
    second.clear();
    const int blank = FindSpaceNearestMiddle(text);
    if (blank < 0)
        return;
    // The blank itself goes to neither line: "Maximum motor speed" becomes "Maximum" and "motor
    // speed". The second line is taken before the first is cut, so first may be the same string as
    // text; second may not, as it is cleared before the search.
    second = text.Mid(static_cast<size_t>(blank) + 1);
    first.Truncate(static_cast<size_t>(blank));
}

uint32_t AbsDifference(uint32_t a, uint32_t b)
{
    // The smaller is taken from the larger because an unsigned difference below zero would wrap: 3
    // and 5 give 2, not 4294967294.
    return a > b ? a - b : b - a;
}

std::vector<wxString> DistinguishingStarts(const std::vector<wxString>& labels)
{
    std::vector<wxString> starts;
    starts.reserve(labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const wxString& label = labels[i];
        const size_t blank = label.find(' ');
        // Begins with the first word, or with 0 when the label starts with a blank; a label
        // without a blank is complete at once.
        size_t length = blank == wxString::npos ? label.length() : blank;
        const auto sharedByAnother = [&](size_t n) {
            for (size_t j = 0; j < labels.size(); ++j)
                if (j != i && labels[j].StartsWith(label.Left(n)))
                    return true;
            return false;
        };
        // Testing for 0 first keeps label[length - 1] within the text. For "Motor voltage" beside
        // "Motor current", 5 is shared, 6 ends on the blank and 7 gives "Motor v". An equal label
        // shares every length, so the loop runs to the end of the text.
        while (length < label.length() && (length == 0 || label[length - 1] == ' ' || sharedByAnother(length)))
            ++length;
        starts.push_back(label.Left(length));
    }
    return starts;
}
}
