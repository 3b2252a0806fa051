/*
 * Shows a parameter property in an entry field that fits its data type and writes entries back to
 * the document. Notifications lead to UpdateFromDocument, which reloads label, unit, limits, value
 * and colour; an entry leads to EnterValue, which checks write permission, converts the value and
 * restores the old one on refusal. A one-shot timer repeats the update when the value's time stamp
 * grows too old, so the value turns grey without a notification. m_staleRule holds the allowance
 * for this and learns of requests and refresh periods. Place scales the row from base sizes
 * recorded in the constructor.
 */
#include "control/controlitemwithedit.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/int32withunitctrl.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "common.wx/widgets/uint32withunitctrl.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"
#include "movrix/spfdatatypes.h"
#include "frames/displayconstants.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemWithEdit, ControlItem);

namespace
{
using namespace kqx::ParamKey;

// The stale timer fires this much after the value expires. Without the margin it could fire a
// moment early, find the value still fresh and have to be started again.
const int StaleTimerMarginMs = 50;

// Milliseconds since the epoch by the system clock, not a steady clock, because the result is
// compared with the parameter's Timestamp property.
uint64_t NowMs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}


// Accepts the flag as a boolean or as text, ignoring case and outer blanks: " Yes " becomes "yes"
// and counts as set. A missing key, another text or a property of another type counts as not set.
bool IsYesText(const kq::PropertyMap& attributes, const wxString& key)
{
    if (attributes.IsBoolTrue(key))
        return true;
    if (!attributes.HasType(key, kq::TvString))
        return false;
    const wxString text = attributes.GetText(key, wxString()).Lower().Trim().Trim(false);
    return text == "true" || text == "yes" || text == "1";
}
}

