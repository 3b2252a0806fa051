/*
 * Builds tables of the prefixes and suffixes that select a number base. The Set overloads end in
 * the wxString one, which checks the length, and adding a single mark fills a local entry that
 * Append stores when Set succeeded. Entries keep the order in which they were added, and
 * duplicates are not filtered out.
 */
#include "common.wx/values/radixtable.h"

namespace kq
{
bool RadixEntry::Set(const wxString& text, int base, Kind kind)
{
    if (text.empty() || text.length() > MaxLength)
    {
        *this = RadixEntry();
        return false;
    }
    m_text = text;
    m_base = base;
    m_kind = kind;
    return true;
}

bool RadixEntry::Set(wchar_t c, int base, Kind kind)
{
    return Set(c, 0, base, kind);
}

bool RadixEntry::Set(wchar_t first, wchar_t second, int base, Kind kind)
{
    wxString text;
    // A first character of 0 leaves the text empty, whatever the second is, and Set then rejects
    // it.
    if (first)
    {
        text.append(1, first);
        if (second)
            text.append(1, second);
    }
    return Set(text, base, kind);
}

RadixTable::RadixTable(int standardSet)
{
    static const wxChar letters[] = {'X', 'H', 'O', 'B'};
    static const int bases[] = {16, 16, 8, 2};
    for (int i = 0; i < 4; ++i)
    {
        switch (standardSet)
        {
        case 0: Add('0', letters[i], bases[i], RadixEntry::Prefix); break;
        case 1: Add(letters[i], bases[i], RadixEntry::Suffix); break;
        case 2: Add('#', letters[i], bases[i], RadixEntry::Prefix); break;
        default: break;
        }
    }
}

bool RadixTable::Add(const wxString& text, int base, RadixEntry::Kind kind)
{
    RadixEntry entry;
    // Append takes the entry by reference, so it sees what Set stored in whichever order the
    // arguments are evaluated.
    return Append(entry, entry.Set(text, base, kind));
}

bool RadixTable::Add(wchar_t c, int base, RadixEntry::Kind kind)
{
    RadixEntry entry;
    return Append(entry, entry.Set(c, base, kind));
}

bool RadixTable::Add(wchar_t first, wchar_t second, int base, RadixEntry::Kind kind)
{
    RadixEntry entry;
    return Append(entry, entry.Set(first, second, base, kind));
}

void RadixTable::Add(const RadixTable& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
}

bool RadixTable::Append(const RadixEntry& entry, bool ok)
{
    if (ok)
        m_entries.push_back(entry);
    return ok;
}
}
