/*
 * Keeps a table of numbered texts in two parallel containers, with the numbers sorted so that
 * lookups can use a binary search. Text input goes through one walker, which either edits the
 * table or merely checks the syntax. Insertions funnel through SetText, which finds the sorted
 * place; each insertion or removal must touch both containers at the same position, or texts would
 * slip to other numbers.
 */
#include "common.wx/text/valuetable.h"

#include <algorithm>
#include <limits>

namespace
{
const wxUniChar Separator(0x1F);

// A decimal 32-bit number as the toolkit reads it: leading blanks and a sign
// allowed, nothing after the digits.
bool ReadNumber(const wxString& text, std::int32_t& number)
{
    // The value is read as a long, which may be 64 bits wide, so 2147483648 can convert and still
    // has to be refused here.
    long value = 0;
    if (!text.ToLong(&value, 10) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

wxString NumberText(std::int32_t number)
{
    return wxString::Format("%ld", static_cast<long>(number));
}
}

ValueTable::ValueTable(const wxString& text)
{
    Parse(text);
}

ValueTable::ValueTable(std::int32_t first, std::int32_t last)
{
    FillRange(first, last);
}

// The error flag tells of the latest Parse only; later edits through SetText or Remove leave it as
// it is.
bool ValueTable::Parse(const wxString& text)
{
    m_error = !Read(text, this);
    return !m_error;
}

bool ValueTable::IsValidText(const wxString& text)
{
    return Read(text, nullptr);
}

// An empty string is valid and holds no entries. Only the first colon of an entry divides it, so
// "2:a:b" gives number 2 with the text "a:b".
bool ValueTable::Read(const wxString& text, ValueTable* table)
{
    const size_t length = text.length();
    size_t start = 0;
    while (start < length)
    {
        const size_t colon = text.find(':', start);
        std::int32_t number = 0;
        // An entry without a colon makes the search run on into the next entry; the number part
        // then contains the separator and fails to convert.
        if (colon == wxString::npos || colon == start || !ReadNumber(text.substr(start, colon - start), number))
            return false;
        size_t end = text.find(Separator, colon + 1);
        if (end == wxString::npos)
            end = length;
        const wxString entry = text.substr(colon + 1, end - colon - 1);
        if (table)
        {
            if (entry == "-")
                table->Remove(number);
            else
                table->SetText(number, entry);
        }
        // Steps over the separator. After the last entry this is length + 1, which ends the loop;
        // a single trailing separator ends it too.
        start = end + 1;
    }
    return true;
}

wxString ValueTable::ToText() const
{
    wxString text;
    for (size_t i = 0; i < m_numbers.size(); ++i)
    {
        if (i > 0)
            text += Separator;
        text += NumberText(m_numbers[i]) + ":" + m_texts[i];
    }
    return text;
}

bool ValueTable::SetText(std::int32_t number, const wxString& text)
{
    const auto at = std::lower_bound(m_numbers.begin(), m_numbers.end(), number);
    // The position is taken before the insertion below, which invalidates the iterator but leaves
    // the index usable for the texts.
    const size_t position = static_cast<size_t>(at - m_numbers.begin());
    if (at != m_numbers.end() && *at == number)
    {
        m_texts[position] = text;
        return false;
    }
    m_numbers.insert(at, number);
    m_texts.Insert(text, position);
    return true;
}

bool ValueTable::Add(std::int32_t number, const wxString& text)
{
    return !Has(number) && SetText(number, text);
}

bool ValueTable::Remove(std::int32_t number)
{
    const int position = Find(number);
    if (position < 0)
        return false;
    m_numbers.erase(m_numbers.begin() + position);
    m_texts.RemoveAt(static_cast<size_t>(position));
    return true;
}

int ValueTable::RemoveOutside(std::int32_t min, std::int32_t max)
{
    if (max < min)
        return 0;
    int removed = 0;
    // Runs from the back because an erasure shifts only the later entries, which have been checked
    // already. The test decrements after comparing, so the unsigned index ends at 0 without
    // wrapping.
    for (size_t i = m_numbers.size(); i-- > 0;)
    {
        if (m_numbers[i] < min || m_numbers[i] > max)
        {
            m_numbers.erase(m_numbers.begin() + static_cast<std::ptrdiff_t>(i));
            m_texts.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

// Numbers already in the table lose their text, as SetText overwrites it. Nothing happens when
// first is greater than last.
void ValueTable::FillRange(std::int32_t first, std::int32_t last)
{
    // 64-bit counter: a range that ends at the largest number must stop.
    for (std::int64_t number = first; number <= last; ++number)
        SetText(static_cast<std::int32_t>(number), wxString());
}

bool ValueTable::Has(std::int32_t number) const
{
    return Find(number) >= 0;
}

// Case counts in the comparison; this is a linear search, since the table is not ordered by text.
bool ValueTable::HasText(const wxString& text) const
{
    return m_texts.Index(text, true) != wxNOT_FOUND;
}

// The default stands for an absent number only; a number stored with an empty text gives that
// empty text.
wxString ValueTable::FindText(std::int32_t number, const wxString& defaultText) const
{
    const int position = Find(number);
    return position < 0 ? defaultText : m_texts[static_cast<size_t>(position)];
}

wxString ValueTable::GetTextAt(int position, const wxString& defaultText) const
{
    return position >= 0 && position < GetCount() ? m_texts[static_cast<size_t>(position)] : defaultText;
}

std::int32_t ValueTable::GetNumberAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_numbers[static_cast<size_t>(position)] : 0;
}

int ValueTable::GetIndex(std::int32_t number) const
{
    return std::max(Find(number), 0);
}

wxString ValueTable::FormatEntry(std::int32_t number, const wxString& format) const
{
    const int position = Find(number);
    return position < 0 ? wxString() : FormatValueTableEntry(number, m_texts[static_cast<size_t>(position)], format);
}

void ValueTable::ListEntries(wxArrayString& list, const wxString& format) const
{
    for (size_t i = 0; i < m_numbers.size(); ++i)
        list.Add(FormatValueTableEntry(m_numbers[i], m_texts[i], format));
}

// Relies on the ascending order: lower_bound gives the first number not below the wanted one,
// which must still be compared for equality.
int ValueTable::Find(std::int32_t number) const
{
    const auto at = std::lower_bound(m_numbers.begin(), m_numbers.end(), number);
    return at != m_numbers.end() && *at == number ? static_cast<int>(at - m_numbers.begin()) : -1;
}

wxString FormatValueTableEntry(std::int32_t number, const wxString& text, const wxString& format)
{
    wxString result = format.empty() ? wxString("#:_$") : format;
    // The order of the replacements matters: a "#" inside the text survives because the numbers
    // are already in. With 3 and "On" the default format goes "3:_$", "3:_On", "3: On"; with an
    // empty text it ends as "3:".
    result.Replace("#", NumberText(number));
    result.Replace("$", text);
    result.Replace("_", text.empty() ? wxString() : wxString(" "));
    return result;
}
