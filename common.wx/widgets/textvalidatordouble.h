// Decimal number entries with limits compared within a tolerance, and one
// tolerable value outside them. The number is read with the decimal mark the
// user typed, "." or ",", whatever the locale.
#pragma once
#include "common.wx/widgets/textvalidator.h"

#include <cfloat>

namespace kqx
{
class TextValidatorDouble : public TextValidator
{
public:
    TextValidatorDouble(double minimum = -DBL_MAX, double maximum = DBL_MAX, double relativeEpsilon = DBL_EPSILON,
                        double absoluteEpsilon = DBL_MIN);
    TextValidatorDouble(const TextValidatorDouble& other) = default;

    wxObject* Clone() const override;
    int CheckValue(const wxString& text) const override;
    wxString GetLimitText(int code) const override;
    void SetRange(double minimum, double maximum);
    void SetEpsilon(double relativeEpsilon, double absoluteEpsilon);
    // The epsilons of single-precision values.
    void SetFloatEpsilon();
    // A value that passes even outside the limits; it stays set for good.
    void SetTolerableValue(double value);

private:
    // The tolerance around a reference value (a limit or the tolerable value).
    double Tolerance(double reference) const;

    double m_minimum;
    double m_maximum;
    double m_relativeEpsilon;
    double m_absoluteEpsilon;
    bool m_hasTolerable = false;
    double m_tolerable = 0.0;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorDouble);
};
}
