// A circular dial instrument configured entirely by a settings map: a scale of
// ticks and numbers on an arc, a pointer to the current value, a centre disc
// with an optional ring, the value as text, an optional label and unit.
//
// A live drive moves the pointer many times a second: what does not depend on
// the value (background, scale, labels) is drawn once per size or settings
// change into an off-screen layer; a paint copies that layer and draws the
// value text, the pointer and the centre over it.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/values/displayformat.h"
#include "common.wx/widgets/gaugegeometry.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/image.h>

class wxMemoryDC;

namespace kqx
{
// An anti-aliased line of a width: a band of pixels across the minor axis,
// its two edge pixels blended with the colour by their coverage. The end
// columns are not drawn. The colours under the edge pixels are read from the
// image when one is given (and holds the pixel), else from the drawing context.
void DrawThickAntialiasedLine(wxDC& dc, const wxColour& colour, double x0, double y0, double x1, double y1,
                              int width, const wxImage* under = nullptr);
// Reads the pixel back from the drawing context and draws the blend of it and
// the colour with the coverage alpha.
void BlendPixel(wxDC& dc, int x, int y, const wxColour& colour, double alpha);

// A text the dial draws and where: the layout of the dial is checked on these.
struct GaugeText
{
    enum Kind
    {
        ScaleNumber,
        Unit,
        Label,
        Value
    };
    Kind kind;
    wxString text;
    wxRect rect;
};

class CircularGaugeControl : public wxControl
{
public:
    CircularGaugeControl();
    CircularGaugeControl(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                         const wxString& name = "CircularGaugeControl");

    virtual bool Create(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& name);
    virtual void SetSettings(const kq::PropertyMap& settings);
    virtual void SetValue(double value);
    void SetDisplayValue(double value);
    const kq::PropertyMap& GetSettings() const { return m_settings; }

    bool HasTransparentBackground() override { return true; }

    // The whole instrument as a paint shows it, drawn into a memory context
    // whose bitmap is at least the control's size.
    void Render(wxMemoryDC& dc);
    // The texts of the last paint: the scale's numbers, the unit, the label
    // lines and the value text.
    std::vector<GaugeText> GetDrawnTexts() const;
    // The texts that a paint with the current settings and font would draw,
    // the value text as wide as the widest value of the scale.
    std::vector<GaugeText> MeasureTexts();
    // Where the pointer and the centre disc can be with the current settings.
    GaugePointerSweep GetPointerSweep() const;
    // The radius r of the dial: half the window's width less one.
    int GetRadius() const { return GaugeRadius(GetSize().GetWidth()); }

protected:
    virtual void OnPaint(wxPaintEvent& event);
    // Settings of the scale changed: the layer is drawn anew at the next paint.
    void InvalidateLayer() { m_layerValid = false; }

private:
    // What every paint needs and that changes only with the settings or the size.
    struct Layout
    {
        int r = 0;
        bool rectangular = false;
        bool scaleValid = false;
        double sv = 0;
        double ev = 0;
        double sa = 0;
        double ea = 0;
        kq::DisplayFormat valueFormat;
        int templateWidth = 0;
        int valueBottomOffset = 15;
        wxColour valueColour;
        wxColour pointerColour;
        wxColour centreColour;
        wxColour background;
        double pointerLength = 0;
        int ringDistance = 0;
        int ringWidth = 0;
        int centreRadius = 0;
    };

    void UpdateLayout(wxDC& dc);
    void DrawLayer(wxDC& dc);
    void DrawScale(wxDC& dc);
    void DrawLabels(wxDC& dc, int limit);
    void DrawDynamic(wxDC& dc);
    void DrawCenter(wxDC& dc);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    kq::PropertyMap m_settings;
    Layout m_layout;
    bool m_layerValid = false;
    wxBitmap m_layer;
    wxImage m_layerImage;
    wxBitmap m_frame;
    std::vector<GaugeMark> m_marks;
    // The value text's height and its top, fixed with the layer.
    int m_valueTop = 0;
    std::vector<GaugeText> m_layerTexts;
    GaugeText m_valueText{GaugeText::Value, wxString(), wxRect()};

    wxDECLARE_DYNAMIC_CLASS(CircularGaugeControl);
    wxDECLARE_EVENT_TABLE();
};
}
