/*
 * Builds the oscilloscope's side panel and keeps its fields and the scope data in step. A field,
 * spin or choice event is dispatched by window id to a function that corrects the value, shows it
 * and, for channels, time base and trigger, writes it to the scope data. Duration and sample
 * interval limit each other through the sample capacity: whichever the user changes, the other
 * gives way. Unit conversion, step tables and clamping come from OscilloscopeSteps. Without scope
 * data no control is created, which is what the m_scope tests guard against.
 */
#include "monitoring/oscilloscopecontrolpanel.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scopexml.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/popupmenu.h"
#include "common.wx/widgets/spinbutton.h"
#include "common.wx/widgets/uint32withunitctrl.h"
#include "core/applicationaccesslevel.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"
#include "monitoring/oscilloscopemenu.h"
#include "monitoring/oscilloscopesteps.h"
#include "monitoring/oscilloscopetexts.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The spin buttons stay mid-range: GTK derives up and down from a change of
// the value, so at an end of the range a press would send nothing.
constexpr int SpinRange = 1000;

// A trace file is refused when this panel would run out of channel controls.
static_assert(kqx::MaxScopeFileChannels
                  <= (OscilloscopeControlPanel::ChannelControlsEnd - OscilloscopeControlPanel::ChannelControlsStart)
                      / OscilloscopeControlPanel::ControlsPerChannel,
              "every channel of a trace file has its controls");

// Packs a help text into the settings map that the fields and choices take at construction.
kq::PropertyMap HelpSettings(const wxString& help)
{
    kq::PropertyMap settings;
    settings.SetString("helptext", help);
    return settings;
}
}

// The order matters: BuildLayout creates the controls, LoadFromScopeData fills them, and the
// handlers are bound last, so a change event handled while loading finds none of them. With a null
// scope the constructor stops before the layout, and the control pointers must not be used.
OscilloscopeControlPanel::OscilloscopeControlPanel(kqx::ScopeData* scope, InverterDocument* document,
                                                   wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name), m_scope(scope),
      m_document(document)
{
    // For this kind of document the sample interval cannot go below 1 s. It is set before
    // BuildLayout, which copies the bound into the interval field.
    if (m_document && m_document->IsNubraxoDocument())
        m_minInterval = 1.0;
    // The owner shows the panel once it has laid it out.
    Hide();
    if (!m_scope)
        return;
    BuildLayout();
    // Looks the acquisition fields up by window id, so the layout has to exist already. The time
    // base is not locked by it.
    EnableAcquisitionControls(false);
    LoadFromScopeData();

    Bind(EVT_TEXTWITHUNIT_CHANGED, &OscilloscopeControlPanel::OnFieldChanged, this);
    Bind(wxEVT_SPIN_UP, &OscilloscopeControlPanel::OnSpin, this);
    Bind(wxEVT_SPIN_DOWN, &OscilloscopeControlPanel::OnSpin, this);
    // The last id of a bound range is included in it, while ChannelOf treats ChannelControlsEnd as
    // one past the end and turns that id down.
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanel::OnChannelShown, this, ChannelControlsStart, ChannelControlsEnd);
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanel::OnInternalBox, this, InternalScopeId);
    Bind(kqxEVT_CHOICECTRL_CHANGED, &OscilloscopeControlPanel::OnChoice, this);
    Bind(wxEVT_CONTEXT_MENU, &OscilloscopeControlPanel::OnContextMenu, this);
}

wxString OscilloscopeControlPanel::DivText() const
{
    return OscilloscopeText::Div.GetText();
}

// The value starts at 0, the middle of -1000 to 1000, and carries no meaning: OnSpin looks only at
// the direction of the press and steps the field beside the button.
kqx::SpinButton* OscilloscopeControlPanel::CreateSpin(int id, long style, const wxSize& size)
{
    auto* spin = new kqx::SpinButton(this, id, wxDefaultPosition, size, style);
    spin->SetRange(-SpinRange, SpinRange);
    spin->SetValue(0);
    return spin;
}

