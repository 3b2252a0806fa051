// Numbered texts: the named values of an enumerated parameter, the choices of a
// choice control, the parameter groups of a document. The text form is
// "number:text" entries joined by the character 0x1F.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class ValueTable
{
public:
    ValueTable() = default;
    explicit ValueTable(const wxString& text);
    ValueTable(std::int32_t first, std::int32_t last);

    // Adds, replaces and removes ("number:-") entries as the text says; the table
    // is not cleared first. False at the first malformed entry, whose
    // predecessors stay applied.
    bool Parse(const wxString& text);
    wxString ToText() const;
    static bool IsValidText(const wxString& text);
    bool HasError() const { return m_error; }

    // True when the number was new; an existing number only gets the new text.
    bool SetText(std::int32_t number, const wxString& text);
    // False, changing nothing, when the number exists.
    bool Add(std::int32_t number, const wxString& text);
    bool Remove(std::int32_t number);
    // Removes the numbers outside [min, max]; returns how many.
    int RemoveOutside(std::int32_t min, std::int32_t max);
    // Every number from first to last with the empty text.
    void FillRange(std::int32_t first, std::int32_t last);

    int GetCount() const { return static_cast<int>(m_numbers.size()); }
    bool Has(std::int32_t number) const;
    bool HasText(const wxString& text) const;
    wxString FindText(std::int32_t number, const wxString& defaultText) const;
    wxString GetTextAt(int position, const wxString& defaultText) const;
    // 0 past the end.
    std::int32_t GetNumberAt(int position) const;
    // 0 for an absent number (the same as the first position).
    int GetIndex(std::int32_t number) const;

    // The entry through FormatValueTableEntry; empty for an absent number.
    wxString FormatEntry(std::int32_t number, const wxString& format) const;
    // Appends every entry through FormatValueTableEntry, in table order.
    void ListEntries(wxArrayString& list, const wxString& format) const;

private:
    // Walks the text form; applies each entry to the table when one is given.
    static bool Read(const wxString& text, ValueTable* table);
    // Position of the number, or -1.
    int Find(std::int32_t number) const;

    wxArrayString m_texts;
    std::vector<std::int32_t> m_numbers;  // unique, ascending, parallel to m_texts
    bool m_error = false;
};

// The display text of an entry: in the format (empty: "#:_$") every "#" becomes
// the number, then every "$" the text, then every "_" a blank, or nothing when
// the text is empty.
wxString FormatValueTableEntry(std::int32_t number, const wxString& text, const wxString& format);
