/*
 * Answers a table number with its stored bytes, from a private copy of the map given at
 * construction.
 */
#include "actualvaluesource.h"

ActualValueSource::ActualValueSource(const std::map<uint16_t, DriveBytes>& values)
    : m_values(values)
{
}

bool ActualValueSource::Read(uint16_t table, DriveBytes& answer) const
{
    const auto found = m_values.find(table);
    if (found == m_values.end())
        return false;
    answer = found->second;
    return true;
}
