// How one oscilloscope channel is labelled and drawn.
#pragma once
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

namespace kqx
{
class ScopeChannelInfo
{
public:
    ScopeChannelInfo() : m_colour(*wxBLACK) {}
    ScopeChannelInfo(const wxString& name, const wxString& unit, int32_t precision, const wxColour& colour)
        : m_name(name), m_unit(unit), m_precision(precision), m_colour(colour)
    {
    }

    const wxString& GetName() const { return m_name; }
    const wxString& GetUnit() const { return m_unit; }
    // Decimal places of shown values.
    int32_t GetPrecision() const { return m_precision; }
    // The vertical scale as shown, such as "0.5 A".
    const wxString& GetPerDivText() const { return m_perDivText; }
    void SetPerDivText(const wxString& text) { m_perDivText = text; }
    const wxColour& GetColour() const { return m_colour; }
    void SetColour(const wxColour& colour) { m_colour = colour; }

private:
    wxString m_name;
    wxString m_unit;
    int32_t m_precision = 0;
    wxString m_perDivText;
    wxColour m_colour;
};
}
