// A curve given by support points: parametric cubic pieces through the points
// and straight lines beyond the first and the last one.
#pragma once
#include <wx/string.h>
#include <memory>
#include <vector>

namespace kq
{
class SplineFunction;
}

class SplineTable
{
public:
    SplineTable();
    ~SplineTable();
    SplineTable(const SplineTable&) = delete;
    SplineTable& operator=(const SplineTable&) = delete;

    void AddPoint(double x, double y);
    // Appends the points of a text of "x;y" pairs separated by "|", read with
    // the runtime library's conversion (current locale: callers hold a C-locale
    // guard). False at the first malformed pair; the pairs before it stay.
    bool AppendText(const wxString& text);
    // Removes all points, then AppendText.
    bool SetText(const wxString& text);
    // y at x; the default when the table has no points or no piece covers x.
    double Evaluate(double x, double defaultValue) const;

private:
    void Build() const;
    void ClearPieces() const;
    double EvaluatePieces(double x, double defaultValue) const;

    std::vector<double> m_xs;
    std::vector<double> m_ys;
    // Built on demand by Evaluate; any change of the points drops them.
    mutable std::vector<std::unique_ptr<kq::SplineFunction>> m_pieces;
};
