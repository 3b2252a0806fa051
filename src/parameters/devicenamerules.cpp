/*
 * Tests names against fixed rules and returns the message of the first rule broken, so the order
 * of the tests decides what the user reads. The PROFINET check runs from the whole name (length,
 * characters, first and last character) to its dot-separated labels, and the later steps rely on
 * the earlier ones having passed. The Bluetooth check tests the length before the characters.
 */
#include "parameters/devicenamerules.h"

#include "common.wx/text/textbytes.h"
#include "parameters/devicenametexts.h"

#include <array>

namespace
{
const size_t MaxNameLength = 127;
const wxString PortPrefix = "port-";
// The longest first, second, third and fourth label.
const std::array<size_t, 4> MaxLabelLengths{63, 55, 56, 63};

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool IsSeparator(wxUniChar c)
{
    return c == '-' || c == '.';
}

bool IsNameChar(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || IsDigit(c) || IsSeparator(c);
}

// "port-" and three digits and "-" would read as a port's name.
bool LooksLikePortName(const wxString& name)
{
    // The length test comes first because name[8] is read below: "port-001-x" matches, "port-001"
    // and "port-001.x" do not.
    return name.length() >= 9 && name.StartsWith(PortPrefix) && IsDigit(name[5]) && IsDigit(name[6]) &&
           IsDigit(name[7]) && name[8] == '-';
}

// The message of the first broken rule of a non-empty name, else empty.
wxString ProfinetRuleBroken(const wxString& name)
{
    if (name.length() > MaxNameLength)
        return ProfinetNameText::TooLong.GetText();
    // Upper case is refused as well: "aBc" reports position 2, counted from 1.
    for (size_t i = 0; i < name.length(); ++i)
        if (!IsNameChar(name[i]))
            return ProfinetNameText::InvalidChar.Format1(wxString::Format("%d", static_cast<int>(i + 1)));
    if (IsSeparator(name[0]))
        return ProfinetNameText::InvalidFirstChar.GetText();
    // Tested before the leading digit, so "1a-" is reported for its last character, not its first.
    if (IsSeparator(name.Last()))
        return ProfinetNameText::InvalidLastChar.GetText();
    if (IsDigit(name[0]))
        return ProfinetNameText::InvalidFirstChar.GetText();
    if (LooksLikePortName(name))
        return ProfinetNameText::InvalidName.GetText();
    // The fourth label is all that follows the third dot.
    std::array<wxString, 4> labels;
    wxString rest = name;
    // BeforeFirst gives the whole text and an empty rest when there is no dot: "a.b" yields "a",
    // "b" and two empty labels. "a.b.c.d.e" leaves "d.e" as the fourth label, which is refused
    // below for its dot.
    for (size_t i = 0; i < 3; ++i)
    {
        wxString after;
        labels[i] = rest.BeforeFirst('.', &after);
        rest = after;
        if (rest.empty())
            break;
    }
    labels[3] = rest;
    if (labels[3].Contains("."))
        return ProfinetNameText::InvalidName.GetText();
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].length() > MaxLabelLengths[i])
            return ProfinetNameText::SubTooLong.GetText();
    // An empty label is an error only if a dot announces it: "a" has an empty second label and
    // passes, "a..b" has two dots and fails. The first and last labels need no test, as a name
    // cannot start or end with a dot by now.
    const size_t dots = name.Freq('.');
    if ((dots >= 1 && labels[1].empty()) || (dots >= 2 && labels[2].empty()))
        return ProfinetNameText::InvalidSubstring.GetText();
    return wxString();
}
}

ProfinetNameVerdict CheckProfinetName(const wxString& name, bool extended, bool writable)
{
    ProfinetNameVerdict verdict;
    if (name.empty())
        verdict.message = extended ? wxString() : ProfinetNameText::InvalidName.GetText();
    else
        verdict.message = ProfinetRuleBroken(name);
    // A name that passes still leaves writing disabled when the drive takes no name writes.
    verdict.writeEnabled = verdict.message.empty() && writable;
    return verdict;
}

wxString BluetoothNameProblem(const wxString& name)
{
    if (name.length() > BluetoothNameMaxLength)
        return BluetoothNameText::TooLong.Format2(name, wxString::Format("%d", static_cast<int>(name.length())));
    const size_t at = kq::FindNonWindows1252(name);
    if (at == wxString::npos)
        return wxString();
    return BluetoothNameText::InvalidChar.Format2(wxString(name[at]), wxString::Format("%d", static_cast<int>(at + 1)));
}
