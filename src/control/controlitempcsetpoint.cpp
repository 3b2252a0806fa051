/*
 * Lets the user set a drive setpoint by text field, slider or keyboard, and keeps these controls
 * in step with the document. Each input ends in RequestSetpoint, which rounds and clamps the
 * value, shows it and passes it to WriteSetpoint; m_gate holds back sending while an answer is
 * outstanding. In the other direction, document notifications run UpdateFromDocument, which
 * refreshes the controls and m_current, the value that new requests are compared with. Build must
 * have created the controls before any of this can work.
 */
#include "control/controlitempcsetpoint.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "control/controlitemfactory.h"
#include "core/inverterdocument.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPCSetpoint, ControlItem);

namespace
{
using namespace kqx::ParamKey;

// Both steps count slider positions, not setpoint units. They apply where the slider handles the
// input itself, as OnSliderKey takes the keys that have a target first.
constexpr int LineSize = 200;
constexpr int PageSize = 2000;

// Digits count from the main row and the number pad alike. The pad's navigation keys have their
// own wxWidgets codes, so they come out as Other.
SetpointScale::Key KeyOf(const wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case '0':
    case WXK_NUMPAD0:
        return SetpointScale::Key::Zero;
    case '5':
    case WXK_NUMPAD5:
        return SetpointScale::Key::Half;
    case WXK_END:
        return SetpointScale::Key::End;
    case WXK_HOME:
        return SetpointScale::Key::Home;
    case WXK_RIGHT:
        return SetpointScale::Key::Right;
    case WXK_UP:
        return SetpointScale::Key::Up;
    case WXK_PAGEUP:
        return SetpointScale::Key::PageUp;
    case WXK_LEFT:
        return SetpointScale::Key::Left;
    case WXK_DOWN:
        return SetpointScale::Key::Down;
    case WXK_PAGEDOWN:
        return SetpointScale::Key::PageDown;
    default:
        return SetpointScale::Key::Other;
    }
}
}

ControlItemPCSetpoint::ControlItemPCSetpoint(const kq::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItemPCSetpoint(Deferred(), attributes, document, parent, id, position, size, style, name)
{
    // Build runs in the constructor body, not in the delegated one. A virtual call made during
    // construction reaches only the class whose constructor is running, so a derived class has to
    // use the Deferred constructor and call Build from its own body for its overrides to take
    // part.
    Build();
}

// Creates no child controls and does not mark the item valid; both are left to Build.
ControlItemPCSetpoint::ControlItemPCSetpoint(Deferred, const kq::PropertyMap& attributes,
                                             InverterDocument* document, wxWindow* parent, wxWindowID id,
                                             const wxPoint& position, const wxSize& size, long style,
                                             const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
}

// With a parameter id of 0 the controls are built without a document listener or a first update.
// With any other id the parameter must exist, or Build returns early with no controls and the item
// not valid. A "label" attribute wins over the document's label.
void ControlItemPCSetpoint::Build()
{
    const kq::PropertyMap& attributes = GetPropertyMap();
    InverterDocument* document = GetDocument();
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
    m_valueCtrl = new kqx::DoubleWithUnitCtrl(this, ValueCtrlId, wxString(), wxString(), kq::PropertyMap(),
                                              wxDefaultPosition, wxDefaultSize, 0, "text");
    m_slider = new wxSlider(this, SliderId, 0, SetpointScale::SliderMin, SetpointScale::SliderMax,
                            wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL, wxDefaultValidator, "slider");
    m_slider->SetLineSize(LineSize);
    m_slider->SetPageSize(PageSize);
    CreateExtraChildren();
    m_label = new wxStaticText(this, wxID_ANY, m_labelText, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Bound on the slider itself because key events do not travel up to the parent window as
    // command events do.
    m_slider->Bind(wxEVT_KEY_DOWN, &ControlItemPCSetpoint::OnSliderKey, this);

    const int w = GetValueFieldWidth();
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    AddManualOverrideBox(row1, m_manualOverride, sidebar,
                         sidebar ? wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL : wxALL | wxALIGN_CENTER_VERTICAL,
                         RowBorder);
    row1->Add(m_label, 1, wxLEFT | wxTOP | wxBOTTOM | (IsController() ? 0 : wxALIGN_CENTER_VERTICAL), RowBorder);
    m_valueCtrl->SetMinSize(wxSize(GetLabelFieldWidth() + 10, -1));
    row1->Add(m_valueCtrl, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, RowBorder);
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    row2->AddSpacer(w);
    row2->Add(m_slider, 1, wxEXPAND | (IsController() ? wxTOP | wxBOTTOM : wxLEFT | wxTOP | wxBOTTOM), RowBorder);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row1, 0, wxEXPAND | wxLEFT | wxRIGHT, RowBorder);
    sizer->Add(row2, 0, wxEXPAND | wxLEFT | wxRIGHT, RowBorder);
    LayOutExtraRows(sizer);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    WatchForDrag(m_label);
    WatchForDrag(m_valueCtrl);

    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCSetpoint::OnNotified, this, ValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCSetpoint::OnWriteResult, this, WriteResultId);
    Bind(EVT_TEXTWITHUNIT_CHANGED, &ControlItemPCSetpoint::OnValueEntered, this, ValueCtrlId);
    Bind(EVT_TEXTWITHUNIT_ENTER, &ControlItemPCSetpoint::OnValueEntered, this, ValueCtrlId);
    Bind(wxEVT_CHECKBOX, &ControlItemPCSetpoint::OnManualOverride, this, ManualOverrideId);
    Bind(wxEVT_SCROLL_CHANGED, &ControlItemPCSetpoint::OnScroll, this, SliderId);
    Bind(wxEVT_SCROLL_THUMBRELEASE, &ControlItemPCSetpoint::OnScroll, this, SliderId);
    // Tracking sends requests during the drag, not just at its end. The gate in WriteSetpoint
    // keeps these from piling up at the drive.
    Bind(wxEVT_SCROLL_THUMBTRACK, &ControlItemPCSetpoint::OnScroll, this, SliderId);
    if (pid != 0)
    {
        document->AddListener(this, ValueNotifyId, pid);
        UpdateFromDocument();
    }
    SetValid();
}

