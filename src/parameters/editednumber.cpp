/*
 * Turns commas into dots before parsing: "1,5" gives 1.5, "1,234.5" becomes "1.234.5" and gives
 * NaN.
 */
#include "parameters/editednumber.h"

#include <cmath>

double ParseEditedNumber(wxString text)
{
    text.Trim(true).Trim(false);
    text.Replace(",", ".");
    double value = 0.0;
    if (text.empty() || !text.ToCDouble(&value))
        return std::nan("");
    return value;
}
