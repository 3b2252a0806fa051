/*
 * Keeps the items of a drop-down list in step with a value table and finds them by the number
 * attached to each. SetValueTable edits the list in place and hangs a LongValueData on each item;
 * SelectValue and GetSelectedValue read the numbers back from there. A separate function turns
 * hue, saturation and value into a wxColour.
 */
#include "common.wx/widgets/combobox.h"

#include "common.wx/text/valuetable.h"

#include <cmath>

namespace kqx
{
namespace
{
constexpr wxWindowID ComboBoxId = 6047;
}

wxIMPLEMENT_DYNAMIC_CLASS(ComboBox, wxComboBox);

bool ComboBox::Create(wxWindow* parent, const wxString& valueTableText, const wxString& text)
{
    const bool created = wxComboBox::Create(parent, ComboBoxId, wxString(), wxDefaultPosition, wxDefaultSize,
                                            wxArrayString(), wxCB_READONLY, wxDefaultValidator, "kqxComboBox");
    // The items must be there before the text is set, as a read-only combo box can only show one
    // of its items.
    SetValueTable(valueTableText);
    SetValue(text);
    return created;
}

void ComboBox::SetValueTable(const wxString& valueTableText)
{
    // Before step i the items 0 to i-1 already follow the table. With items A, B, C and a table A,
    // C, D, A stays, C is found at 2 so B is deleted, and D is inserted at 2.
    const ValueTable table(valueTableText);
    const int count = table.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const wxString text = table.GetTextAt(i, wxString());
        const int32_t number = table.GetNumberAt(i);
        const unsigned position = static_cast<unsigned>(i);
        if (position < GetCount() && GetString(position) == text)
        {
            // The text may be the same while the number has changed, so the data is replaced. The
            // control owns it and deletes the old object.
            SetClientObject(position, new LongValueData(number));
            continue;
        }
        const int found = FindString(text, false);
        // A match before i belongs to an entry already placed, so a repeated text gets an item of
        // its own.
        if (found != wxNOT_FOUND && found > i)
        {
            for (int n = found - i; n > 0; --n)
                Delete(position);
            SetClientObject(position, new LongValueData(number));
            continue;
        }
        Insert(text, position, new LongValueData(number));
    }
    // What is left behind the last entry is no longer in the table.
    while (GetCount() > static_cast<unsigned>(count))
        Delete(GetCount() - 1);
}

// Leaves the selection as it was when no item matches.
bool ComboBox::SelectValue(int value)
{
    for (unsigned i = 0; i < GetCount(); ++i)
    {
        auto* data = dynamic_cast<LongValueData*>(GetClientObject(i));
        if (data && data->GetValue() == value)
        {
            SetSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

int ComboBox::GetSelectedValue() const
{
    const int selection = GetSelection();
    if (selection == wxNOT_FOUND)
        return m_noSelectionValue;
    auto* data = dynamic_cast<LongValueData*>(GetClientObject(static_cast<unsigned>(selection)));
    return data ? data->GetValue() : m_noSelectionValue;
}

bool ComboBox::HasSelection() const
{
    return GetSelection() != wxNOT_FOUND;
}

wxColour MakeColourFromHSV(double hue, double saturation, double value)
{
    // Without saturation the colour is a grey and the hue has no effect.
    double red = value, green = value, blue = value;
    if (std::fabs(saturation) >= 2e-6)
    {
        // The hue circle has six sectors; i is the sector and r the position in it. Hue 90 with
        // saturation and value 1 gives f = 1.5, so i = 1, q = 0.5 and p = 0: the colour is 127,
        // 255, 0.
        double f = hue / 360.0 * 6.0;
        // A hue of 360 is the same red as 0 and would otherwise fall outside the sectors.
        if (f >= 6.0)
            f = 0.0;
        const int i = static_cast<int>(f);
        const double r = f - i;
        const double p = (1.0 - saturation) * value;
        const double q = (1.0 - r * saturation) * value;
        const double t = (1.0 - (1.0 - r) * saturation) * value;
        switch (i)
        {
        case 0: red = value; green = t; blue = p; break;
        case 1: red = q; green = value; blue = p; break;
        case 2: red = p; green = value; blue = t; break;
        case 3: red = p; green = q; blue = value; break;
        case 4: red = t; green = p; blue = value; break;
        case 5: red = value; green = p; blue = q; break;
        default: red = green = blue = 0.0; break;
        }
    }
    auto component = [](double c) { return static_cast<unsigned char>(static_cast<int>(c * 255.0)); };
    return wxColour(component(red), component(green), component(blue), 255);
}
}
