// A read-only combo box whose items each carry a number: the items follow a
// value table (text of each entry an item, the entry's number its client
// data), and callers select and read items by number, not by position.
#pragma once
#include <wx/clntdata.h>
#include <wx/combobox.h>

namespace kqx
{
// The number an item of a ComboBox carries.
class LongValueData : public wxClientData
{
public:
    explicit LongValueData(long value = 0) : m_value(static_cast<int32_t>(value)) {}
    int32_t GetValue() const { return m_value; }

private:
    int32_t m_value;
};

class ComboBox : public wxComboBox
{
public:
    ComboBox() = default;
    // Id 6047, read-only; then the value table's items and the text shown.
    bool Create(wxWindow* parent, const wxString& valueTableText, const wxString& text);

    // The items follow the table with as few changes as possible: an item
    // whose text is unchanged stays, and with it the selection.
    void SetValueTable(const wxString& valueTableText);
    // Selects the first item carrying the number; false when none does.
    bool SelectValue(int value);
    // The no-selection value when nothing (or an item without number) is selected.
    int GetSelectedValue() const;
    bool HasSelection() const;
    void SetNoSelectionValue(int value) { m_noSelectionValue = value; }

private:
    int m_noSelectionValue = -1;

    wxDECLARE_DYNAMIC_CLASS(ComboBox);
};

// A colour from hue (degrees), saturation and value (0 ... 1).
wxColour MakeColourFromHSV(double hue, double saturation, double value);
}