kq::TypedValue ControlItemPCSetpoint::GetValue()
{
    return kq::TypedValue(static_cast<int32_t>(0));
}

void ControlItemPCSetpoint::SetValue(const kq::TypedValue&)
{
}

void ControlItemPCSetpoint::RequestValue()
{
}

wxSize ControlItemPCSetpoint::DoGetBestSize() const
{
    return GetLabelledRowBestSize(m_labelText);
}

// Built afresh on each call, so changed limits count at once. A limit the parameter lacks keeps
// the default from Limits.
SetpointScale ControlItemPCSetpoint::GetScale() const
{
    SetpointScale::Limits limits;
    if (InverterDocument* document = GetDocument())
    {
        const uint32_t pid = GetParamObjId();
        limits.lo = document->GetParameterDouble(pid, LimitLo, limits.lo);
        limits.minNeg = document->GetParameterDouble(pid, MinValueNeg, limits.minNeg);
        limits.minPos = document->GetParameterDouble(pid, MinValuePos, limits.minPos);
        limits.hi = document->GetParameterDouble(pid, LimitHi, limits.hi);
    }
    return SetpointScale(limits);
}

// Depends on the slider's present width, so both conversions, value to position and back, must ask
// for it anew rather than keep an old result.
int ControlItemPCSetpoint::GetDeadZone() const
{
    return m_slider ? SetpointScale::DeadZone(m_slider->GetClientSize().GetWidth()) : 0;
}

void ControlItemPCSetpoint::RequestSetpoint(double value)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    const SetpointScale scale = GetScale();
    const double r = scale.RoundAndClamp(value);
    // Nothing is written for an unchanged setpoint, but the controls still need resetting. If a
    // typed 60 is clamped to the current 50, the field would otherwise go on showing 60.
    if (r == m_current)
    {
        UpdateFromDocument();
        return;
    }
    // The controls show the rounded value before the write, so a failing write may have to put
    // them back. m_current is left alone here; it follows in UpdateFromDocument.
    m_valueCtrl->SetValue(r);
    m_slider->SetValue(scale.ValueToPosition(r, GetDeadZone()));
    WriteSetpoint(r);
}

// The caller must have checked that there is a document. As an example, 10 is sent, then 11 and 12
// arrive before the answer: both are only stored, and the answer sends 12, so 11 is never sent.
void ControlItemPCSetpoint::WriteSetpoint(double value)
{
    InverterDocument* document = GetDocument();
    const uint32_t pid = GetParamObjId();
    // While the drive has not answered the last setpoint, the newest one is
    // only stored; it goes out with the answer.
    const bool sendNow = m_gate.Request();
    const int32_t result =
        document->SetParameterAttribute(pid, Value, kq::TypedValue(value), sendNow, this, WriteResultId);
    // The gate may wait only if an answer can come: the write was accepted, the document is
    // connected and the manual override is on. Waiting in other cases would hold back later
    // setpoints with nothing to release them.
    if (sendNow)
        m_gate.Sent(result == 0 && document->IsConnected() && document->GetParameterBool(pid, ManualOverride, false));
    if (result != 0)
    {
        ReportWriteError(result);
        // Only result 1 returns the controls to the document's value; after other errors the
        // requested value stays on show.
        if (result == 1)
            UpdateFromDocument();
    }
}

