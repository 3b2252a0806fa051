#include "common.wx/formulas/splinetable.h"

#include "common.wx/formulas/splinefunctionlinear.h"

#include <cfloat>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>

namespace
{
const wchar_t* SkipSpace(const wchar_t* p)
{
    while (*p && std::iswspace(*p))
        ++p;
    return p;
}

// Tangent of one coordinate at an inner point, from the coordinate's steps to
// its neighbours (d1 before, d2 after) and the chord lengths h and l.
double InnerTangent(double d1, double d2, double h, double l)
{
    if (d1 * d2 < 0.0)
        return (d2 / l + d1 / h) / 2.0;
    const double m = std::sqrt(std::fabs(d2) * std::fabs(d1) / h / l);
    return d2 + d1 < 0.0 ? -m : m;
}

struct Coefficients
{
    double a, b, c, d;
};

// Zero second derivative at the start, tangent m at the end.
Coefficients NaturalStart(double p0, double p1, double h, double m)
{
    const double dp = p1 - p0;
    const double a = (h * m - dp) / (2.0 * h * h * h);
    return { a, 0.0, m - 3.0 * a * h * h, p0 };
}

// Cubic Hermite: tangent c at the start, m at the end.
Coefficients Hermite(double p0, double p1, double h, double c, double m)
{
    const double dp = p1 - p0;
    const double b = 3.0 * dp / (h * h) - (2.0 * c + m) / h;
    return { (dp - b * h * h - c * h) / (h * h * h), b, c, p0 };
}

// Tangent c at the start, zero second derivative at the end.
Coefficients NaturalEnd(double p0, double p1, double h, double c)
{
    const double dp = p1 - p0;
    const double b = 1.5 * (dp - c * h) / (h * h);
    return { (dp - b * h * h - c * h) / (h * h * h), b, c, p0 };
}

// Straight piece through two points over [fromX, toX].
std::unique_ptr<kq::SplineFunction> LineThrough(double xa, double ya, double xb, double yb, double fromX, double toX)
{
    const double slope = xb == xa ? 0.0 : (yb - ya) / (xb - xa);
    return std::make_unique<kq::SplineFunctionLinear>(fromX, toX, slope, ya - slope * xa);
}
}

SplineTable::SplineTable() = default;
SplineTable::~SplineTable() = default;

void SplineTable::AddPoint(double x, double y)
{
    m_xs.push_back(x);
    m_ys.push_back(y);
    ClearPieces();
}

bool SplineTable::AppendText(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const wchar_t* const textEnd = wide.c_str() + wide.size();
    // A NUL inside the text stops every reader short of textEnd: malformed.
    const wchar_t* p = SkipSpace(wide.c_str());
    while (p != textEnd)
    {
        wchar_t* end = nullptr;
        const double x = std::wcstod(p, &end);
        if (end == p)
            return false;
        p = SkipSpace(end);
        if (*p != L';')
            return false;
        ++p;
        const double y = std::wcstod(p, &end);
        if (end == p)
            return false;
        AddPoint(x, y);
        p = SkipSpace(end);
        if (*p == L'|')
            p = SkipSpace(p + 1);
        else if (p != textEnd)
            return false;
    }
    return true;
}

bool SplineTable::SetText(const wxString& text)
{
    m_xs.clear();
    m_ys.clear();
    ClearPieces();
    return AppendText(text);
}

double SplineTable::Evaluate(double x, double defaultValue) const
{
    if (m_xs.empty())
        return defaultValue;
    if (m_pieces.empty())
        Build();
    return EvaluatePieces(x, defaultValue);
}

double SplineTable::EvaluatePieces(double x, double defaultValue) const
{
    for (const auto& piece : m_pieces)
    {
        if (piece->x0 <= x && x <= piece->x1)
            return piece->Evaluate(x);
    }
    return defaultValue;
}

void SplineTable::ClearPieces() const
{
    m_pieces.clear();
}

void SplineTable::Build() const
{
    const size_t n = m_xs.size();
    const auto& x = m_xs;
    const auto& y = m_ys;
    if (n == 1)
    {
        m_pieces.push_back(std::make_unique<kq::SplineFunctionLinear>(-DBL_MAX, DBL_MAX, 0.0, y[0]));
        return;
    }
    if (n == 2)
    {
        m_pieces.push_back(LineThrough(x[0], y[0], x[1], y[1], -DBL_MAX, DBL_MAX));
        return;
    }

    // Start tangent of the next piece: the end tangent of the one before.
    double startX = 0.0;
    double startY = 0.0;
    for (size_t i = 0; i + 1 < n; ++i)
    {
        auto piece = std::make_unique<kq::SplineFunction>();
        piece->x0 = x[i];
        piece->y0 = y[i];
        piece->x1 = x[i + 1];
        piece->y1 = y[i + 1];
        const double h = std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
        piece->h = h;
        double endX = 0.0;
        double endY = 0.0;
        if (i + 2 < n)
        {
            const double l = std::hypot(x[i + 2] - x[i + 1], y[i + 2] - y[i + 1]);
            endX = InnerTangent(x[i + 1] - x[i], x[i + 2] - x[i + 1], h, l);
            endY = InnerTangent(y[i + 1] - y[i], y[i + 2] - y[i + 1], h, l);
        }
        Coefficients cx;
        Coefficients cy;
        if (i == 0)
        {
            cx = NaturalStart(x[i], x[i + 1], h, endX);
            cy = NaturalStart(y[i], y[i + 1], h, endY);
        }
        else if (i + 2 < n)
        {
            cx = Hermite(x[i], x[i + 1], h, startX, endX);
            cy = Hermite(y[i], y[i + 1], h, startY, endY);
        }
        else
        {
            cx = NaturalEnd(x[i], x[i + 1], h, startX);
            cy = NaturalEnd(y[i], y[i + 1], h, startY);
        }
        piece->endTangentX = endX;
        piece->endTangentY = endY;
        piece->ax = cx.a;
        piece->bx = cx.b;
        piece->cx = cx.c;
        piece->dx = cx.d;
        piece->ay = cy.a;
        piece->by = cy.b;
        piece->cy = cy.c;
        piece->dy = cy.d;
        m_pieces.push_back(std::move(piece));
        startX = endX;
        startY = endY;
    }

    // Straight ends, each through its end point and a point of the curve a
    // thousandth of the way into the neighbouring piece.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double qLeft = x[0] + 0.001 * (x[1] - x[0]);
    const double qRight = x[n - 1] - 0.001 * (x[n - 1] - x[n - 2]);
    auto left = LineThrough(x[0], y[0], qLeft, EvaluatePieces(qLeft, nan), -DBL_MAX, x[0]);
    auto right = LineThrough(qRight, EvaluatePieces(qRight, nan), x[n - 1], y[n - 1], x[n - 1], DBL_MAX);
    m_pieces.insert(m_pieces.begin(), std::move(left));
    m_pieces.push_back(std::move(right));
}