void OscilloscopeControlPanel::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const wxString div = DivText();
    // Widths are measured on long sample texts in the panel's font, with 8 pixels to spare, so
    // they follow both the font and the length of the division text.
    const int scaleWidth = GetTextExtent("1000.0 WWW/" + div).x + 8;
    const int positionWidth = GetTextExtent("-10.0 MM" + div).x + 8;

    auto* internal = new wxStaticBoxSizer(wxVERTICAL, this, OscilloscopeText::InternalTitle.GetText());
    m_internalBox = new wxCheckBox(this, InternalScopeId, OscilloscopeText::InternalActive.GetText());
    m_internalBox->SetToolTip(OscilloscopeText::InternalActiveHelp.GetText());
    internal->Add(m_internalBox, 0, wxALL, 5);
    top->Add(internal, 0, wxEXPAND | wxALL, 5);
    // The group is created even when it is not offered and then merely hidden, so m_internalBox is
    // valid for every panel that has scope data.
    const bool internalOffered = m_document && GetApplicationAccessLevel() > 3
        && (m_document->IsVariantQS() || m_document->IsVariantQST());
    top->Show(internal, internalOffered, true);

    // Channels are created in ascending order, because an entry's index in m_channels has to equal
    // its channel number.
    for (uint32_t channel = 0; channel < m_scope->GetChannelCount(); ++channel)
        CreateChannelControls(channel, top);

    auto* time = new wxStaticBoxSizer(wxHORIZONTAL, this, OscilloscopeText::Time.GetText());
    m_timePerDiv = new kqx::DoubleWithUnitCtrl(this, TimePerDivId, wxString(), "s/" + div,
                                               HelpSettings(OscilloscopeText::TimeScaleHelp.GetText()));
    // A starting value only: FitTimeBase replaces it at the end of loading.
    m_timePerDiv->SetValue(0.5);
    m_timePerDiv->SetMinSize(wxSize(scaleWidth, -1));
    // A time per division below the smallest step or beyond the largest is
    // refused by the field's editor with the message every value field
    // gives, in whichever unit the field shows: the field's help names the
    // bounds the diagram can show. A time typed in another unit of the table
    // is shown in it.
    wxArrayString timeUnits;
    // Rows can share a unit, and the search keeps such a unit from being listed twice. The
    // division text is appended here because the table holds the bare time unit.
    for (const OscilloscopeSteps::Row& row : OscilloscopeSteps::TimeTable)
        if (timeUnits.Index(row.unit + div) == wxNOT_FOUND)
            timeUnits.Add(row.unit + div);
    m_timePerDiv->SetTakenUnits(timeUnits);
    m_timePerDiv->SetSetting("limitunit", kq::TypedValue("s/" + div), kq::CreateOrSet);
    m_timePerDiv->SetSetting("minvalue", kq::TypedValue(OscilloscopeSteps::MinTimePerDiv), kq::CreateOrSet);
    m_timePerDiv->SetSetting("maxvalue", kq::TypedValue(OscilloscopeSteps::MaxTimePerDiv), kq::CreateOrSet);
    // Measured once and used for the spin buttons of the time, acquisition and configuration
    // groups, so that they match the fields beside them.
    const int fieldHeight = m_timePerDiv->GetBestSize().y;
    m_timePosition = new kqx::DoubleWithUnitCtrl(this, TimePositionId, wxString(), div,
                                                 HelpSettings(OscilloscopeText::TimePositionHelp.GetText()));
    m_timePosition->SetValue(0);
    m_timePosition->SetMinSize(wxSize(positionWidth, -1));
    time->Add(m_timePerDiv, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    time->Add(CreateSpin(TimePerDivSpinId, wxSP_VERTICAL, wxSize(-1, fieldHeight)), 0, wxALIGN_CENTER_VERTICAL);
    time->Add(m_timePosition, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    time->Add(CreateSpin(TimePositionSpinId, wxSP_HORIZONTAL, wxSize(-1, fieldHeight)), 0,
              wxALIGN_CENTER_VERTICAL);
    top->Add(time, 0, wxEXPAND | wxALL, 5);

    auto* acquisition = new wxStaticBoxSizer(wxVERTICAL, this, OscilloscopeText::Acquisition.GetText());
    m_acquisitionGrid = new wxFlexGridSizer(2, 5, 5);
    m_duration = new kqx::DoubleWithUnitCtrl(this, DurationId, wxString(), "s", kq::PropertyMap(), wxDefaultPosition,
                                             wxSize(80, -1));
    m_duration->SetValue(1.0);
    // The duration's bounds are told, in whichever unit the field shows.
    wxArrayString durationUnits;
    for (const OscilloscopeSteps::Row& row : OscilloscopeSteps::DurationTable)
        if (durationUnits.Index(row.unit) == wxNOT_FOUND)
            durationUnits.Add(row.unit);
    m_duration->SetTakenUnits(durationUnits);
    m_duration->SetSetting("limitunit", kq::TypedValue(wxString("s")), kq::CreateOrSet);
    m_duration->SetSetting("minvalue", kq::TypedValue(OscilloscopeSteps::MinDuration), kq::CreateOrSet);
    m_duration->SetSetting("maxvalue", kq::TypedValue(OscilloscopeSteps::MaxDuration), kq::CreateOrSet);
    // The interval field gets its bounds at construction. The functions below read its value
    // without looking at its unit, so the field has to stay in seconds, unlike the duration, which
    // is converted by GetDurationSeconds.
    kq::PropertyMap intervalSettings;
    intervalSettings.SetDouble("limit_lo", m_minInterval);
    intervalSettings.SetDouble("minvalue", m_minInterval);
    intervalSettings.SetDouble("maxvalue", MaxSampleInterval);
    m_sampleInterval = new kqx::DoubleWithUnitCtrl(this, SampleIntervalId, wxString(), "s", intervalSettings,
                                                   wxDefaultPosition, wxSize(80, -1));
    m_sampleInterval->SetValue(m_minInterval);
    const auto fieldWithSpin = [&](kqx::DoubleWithUnitCtrl* field, int spinId) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(field, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(CreateSpin(spinId, wxSP_VERTICAL, wxSize(-1, fieldHeight)), 0, wxALIGN_CENTER_VERTICAL);
        return row;
    };
    m_acquisitionGrid->Add(new wxStaticText(this, wxID_ANY, OscilloscopeText::Duration.GetText()), 0,
                           wxALIGN_CENTER_VERTICAL);
    m_acquisitionGrid->Add(fieldWithSpin(m_duration, DurationSpinId), 0, wxEXPAND);
    m_acquisitionGrid->Add(new wxStaticText(this, wxID_ANY, OscilloscopeText::SampleInterval.GetText()), 0,
                           wxALIGN_CENTER_VERTICAL);
    m_acquisitionGrid->Add(fieldWithSpin(m_sampleInterval, SampleIntervalSpinId), 0, wxEXPAND);
    // Fills the label column of the third row, so that the sample count stands under the fields in
    // the second column.
    m_acquisitionGrid->Add(5, 5);
    m_sampleCount = new wxStaticText(this, SampleCountId, wxString());
    m_acquisitionGrid->Add(m_sampleCount, 0, wxALIGN_CENTER_VERTICAL);
    acquisition->Add(m_acquisitionGrid, 0, wxEXPAND | wxALL, 2);
    top->Add(acquisition, 0, wxEXPAND | wxALL, 5);
    m_acquisitionGroup = acquisition;
    m_configurationGroup = CreateConfigurationGroup(std::max(80, scaleWidth), fieldHeight);
    top->Add(m_configurationGroup, 0, wxEXPAND | wxALL, 5);
    // The configuration group starts hidden, with the acquisition group in view. Both sizers are
    // kept as members so that they can be reached later.
    top->Show(m_configurationGroup, false, true);
    UpdateSampleCountText();

    top->AddStretchSpacer();
    SetSizer(top);
}

// Creates the prescaler, trigger and threshold rows and fills them from the scope data. The group
// comes back without a place in the layout: the caller has to add it to a sizer, which then owns
// it.
wxSizer* OscilloscopeControlPanel::CreateConfigurationGroup(int width, int fieldHeight)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, OscilloscopeText::InternalConfigTitle.GetText());
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    const auto withSpin = [&](wxWindow* field, wxWindow* spin) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(field, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        return row;
    };
    const auto label = [&](const kqx::ResText& text) {
        grid->Add(new wxStaticText(this, wxID_ANY, text.GetText()), 0, wxALIGN_CENTER_VERTICAL);
    };
    m_prescaler = new kqx::UInt32WithUnitCtrl(this, PrescalerId, wxString(), wxString(), kq::PropertyMap());
    m_prescaler->SetMinSize(wxSize(width, -1));
    // The field is unsigned and starts at 1 at least: a stored prescaler of 0 or -5 is shown as 1.
    m_prescaler->SetValue(uint32_t(std::max<int32_t>(1, m_scope->GetInternalPrescaler())));
    label(OscilloscopeText::Prescaler);
    grid->Add(withSpin(m_prescaler, CreateSpin(PrescalerSpinId, wxSP_VERTICAL, wxSize(-1, fieldHeight))), 0,
              wxEXPAND);

    m_trigger = new kqx::ChoiceCtrl(kq::PropertyMap(), this, TriggerId);
    wxArrayString triggers;
    // The position in this list is the trigger number kept in the scope data, and TriggerChosen
    // gives numbers 2 and 3 a threshold. Reordering the names would change what stored numbers
    // mean.
    for (const char* name : { "FreeRun", "Error", "MotorCurrent", "DCVoltage" })
        triggers.Add(name);
    m_trigger->SetChoices(triggers);
    m_trigger->SetMinSize(wxSize(width, -1));
    label(OscilloscopeText::Trigger);
    grid->Add(m_trigger, 0, wxEXPAND);

    m_threshold = new kqx::DoubleWithUnitCtrl(this, ThresholdId, wxString(), wxString(), kq::PropertyMap());
    m_threshold->SetMinSize(wxSize(width, -1));
    m_thresholdSpin = CreateSpin(ThresholdSpinId, wxSP_VERTICAL, wxSize(-1, fieldHeight));
    label(OscilloscopeText::Threshold);
    grid->Add(withSpin(m_threshold, m_thresholdSpin), 0, wxEXPAND);
    group->Add(grid, 0, wxEXPAND | wxALL, 2);

    const int32_t trigger = m_scope->GetInternalTrigger();
    // A stored trigger outside 0 to 3, such as -1 or 7, is shown as the first entry.
    m_trigger->SetValue(trigger >= 0 && trigger < 4 ? int(trigger) : 0);
    m_threshold->SetLabelAndUnit(wxString(), wxString());
    m_threshold->Disable();
    m_thresholdSpin->Disable();
    return group;
}

