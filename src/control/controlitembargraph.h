// A vertical bar that shows a drive value as a share of a full-scale value
// read from a second value id, with the value and its unit as text.
#pragma once
#include "control/controlitem.h"

namespace kqx
{
class BarGraphControl;
}

class ControlItemBarGraph : public ControlItem
{
public:
    ControlItemBarGraph(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                        const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void Place(double scale, int originX, int originY) override;
    void UpdateValue();
    kqx::BarGraphControl* GetBar() const { return m_bar; }

    // The bar's fill (of a full scale of 10000) for a value against a
    // maximum: 0 for a maximum that is 0, negative or no number, and for a
    // negative value; never more than the full scale.
    static int ComputeFill(double value, double maximum);
    // The value text: fixed decimals, a blank and the unit (in brackets when
    // it begins with a digit); empty for NaN.
    static wxString FormatLabel(double value, int decimals, int width, const wxString& unit);

private:
    void OnValueNotified(wxCommandEvent& event);
    void OnWriteNotified(wxCommandEvent& event);
    void OnBarPaint(wxPaintEvent& event);

    kqx::BarGraphControl* m_bar = nullptr;
    uint32_t m_maxValueId = 0;
    int m_baseFontSize = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemBarGraph);
};
