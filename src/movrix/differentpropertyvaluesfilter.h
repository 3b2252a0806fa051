// Passes the parameters whose two properties differ (doubles beyond the
// tolerances), for example "value" and "compare_value".
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <wx/string.h>

class DifferentPropertyValuesFilter : public kqx::ParameterObjectFilter
{
public:
    DifferentPropertyValuesFilter(const wxString& keyA, const wxString& keyB, double relative, double absolute);

    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;

private:
    wxString m_keyA;
    wxString m_keyB;
    double m_relative;
    double m_absolute;
};
