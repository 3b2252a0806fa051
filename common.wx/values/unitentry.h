// A number typed into a value field, with or without a unit after it, read
// against the unit the field shows: "12 min" in a field of seconds is 720,
// "0.5 s" in a field of days per division is 0.5 / 86400, "500 mV" in a field
// of volts is 0.5. The units that convert are those of one quantity: the
// times (ms, s, min, h, d) and a unit with a decimal prefix (µ or u, m, k, M)
// of the field's own; a unit "a/b" converts its parts, and a unit typed
// without the field's "/b" is read with it ("s" in a field of "s/div").
// Any other unit is unknown to the field.
#pragma once
#include <wx/string.h>

#include <functional>

namespace kq
{
class UnitEntry
{
public:
    enum Result
    {
        // The text is a number in the field's unit (typed with or without it).
        NumberInFieldUnit,
        // The text is a number followed by a unit that converts into the field's.
        Converted,
        // No number starts the text.
        NoNumber,
        // A number followed by a unit the field does not know.
        UnknownUnit
    };

    // Reads the text; isNumber tells whether a text (without surrounding
    // blanks) is a number of the field's kind. A text that is a number as a
    // whole has no unit, so that a number's own letters ("1e9", "1FH") stay
    // the number's.
    UnitEntry(const wxString& text, const wxString& fieldUnit, const std::function<bool(const wxString&)>& isNumber);

    Result GetResult() const { return m_result; }
    // The number as typed, without the unit.
    const wxString& GetNumberText() const { return m_number; }
    // The unit as typed, completed with the field's "/b" where it lacked it;
    // empty when none was typed.
    const wxString& GetUnit() const { return m_unit; }
    // The number in the field's unit: the typed number itself when no
    // conversion was needed, else the converted value with all its digits
    // (C locale). Empty when there is no number or the unit is unknown.
    const wxString& GetFieldText() const { return m_fieldText; }

    // The factor that turns a value in one unit into the other; false when
    // the units do not convert.
    static bool ConversionFactor(const wxString& from, const wxString& to, double& factor);

private:
    Result m_result = NoNumber;
    wxString m_number;
    wxString m_unit;
    wxString m_fieldText;
};
}
