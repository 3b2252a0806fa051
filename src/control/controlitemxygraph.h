// Up to four functions y = f(x) over a fixed x interval, each a formula of the
// RPN calculator that may read document values; whenever a value read by a
// formula changes, the whole plot is computed again. The upper end of the y
// axis can follow a parameter.
#pragma once
#include "common.wx/formulas/rpncalc.h"
#include "control/controlitem.h"

#include <cstdint>

namespace kqx
{
class XYGraphControl;
}

class ControlItemXYGraph : public ControlItem
{
public:
    ControlItemXYGraph(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& position, const wxSize& size, long style, const wxString& name);
    ~ControlItemXYGraph() override;

    bool AcceptsFocus() const override { return false; }
    void Place(double scale, int originX, int originY) override;
    // Computes all curves again.
    void Replot();

    kqx::XYGraphControl* GetGraph() const { return m_graph; }

private:
    bool ReadYMax(InverterDocument& document);
    void CompileFormula(unsigned curve, InverterDocument& document);
    void OnFormulaVariableChanged(wxCommandEvent& event);

    kqx::XYGraphControl* m_graph = nullptr;
    RPNCalc m_formulas[4];
    double m_xMax = 1.0;
    double m_xMin = 0.0;
    double m_yMax = 1.0;
    double m_yMin = 0.0;
    uint32_t m_samples = 0;
    uint32_t m_yMaxParameterId = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemXYGraph);
};
