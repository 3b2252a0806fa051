/*
 * Answers for a formula without variables: names map to index 0, reads give 0, writes and name
 * lookups fail.
 */
#include "common.wx/formulas/rpncalcvar.h"

namespace kq
{
std::int32_t RPNCalcVar::GetVariableIndex(const char*)
{
    return 0;
}

double RPNCalcVar::GetVariableValue(std::uint32_t)
{
    return 0.0;
}

bool RPNCalcVar::SetVariableValue(std::uint32_t, double)
{
    return false;
}

bool RPNCalcVar::GetVariableName(std::uint32_t, char*, std::size_t)
{
    return false;
}
}