// Moves from whatever the field holds, which may be a typed value between two rows, to a row of
// the prescaler table. The row is used as an index without a check, so the lookup has to give a
// valid one at the ends of the table too.
void OscilloscopeControlPanel::PrescalerStep(bool up)
{
    if (!m_scope)
        return;
    const double v = m_prescaler->GetValue();
    const int row = up ? OscilloscopeSteps::TableRowUp(OscilloscopeSteps::PrescalerTable,
                                                       OscilloscopeSteps::PrescalerRows, v)
                       : OscilloscopeSteps::TableRowDown(OscilloscopeSteps::PrescalerTable,
                                                         OscilloscopeSteps::PrescalerRows, v);
    m_prescaler->SetValue(uint32_t(OscilloscopeSteps::PrescalerTable[row]));
    // Read back from the field, so the scope data gets exactly the number that is shown.
    m_scope->SetInternalPrescaler(int32_t(m_prescaler->GetValue()));
}

// Works like PrescalerStep on the threshold table. The one table serves both units, since amperes
// or volts are decided by the trigger and not by the number.
void OscilloscopeControlPanel::ThresholdStep(bool up)
{
    if (!m_scope)
        return;
    const double v = m_threshold->GetValue();
    const int row = up ? OscilloscopeSteps::TableRowUp(OscilloscopeSteps::ThresholdTable,
                                                       OscilloscopeSteps::ThresholdRows, v)
                       : OscilloscopeSteps::TableRowDown(OscilloscopeSteps::ThresholdTable,
                                                         OscilloscopeSteps::ThresholdRows, v);
    m_threshold->SetValue(OscilloscopeSteps::ThresholdTable[row]);
    m_scope->SetInternalThreshold(m_threshold->GetValue());
}

