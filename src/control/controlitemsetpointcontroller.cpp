#include "control/controlitemsetpointcontroller.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/checkbox.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemSetpointController, ControlItemPCSetpoint);

namespace
{
using namespace kqx::ParamKey;
// The answers to start and stop, apart from those of the setpoint, so that
// only a start or stop that the drive took re-arms the pressed toggle.
constexpr int StartStopResultId = 6054;
}

ControlItemSetpointController::ControlItemSetpointController(const kq::PropertyMap& attributes,
                                                             InverterDocument* document, wxWindow* parent,
                                                             wxWindowID id, const wxPoint& position,
                                                             const wxSize& size, long style, const wxString& name)
    : ControlItemPCSetpoint(Deferred(), attributes, document, parent, id, position, size, style, name)
{
    Build();
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemSetpointController::OnToggle, this, StartId, StopId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemSetpointController::OnStartStopResult, this, StartStopResultId);
}

void ControlItemSetpointController::CreateExtraChildren()
{
    m_start = new wxToggleButton(this, StartId, ControlText::SetpointControllerStart.GetText(), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "check");
    m_stop = new wxToggleButton(this, StopId, ControlText::SetpointControllerStop.GetText(), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "check");
}

void ControlItemSetpointController::LayOutExtraRows(wxSizer* sizer)
{
    const int mw = GetLabelFieldWidth();
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    row3->AddSpacer(GetValueFieldWidth());
    m_start->SetMinSize(wxSize(mw, -1));
    m_stop->SetMinSize(wxSize(mw, -1));
    row3->Add(m_start, 0, wxLEFT | wxTOP | wxBOTTOM, RowBorder);
    row3->Add(m_stop, 0, wxLEFT | wxTOP | wxBOTTOM, RowBorder);
    sizer->Add(row3, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, RowBorder);
    ShowToggles();
}

void ControlItemSetpointController::ShowExtraState()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_start)
        return;
    const uint32_t pid = GetParamObjId();
    m_toggles.Show(document->GetParameterBool(pid, SpcIsStarted, false));
    ShowToggles();
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    m_start->SetToolTip(info);
    m_stop->SetToolTip(info);
}

void ControlItemSetpointController::ShowToggles()
{
    const StartStopToggles::Buttons& b = m_toggles.GetButtons();
    m_start->SetValue(b.startPressed);
    m_start->Enable(b.startEnabled);
    m_stop->SetValue(b.stopPressed);
    m_stop->Enable(b.stopEnabled);
}

kq::TypedValue ControlItemSetpointController::GetValue()
{
    return kq::TypedValue(static_cast<int32_t>(m_toggles.GetValue()));
}

void ControlItemSetpointController::Switch(bool start)
{
    if (!m_start)
        return;
    m_toggles.Show(start);
    ShowToggles();
    (start ? m_stop : m_start)->SetFocus();
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    const bool send = GetManualOverrideBox() && GetManualOverrideBox()->GetValue();
    const int32_t result = document->SetParameterAttribute(GetParamObjId(), SpcIsStarted, kq::TypedValue(start),
                                                           send, this, StartStopResultId);
    if (result != 0)
    {
        m_toggles.WriteFailed();
        ReportWriteError(result);
        UpdateFromDocument();
        return;
    }
    m_toggles.WriteSucceeded();
    ShowToggles();
}

void ControlItemSetpointController::OnToggle(wxCommandEvent& event)
{
    Switch(event.GetId() == StartId);
}

void ControlItemSetpointController::OnStartStopResult(wxCommandEvent& event)
{
    if (event.GetExtraLong() == 0)
        return;
    m_toggles.WriteFailed();
    ShowToggles();
    ReportWriteError(static_cast<int32_t>(event.GetExtraLong()));
}

namespace
{
ControlItemFactoryOf<ControlItemSetpointController> SetpointControllerFactory("ItemSetpointController");
}
