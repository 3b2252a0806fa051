// The plot of the time graph: the XY graph with, per curve, a dashed line at
// the mean of the curve's points over a range of indices, drawn from the left
// edge of the plot to the curve's newest point.
#pragma once
#include "common.wx/widgets/xygraphcontrol.h"

#include <cstdint>

class XYGraphWithMeanValue : public kqx::XYGraphControl
{
public:
    // The last index that stands for the newest point.
    static constexpr uint32_t NewestPoint = 0xFFFFFFFF;

    XYGraphWithMeanValue(wxWindow* parent, wxWindowID id, const wxString& label,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0, const wxString& name = "XYGraphControl");
    ~XYGraphWithMeanValue() override;

    // Curve indices of CurveCount or more are ignored.
    void EnableMean(unsigned curve);
    void SetMeanRange(unsigned curve, uint32_t first, uint32_t last);
    bool IsMeanShown(unsigned curve) const { return curve < CurveCount && m_means[curve].shown; }
    // The mean of the y values over the curve's mean range (the last index
    // clamped to the newest point); the default without a point in the range;
    // NaN for a curve index of CurveCount or more.
    double GetMean(unsigned curve, double def) const;
    // The x of curve 1's point at the index, or the default.
    double GetFirstCurveX(uint32_t index, double def) const;

    wxRect Draw(wxDC& dc) override;

private:
    struct Mean
    {
        bool shown = false;
        uint32_t first = 0;
        uint32_t last = NewestPoint;
    };
    Mean m_means[CurveCount];
};
