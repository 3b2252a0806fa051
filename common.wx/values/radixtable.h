// Radix marks of integer texts: prefixes written before the digits ("0x") and
// suffixes written after them ("H"), each with the base it selects.
#pragma once
#include <wx/string.h>
#include <vector>

namespace kq
{
class RadixEntry
{
public:
    enum Kind
    {
        Prefix = 0,
        Suffix = 1
    };
    static constexpr size_t MaxLength = 15;

    // An empty entry (base 0).
    RadixEntry() = default;

    // A text of 1 to 15 characters; another length empties the entry and gives false.
    bool Set(const wxString& text, int base, Kind kind);
    // One character, or two where the second may be 0 (one character then);
    // a first character of 0 empties the entry.
    bool Set(wchar_t c, int base, Kind kind);
    bool Set(wchar_t first, wchar_t second, int base, Kind kind);

    bool IsEmpty() const { return m_base == 0; }
    const wxString& Text() const { return m_text; }
    size_t Length() const { return m_text.length(); }
    int Base() const { return m_base; }
    Kind GetKind() const { return m_kind; }

private:
    wxString m_text;
    int m_base = 0;
    Kind m_kind = Prefix;
};

class RadixTable
{
public:
    RadixTable() = default;
    // The standard sets: 0 prefixes 0X 0H 0O 0B, 1 suffixes X H O B, 2 prefixes
    // #X #H #O #B, selecting 16, 16, 8 and 2. Another number gives an empty table.
    explicit RadixTable(int standardSet);

    bool Add(const wxString& text, int base, RadixEntry::Kind kind);
    bool Add(wchar_t c, int base, RadixEntry::Kind kind);
    bool Add(wchar_t first, wchar_t second, int base, RadixEntry::Kind kind);
    // Appends the entries of another table.
    void Add(const RadixTable& other);

    size_t Size() const { return m_entries.size(); }
    const RadixEntry& operator[](size_t i) const { return m_entries[i]; }
    std::vector<RadixEntry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<RadixEntry>::const_iterator end() const { return m_entries.end(); }

private:
    bool Append(const RadixEntry& entry, bool ok);
    std::vector<RadixEntry> m_entries;
};
}
