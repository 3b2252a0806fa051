// The ten spline tables, numbered 0 to 9, that formulas look values up in.
#pragma once
#include "common.wx/formulas/splinetable.h"

#include <array>

class SplineTableSet
{
public:
    static constexpr unsigned TableCount = 10;

    // Each is false when n is not a table number, else the table's operation.
    bool AddPoint(unsigned n, double x, double y);
    bool AppendText(unsigned n, const wxString& text);
    bool SetTable(unsigned n, const wxString& text);
    // Table n at x; the default when n is not a table number.
    double Evaluate(unsigned n, double x, double defaultValue) const;

private:
    std::array<SplineTable, TableCount> m_tables;
};
