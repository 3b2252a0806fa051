/*
 * Shows one boolean document parameter as an LED in a row with its label, and lets a writable one
 * be switched by a button. The constructor builds the row in one of two layouts and then registers
 * as a listener. Notifications lead to UpdateFromDocument, which copies the value, the override
 * flag, the modified mark and the tooltips into the widgets. Toggle and the override box write in
 * the other direction, and write results come back as events. When construction stops early the
 * widget pointers stay null, so the value methods and Toggle test m_led first.
 */
#include "control/controlitemwithled.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/awxled.h"
#include "common.wx/widgets/checkbox.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemWithLed, ControlItem);

namespace
{
using namespace kqx::ParamKey;
constexpr int LedSize = 16;
constexpr int GreenLed = 2;

// Measures the platform's default text field by creating one for a moment; the height has to be
// read before Destroy. The constructor makes its button 2 pixels higher than this, so a field of
// 23 gives a button of 25.
int TextControlHeight(wxWindow* parent)
{
    auto* probe = new wxTextCtrl(parent, wxID_ANY);
    const int height = probe->GetSize().GetHeight();
    probe->Destroy();
    return height;
}
}

ControlItemWithLed::ControlItemWithLed(const kq::PropertyMap& attributes, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    const wxString layout = attributes.GetText("layout", "left");
    const uint32_t pid = GetParamObjId();
    wxString number;
    bool wantsCheckBox = false;
    if (pid != 0)
    {
        // Returning here leaves the item without widgets, listener or SetValid. It also guarantees
        // a document for every later step that runs with a nonzero id.
        if (!document || !document->HasParameter(pid))
            return;
        m_label = document->GetLabel(pid);
        // Only ids whose upper 16 bits are 2 get a number: 0x20005 passes, 0x30005 leaves the text
        // empty.
        if ((pid & 0xFFFF0000) == 0x20000)
            number = document->GetParameterString(pid, MovrixId, "?.?");
        wantsCheckBox = document->HasParameterProperty(pid, ManualOverride);
    }
    if (layout != "left" && layout != "sidebar")
    {
        kqx::ReportDefaultCase(0, __FILE__, __LINE__);
        return;
    }
    const bool sidebar = layout == "sidebar";
    // A label in the attributes wins over the document's label; with id 0 it is the only source.
    m_label = attributes.GetText("label", m_label);
    if (wantsCheckBox)
        m_manualOverride = CreateManualOverrideBox(ManualOverrideId);
    if (document && document->IsParameterWritable(pid))
        m_onOffButton = new wxButton(this, ToggleId,
                                     (sidebar ? ControlText::LedSidebarOnOff : ControlText::LedOnOff).GetText(),
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    m_led = new awxLed(this, wxPoint(0, 0), wxSize(LedSize, LedSize));
    m_led->SetColour(GreenLed);
    m_modifiedMarker = new wxStaticText(this, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_modifiedMarker->SetFont(GetModifiedFont());
    m_modifiedMarker->SetForegroundColour(GetModifiedColour());
    m_labelText = new wxStaticText(this, wxID_ANY, m_label, wxDefaultPosition, wxDefaultSize, 0, "staticText");

    const int w = GetValueFieldWidth();
    const int mw = GetLabelFieldWidth();
    const int rowFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM;
    const int buttonHeight = m_onOffButton ? TextControlHeight(this) + 2 : 0;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (sidebar)
    {
        m_numberText =
            new wxStaticText(this, wxID_ANY, number, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "staticText");
        if (m_manualOverride)
        {
            // In the sidebar the override box takes the number's column. The number stays out of
            // the sizer, so it must be hidden or it would lie at the row's origin.
            m_numberText->Hide();
            AddManualOverrideBox(sizer, m_manualOverride, true, rowFlags, RowBorder);
        }
        else
        {
            m_numberText->SetMinSize(wxSize(w, -1));
            sizer->Add(m_numberText, 0, rowFlags, RowBorder);
        }
    }
    else if (m_manualOverride)
        // No border above or below: a row that the page's scale makes low
        // would squeeze the box flat.
        sizer->Add(m_manualOverride, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, RowBorder);
    // The label alone has a proportion of 1, so it takes the spare width and pushes the LED, the
    // marker and the button to the right.
    sizer->Add(m_labelText, 1, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
    sizer->Add(m_led, 0, rowFlags, RowBorder);
    sizer->Add(m_modifiedMarker, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, RowBorder);
    if (m_onOffButton && sidebar)
    {
        // The button fills what the LED leaves of the label field: a field of 100 gives 100 - 10 -
        // 16 = 74. Without a button, a borderless spacer of 100 - 5 - 16 = 79 holds the place.
        m_onOffButton->SetMinSize(wxSize(mw - 10 - LedSize, buttonHeight));
        sizer->Add(m_onOffButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, RowBorder);
    }
    else if (m_onOffButton)
    {
        // Outside the sidebar the width follows the button's own text, with two blanks and 5
        // pixels to spare.
        const int width = kqx::GetTextExtent(this, m_onOffButton->GetLabel() + "  ").GetWidth() + 5;
        m_onOffButton->SetMinSize(wxSize(width, buttonHeight));
        sizer->Add(m_onOffButton, 0, wxALL, RowBorder);
    }
    else if (sidebar)
        sizer->Add(mw - 5 - LedSize, 0);
    // Mouse events on a child window do not reach its parent in wxWidgets, so the passive children
    // are watched one by one.
    WatchForDrag(m_labelText);
    if (m_numberText)
        WatchForDrag(m_numberText);
    WatchForDrag(m_led);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();

    // Notifications and write results share one event type, and only their ids keep the two
    // handlers apart.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithLed::OnNotified, this, ValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithLed::OnWriteResult, this, WriteResultId);
    Bind(wxEVT_CHECKBOX, &ControlItemWithLed::OnManualOverride, this, ManualOverrideId);
    Bind(wxEVT_BUTTON, &ControlItemWithLed::OnToggle, this, ToggleId);
    if (pid != 0)
    {
        // The handlers are bound before the item starts to listen. The update that follows fills
        // in the present state without waiting for a first change.
        document->AddListener(this, ValueNotifyId, pid);
        UpdateFromDocument();
    }
    SetValid();
}

wxSize ControlItemWithLed::DoGetBestSize() const
{
    const int width =
        kqx::GetTextExtent(this, m_label).GetWidth() + 25 + GetValueFieldWidth() + GetLabelFieldWidth();
    return wxSize(width, kqx::GetTextExtent(this, "M").GetHeight());
}

kq::TypedValue ControlItemWithLed::GetValue()
{
    // The answer is the displayed LED state, not the document's value, and 0 when there is no LED.
    return kq::TypedValue(static_cast<int32_t>(m_led ? m_led->GetState() : 0));
}

void ControlItemWithLed::SetValue(const kq::TypedValue& value)
{
    // Changes the display only; writing to the document is left to Toggle.
    if (m_led)
        m_led->SetState(value.ToInt32(0));
}

void ControlItemWithLed::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    const uint32_t pid = GetParamObjId();
    // A parameter whose value is not boolean leaves the row untouched, the override box included.
    if (!document || !m_led || !document->HasParameter(pid) ||
        !document->HasParameterPropertyOfType(pid, Value, kq::TvBool))
        return;
    if (m_manualOverride)
        m_manualOverride->SetValue(document->GetParameterBool(pid, ManualOverride, false));
    // A live value shown without a drive appears as off, even if the document holds true.
    const bool lit = document->GetParameterBool(pid, Value, false) && !ShowsLiveValueWithoutDrive();
    m_led->SetState(lit ? awxLed::On : awxLed::Off);
    m_modifiedMarker->SetLabel(document->IsParameterPropertyModified(pid, Value) ? "!" : " ");
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    // Without an info text the tooltips stay as they are.
    if (info.empty())
        return;
    SetToolTip(info);
    m_led->SetToolTip(info);
    m_labelText->SetToolTip(info);
    if (m_onOffButton)
        m_onOffButton->SetToolTip(info);
    if (m_numberText)
        m_numberText->SetToolTip(info);
}

void ControlItemWithLed::Toggle()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_led)
        return;
    // Off writes true, and every other LED state writes false.
    const bool on = m_led->GetState() == awxLed::Off;
    // The LED is not switched here; it changes when UpdateFromDocument reads the value. Passing
    // this item and WriteResultId lets a later outcome arrive in OnWriteResult.
    const int32_t result =
        document->SetParameterAttribute(GetParamObjId(), Value, kq::TypedValue(on), true, this, WriteResultId);
    if (result != 0)
    {
        ReportWriteError(result);
        // After result 1 the row is read from the document again; other errors are only reported.
        if (result == 1)
            UpdateFromDocument();
    }
}

void ControlItemWithLed::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemWithLed::OnToggle(wxCommandEvent&)
{
    Toggle();
}

void ControlItemWithLed::OnWriteResult(wxCommandEvent& event)
{
    // The event's extra long carries the result code, where 0 means that there is nothing to
    // report.
    if (event.GetExtraLong() != 0 && GetDocument())
        ReportWriteError(static_cast<int32_t>(event.GetExtraLong()));
}

void ControlItemWithLed::OnManualOverride(wxCommandEvent&)
{
    // The user's click has already changed the box, so a refused write must set it back from the
    // document.
    if (!WriteManualOverride(m_manualOverride, WriteResultId))
        UpdateFromDocument();
}

namespace
{
// Constructed during static initialisation, so nothing else in the code here has to name it.
ControlItemFactoryOf<ControlItemWithLed> LedFactory("ItemWithLed");
}
