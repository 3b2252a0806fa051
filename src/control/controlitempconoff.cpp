#include "control/controlitempconoff.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/checkbox.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPCOnOff, ControlItem);

namespace
{
using namespace kqx::ParamKey;
}

ControlItemPCOnOff::ControlItemPCOnOff(const kq::PropertyMap& attributes, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    const bool sidebar = attributes.GetText("layout", "left") == "sidebar";
    const uint32_t pid = GetParamObjId();
    if (pid != 0)
    {
        if (!document || !document->HasParameter(pid))
            return;
        m_labelText = document->GetLabel(pid);
    }
    m_labelText = attributes.GetText("label", m_labelText);

    m_manualOverride = CreateManualOverrideBox(ManualOverrideId);
    m_buttons.Create(this, StartId, ControlText::OnOffStart.GetText(), StopId, ControlText::OnOffStop.GetText());
    m_label = new wxStaticText(this, wxID_ANY, m_labelText, wxDefaultPosition, wxDefaultSize, 0, "staticText");

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    AddManualOverrideBox(row1, m_manualOverride, sidebar,
                         sidebar ? wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL : wxALL | wxALIGN_CENTER_VERTICAL,
                         RowBorder);
    row1->Add(m_label, 1, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, RowBorder);
    wxSizer* row2 = m_buttons.MakeRow(GetValueFieldWidth(), GetLabelFieldWidth(), RowBorder);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row1, 0, wxEXPAND | wxLEFT | wxRIGHT, RowBorder);
    sizer->Add(row2, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, RowBorder);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    WatchForDrag(m_label);

    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCOnOff::OnNotified, this, ValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCOnOff::OnWriteResult, this, WriteResultId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCOnOff::OnStopResult, this, StopResultId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCOnOff::OnStartResult, this, StartResultId);
    Bind(wxEVT_CHECKBOX, &ControlItemPCOnOff::OnManualOverride, this, ManualOverrideId);
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemPCOnOff::OnToggle, this, StartId, StopId);
    if (pid != 0)
    {
        document->AddListener(this, ValueNotifyId, pid);
        UpdateFromDocument();
    }
    SetValid();
}

kq::TypedValue ControlItemPCOnOff::GetValue()
{
    return kq::TypedValue(static_cast<int32_t>(m_buttons.GetValue()));
}

void ControlItemPCOnOff::SetValue(const kq::TypedValue&)
{
}

void ControlItemPCOnOff::RequestValue()
{
}

wxSize ControlItemPCOnOff::DoGetBestSize() const
{
    return GetLabelledRowBestSize(m_labelText);
}

void ControlItemPCOnOff::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    const uint32_t pid = GetParamObjId();
    if (!document || !m_buttons.IsCreated() || !document->HasParameterPropertyOfType(pid, Value, kq::TvBool))
        return;
    m_manualOverride->SetValue(document->GetParameterBool(pid, ManualOverride, false));
    m_buttons.Show(document->GetParameterBool(pid, Value, false));
    // A write that failed left both toggles pressable while the drive's run
    // command was not known. Once the PC stops holding the drive (the drive
    // given back has confirmed the stop), it is known again: the toggles
    // follow what the drive holds.
    const bool held = document->HoldsDrive();
    if (m_documentHeld && !held)
        m_buttons.WriteSucceeded();
    m_documentHeld = held;
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    SetToolTip(info);
    m_buttons.SetToolTip(info);
    m_label->SetToolTip(info);
}

void ControlItemPCOnOff::Switch(bool on)
{
    if (!m_buttons.IsCreated())
        return;
    m_buttons.Press(on);
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    const int32_t result = document->SetParameterAttribute(GetParamObjId(), Value, kq::TypedValue(on),
                                                           m_manualOverride->GetValue(), this,
                                                           on ? StartResultId : StopResultId);
    if (result != 0)
    {
        ReportWriteError(result, m_buttons.WriteFailed());
        UpdateFromDocument();
        return;
    }
    m_buttons.WriteSucceeded();
    // A start that the document did not keep (the on/off is the drive's own)
    // shows the motor stopped again at once.
    if (document->GetParameterBool(GetParamObjId(), Value, false) != on)
        UpdateFromDocument();
}

void ControlItemPCOnOff::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemPCOnOff::OnWriteResult(wxCommandEvent& event)
{
    if (event.GetExtraLong() == 0)
        return;
    const int32_t code = static_cast<int32_t>(event.GetExtraLong());
    InverterDocument* document = GetDocument();
    if (document && document->IsShownAsHeld(GetParamObjId()))
    {
        // The drive did not confirm the stop of the override let go, and the
        // document shows again what the drive still holds: the toggles
        // follow it, so that only the one the drive's state leaves is offered.
        m_buttons.Show(document->GetParameterBool(GetParamObjId(), Value, false));
        m_buttons.WriteSucceeded();
        ReportWriteError(code, DocumentText::StopNotConfirmed.GetText());
        return;
    }
    ReportWriteError(code, m_buttons.WriteFailed());
}

void ControlItemPCOnOff::OnStopResult(wxCommandEvent& event)
{
    // The answer to a Stop. One the drive did not take leaves its motor
    // running: the toggles show it so, and offer the Stop again.
    InverterDocument* document = GetDocument();
    if (event.GetExtraLong() == 0 || !document || document->IsShownAsHeld(GetParamObjId()))
    {
        OnWriteResult(event);
        return;
    }
    document->ShowOnKeptByDrive(GetParamObjId());
    const bool on = document->GetParameterBool(GetParamObjId(), Value, false);
    m_buttons.Show(on);
    m_buttons.WriteSucceeded();
    ReportWriteError(static_cast<int32_t>(event.GetExtraLong()),
                     on ? DocumentText::StopNotConfirmed.GetText() : wxString());
}

void ControlItemPCOnOff::OnStartResult(wxCommandEvent& event)
{
    // A Start the drive refused leaves it standing: the toggles show it so,
    // and offer the Start again. One that found no drive may have reached
    // it: both stay pressable.
    const int32_t code = static_cast<int32_t>(event.GetExtraLong());
    InverterDocument* document = GetDocument();
    if (code == 0 || !document || InverterDocument::IsNoDriveError(code))
    {
        OnWriteResult(event);
        return;
    }
    document->ShowOffKeptByDrive(GetParamObjId());
    m_buttons.Show(document->GetParameterBool(GetParamObjId(), Value, false));
    m_buttons.WriteSucceeded();
    ReportWriteError(code, wxString());
}

void ControlItemPCOnOff::OnManualOverride(wxCommandEvent&)
{
    if (!WriteManualOverride(m_manualOverride, WriteResultId))
        UpdateFromDocument();
}

void ControlItemPCOnOff::OnToggle(wxCommandEvent& event)
{
    Switch(event.GetId() == StartId);
}

namespace
{
ControlItemFactoryOf<ControlItemPCOnOff> PCOnOffFactory("ItemPCOnOff");
}
