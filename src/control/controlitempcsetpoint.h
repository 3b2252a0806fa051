// The speed setpoint of a drive set from a control panel: a manual-override
// check box, the label, a value field with unit and a slider. A typed,
// dragged or stepped setpoint is rounded, clamped into the parameter's limits
// and written through the document; the item follows the document's
// notifications.
#pragma once
#include "control/controlitem.h"
#include "control/setpointscale.h"
#include "control/setpointwritegate.h"

class wxSlider;
class wxStaticText;
class wxKeyEvent;
class wxScrollEvent;

namespace kqx
{
class DoubleWithUnitCtrl;
}

class ControlItemPCSetpoint : public ControlItem
{
public:
    static constexpr int ValueNotifyId = 6047;
    static constexpr int WriteResultId = 6048;
    static constexpr int ManualOverrideId = 6049;
    static constexpr int ValueCtrlId = 6050;
    static constexpr int SliderId = 6051;

    ControlItemPCSetpoint(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name);

    kq::TypedValue GetValue() override;
    void SetValue(const kq::TypedValue& value) override;
    void RequestValue() override;

    // Rounds, clamps and writes the setpoint unless it is the current one.
    void RequestSetpoint(double value);
    // The slider moved to that position.
    void SliderMoved(int position);
    // A key on the slider; false when the key is left to the slider.
    bool HandleKey(SetpointScale::Key key, bool shift, bool ctrl);
    // The limits as the parameter has them now (defaults without a document).
    SetpointScale GetScale() const;
    int GetDeadZone() const;
    double GetCurrentSetpoint() const { return m_current; }
    void UpdateFromDocument();

    kqx::DoubleWithUnitCtrl* GetValueCtrl() const { return m_valueCtrl; }
    wxSlider* GetSlider() const { return m_slider; }
    kqx::CheckBox* GetManualOverrideBox() const { return m_manualOverride; }

protected:
    // For a derived item, which builds itself once its own members exist.
    struct Deferred
    {
    };
    ControlItemPCSetpoint(Deferred, const kq::PropertyMap& attributes, InverterDocument* document,
                          wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                          long style, const wxString& name);
    // Children, layout and listener; false when the parameter is missing.
    void Build();
    wxSize DoGetBestSize() const override;
    // The controller's toggles go between the slider and the end of the item.
    virtual void CreateExtraChildren() {}
    virtual void LayOutExtraRows(wxSizer* sizer) {}
    virtual void ShowExtraState() {}
    virtual bool IsController() const { return false; }

private:
    void WriteSetpoint(double value);
    void OnNotified(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnValueEntered(wxCommandEvent& event);
    void OnManualOverride(wxCommandEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnSliderKey(wxKeyEvent& event);

    wxString m_labelText;
    kqx::CheckBox* m_manualOverride = nullptr;
    kqx::DoubleWithUnitCtrl* m_valueCtrl = nullptr;
    wxSlider* m_slider = nullptr;
    wxStaticText* m_label = nullptr;
    double m_current = 0.0;
    SetpointWriteGate m_gate;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPCSetpoint);
};
