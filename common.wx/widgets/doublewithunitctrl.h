// The value-with-unit control of a floating-point number: shown with the
// precision of its settings, edited in the popup editor of its base with the
// full value, validated with limits, tolerable value and tolerances from the
// settings. An entry within the tolerance of the current value is no change.
// The limits ("minvalue", "maxvalue") are in the field's unit, or in the unit
// "limitunit" names when the field's unit converts from it.
#pragma once
#include "common.wx/widgets/textvalidatordouble.h"
#include "common.wx/widgets/textwithunitctrl.h"

namespace kqx
{
class DoubleWithUnitCtrl : public TextWithUnitCtrl
{
public:
    DoubleWithUnitCtrl();
    DoubleWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& unit,
                       const kq::PropertyMap& settings, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = "DoubleWithUnitCtrl");

    // NaN while no value was set.
    double GetValue() const { return m_value; }
    void SetValue(double value);

    TextValidator& GetEditValidator() override;
    wxString GetHelpText() const override;
    wxString GetValueText() const override;
    bool SetValueFromText(const wxString& text) override;

private:
    double GetLimit(const char* key, double fallback) const;

    double m_value;
    TextValidatorDouble m_validator;

    wxDECLARE_DYNAMIC_CLASS(DoubleWithUnitCtrl);
};
}
