/*
 * Checks and parses times of day, with the flags deciding which parts may appear. ParseTimeText
 * does the work: it moves one position through the text, reading each number with ReadField and
 * each separator itself, and succeeds only when the whole text is used up. IsValidTimeText drops
 * the parsed values, and SetTimeFromText writes them to a date-time.
 */
#include "common.wx/widgets/syntaxcheckertime.h"

#include <wx/datetime.h>

namespace kqx
{
namespace
{
// Only ASCII digits count, because ReadField subtracts L'0' to get the value.
bool IsTimeDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// One to three digits; a single digit is never held against the maximum.
bool ReadField(const wxString& text, size_t& position, unsigned maximum, unsigned& value)
{
    const wchar_t first = SyntaxCharAt(text, position);
    if (!IsTimeDigit(first))
        return false;
    const wchar_t second = SyntaxCharAt(text, position + 1);
    if (!IsTimeDigit(second))
    {
        value = first - L'0';
        position += 1;
        return true;
    }
    // The first two digits must fit by themselves even when a third follows. With maximum 59,
    // "012" gives 1 and then 12 and is accepted, while "123" gives 12, then 123, and fails.
    value = (first - L'0') * 10 + (second - L'0');
    if (value > maximum)
        return false;
    const wchar_t third = SyntaxCharAt(text, position + 2);
    if (!IsTimeDigit(third))
    {
        position += 2;
        return true;
    }
    value = value * 10 + (third - L'0');
    if (value > maximum)
        return false;
    position += 3;
    return true;
}
}

bool SyntaxCheckerTime::IsCharValid(wchar_t c) const
{
    if (IsTimeDigit(c) || c == L':')
        return true;
    if (c == L'.')
        return (m_flags & TimeMilliseconds) != 0;
    switch (c)
    {
    case L'a': case L'A': case L'p': case L'P': case L'm': case L'M': case L' ':
        return (m_flags & TimeAmPm) != 0;
    default:
        return false;
    }
}

bool SyntaxCheckerTime::IsTextValid(const wxString& text) const
{
    return IsValidTimeText(text, m_flags);
}

SyntaxChecker* SyntaxCheckerTime::Clone() const
{
    return new SyntaxCheckerTime(*this);
}

bool ParseTimeText(const wxString& text, uint32_t flags, unsigned& hours, unsigned& minutes, unsigned& seconds,
                   unsigned& milliseconds)
{
    hours = minutes = seconds = milliseconds = 0;
    size_t i = 0;
    if (!ReadField(text, i, (flags & Time24Hours) ? 23 : 12, hours))
        return false;
    if (SyntaxCharAt(text, i) != L':')
        return false;
    ++i;
    if (!ReadField(text, i, 59, minutes))
        return false;
    if (SyntaxCharAt(text, i) == L':')
    {
        if ((flags & (TimeSeconds | TimeMilliseconds)) == 0)
            return false;
        ++i;
        if (!ReadField(text, i, 59, seconds))
            return false;
        if (SyntaxCharAt(text, i) == L'.')
        {
            if ((flags & TimeMilliseconds) == 0)
                return false;
            ++i;
            // The digits are a plain count, not a decimal fraction: ".5" means 5 ms, not 500.
            if (!ReadField(text, i, 999, milliseconds))
                return false;
        }
    }
    if (i == text.length())
        return true;

    // A suffix needs an hour from 1 to 12 even with Time24Hours, so "13:05 pm" and "0:05 am" fail.
    if ((flags & TimeAmPm) == 0 || hours < 1 || hours > 12)
        return false;
    while (SyntaxCharAt(text, i) == L' ')
        ++i;
    const wchar_t half = SyntaxCharAt(text, i);
    // Twelve is the hour that wraps: "12:05 am" becomes 0:05, "12:05 pm" stays 12:05 and "1:05 pm"
    // becomes 13:05.
    if (half == L'a' || half == L'A')
    {
        if (hours == 12)
            hours = 0;
    }
    else if (half == L'p' || half == L'P')
    {
        if (hours < 12)
            hours += 12;
    }
    else
        return false;
    ++i;
    const wchar_t m = SyntaxCharAt(text, i);
    return (m == L'm' || m == L'M') && i + 1 == text.length();
}

bool IsValidTimeText(const wxString& text, uint32_t flags)
{
    unsigned h, m, s, ms;
    return ParseTimeText(text, flags, h, m, s, ms);
}

bool SetTimeFromText(wxDateTime& dateTime, const wxString& text, uint32_t flags)
{
    unsigned h, m, s, ms;
    if (!ParseTimeText(text, flags, h, m, s, ms))
        return false;
    // Parsing went into locals, so a bad text has not touched the date-time by now. Omitted parts
    // are written as 0: "8:15" also clears seconds and milliseconds.
    dateTime.SetHour(static_cast<wxDateTime::wxDateTime_t>(h));
    dateTime.SetMinute(static_cast<wxDateTime::wxDateTime_t>(m));
    dateTime.SetSecond(static_cast<wxDateTime::wxDateTime_t>(s));
    dateTime.SetMillisecond(static_cast<wxDateTime::wxDateTime_t>(ms));
    return true;
}
}
