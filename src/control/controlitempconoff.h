// Switches a drive on and off from a control panel: a manual-override check
// box, the label and a pair of "start" and "stop" toggles of which exactly one
// is pressed. It writes the parameter's boolean "value" and follows the
// document's notifications.
#pragma once
#include "control/controlitem.h"
#include "control/startstopbuttons.h"

class wxStaticText;
class wxToggleButton;

class ControlItemPCOnOff : public ControlItem
{
public:
    static constexpr int ValueNotifyId = 6047;
    static constexpr int WriteResultId = 6048;
    static constexpr int ManualOverrideId = 6049;
    static constexpr int StartId = 6050;
    static constexpr int StopId = 6051;
    static constexpr int StopResultId = 6052;
    static constexpr int StartResultId = 6053;

    ControlItemPCOnOff(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name);

    kq::TypedValue GetValue() override;
    void SetValue(const kq::TypedValue& value) override;
    void RequestValue() override;
    // Start (true) or stop (false), as a click on the toggle does.
    void Switch(bool on);
    void UpdateFromDocument();

    wxToggleButton* GetStartButton() const { return m_buttons.GetStart(); }
    wxToggleButton* GetStopButton() const { return m_buttons.GetStop(); }
    kqx::CheckBox* GetManualOverrideBox() const { return m_manualOverride; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnNotified(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnStopResult(wxCommandEvent& event);
    void OnStartResult(wxCommandEvent& event);
    void OnManualOverride(wxCommandEvent& event);
    void OnToggle(wxCommandEvent& event);

    wxString m_labelText;
    kqx::CheckBox* m_manualOverride = nullptr;
    StartStopButtons m_buttons;
    // The document held the drive at the last update.
    bool m_documentHeld = false;
    wxStaticText* m_label = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPCOnOff);
};
