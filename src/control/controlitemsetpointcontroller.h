// The setpoint item with a pair of "start" and "stop" toggles that switch the
// drive's setpoint controller through the parameter's "spc is started".
#pragma once
#include "control/controlitempcsetpoint.h"
#include "control/startstopbuttons.h"

class wxToggleButton;

class ControlItemSetpointController : public ControlItemPCSetpoint
{
public:
    static constexpr int StartId = 6052;
    static constexpr int StopId = 6053;

    ControlItemSetpointController(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                  wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                  const wxString& name);

    kq::TypedValue GetValue() override;
    // Start (true) or stop (false), as a click on the toggle does.
    void Switch(bool start);

    wxToggleButton* GetStartButton() const { return m_buttons.GetStart(); }
    wxToggleButton* GetStopButton() const { return m_buttons.GetStop(); }

protected:
    void CreateExtraChildren() override;
    void LayOutExtraRows(wxSizer* sizer) override;
    void ShowExtraState() override;
    bool IsController() const override { return true; }

private:
    void OnToggle(wxCommandEvent& event);
    void OnStartStopResult(wxCommandEvent& event);

    StartStopButtons m_buttons;

    wxDECLARE_ABSTRACT_CLASS(ControlItemSetpointController);
};
