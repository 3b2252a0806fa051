/*
 * Adds a start and stop pair to the setpoint item by filling in the base class's hooks for extra
 * children, rows and state. A click runs from OnToggle to Switch, which writes SpcIsStarted
 * through the document and handles the immediate result; a refusal that comes later arrives in
 * OnStartStopResult. ShowExtraState goes the other way, from the document to the toggles.
 */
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
    // Built here and not in the base constructor: there, virtual calls would still reach the
    // base's empty hooks, and m_buttons would not exist yet.
    Build();
    // One handler takes the id range 6052 to 6053, so StartId and StopId must stay adjacent and in
    // this order.
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemSetpointController::OnToggle, this, StartId, StopId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemSetpointController::OnStartStopResult, this, StartStopResultId);
}

void ControlItemSetpointController::CreateExtraChildren()
{
    m_buttons.Create(this, StartId, ControlText::SetpointControllerStart.GetText(), StopId,
                     ControlText::SetpointControllerStop.GetText());
}

void ControlItemSetpointController::LayOutExtraRows(wxSizer* sizer)
{
    sizer->Add(m_buttons.MakeRow(GetValueFieldWidth(), GetLabelFieldWidth(), RowBorder), 1,
               wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, RowBorder);
}

void ControlItemSetpointController::ShowExtraState()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_buttons.IsCreated())
        return;
    const uint32_t pid = GetParamObjId();
    m_buttons.Show(document->GetParameterBool(pid, SpcIsStarted, false));
    m_buttons.SetToolTip(document->GetParameterString(pid, InfoText, wxString()));
}

kq::TypedValue ControlItemSetpointController::GetValue()
{
    return kq::TypedValue(static_cast<int32_t>(m_buttons.GetValue()));
}

void ControlItemSetpointController::Switch(bool start)
{
    if (!m_buttons.IsCreated())
        return;
    m_buttons.Press(start);
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    // Without a ticked override box the write is still made, but with false for send.
    const bool send = GetManualOverrideBox() && GetManualOverrideBox()->GetValue();
    const int32_t result = document->SetParameterAttribute(GetParamObjId(), SpcIsStarted, kq::TypedValue(start),
                                                           send, this, StartStopResultId);
    // A failure known at once: WriteFailed runs before the message is shown, being its argument,
    // and the display is then reloaded from the document.
    if (result != 0)
    {
        ReportWriteError(result, m_buttons.WriteFailed());
        UpdateFromDocument();
        return;
    }
    m_buttons.WriteSucceeded();
    // A start that the document did not keep (the setpoint is the drive's
    // own) shows the controller stopped again at once.
    if (document->GetParameterBool(GetParamObjId(), SpcIsStarted, false) != start)
        ShowExtraState();
}

void ControlItemSetpointController::OnToggle(wxCommandEvent& event)
{
    // The id decides, not the toggle's new state: a click on StartId means start even if it popped
    // the toggle out.
    Switch(event.GetId() == StartId);
}

void ControlItemSetpointController::OnStartStopResult(wxCommandEvent& event)
{
    // The extra long is the result code, 0 for success.
    if (event.GetExtraLong() == 0)
        return;
    ReportWriteError(static_cast<int32_t>(event.GetExtraLong()), m_buttons.WriteFailed());
}

namespace
{
ControlItemFactoryOf<ControlItemSetpointController> SetpointControllerFactory("ItemSetpointController");
}