void ControlItemPCSetpoint::SliderMoved(int position)
{
    RequestSetpoint(GetScale().PositionToValue(position, GetDeadZone()));
}

bool ControlItemPCSetpoint::HandleKey(SetpointScale::Key key, bool shift, bool ctrl)
{
    double target = 0.0;
    // Steps start from m_current, not from the slider's position, so the coarseness of the slider
    // does not enter into the result. A key without a target returns false and is left to the
    // slider.
    if (!GetScale().KeyTarget(key, m_current, SetpointScale::KeyStep(shift, ctrl), target))
        return false;
    RequestSetpoint(target);
    return true;
}

void ControlItemPCSetpoint::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    const uint32_t pid = GetParamObjId();
    // Before Build has made the controls, or while the value is not a double, everything is left
    // as it is.
    if (!document || !m_valueCtrl || !document->HasParameterPropertyOfType(pid, Value, kq::TvDouble))
        return;
    m_valueCtrl->SetUnit(document->GetDisplayUnit(pid, Value));
    kq::PropertyMap settings;
    document->CopyPropertyToMap(pid, HelpText, settings, "helptext");
    document->CopyPropertyToMap(pid, Prec, settings, "prec");
    // The parameter's limits go in under the names the field uses, and before the value, so the
    // field has the current range when the value arrives.
    document->CopyPropertyToMap(pid, LimitLo, settings, "minvalue");
    document->CopyPropertyToMap(pid, LimitHi, settings, "maxvalue");
    m_valueCtrl->SetSettings(settings, kq::CreateOrSet);
    m_current = document->GetParameterDouble(pid, Value, 0.0);
    m_valueCtrl->SetValue(m_current);
    // Setting a wxSlider from code raises no scroll event, so this does not start another request.
    m_slider->SetValue(GetScale().ValueToPosition(m_current, GetDeadZone()));
    wxFont font;
    wxColour colour;
    GetValueLook(Value, font, colour);
    m_valueCtrl->SetTextFont(font);
    m_valueCtrl->SetForegroundColour(colour);
    m_valueCtrl->Refresh();
    m_manualOverride->SetValue(document->GetParameterBool(pid, ManualOverride, false));
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    SetToolTip(info);
    m_label->SetToolTip(info);
    ShowExtraState();
}

void ControlItemPCSetpoint::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

// Answers to manual override writes arrive here too, as OnManualOverride passes the same id. The
// value sent next is read from the document, where the requests made in the meantime were stored.
void ControlItemPCSetpoint::OnWriteResult(wxCommandEvent& event)
{
    // The newest setpoint goes out even after a refused one: the drive must
    // not keep an older value than the one shown.
    if (m_gate.Answered() && GetDocument())
        WriteSetpoint(GetDocument()->GetParameterDouble(GetParamObjId(), Value, 0.0));
    if (event.GetExtraLong() != 0)
        ReportWriteError(static_cast<int32_t>(event.GetExtraLong()));
}

void ControlItemPCSetpoint::OnValueEntered(wxCommandEvent&)
{
    // Changing the text and pressing Enter both lead here; a repeat of the current value only
    // refreshes the controls.
    RequestSetpoint(m_valueCtrl->GetValue());
}

void ControlItemPCSetpoint::OnScroll(wxScrollEvent& event)
{
    SliderMoved(event.GetPosition());
}

void ControlItemPCSetpoint::OnSliderKey(wxKeyEvent& event)
{
    // A handled key is not skipped, or the slider would move a second time by its own step.
    if (!HandleKey(KeyOf(event), event.ShiftDown(), event.ControlDown()))
        event.Skip();
}

void ControlItemPCSetpoint::OnManualOverride(wxCommandEvent&)
{
    // A write that did not go through sets the check box back to the document's state.
    if (!WriteManualOverride(m_manualOverride, WriteResultId))
        UpdateFromDocument();
}

namespace
{
// The factory passes the eight arguments, which selects the constructor that also runs Build.
ControlItemFactoryOf<ControlItemPCSetpoint> PCSetpointFactory("CtrlItemPCSetpoint");
}
