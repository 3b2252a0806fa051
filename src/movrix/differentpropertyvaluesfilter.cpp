#include "movrix/differentpropertyvaluesfilter.h"

#include "common.wx/parameters/parameterobject.h"

DifferentPropertyValuesFilter::DifferentPropertyValuesFilter(const wxString& keyA, const wxString& keyB,
                                                             double relative, double absolute)
    : m_keyA(keyA), m_keyB(keyB), m_relative(relative), m_absolute(absolute)
{
}

bool DifferentPropertyValuesFilter::Test(const kqx::ParameterObject& parameter) const
{
    return !parameter.ArePropertiesEqual(m_keyA, m_keyB, m_relative, m_absolute);
}

kqx::ParameterObjectFilter* DifferentPropertyValuesFilter::Clone() const
{
    return new DifferentPropertyValuesFilter(*this);
}
