// The actual values that the emulated drive answers: one table each (the drive
// state in table 88, frequencies, voltages, currents, temperatures ...), taken
// from the drive's data file and held constant.
#pragma once
#include "drivedescription.h"

class ActualValueSource
{
public:
    explicit ActualValueSource(const std::map<uint16_t, DriveBytes>& values);

    // The answer of an actual-value table; false when the table holds none.
    bool Read(uint16_t table, DriveBytes& answer) const;

private:
    std::map<uint16_t, DriveBytes> m_values;
};
