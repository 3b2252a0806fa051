/*
 * Splits a command text into a name and its arguments, reads the arguments as text or numbers, and
 * formats such texts. The constructor and SetText both run Parse, which refills m_items: slot 0
 * holds the name, possibly empty, and argument i sits in slot i + 1. The getters allow for an
 * empty list because a default-constructed object has not been parsed.
 */
#include "common.wx/text/commandstring.h"

#include "common.wx/values/numberparse.h"

#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <limits>

CommandString::CommandString(const wxString& text) : m_text(text)
{
    Parse();
}

void CommandString::SetText(const wxString& text)
{
    m_text = text;
    Parse();
}

void CommandString::Parse()
{
    m_items.Clear();
    // The name ends at the last "(", but the arguments start after the first: "a(b(c))" gives the
    // name "a(b" and the argument "b(c)".
    const int lastOpen = m_text.Find('(', true);
    m_items.Add(lastOpen == wxNOT_FOUND ? wxString() : m_text.Left(static_cast<size_t>(lastOpen)));

    const int firstOpen = m_text.Find('(');
    if (firstOpen == wxNOT_FOUND)
        return;
    const wxString afterOpen = m_text.Mid(static_cast<size_t>(firstOpen) + 1);
    const int close = afterOpen.Find(')', true);
    // Neither "f(" nor "f()" has arguments.
    if (close == wxNOT_FOUND || close == 0)
        return;
    // Commas at the end are dropped; a text of commas alone is one empty argument.
    wxString arguments = afterOpen.Left(static_cast<size_t>(close));
    // Only trailing commas go; inner empty arguments stay, so "f(1,,2,)" gives "1", "" and "2".
    while (!arguments.empty() && arguments.Last() == ',')
        arguments.RemoveLast();
    size_t start = 0;
    for (;;)
    {
        const size_t comma = arguments.find(',', start);
        if (comma == wxString::npos)
        {
            m_items.Add(arguments.substr(start));
            return;
        }
        m_items.Add(arguments.substr(start, comma - start));
        start = comma + 1;
    }
}

wxString CommandString::GetName() const
{
    return m_items.empty() ? wxString() : m_items[0];
}

int CommandString::GetArgumentCount() const
{
    return m_items.empty() ? 0 : static_cast<int>(m_items.size()) - 1;
}

wxString CommandString::GetFirstArgument(const wxString& defaultText) const
{
    return GetArgumentCount() > 0 ? m_items[1] : defaultText;
}

int CommandString::GetIntArgument() const
{
    if (GetArgumentCount() != 1)
        return -1;
    const wxWCharBuffer wide = m_items[1].wc_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long value = std::wcstol(wide.data(), &end, 0);
    // A long can be wider than 32 bits, so the range is tested before the cast. Text after the
    // number is ignored: "12ab" reads as 12. An argument of -1 looks the same as a failure.
    if (end == wide.data() || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<int>(value);
}

double CommandString::GetDoubleArgument(int index, double defaultValue) const
{
    if (index < 0 || index >= GetArgumentCount())
        return defaultValue;
    // The leading number of the argument, with "." as decimal point whatever the locale.
    const kq::DoubleParse read =
        kq::ParseDoubleValue(m_items[static_cast<size_t>(index) + 1], defaultValue, kq::ParseInCLocale);
    return read.consumed > 0 ? read.value : defaultValue;
}

wxString FormatCommandString(const wxString& name, int number)
{
    return wxString::Format("%s(%d)", name, number);
}

wxString FormatCommandText(const wxString& name, const wxString& argument)
{
    return wxString::Format("%s(%s)", name, argument);
}
