/*
 * Guards the array of tables: each call tests the number first, and the short-circuit keeps
 * m_tables from being indexed out of range, so number 10 yields false or the caller's default.
 */
#include "common.wx/formulas/splinetableset.h"

bool SplineTableSet::AddPoint(unsigned n, double x, double y)
{
    if (n >= TableCount)
        return false;
    m_tables[n].AddPoint(x, y);
    return true;
}

bool SplineTableSet::AppendText(unsigned n, const wxString& text)
{
    return n < TableCount && m_tables[n].AppendText(text);
}

bool SplineTableSet::SetTable(unsigned n, const wxString& text)
{
    return n < TableCount && m_tables[n].SetText(text);
}

double SplineTableSet::Evaluate(unsigned n, double x, double defaultValue) const
{
    return n < TableCount ? m_tables[n].Evaluate(x, defaultValue) : defaultValue;
}
