// One boolean device value as a green LED with a "!" while it is modified;
// an on/off button toggles a writable value, and a manual-override check box
// belongs to a value that the PC can take over.
#pragma once
#include "control/controlitem.h"

class awxLed;
class wxButton;
class wxStaticText;

class ControlItemWithLed : public ControlItem
{
public:
    static constexpr int ValueNotifyId = 6047;
    static constexpr int WriteResultId = 6048;
    static constexpr int ManualOverrideId = 6049;
    static constexpr int ToggleId = 6050;

    ControlItemWithLed(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name);

    bool AcceptsFocus() const override { return m_manualOverride || m_onOffButton; }
    kq::TypedValue GetValue() override;
    void SetValue(const kq::TypedValue& value) override;
    void UpdateFromDocument();
    // Writes the opposite of the LED, as the button does.
    void Toggle();

    awxLed* GetLed() const { return m_led; }
    wxButton* GetButton() const { return m_onOffButton; }
    wxStaticText* GetMarker() const { return m_modifiedMarker; }
    kqx::CheckBox* GetManualOverrideBox() const { return m_manualOverride; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnNotified(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnManualOverride(wxCommandEvent& event);
    void OnToggle(wxCommandEvent& event);

    wxString m_label;
    wxStaticText* m_numberText = nullptr;
    wxStaticText* m_labelText = nullptr;
    wxStaticText* m_modifiedMarker = nullptr;
    kqx::CheckBox* m_manualOverride = nullptr;
    awxLed* m_led = nullptr;
    wxButton* m_onOffButton = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemWithLed);
};
