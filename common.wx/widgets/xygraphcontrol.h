// A plain window that plots up to four curves of (x, y) points as polylines
// over a grid of equally many rows and columns. Its owner configures it and
// feeds it points; it repaints on paint and size events only.
#pragma once
#include "common.wx/widgets/graphaxislayout.h"
#include "common.wx/widgets/xygraphcurve.h"

#include <wx/window.h>

#include <memory>
#include <vector>

namespace kqx
{
// The pixel of (x, y) in the target rectangle: x min at the left column,
// y min one row above the bottom; a range of zero width scales the raw value.
// False, with no pixel, for a pair or a range that gives no finite position;
// positions far outside the rectangle are held at a distance the drawing
// context can still take.
bool MapXYGraphPoint(const wxRect& target, const XYGraphCurve& curve, double x, double y, wxPoint& pixel);

class XYGraphControl : public wxWindow
{
public:
    static constexpr unsigned CurveCount = 4;

    XYGraphControl();
    // The window id argument plays no part: the window takes an id of its own.
    XYGraphControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "XYGraphControl");
    ~XYGraphControl() override;

    virtual void SetEndMarker(int on);
    virtual void ClearCurves();
    virtual void SetCapacity(unsigned capacity);
    virtual void SetFrameColour(const wxColour& colour);
    virtual void SetGridColour(const wxColour& colour);
    virtual void SetGridDivisions(int divisions);
    virtual void SetRange(unsigned curve, double xMin, double yMin, double xMax, double yMax);
    virtual void SetXRange(unsigned curve, double xMin, double xMax);
    virtual void SetYRange(unsigned curve, double yMin, double yMax);
    virtual void SetCurveColour(unsigned curve, const wxColour& colour);
    virtual void SetPenWidth(unsigned curve, int width);
    virtual void AddPoint(unsigned curve, double x, double y);
    // Draws the whole graph; returns the rectangle onto which values map.
    virtual wxRect Draw(wxDC& dc);

    // Scales around the plot (off until asked for): under it the x values
    // times the factor with the unit (seconds for a time graph), beside it
    // the y range of each curve whose scale is shown, in the curve's colour.
    void ShowScales(bool on) { m_scalesShown = on; }
    void SetXScale(double factor, const wxString& unit);
    void SetYScale(unsigned curve, bool shown, const wxString& unit);
    bool AreScalesShown() const { return m_scalesShown; }
    // The scales as the next drawing places them, measured with the window's font.
    GraphAxisLayout LayoutScales() const;

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return m_transparent; }
    const XYGraphCurve& GetCurve(unsigned curve) const { return m_curves[curve < CurveCount ? curve : 0]; }

private:
    class PolygonEvaluator;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    XYGraphCurve m_curves[CurveCount];
    bool m_transparent = false;
    wxColour m_frameColour = *wxBLACK;
    wxColour m_gridColour = wxColour(192, 192, 192);
    int m_gridDivisions = 10;
    int m_endMarker = 1;
    bool m_scalesShown = false;
    double m_xScaleFactor = 1.0;
    wxString m_xScaleUnit;
    bool m_yScaleShown[CurveCount] = {};
    wxString m_yScaleUnit[CurveCount];
    // Kept from paint to paint: the pixels of one curve.
    std::unique_ptr<PolygonEvaluator> m_evaluator;

    wxDECLARE_DYNAMIC_CLASS(XYGraphControl);
    wxDECLARE_EVENT_TABLE();
};
}
