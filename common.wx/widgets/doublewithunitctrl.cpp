/*
 * Keeps a number in full precision beside the label that shows it with the configured decimals.
 * For an edit, GetValueText gives the starting text, GetEditValidator the permitted range, and
 * SetValueFromText takes the result back. Limits, decimals and tolerances are read from the
 * settings at each use, so nothing has to be refreshed when they change. NaN stands for no value.
 */
#include "common.wx/widgets/doublewithunitctrl.h"

#include "common.wx/text/texthelpers.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/values/tolerance.h"
#include "common.wx/values/unitentry.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(DoubleWithUnitCtrl, TextWithUnitCtrl);

DoubleWithUnitCtrl::DoubleWithUnitCtrl()
    : m_value(std::numeric_limits<double>::quiet_NaN()), m_validator(-DBL_MAX, DBL_MAX, DBL_EPSILON, DBL_MIN)
{
}

DoubleWithUnitCtrl::DoubleWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& unit,
                                       const kq::PropertyMap& settings, const wxPoint& position, const wxSize& size,
                                       long style, const wxString& name)
    : TextWithUnitCtrl(parent, id, value, unit, settings, position, size, style, name),
      m_value(std::numeric_limits<double>::quiet_NaN()),
      m_validator(-DBL_MAX, DBL_MAX, DBL_EPSILON, DBL_MIN)
{
}

void DoubleWithUnitCtrl::SetValue(double value)
{
    // Only the label is formatted with the decimals; a value set by the program is stored
    // unrounded.
    SetLabel(kq::FormatDoubleWithUnit(wxString(), GetSettings().GetLong("prec", -1), -1, wxString(), wxString(),
                                      wxString(), value));
    m_value = value;
}

// The fallback is returned unconverted, since scaling DBL_MAX could overflow. A limit of 500 with
// a conversion factor of 0.001 becomes 0.5; if the units do not convert, the limit holds as given.
double DoubleWithUnitCtrl::GetLimit(const char* key, double fallback) const
{
    const kq::PropertyMap& settings = GetSettings();
    if (!settings.Has(key))
        return fallback;
    const double limit = settings.GetDouble(key, fallback);
    // Limits given in another unit of the same quantity hold whichever of
    // them the field shows.
    double factor = 1.0;
    if (settings.Has("limitunit")
        && kq::UnitEntry::ConversionFactor(settings.GetText("limitunit", wxString()), GetUnit(), factor))
        return limit * factor;
    return limit;
}

TextValidator& DoubleWithUnitCtrl::GetEditValidator()
{
    const kq::PropertyMap& settings = GetSettings();
    // The range is set again on each call because the limits depend on the settings and the
    // current unit. The caller gets a reference to the one validator of this control.
    m_validator.SetRange(GetLimit("minvalue", -DBL_MAX), GetLimit("maxvalue", DBL_MAX));
    if (settings.Has("value_tolerable"))
        m_validator.SetTolerableValue(settings.GetDouble("value_tolerable", 0.0));
    m_validator.SetEpsilon(settings.GetDouble("epsilon_rel", DBL_EPSILON), settings.GetDouble("epsilon_abs", DBL_MIN));
    return m_validator;
}

wxString DoubleWithUnitCtrl::GetHelpText() const
{
    const kq::PropertyMap& settings = GetSettings();
    wxString help = settings.GetText("helptext", wxString());
    const double minimum = GetLimit("minvalue", -DBL_MAX);
    // Without a tolerable value of its own the field passes the minimum in its place.
    const wxString limits =
        kq::FormatLimitsTextDouble(GetShownUnit(), minimum, GetLimit("maxvalue", DBL_MAX),
                                   settings.GetDouble("value_tolerable", minimum), settings.GetLong("prec", -1));
    if (!limits.empty())
    {
        if (!help.empty())
            help += "\n";
        help += limits;
    }
    return help;
}

wxString DoubleWithUnitCtrl::GetValueText() const
{
    if (std::isnan(m_value))
        return wxString();
    // All of the number, not the seven digits of the automatic form: confirmed
    // as it opens, the editor leaves the value as it is.
    return kq::FormatNumberForEditing(m_value);
}

// True only when a new value was stored; text that is no number and an unchanged value both give
// false.
bool DoubleWithUnitCtrl::SetValueFromText(const wxString& text)
{
    // The entry accepts either decimal mark; the conversion reads the locale's.
    wxString normalised = text;
    const wxString point = kq::GetDecimalPoint();
    // Both "1,5" and "1.5" are read as one and a half. Grouped digits are refused: "1,234.5" ends
    // up with two decimal marks and does not convert.
    normalised.Replace(",", point);
    normalised.Replace(".", point);
    double value = 0.0;
    if (!normalised.ToDouble(&value))
        return false;
    const kq::PropertyMap& settings = GetSettings();
    const double relative = settings.GetDouble("epsilon_rel", DBL_EPSILON);
    const double absolute = settings.GetDouble("epsilon_abs", DBL_MIN);
    // Compared before rounding, so that confirming the unchanged text keeps hidden digits: with
    // two decimals, 1.2345 would otherwise be replaced by 1.23.
    if (kq::IsNearlyEqual(value, m_value, relative, absolute))
        return false;
    // A new number is taken as the field shows it, not with digits it hides.
    value = kq::RoundToShownDecimals(value, settings.GetLong("prec", -1));
    // Rounding can lead back to the present value: 1.234 typed over 1.23 with two decimals is no
    // change.
    if (kq::IsNearlyEqual(value, m_value, relative, absolute))
        return false;
    SetValue(value);
    return true;
}
}
