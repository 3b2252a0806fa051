// The value-with-unit control of a unsigned 32-bit integer: limits, tolerable value,
// help text and display options come from the control's settings.
#pragma once
#include "common.wx/widgets/textvalidatorunsignedint.h"
#include "common.wx/widgets/textwithunitctrl.h"

#include <cstdint>

namespace kqx
{
class UInt32WithUnitCtrl : public TextWithUnitCtrl
{
public:
    UInt32WithUnitCtrl();
    // The window id is always 6057; the position and style are not used.
    UInt32WithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& unit,
                      const kq::PropertyMap& settings, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "UInt32WithUnitCtrl");

    void SetValue(uint32_t value);
    uint32_t GetValue() const { return m_value; }

    TextValidator& GetEditValidator() override;
    wxString GetHelpText() const override;
    wxString GetValueText() const override;
    bool SetValueFromText(const wxString& text) override;

private:
    wxString FormatValue(uint32_t value) const;

    uint32_t m_value = 0;
    TextValidatorUnsignedInt m_validator;

    wxDECLARE_DYNAMIC_CLASS(UInt32WithUnitCtrl);
};
}
