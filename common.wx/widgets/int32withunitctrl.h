// The value-with-unit control of a signed 32-bit integer: limits, tolerable value,
// help text and display options come from the control's settings.
#pragma once
#include "common.wx/widgets/textvalidatorint.h"
#include "common.wx/widgets/textwithunitctrl.h"

#include <cstdint>

namespace kqx
{
class Int32WithUnitCtrl : public TextWithUnitCtrl
{
public:
    Int32WithUnitCtrl();
    // The window id is always 6049; position, size and style are not used.
    Int32WithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& unit,
                     const kq::PropertyMap& settings, const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "Int32WithUnitCtrl");

    void SetValue(int32_t value);
    int32_t GetValue() const { return m_value; }

    TextValidator& GetEditValidator() override;
    wxString GetHelpText() const override;
    wxString GetValueText() const override;
    bool SetValueFromText(const wxString& text) override;

private:
    wxString FormatValue(int32_t value) const;

    int32_t m_value = 0;
    TextValidatorInt m_validator;

    wxDECLARE_DYNAMIC_CLASS(Int32WithUnitCtrl);
};
}