ControlItemWithEdit::ControlItemWithEdit(const kq::PropertyMap& attributes, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& position,
                                         const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name), m_staleTimer(this)
{
    if (document)
        m_activeDataSet = document->GetActiveDataSet();
    const wxString layout = attributes.GetText("layout", "left");
    m_readOnly = IsYesText(attributes, "readonly");
    m_displayedProperty = attributes.GetText("displayed property", Value);
    const uint32_t pid = GetParamObjId();
    // Guards the document calls below: when it is true, document is not null and knows the
    // parameter.
    const bool hasParameter = pid != 0 && document && document->HasParameter(pid);

    // Checked before any child is made, so a rejected item has neither fields nor sizer. That is
    // why later methods test m_valueCtrl or GetSizer() first.
    if (layout != "left" && layout != "sidebar")
    {
        // The creator shows why the item is missing: the item and the bad layout.
        SetErrorText(ControlText::ErrorInvalidValue.Format3("EditwithLabel", "layout", layout));
        return;
    }

    wxString number;
    bool wantsCheckBox = false;
    if (hasParameter)
    {
        m_label = document->GetLabel(pid);
        number = document->GetParameterString(pid, MovrixId, wxString());
        // The mere presence of the property brings the check box; its value is read in
        // UpdateFromDocument.
        wantsCheckBox = document->HasParameterProperty(pid, ManualOverride);
        LoadDataSetImages(m_displayedProperty, m_dataSetImageActive, m_dataSetImageInactive);
    }
    const bool dataSet2 = m_displayedProperty == Value2;
    const bool active = IsDataSetActive(m_displayedProperty, m_activeDataSet);

    // The value field: unsigned 32-bit values keep their own control, so that
    // values from 2^31 up are neither shown nor written as negative numbers.
    kq::PropertyMap settings;
    // An address is a number in the document but is edited as text, so it skips the numeric
    // controls whatever its type. SetValue and EnterValue test the same unit to convert in either
    // direction.
    const bool ipv4 = hasParameter && document->GetParameterString(pid, Unit, wxString()) == "ipv4";
    const long ctrlStyle = wxTE_PROCESS_ENTER;
    // The type of the displayed property picks the control, with text for anything unmatched.
    // GetValue and SetValue recognise the choice again by dynamic_cast, so a further control type
    // has to be added there too.
    if (!ipv4 && hasParameter && document->HasParameterPropertyOfType(pid, m_displayedProperty, kq::TvDouble))
    {
        settings.SetDouble("epsilon_rel", 1.1920928955078125e-07);
        settings.SetDouble("epsilon_abs", 1.1754943508222875e-38);
        m_valueCtrl = new kqx::DoubleWithUnitCtrl(this, ValueCtrlId, wxString(), wxString(), settings,
                                                  wxDefaultPosition, wxDefaultSize, ctrlStyle, "text");
    }
    else if (!ipv4 && hasParameter && document->HasParameterPropertyOfType(pid, m_displayedProperty, kq::TvLong))
        m_valueCtrl = new kqx::Int32WithUnitCtrl(this, ValueCtrlId, wxString(), wxString(), settings,
                                                 wxDefaultPosition, wxDefaultSize, ctrlStyle, "text");
    else if (!ipv4 && hasParameter && document->HasParameterPropertyOfType(pid, m_displayedProperty, kq::TvULong))
        m_valueCtrl = new kqx::UInt32WithUnitCtrl(this, ValueCtrlId, wxString(), wxString(), settings,
                                                  wxDefaultPosition, wxDefaultSize, ctrlStyle, "text");
    else
        m_valueCtrl = new kqx::TextWithUnitCtrl(this, ValueCtrlId, wxString(), wxString(), settings,
                                                wxDefaultPosition, wxDefaultSize, ctrlStyle, "text");
    m_label = attributes.GetText("label", m_label);

    // The normal layout shows no number field for a value without number:
    // such a field is not made at all, which spares a native window per item.
    if (layout == "sidebar" || !number.empty())
        m_numberText = new wxStaticText(this, wxID_ANY, number, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                        "staticText");
    m_labelText = new wxStaticText(this, wxID_ANY, m_label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    if (wantsCheckBox)
    {
        m_manualOverride = CreateManualOverrideBox(ManualOverrideId);
    }
    // Needs m_readOnly, set above. This only locks the field as it is built; EnterValue asks
    // MayWrite again for each entry.
    if (!MayWrite())
    {
        m_valueCtrl->SetReadOnly();
        m_valueCtrl->SetBackgroundColour(GetReadOnlyBackgroundColour());
    }

    const int w = GetValueFieldWidth();
    const int mw = GetLabelFieldWidth();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int rowFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM;
    if (layout == "sidebar")
    {
        if (m_manualOverride)
            AddManualOverrideBox(sizer, m_manualOverride, true, rowFlags, RowBorder);
        else
        {
            // Needs no null test: the sidebar layout makes the number text even when the number is
            // empty, so that labels line up below each other.
            m_numberText->SetMinSize(wxSize(w, -1));
            sizer->Add(m_numberText, 0, rowFlags, RowBorder);
        }
        sizer->Add(m_labelText, 1, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
        // Without an image there is no mark, and then no listener for data-set changes either.
        if (m_dataSetImageActive.IsOk())
        {
            m_dataSetBitmap = new wxStaticBitmap(this, wxID_ANY,
                                                 active ? m_dataSetImageActive : m_dataSetImageInactive,
                                                 wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
            m_dataSetBitmap->SetToolTip(ControlText::DataSetToolTip(dataSet2 ? 2 : 1));
            sizer->Add(m_dataSetBitmap, 0, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
            if (document)
                document->AddListener(this, DataSetNotifyId, ActiveDataSetKey);
        }
        m_valueCtrl->SetMinSize(wxSize(mw + 10, -1));
        sizer->Add(m_valueCtrl, 0, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
    }
    else
    {
        if (m_manualOverride)
            sizer->Add(m_manualOverride, 0, rowFlags, RowBorder);
        // In this layout the number text may be null, so uses outside the sidebar branch test it.
        if (m_numberText)
            sizer->Add(m_numberText, 0, rowFlags, RowBorder);
        sizer->Add(m_labelText, 1, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
        sizer->Add(m_valueCtrl, 0, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
    }
    WatchForDrag(m_labelText);
    WatchForDrag(m_valueCtrl);
    if (m_numberText)
        WatchForDrag(m_numberText);
    // Both base sizes are taken before any scaling and after the field's minimum width is set.
    // Place computes from them rather than from the current sizes, so repeated zooming does not
    // add up rounding errors.
    m_baseFontSize = GetFont().GetPointSize();
    m_baseValueWidth = m_valueCtrl->GetEffectiveMinSize().GetWidth();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();

    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithEdit::OnNotified, this, ValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithEdit::OnWriteResult, this, WriteResultId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithEdit::OnDataSetChanged, this, DataSetNotifyId);
    Bind(EVT_TEXTWITHUNIT_CHANGED, &ControlItemWithEdit::OnValueEntered, this, m_valueCtrl->GetId());
    Bind(EVT_TEXTWITHUNIT_ENTER, &ControlItemWithEdit::OnValueEntered, this, m_valueCtrl->GetId());
    Bind(wxEVT_CHECKBOX, &ControlItemWithEdit::OnManualOverride, this, ManualOverrideId);
    // Bound without an id, so any timer event that reaches this item is treated as the stale
    // timer's. A second timer would need ids for both.
    Bind(wxEVT_TIMER, &ControlItemWithEdit::OnStaleTimer, this);
    // Only a nonzero id is required here, not a parameter the document already has, so the item
    // also listens for one that is still absent.
    if (document && pid != 0)
    {
        document->AddListener(this, ValueNotifyId, pid);
        UpdateFromDocument();
    }
    SetValid();
}

// The page's read-only flag wins over everything. Without a document, or with a parameter it does
// not know, the answer is true, since there is no access level to ask; EnterValue itself stops
// when the document is null.
bool ControlItemWithEdit::MayWrite() const
{
    if (m_readOnly)
        return false;
    InverterDocument* document = GetDocument();
    return !document || !document->HasParameter(GetParamObjId()) || document->IsParameterWritable(GetParamObjId());
}

void ControlItemWithEdit::Place(double scale, int originX, int originY)
{
    if (GetSizer() && IsScaled())
    {
        const int points = ScaledPointSize(m_baseFontSize, scale, m_baseFontSize);
        // Rounds the scaled border and keeps it between 1 and RowBorder. With a RowBorder of 4,
        // scale 0.5 gives 2, scale 0.1 gives 0 and is raised to 1, and scale 2 gives 8 and is cut
        // to 4.
        const int border = std::max(1, std::min(RowBorder, static_cast<int>(RowBorder * scale + 0.5)));
        for (wxWindow* child : GetChildren())
        {
            wxFont font = child->GetFont();
            font.SetPointSize(points);
            child->SetFont(font);
        }
        // A label's best size follows its new font only once the toolkit has
        // restyled it; until then the row would lay it out at its old size and
        // cut it. The texts' own extents in the new font keep them whole.
        for (wxStaticText* text : {m_numberText, m_labelText})
            if (text)
                text->SetMinSize(kqx::GetTextExtent(text, text->GetLabel()));
        // The unit keeps its size beside the value.
        const int unitBase = GetNormalFont().GetPointSize();
        // Kept in a member because UpdateFromDocument sets the unit font again later and would
        // otherwise undo the scaling.
        m_unitFontSize = ScaledPointSize(unitBase, scale, unitBase);
        SetUnitFont(m_valueCtrl->GetTextFont());
        // The value field narrows with its font as the label does, so that a
        // smaller row leaves the label its room; never below its value.
        if (m_baseFontSize > 0 && m_baseValueWidth > 0)
        {
            int unitWidth = 0;
            int unitHeight = 0;
            m_valueCtrl->GetTextExtent(m_valueCtrl->GetShownUnit(), &unitWidth, &unitHeight, nullptr, nullptr,
                                       &m_valueCtrl->GetTextFont());
            // Multiplied before dividing, as 7 / 10 alone would be 0 in integers. A base width of
            // 120 at 7 of 10 points gives 84; if value and unit need 95, the field gets 95.
            const int scaled = m_baseValueWidth * points / m_baseFontSize;
            const int needed = kqx::GetTextExtent(m_valueCtrl, " " + m_valueCtrl->GetLabel()).GetWidth() + unitWidth;
            m_valueCtrl->SetMinSize(wxSize(std::max(scaled, needed), m_valueCtrl->GetMinSize().GetHeight()));
        }
        // Spacers in the row keep their size; only borders around windows are scaled.
        for (wxSizerItem* item : GetSizer()->GetChildren())
            if (item->IsWindow())
                item->SetBorder(border);
    }
    // The base class places the item after fonts, minimum sizes and borders are settled, and
    // Layout then shares out the final size among the children. An unscaled item goes through
    // these two steps only.
    ControlItem::Place(scale, originX, originY);
    Layout();
}

bool ControlItemWithEdit::FitValueFieldToText()
{
    if (!m_valueCtrl)
        return false;
    int unitWidth = 0;
    int unitHeight = 0;
    m_valueCtrl->GetTextExtent(m_valueCtrl->GetShownUnit(), &unitWidth, &unitHeight, nullptr, nullptr,
                               &m_valueCtrl->GetTextFont());
    // A space before the text keeps it off the field's left edge.
    return FitFieldToText(m_valueCtrl, " " + m_valueCtrl->GetLabel(), unitWidth);
}

// Works from the label and the standard field widths, not from the value shown, so the best width
// does not change with each new value.
wxSize ControlItemWithEdit::DoGetBestSize() const
{
    const wxSize label = kqx::GetTextExtent(this, m_label);
    const int width = label.GetWidth() + 25 + GetValueFieldWidth() + GetLabelFieldWidth();
    const int height =
        std::max(kqx::GetTextExtent(this, "M").GetHeight(), m_valueCtrl ? m_valueCtrl->GetSize().GetHeight() : 0);
    return wxSize(width, height);
}

// The type of the result follows the control: double, signed, unsigned or text. An address
// therefore comes back as text, which EnterValue has to parse before writing.
kq::TypedValue ControlItemWithEdit::GetValue()
{
    if (!m_valueCtrl)
        return kq::TypedValue();
    if (auto* d = dynamic_cast<kqx::DoubleWithUnitCtrl*>(m_valueCtrl))
        return kq::TypedValue(d->GetValue());
    if (auto* i = dynamic_cast<kqx::Int32WithUnitCtrl*>(m_valueCtrl))
        return kq::TypedValue(static_cast<int32_t>(i->GetValue()));
    if (auto* u = dynamic_cast<kqx::UInt32WithUnitCtrl*>(m_valueCtrl))
        return kq::TypedValue(static_cast<uint32_t>(u->GetValue()));
    return kq::TypedValue(m_valueCtrl->GetLabel());
}

void ControlItemWithEdit::SetValue(const kq::TypedValue& value)
{
    if (!m_valueCtrl)
        return;
    // An unreadable number becomes NaN here, so it is not mistaken for a real zero; the integer
    // controls have no such value and fall back to 0.
    if (auto* d = dynamic_cast<kqx::DoubleWithUnitCtrl*>(m_valueCtrl))
        d->SetValue(value.ToDouble(std::nan("")));
    else if (auto* i = dynamic_cast<kqx::Int32WithUnitCtrl*>(m_valueCtrl))
        i->SetValue(value.ToInt32(0));
    else if (auto* u = dynamic_cast<kqx::UInt32WithUnitCtrl*>(m_valueCtrl))
        u->SetValue(value.ToULong(0));
    else if (InverterDocument* document = GetDocument())
    {
        // The text control needs the document to learn whether the number is an address. Without a
        // document its text stays unchanged.
        if (document->GetParameterString(GetParamObjId(), Unit, wxString()) == "ipv4")
            m_valueCtrl->SetLabel(FormatIpAddressText(value.ToDouble(0.0)));
        else
            m_valueCtrl->SetLabel(value.ToString(wxString()));
    }
}

void ControlItemWithEdit::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemWithEdit::RequestValue()
{
    // The request time is noted before the request goes out, so the stale rule already knows of it
    // when the answer arrives.
    m_staleRule.OnRequest(NowMs());
    ControlItem::RequestValue();
}

void ControlItemWithEdit::SetRefreshPeriod(int periodMs)
{
    // A negative period counts as 0. The comparison that follows spares a full reload when the
    // period has not changed.
    const uint64_t period = static_cast<uint64_t>(std::max(periodMs, 0));
    if (period == m_staleRule.GetRefreshPeriod())
        return;
    m_staleRule.SetRefreshPeriod(period);
    // The value's look and its stale timer follow the new allowance at once.
    UpdateFromDocument();
}

void ControlItemWithEdit::OnStaleTimer(wxTimerEvent&)
{
    // The timer does not grey the value itself. The update looks at the stamp again and either
    // greys the value or, if a newer one has come in, starts the timer anew.
    UpdateFromDocument();
}

// Takes the font by copy and replaces its size once Place has worked out a scaled one; until then
// the font keeps its own size.
void ControlItemWithEdit::SetUnitFont(wxFont font)
{
    if (m_unitFontSize > 0)
        font.SetPointSize(m_unitFontSize);
    m_valueCtrl->SetTextFont(font);
}

// Brings the row in line with the document. It runs after notifications, when the stale timer
// fires, when the refresh period changes and after refused entries, so it must be harmless to
// repeat. Without a document the last contents stay.
void ControlItemWithEdit::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_valueCtrl)
        return;
    const uint32_t pid = GetParamObjId();
    m_label = document->GetLabel(pid);
    if (m_labelText->GetLabel() != m_label)
        m_labelText->SetLabel(m_label);
    m_valueCtrl->SetUnit(document->GetDisplayUnit(pid, m_displayedProperty));
    kq::PropertyMap settings;
    // The document's keys are renamed to those the field expects, such as LimitLo to "minvalue".
    // Precision, limits and hex display are set before the value, so the value is shown under the
    // current rules.
    document->CopyPropertyToMap(pid, HelpText, settings, "helptext");
    document->CopyPropertyToMap(pid, Prec, settings, "prec");
    document->CopyPropertyToMap(pid, LimitLo, settings, "minvalue");
    document->CopyPropertyToMap(pid, LimitHi, settings, "maxvalue");
    document->CopyPropertyToMap(pid, "value_tolerable", settings, "value_tolerable");
    document->CopyPropertyToMap(pid, DisplayIntAsHex, settings, "display int as hex");
    m_valueCtrl->SetSettings(settings, kq::CreateOrSet);
    SetValue(document->GetParameterValue(pid, m_displayedProperty, kq::TypedValue(0.0)));

    wxFont font;
    wxColour colour;
    GetValueLook(m_displayedProperty, font, colour);
    // Age matters only for an unmodified value from a connected drive that carries a time stamp. A
    // modified value keeps the colour from GetValueLook.
    if (!document->IsParameterPropertyModified(pid, m_displayedProperty) && document->IsConnected() &&
        document->HasParameterProperty(pid, Timestamp))
    {
        const kq::TypedValue stamp = document->GetParameterValue(pid, Timestamp, kq::TypedValue());
        const uint64_t ts = stamp.ToUInt64(0);
        const uint64_t now = NowMs();
        // The wait runs to the moment of expiry plus the margin: a stamp of 10000, an allowance of
        // 3000 and a present time of 11000 give 10000 + 3000 + 50 - 11000 = 2050 ms. Starting a
        // running timer restarts it, so a newer stamp moves the moment back.
        if (m_staleRule.IsStale(ts, now))
            colour = GetGreyTextColour();
        else
            m_staleTimer.StartOnce(static_cast<int>(ts + m_staleRule.StaleAfterMs(now) + StaleTimerMarginMs - now));
    }
    // Stands outside the block above because that one is skipped without a connection, and a live
    // value without a drive has to turn grey as well.
    if (ShowsLiveValueWithoutDrive() && !document->IsParameterPropertyModified(pid, m_displayedProperty))
        colour = GetGreyTextColour();
    // Goes through SetUnitFont so that the scaled unit size survives the font that GetValueLook
    // supplies.
    SetUnitFont(font);
    m_valueCtrl->SetForegroundColour(colour);
    m_valueCtrl->Refresh();
    if (m_manualOverride)
        m_manualOverride->SetValue(document->GetParameterBool(pid, ManualOverride, false));
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    // Set on the item and its fields, since a tip on the parent does not show over its children.
    // The number text may not exist.
    if (!info.empty())
    {
        SetToolTip(info);
        m_valueCtrl->SetToolTip(info);
        if (m_numberText)
            m_numberText->SetToolTip(info);
        m_labelText->SetToolTip(info);
    }
}

// Writes what the field holds. Refusals found at once are handled here; the outcome of a write
// still under way comes later to OnWriteResult.
void ControlItemWithEdit::EnterValue()
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    const uint32_t pid = GetParamObjId();
    // Neither the schematic's read-only flag nor a parameter above the
    // access level lets a value through, whatever reached the field.
    if (!MayWrite())
    {
        // Replaces the typed text with the document's value, so the field does not show an entry
        // that was never written.
        UpdateFromDocument();
        return;
    }
    kq::TypedValue value = GetValue();
    if (document->GetParameterString(pid, Unit, wxString()) == "ipv4")
    {
        const double address = ParseIpAddressText(value.ToString(wxString()));
        // NaN marks text that is no address. It is reported with code 1 and followed by a reload,
        // just like a write that the document refuses with 1.
        if (std::isnan(address))
        {
            ReportWriteError(1);
            UpdateFromDocument();
            return;
        }
        value = kq::TypedValue(address);
    }
    const int32_t result = document->SetParameterAttribute(pid, m_displayedProperty, value, true, this, WriteResultId);
    if (result != 0)
    {
        ReportWriteError(result);
        // After other codes the entry stays in the field, so the user can correct it or try again.
        if (result == 1)
            UpdateFromDocument();
    }
}

void ControlItemWithEdit::OnValueEntered(wxCommandEvent&)
{
    EnterValue();
}

void ControlItemWithEdit::OnManualOverride(wxCommandEvent&)
{
    // When the write fails, the update sets the box back to the state the document holds.
    if (!WriteManualOverride(m_manualOverride, WriteResultId))
        UpdateFromDocument();
}

void ControlItemWithEdit::OnWriteResult(wxCommandEvent& event)
{
    // Zero is success and needs no action. The document test drops results that arrive after the
    // item was detached.
    if (event.GetExtraLong() != 0 && GetDocument())
        ReportWriteError(static_cast<int32_t>(event.GetExtraLong()));
}

void ControlItemWithEdit::OnDataSetChanged(wxCommandEvent&)
{
    FollowActiveDataSet(m_dataSetBitmap, m_displayedProperty, m_dataSetImageActive, m_dataSetImageInactive,
                        m_activeDataSet);
}

namespace
{
// The constructor's message about a bad layout repeats this name as a literal, so the two have to
// change together.
ControlItemFactoryOf<ControlItemWithEdit> EditFactory("EditwithLabel");
}
