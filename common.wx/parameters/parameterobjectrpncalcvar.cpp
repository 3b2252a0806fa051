/*
 * Turns variable names into (id, key) pairs and hands out their list positions as indexes. The
 * calculator first asks for an index, then reads or writes through it; the value is looked up in
 * the set on each access, so later changes there are seen.
 */
#include "common.wx/parameters/parameterobjectrpncalcvar.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"

namespace kqx
{
ParameterObjectRPNCalcVar::ParameterObjectRPNCalcVar(ParameterObjectVector& vector) : m_vector(vector)
{
}

int32_t ParameterObjectRPNCalcVar::GetVariableIndex(const char* name)
{
    const wxString text = wxString::FromUTF8(name ? name : "");
    const int colon = text.Find(':');
    // "0x60049:unit" splits into id 0x60049 and key "unit"; "100" alone means key "value" of id
    // 100.
    const wxString idText = colon == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(colon));
    // Where unsigned long has 64 bits, the range check keeps a larger number from being cut down
    // to another id.
    unsigned long id = 0;
    // Base 0: "0x" hexadecimal, a leading "0" octal, else decimal.
    if (!idText.ToCULong(&id, 0) || id > 0xFFFFFFFFul)
        return -1;
    const wxString key = colon == wxNOT_FOUND ? wxString(ParamKey::Value) : text.Mid(static_cast<size_t>(colon) + 1);
    m_variables.push_back({static_cast<uint32_t>(id), key});
    return static_cast<int32_t>(m_variables.size() - 1);
}

double ParameterObjectRPNCalcVar::GetVariableValue(uint32_t index)
{
    if (index >= m_variables.size())
        return 0.0;
    const Variable& variable = m_variables[index];
    return m_vector.GetDouble(variable.id, variable.key, 0.0);
}

bool ParameterObjectRPNCalcVar::SetVariableValue(uint32_t index, double value)
{
    if (index >= m_variables.size())
        return false;
    const Variable& variable = m_variables[index];
    return m_vector.SetProperty(variable.id, variable.key, kq::TypedValue(value), kq::CreateOrSet, nullptr);
}

// 0 is not proof of a bad index, since a variable named "0" has that id too.
uint32_t ParameterObjectRPNCalcVar::GetParameterIdAt(uint32_t index) const
{
    return index < m_variables.size() ? m_variables[index].id : 0;
}
}