// Shows the trigger, prepares the threshold that goes with it and stores both. Setting the field
// again changes nothing for a choice made in it, but keeps the field right for an index from
// elsewhere.
void OscilloscopeControlPanel::TriggerChosen(int index)
{
    if (!m_scope)
        return;
    m_trigger->SetValue(index);
    const bool withThreshold = index == 2 || index == 3;
    if (withThreshold)
    {
        // The unit changes between the two triggers, so a number kept from the other one would
        // mean something else. The threshold therefore restarts at the first table row, even when
        // the same trigger is picked again.
        m_threshold->SetLabelAndUnit(wxString(), index == 2 ? "A" : "V");
        m_threshold->SetValue(OscilloscopeSteps::ThresholdTable[0]);
        m_scope->SetInternalThreshold(OscilloscopeSteps::ThresholdTable[0]);
    }
    // For triggers 0 and 1 the threshold is just locked; its last value stays in the field and in
    // the scope data.
    m_threshold->Enable(withThreshold);
    m_thresholdSpin->Enable(withThreshold);
    m_scope->SetInternalTrigger(index);
}

// Gives the channel its own block of ControlsPerChannel window ids: channel 2 starts at
// ChannelControlsStart + 2 * ControlsPerChannel. ChannelOf reverses this sum, so both have to
// change together.
void OscilloscopeControlPanel::CreateChannelControls(uint32_t channel, wxSizer* sizer)
{
    const int first = ChannelControlsStart + int(channel) * ControlsPerChannel;
    // Only ShownOffset is tested, standing for the highest offset of a channel. A control with a
    // larger offset needs these two assertions adapted.
    wxASSERT(first + ShownOffset < ChannelControlsStart + int(channel + 1) * ControlsPerChannel);
    wxASSERT(first + ShownOffset < ChannelControlsEnd);
    const wxString div = DivText();
    const wxColour colour = GetScopeChannelColour(int(channel));

    // The caption counts from 1, so channel 0 is titled with 1.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this,
                                     OscilloscopeText::Channel.Format1(wxString::Format("%d", int(channel) + 1)));
    ChannelControls controls;
    controls.source = new kqx::ChoiceCtrl(HelpSettings(OscilloscopeText::SelectSignalHelp.GetText()), this,
                                          first + SourceOffset);
    controls.source->SetForegroundColour(colour);
    controls.source->SetAccentColour(colour);
    // A signal is picked like a list entry: one click opens the list, on the
    // release, so that the release does not land in the list and pick at once.
    kqx::ChoiceCtrl* source = controls.source;
    // The pointer is captured by value because controls is a local that is gone when the click
    // comes. Skip leaves the control its own handling of the release, and the position test
    // ignores a button let go outside the control.
    source->Bind(wxEVT_LEFT_UP, [source](wxMouseEvent& event) {
        event.Skip();
        if (source->IsEnabled() && wxRect(source->GetClientSize()).Contains(event.GetPosition()))
            source->OpenPopup(true, wxString());
    });
    box->Add(controls.source, 0, wxEXPAND | wxALL, 2);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Scale and position have no unit yet; LoadFromScopeData sets one for an active channel, whose
    // signal decides it.
    controls.scale = new kqx::DoubleWithUnitCtrl(this, first + ScaleOffset, wxString(), wxString(),
                                                 HelpSettings(OscilloscopeText::ScaleHelp.GetText()),
                                                 wxDefaultPosition, wxSize(60, -1));
    controls.scale->SetMinSize(wxSize(std::max(60, GetTextExtent("1000.0 WWW/" + div).x + 8), -1));
    controls.scale->SetSetting("minvalue", kq::TypedValue(OscilloscopeSteps::MinValuePerDiv), kq::CreateOrSet);
    controls.scale->SetSetting("maxvalue", kq::TypedValue(OscilloscopeSteps::MaxValuePerDiv), kq::CreateOrSet);
    const int height = controls.scale->GetBestSize().y;
    controls.scaleSpin = CreateSpin(first + ScaleSpinOffset, wxSP_VERTICAL, wxSize(-1, height));
    controls.position = new kqx::DoubleWithUnitCtrl(this, first + PositionOffset, wxString(), wxString(),
                                                    HelpSettings(OscilloscopeText::PositionHelp.GetText()));
    controls.position->SetMinSize(wxSize(GetTextExtent("-10.0 MM" + div).x + 8, -1));
    controls.position->SetSetting("minvalue", kq::TypedValue(-OscilloscopeSteps::MaxChannelPosition), kq::CreateOrSet);
    controls.position->SetSetting("maxvalue", kq::TypedValue(OscilloscopeSteps::MaxChannelPosition), kq::CreateOrSet);
    controls.positionSpin = CreateSpin(first + PositionSpinOffset, wxSP_VERTICAL, wxSize(-1, height));
    controls.shown = new wxCheckBox(this, first + ShownOffset, wxString());
    // Checked for now; loading sets the box to the channel's real state and clears it for an
    // inactive channel.
    controls.shown->SetValue(true);
    controls.shown->SetToolTip(OscilloscopeText::ShowChannelTip.GetText());
    row->Add(controls.scale, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(controls.scaleSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(controls.position, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(controls.positionSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(controls.shown, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(row, 0, wxEXPAND | wxALL, 2);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // The entry holds plain pointers. The windows are children of the panel and are destroyed with
    // it, so nothing has to free them through this list.
    m_channels.push_back(controls);
}

// Carries the state of the scope data into the fields. Channels come first, then interval and
// duration, and the time base last because it is derived from the duration field.
void OscilloscopeControlPanel::LoadFromScopeData()
{
    if (!m_scope)
        return;
    const wxString div = DivText();
    for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
    {
        const ChannelControls& controls = m_channels[channel];
        const kqx::ScopeChannelInfo& info = m_scope->GetChannelInfo(channel);
        controls.source->AppendChoice(info.GetName());
        controls.source->SetValue(0);
        if (m_scope->IsChannelActive(channel))
        {
            // A stored trace keeps the colours it was drawn in.
            ShowChannelColour(channel);
            // The units have to be in place before the values: SetChannelValuePerDiv composes the
            // channel's per-division text from the field's value and unit and stores it.
            controls.scale->SetUnit(info.GetUnit() + "/" + div);
            controls.position->SetUnit(div);
            SetChannelValuePerDiv(channel, m_scope->GetValuePerDiv(channel));
            SetChannelPosition(channel, m_scope->GetPosition(channel));
            controls.shown->SetValue(m_scope->IsChannelShown(channel));
        }
        else
        {
            DisableChannelFields(channel);
            controls.shown->SetValue(false);
        }
    }
    m_sampleInterval->SetValue(m_scope->GetSampleInterval());
    double value = 0;
    wxString unit;
    // Number and unit are chosen together from a duration in seconds and must be set together,
    // since GetDurationSeconds computes the seconds back from both.
    OscilloscopeSteps::DurationDisplay(m_scope->GetDuration(), value, unit);
    m_duration->SetValue(value);
    m_duration->SetUnit(unit);
    UpdateSampleCountText();
    // The time base held by the scope data is not restored: the whole duration is fitted into view
    // and the time position returns to 0.
    FitTimeBase();
}

// Takes the colour from the channel's info instead of the default given at creation. The channel
// index is not tested here, so the caller has to pass one below the number of channel controls.
void OscilloscopeControlPanel::ShowChannelColour(uint32_t channel)
{
    const wxColour& colour = m_scope->GetChannelInfo(channel).GetColour();
    m_channels[channel].source->SetForegroundColour(colour);
    m_channels[channel].source->SetAccentColour(colour);
    m_channels[channel].source->Refresh();
}

// Clears the units and locks everything but the source, which EnableAcquisitionControls governs.
// The box keeps its check mark, so the caller clears it where that is wanted.
void OscilloscopeControlPanel::DisableChannelFields(uint32_t channel)
{
    const ChannelControls& controls = m_channels[channel];
    controls.scale->SetLabelAndUnit(wxString(), wxString());
    controls.position->SetLabelAndUnit(wxString(), wxString());
    for (wxWindow* window : std::initializer_list<wxWindow*>{ controls.scale, controls.scaleSpin, controls.position,
                                                               controls.positionSpin, controls.shown })
        window->Disable();
}

// The field's number means nothing without its unit, so both go into the conversion, along with
// the division text that the unit ends in.
double OscilloscopeControlPanel::GetTimePerDivisionSeconds() const
{
    return OscilloscopeSteps::TimeFieldSeconds(m_timePerDiv->GetValue(), m_timePerDiv->GetUnit(), DivText());
}

double OscilloscopeControlPanel::GetDurationSeconds() const
{
    return OscilloscopeSteps::DurationFieldSeconds(m_duration->GetValue(), m_duration->GetUnit());
}

// Counts from the duration and interval fields, whereas the label written by UpdateSampleCountText
// shows the count the scope data reports.
uint64_t OscilloscopeControlPanel::EstimateSampleCount() const
{
    if (!m_scope)
        return 0;
    return OscilloscopeSteps::EstimateSampleCount(GetDurationSeconds(), m_sampleInterval->GetValue());
}

// Corrects the value, shows it and stores it. An unknown channel is ignored.
void OscilloscopeControlPanel::SetChannelValuePerDiv(uint32_t channel, double value)
{
    if (!m_scope || channel >= m_channels.size())
        return;
    value = OscilloscopeSteps::ValidValuePerDiv(value);
    kqx::DoubleWithUnitCtrl* field = m_channels[channel].scale;
    field->SetValue(value);
    m_scope->SetValuePerDiv(channel, value);
    // The info is changed as a copy and written back whole, which keeps its other entries. The
    // text is taken after the field has its new value: a value text of 2.0 and the unit A/div give
    // "2.0 A/div".
    kqx::ScopeChannelInfo info = m_scope->GetChannelInfo(channel);
    info.SetPerDivText(field->GetValueText() + " " + field->GetUnit());
    m_scope->SetChannelInfo(channel, info);
}

void OscilloscopeControlPanel::SetChannelPosition(uint32_t channel, double divisions)
{
    if (!m_scope || channel >= m_channels.size())
        return;
    // The clamp also serves the spin buttons, which add or subtract half a division without
    // looking at the limits.
    divisions = OscilloscopeSteps::ClampChannelPosition(divisions);
    m_channels[channel].position->SetValue(divisions);
    m_scope->SetPosition(channel, divisions);
}

// Clamps and stores the time position, in divisions, and renews the field's limits. The lower
// limit depends on duration and time per division, so after a change of either the callers pass
// the present position through here again.
void OscilloscopeControlPanel::SetTimePosition(double divisions)
{
    if (!m_scope)
        return;
    const double position = OscilloscopeSteps::ClampTimePosition(divisions, m_scope->GetXDivisions(),
                                                                 m_scope->GetDuration(), GetTimePerDivisionSeconds());
    // A position typed beyond the acquisition is told, not moved.
    const double least = OscilloscopeSteps::ClampTimePosition(-DBL_MAX, m_scope->GetXDivisions(),
                                                              m_scope->GetDuration(), GetTimePerDivisionSeconds());
    m_timePosition->SetSetting("minvalue", kq::TypedValue(least), kq::CreateOrSet);
    m_timePosition->SetSetting("maxvalue", kq::TypedValue(0.0), kq::CreateOrSet);
    m_timePosition->SetValue(position);
    m_scope->SetPositionX(position);
}

// Writes the field's time per division to the scope data and then fits the position to it, because
// a position allowed before can lie out of range at the new scale.
void OscilloscopeControlPanel::ApplyTimePerDivision()
{
    if (!m_scope)
        return;
    m_scope->SetTimePerDiv(GetTimePerDivisionSeconds());
    SetTimePosition(m_timePosition->GetValue());
}

// Finds the position that suits a window given by its left and right times. It uses the scope
// data's time per division, so the new one has to be applied before this call, while the two times
// have to be read before that. The caller has made sure that there is scope data.
void OscilloscopeControlPanel::KeepWindow(double left, double right)
{
    SetTimePosition(OscilloscopeSteps::KeptTimePosition(left, right, m_scope->GetDuration(), m_scope->GetTimePerDiv(),
                                                        m_scope->GetXDivisions()));
}

// Changes the field only; the scope data follows with ApplyTimePerDivision. Number and unit come
// from the same row, and the row must be a valid index.
void OscilloscopeControlPanel::ShowTimeRow(int row)
{
    m_timePerDiv->SetValue(OscilloscopeSteps::TimeTable[row].shown);
    m_timePerDiv->SetUnit(OscilloscopeSteps::TimeTable[row].unit + DivText());
}

// Changes only the duration field; sample count, interval and time position are left to the
// caller.
void OscilloscopeControlPanel::ShowDurationRow(int row)
{
    m_duration->SetValue(OscilloscopeSteps::DurationTable[row].shown);
    m_duration->SetUnit(OscilloscopeSteps::DurationTable[row].unit);
}

void OscilloscopeControlPanel::FitTimeBase()
{
    FitTimeBase(GetDurationSeconds());
}

// Puts the position at 0 before the scale changes. The last table row is shown first as the
// fallback and stays when no row fits the duration, which the lookup tells by a negative result.
void OscilloscopeControlPanel::FitTimeBase(double seconds)
{
    if (!m_scope)
        return;
    SetTimePosition(0);
    ShowTimeRow(OscilloscopeSteps::TimeRows - 1);
    const int row = OscilloscopeSteps::FitTimeRow(seconds);
    if (row >= 0)
        ShowTimeRow(row);
    ApplyTimePerDivision();
}

// Locks or frees the signal choices and the acquisition fields with their spin buttons. The
// buttons of these fields are not kept as members, so they are looked up by id. Scale, position
// and visibility of the channels are not touched.
void OscilloscopeControlPanel::EnableAcquisitionControls(bool enable)
{
    if (!m_scope)
        return;
    for (const ChannelControls& controls : m_channels)
        controls.source->Enable(enable);
    for (int id : { DurationId, DurationSpinId, SampleIntervalId, SampleIntervalSpinId })
        FindWindow(id)->Enable(enable);
}

// The counterpart for the time base, kept separate so that the view can be moved and scaled while
// the acquisition settings are locked.
void OscilloscopeControlPanel::EnableTimeControls(bool enable)
{
    if (!m_scope)
        return;
    for (int id : { TimePerDivId, TimePerDivSpinId, TimePositionId, TimePositionSpinId })
        FindWindow(id)->Enable(enable);
}

// Steps the field alone, without renewing sample count or time position; DurationStepDown does
// that after it.
void OscilloscopeControlPanel::StepDurationDown()
{
    ShowDurationRow(OscilloscopeSteps::DurationRowDown(GetDurationSeconds()));
}

// Keeps the duration and gives up resolution where the samples would exceed the capacity. For 100
// s and a capacity of 10000 samples, for example, about 0.01 s has to lie between two samples. The
// result is limited by MaxSampleInterval.
void OscilloscopeControlPanel::RaiseIntervalToFit()
{
    if (!m_scope)
        return;
    m_sampleInterval->SetValue(OscilloscopeSteps::RaiseIntervalToFit(
        GetDurationSeconds(), m_sampleInterval->GetValue(), m_scope->GetCapacity(), MaxSampleInterval));
}

// The opposite of RaiseIntervalToFit: the interval is kept and the duration gives way. A negative
// row means that the duration field stays as it is. The position is set again in either case to
// renew its limits.
void OscilloscopeControlPanel::ShortenDurationToFit()
{
    if (!m_scope)
        return;
    const int row = OscilloscopeSteps::ShortenDurationToFit(GetDurationSeconds(), m_sampleInterval->GetValue(),
                                                            m_scope->GetCapacity());
    if (row >= 0)
        ShowDurationRow(row);
    SetTimePosition(m_timePosition->GetValue());
}

void OscilloscopeControlPanel::UpdateSampleCountText()
{
    if (!m_scope)
        return;
    // The count is cast to int to match the format, which pads short numbers to five places.
    m_sampleCount->SetLabel(OscilloscopeText::Samples.Format1(wxString::Format("%5d", int(m_scope->GetSampleCount()))));
}

void OscilloscopeControlPanel::TimePerDivEntered()
{
    if (!m_scope)
        return;
    const double t = GetTimePerDivisionSeconds();
    // Written as a negation so that a value that is no number also ends up at the first row; a
    // plain less-than would let it through.
    if (!(t >= OscilloscopeSteps::MinTimePerDiv))
        ShowTimeRow(0);
    else if (t > OscilloscopeSteps::MaxTimePerDiv)
        ShowTimeRow(OscilloscopeSteps::TimeRows - 1);
    // So far only the field has changed, so these are still the edges of the window on view. After
    // ApplyTimePerDivision they would be those of the new scale and KeepWindow would have nothing
    // to keep.
    const double left = m_scope->GetLeftTime();
    const double right = m_scope->GetRightTime();
    ApplyTimePerDivision();
    KeepWindow(left, right);
}

void OscilloscopeControlPanel::TimeStepUp()
{
    if (!m_scope)
        return;
    const double left = m_scope->GetLeftTime();
    const double right = m_scope->GetRightTime();
    // Once the window covers the acquisition to within 0.05, a coarser scale shows nothing more.
    // With a duration of 10, a window of 9.96 stops here, while one of 8 goes on to the next row.
    if (right - left + 0.05 >= m_scope->GetDuration())
        return;
    ShowTimeRow(OscilloscopeSteps::TimeRowUp(GetTimePerDivisionSeconds()));
    ApplyTimePerDivision();
    KeepWindow(left, right);
}

void OscilloscopeControlPanel::TimeStepDown()
{
    if (!m_scope)
        return;
    const double left = m_scope->GetLeftTime();
    const double right = m_scope->GetRightTime();
    // The interval comes from the scope data and not from the field, so the step follows the
    // samples on view even when another interval has been entered.
    ShowTimeRow(OscilloscopeSteps::TimeRowDown(GetTimePerDivisionSeconds(), m_scope->GetSampleInterval()));
    ApplyTimePerDivision();
    KeepWindow(left, right);
}

// Moves by whole divisions, where a channel position moves by halves. SetTimePosition stops the
// step at the limits.
void OscilloscopeControlPanel::TimePositionStep(int step)
{
    if (m_scope)
        SetTimePosition(m_timePosition->GetValue() + step);
}

// Brings the duration into its range first, because RaiseIntervalToFit computes with the field. A
// value that is no number becomes the first row, like a too small one.
void OscilloscopeControlPanel::DurationEntered()
{
    if (!m_scope)
        return;
    const double d = GetDurationSeconds();
    if (!(d >= OscilloscopeSteps::MinDuration))
        ShowDurationRow(0);
    else if (d > OscilloscopeSteps::MaxDuration)
        ShowDurationRow(OscilloscopeSteps::DurationRows - 1);
    RaiseIntervalToFit();
    UpdateSampleCountText();
    SetTimePosition(m_timePosition->GetValue());
}

// A longer duration needs more samples at the same interval, so the interval may have to rise to
// stay within the capacity.
void OscilloscopeControlPanel::DurationStepUp()
{
    if (!m_scope)
        return;
    ShowDurationRow(OscilloscopeSteps::DurationRowUp(GetDurationSeconds()));
    RaiseIntervalToFit();
    UpdateSampleCountText();
    SetTimePosition(m_timePosition->GetValue());
}

void OscilloscopeControlPanel::DurationStepDown()
{
    if (!m_scope)
        return;
    StepDurationDown();
    UpdateSampleCountText();
    // A shorter duration leaves room for finer sampling, so the interval goes down a step as well
    // unless it is at its minimum. That step can shorten the duration once more if the finer
    // interval would exceed the capacity.
    if (m_sampleInterval->GetValue() > m_minInterval)
        SampleIntervalStepDown();
    SetTimePosition(m_timePosition->GetValue());
}

// Here the entered interval stands and the duration yields, the reverse of DurationEntered. The
// interval is corrected first, since the fit computes with the field's value.
void OscilloscopeControlPanel::SampleIntervalEntered()
{
    if (!m_scope)
        return;
    m_sampleInterval->SetValue(OscilloscopeSteps::ReadBack(m_sampleInterval->GetValue(), m_minInterval, m_minInterval,
                                                           MaxSampleInterval));
    ShortenDurationToFit();
    UpdateSampleCountText();
}

// A larger interval means fewer samples for the same duration, so no fit to the capacity is
// needed, only the upper limit.
void OscilloscopeControlPanel::SampleIntervalStepUp()
{
    if (!m_scope)
        return;
    m_sampleInterval->SetValue(
        std::min(MaxSampleInterval, OscilloscopeSteps::ScaleStepUp(m_sampleInterval->GetValue())));
    UpdateSampleCountText();
}

void OscilloscopeControlPanel::SampleIntervalStepDown()
{
    if (!m_scope)
        return;
    // A finer interval needs more samples, so after the lower limit is applied the duration may
    // have to give way.
    m_sampleInterval->SetValue(std::max(m_minInterval, OscilloscopeSteps::ScaleStepDown(m_sampleInterval->GetValue())));
    ShortenDurationToFit();
    UpdateSampleCountText();
}

// Splits a window id into channel and control offset: ChannelControlsStart + ControlsPerChannel +
// ScaleOffset gives channel 1 and ScaleOffset. Outside the id range both outputs stay untouched.
// Within it they are written even when the channel does not exist, so they count only if the
// result is true.
bool OscilloscopeControlPanel::ChannelOf(int id, uint32_t& channel, int& control) const
{
    if (id < ChannelControlsStart || id >= ChannelControlsEnd)
        return false;
    channel = uint32_t((id - ChannelControlsStart) / ControlsPerChannel);
    control = (id - ChannelControlsStart) % ControlsPerChannel;
    return channel < m_channels.size();
}

// The fields with fixed ids are handled first, and what remains is looked up as a channel control.
// The event is not skipped, so it ends here and does not travel on to the parent window.
void OscilloscopeControlPanel::OnFieldChanged(wxCommandEvent& event)
{
    if (!m_scope)
        return;
    uint32_t channel = 0;
    int control = 0;
    switch (event.GetId())
    {
    case TimePerDivId: TimePerDivEntered(); return;
    case TimePositionId: SetTimePosition(m_timePosition->GetValue()); return;
    case DurationId: DurationEntered(); return;
    case SampleIntervalId: SampleIntervalEntered(); return;
    case PrescalerId: m_scope->SetInternalPrescaler(int32_t(m_prescaler->GetValue())); return;
    case ThresholdId: m_scope->SetInternalThreshold(m_threshold->GetValue()); return;
    default: break;
    }
    if (!ChannelOf(event.GetId(), channel, control))
        return;
    if (control == ScaleOffset)
        SetChannelValuePerDiv(channel, m_channels[channel].scale->GetValue());
    else if (control == PositionOffset)
        SetChannelPosition(channel, m_channels[channel].position->GetValue());
}

void OscilloscopeControlPanel::OnSpin(wxSpinEvent& event)
{
    // Vetoed, the button goes back to the middle of its range and takes the
    // next press in either direction.
    event.Veto();
    if (!m_scope)
        return;
    // One handler serves both directions, and the event type alone tells them apart.
    const bool up = event.GetEventType() == wxEVT_SPIN_UP;
    uint32_t channel = 0;
    int control = 0;
    switch (event.GetId())
    {
    case TimePerDivSpinId: up ? TimeStepUp() : TimeStepDown(); return;
    case TimePositionSpinId: TimePositionStep(up ? 1 : -1); return;
    case DurationSpinId: up ? DurationStepUp() : DurationStepDown(); return;
    case SampleIntervalSpinId: up ? SampleIntervalStepUp() : SampleIntervalStepDown(); return;
    case PrescalerSpinId: PrescalerStep(up); return;
    case ThresholdSpinId: ThresholdStep(up); return;
    default: break;
    }
    if (!ChannelOf(event.GetId(), channel, control))
        return;
    const ChannelControls& controls = m_channels[channel];
    if (control == ScaleSpinOffset)
    {
        // The step starts from the value in the field, so a typed value between two steps moves on
        // from where it is.
        const double value = controls.scale->GetValue();
        SetChannelValuePerDiv(channel, up ? OscilloscopeSteps::ScaleStepUp(value) : OscilloscopeSteps::ScaleStepDown(value));
    }
    else if (control == PositionSpinOffset)
        SetChannelPosition(channel, controls.position->GetValue() + (up ? 0.5 : -0.5));
}

void OscilloscopeControlPanel::OnChannelShown(wxCommandEvent& event)
{
    uint32_t channel = 0;
    int control = 0;
    // The binding covers the ids of all channel controls, so the offset has to be tested before
    // the event is taken for a visibility box.
    if (m_scope && ChannelOf(event.GetId(), channel, control) && control == ShownOffset)
        m_scope->SetChannelShown(channel, event.IsChecked());
}

// Changes no scope data itself; the reaction is left entirely to OnInternalScopeToggled.
void OscilloscopeControlPanel::OnInternalBox(wxCommandEvent&)
{
    if (m_scope)
        OnInternalScopeToggled();
}

void OscilloscopeControlPanel::OnChoice(wxCommandEvent& event)
{
    if (!m_scope)
        return;
    // A choice other than the trigger is taken for a channel's source, so another choice control
    // on this panel needs its own branch here.
    if (event.GetId() == TriggerId)
        TriggerChosen(m_trigger->GetValue());
    else
        OnChannelSourceChosen(event);
}

void OscilloscopeControlPanel::OnContextMenu(wxContextMenuEvent&)
{
    if (!m_scope)
        return;
    // The menu is filled anew for each request and handed the top-level window instead of this
    // panel. It is a local, so it ends when the handler returns.
    kqx::PopupMenu menu(wxGetTopLevelParent(this));
    OscilloscopeMenu::CreateMenu(m_document, &menu);
    menu.Popup();
}
