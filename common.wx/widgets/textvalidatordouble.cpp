/*
 * Reads the text as a double and compares it with limits that are widened by a tolerance, so that
 * rounding does not refuse a value typed exactly at a limit. The tolerance is worked out anew from
 * the current epsilons at each comparison.
 */
#include "common.wx/widgets/textvalidatordouble.h"

#include "common.wx/widgets/syntaxcheckerdouble.h"

#include <cmath>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDouble, TextValidator);

TextValidatorDouble::TextValidatorDouble(double minimum, double maximum, double relativeEpsilon,
                                         double absoluteEpsilon)
    : TextValidator(SyntaxCheckerDouble()),
      m_minimum(minimum),
      m_maximum(maximum),
      m_relativeEpsilon(relativeEpsilon),
      m_absoluteEpsilon(absoluteEpsilon)
{
}

wxObject* TextValidatorDouble::Clone() const
{
    return new TextValidatorDouble(*this);
}

double TextValidatorDouble::Tolerance(double reference) const
{
    // The relative part grows with the reference and vanishes at 0, where only the absolute part
    // is left. A reference of 100 with epsilons 0.01 and 0.5 gives 1.5.
    return std::fabs(reference) * m_relativeEpsilon + m_absoluteEpsilon;
}

wxString TextValidatorDouble::GetLimitText(int code) const
{
    return wxString::Format("%g", code == ValidationTooSmall ? m_minimum : m_maximum);
}

int TextValidatorDouble::CheckValue(const wxString& text) const
{
    double x = 0.0;
    if (!SyntaxCheckerDouble::Convert(text, x))
        return ValidationInvalidNumber;
    if (m_hasTolerable && m_tolerable - Tolerance(m_tolerable) <= x && x <= m_tolerable + Tolerance(m_tolerable))
        return ValidationOk;
    if (x < m_minimum - Tolerance(m_minimum))
        return ValidationTooSmall;
    // With the default maximum of DBL_MAX the sum overflows to infinity, so no value is too large.
    if (x > m_maximum + Tolerance(m_maximum))
        return ValidationTooLarge;
    return ValidationOk;
}

void TextValidatorDouble::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TextValidatorDouble::SetEpsilon(double relativeEpsilon, double absoluteEpsilon)
{
    m_relativeEpsilon = relativeEpsilon;
    m_absoluteEpsilon = absoluteEpsilon;
}

void TextValidatorDouble::SetFloatEpsilon()
{
    // A limit of 0.1f is about 0.1000000015 as a double. As a minimum it accepts a typed 0.1 only
    // with this wider tolerance, about 0.000000012 there.
    SetEpsilon(FLT_EPSILON, FLT_MIN);
}

void TextValidatorDouble::SetTolerableValue(double value)
{
    m_tolerable = value;
    m_hasTolerable = true;
}
}
