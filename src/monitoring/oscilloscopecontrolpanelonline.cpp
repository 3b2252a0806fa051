/*
 * Adds live recording to the scope panel: choosing signals for the channels, starting, stopping
 * and resetting a run, and keeping the time axis at the newest sample. A periodic timer drives it:
 * a tick takes new records into the scope data, then UpdateForState sets the controls to the state
 * found there and picks the command the start button will send. Results and key events come back
 * from the document as wx events. While the internal scope box is ticked, the tick and the answers
 * go to m_internal instead, which works on the same scope data. Channel choices pass through
 * ApplyChannelSource, and settings are loaded in the constructor and saved in the destructor.
 */
#include "monitoring/oscilloscopecontrolpanelonline.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/spinbutton.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"
#include "monitoring/oscilloscopeframe.h"
#include "monitoring/oscilloscopesteps.h"
#include "monitoring/oscilloscopetexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <cmath>

namespace
{
// The document's key event for this value renews the channels' signals, but only in StateReady and
// with the internal scope box unticked; a start renews them anyway.
constexpr uint32_t KeyScopeSignalsChanged = 0x10008;
// The text of this parameter keeps the stored settings of different drive types apart, see
// SettingsPrefix.
constexpr uint32_t DriveTypeTextId = 0x50020;

// Puts in two grid cells, a 5 by 5 spacer and then the box, so the next box belongs two positions
// further on: the constructor uses 4, 6 and 8. An odd step would put a box in the spacers' column.
wxCheckBox* AddBox(wxWindow* parent, wxFlexGridSizer* grid, size_t position, int id, const wxString& label,
                   const wxString& tip)
{
    auto* box = new wxCheckBox(parent, id, label);
    box->SetToolTip(tip);
    grid->Insert(position, 5, 5);
    grid->Insert(position + 1, box, 0, wxALIGN_CENTER_VERTICAL);
    return box;
}
}

// Without scope data the constructor returns early: no boxes, buttons, listeners or running timers
// exist then. That is why the other methods test m_scope before they touch a control, and a new
// method that uses the controls needs the same test.
OscilloscopeControlPanelOnline::OscilloscopeControlPanelOnline(kqx::ScopeData* scope, InverterDocument* document,
                                                               wxWindow* parent, const wxString& name)
    : OscilloscopeControlPanel(scope, document, parent, name), m_timer(this, TimerId),
      m_fetchTimer(this, FetchTimerId), m_internal(m_document, m_scope, *this)
{
    if (!m_scope)
        return;
    if (!m_channels.empty())
        m_channels[0].source->Enable();
    // The list must stand before LoadSettings runs, as ApplyChannelSource looks the stored ids up
    // in it and uses the position found as the index in the choice.
    BuildChannelSources();
    FillSourceChoices();

    wxFlexGridSizer* grid = GetAcquisitionGrid();
    m_rollMode = AddBox(this, grid, 4, RollModeId, "    " + OscilloscopeText::RollMode.GetText(),
                        OscilloscopeText::RollModeHelp.GetText());
    m_stopOnError = AddBox(this, grid, 6, StopOnErrorId, OscilloscopeText::StopOnError.GetText(),
                           OscilloscopeText::StopOnErrorHelp.GetText());
    // The box exists only if the document has the parameter. Otherwise the pointer stays null, so
    // code that uses it tests it first.
    if (m_document && m_document->HasParameter(VirtualOutputId))
        m_stopOnVirtualOutput = AddBox(this, grid, 8, StopOnVirtualOutputId,
                                       OscilloscopeText::StopOnVirtualOutput.GetText(),
                                       OscilloscopeText::StopOnVirtualOutputHelp.GetText());
    wxSizer* top = GetSizer();
    // Before the stretching spacer that ends the base's layout.
    const size_t end = top->GetItemCount() - 1;
    m_autoScale = new wxCheckBox(this, AutoScaleId, OscilloscopeText::AutoScale.GetText());
    m_autoScale->SetToolTip(OscilloscopeText::AutoScaleHelp.GetText());
    // The three inserts at end, end + 1 and end + 2 push the spacer down one place each. With 5
    // items end is 4: the box goes to 4, the button row to 5, the control group to 6, and the
    // spacer finishes at 7.
    top->Insert(end, m_autoScale, 0, wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_button = new wxButton(this, StartButtonId, OscilloscopeText::Start.GetText());
    row->Add(m_button, 0, wxALL, 10);
    row->AddStretchSpacer();
    top->Insert(end + 1, row, 0, wxEXPAND);

    auto* controls = new wxStaticBoxSizer(wxVERTICAL, this, OscilloscopeText::InternalControlsTitle.GetText());
    auto* buttons = new wxFlexGridSizer(2, 5, 5);
    const auto button = [&](int id, const wxString& label) {
        auto* created = new wxButton(this, id, label);
        buttons->Add(created, 0, wxEXPAND);
        return created;
    };
    button(ConfigureId, OscilloscopeText::Configure.GetText());
    m_internalStart = button(InternalStartId, OscilloscopeText::Start.GetText());
    m_internalStart->SetToolTip(OscilloscopeText::StartHelp.GetText());
    m_pause = button(PauseId, OscilloscopeText::Pause.GetText());
    m_getData = button(GetDataId, OscilloscopeText::GetData.GetText());
    controls->Add(buttons, 0, wxALL, 2);
    controls->Add(new wxButton(this, StopGetDataId, OscilloscopeText::StopGetData.GetText()), 0, wxALL, 2);
    controls->AddStretchSpacer();
    m_controlGroup = controls;
    top->Insert(end + 2, controls, 0, wxEXPAND | wxALL, 5);
    // The internal oscilloscope's buttons stay hidden until EnterInternalMode shows them.
    ShowInternalControls(false);

    // Comes after the boxes and the button are made, because the setters it calls write straight
    // into them.
    LoadSettings();
    if (!m_channels.empty() && FindFocus() != m_channels[0].source)
        m_channels[0].source->SetFocus();
    if (m_document)
    {
        m_document->AddScopeListener(this);
        // These keys arrive as command events with KeyEventId, the key itself in the event's
        // integer, and OnKeyEvent sorts them out.
        for (uint32_t key : { KeyScopeSignalsChanged, InverterDocument::KeyScopeStateRead,
                              InverterDocument::KeyScopeInfoRead })
            m_document->AddListener(this, KeyEventId, key);
    }
    // One binding serves a range of ids. A new check box is heard only if its id lies between
    // RollModeId and AutoScaleId, and it then needs its own case in OnCheckBox.
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanelOnline::OnCheckBox, this, RollModeId, AutoScaleId);
    Bind(wxEVT_BUTTON, &OscilloscopeControlPanelOnline::OnButton, this, StartButtonId);
    Bind(wxEVT_TIMER, &OscilloscopeControlPanelOnline::OnTimer, this, TimerId);
    Bind(wxEVT_COMMAND_ENTER, &OscilloscopeControlPanelOnline::OnScopeEvent, this, ScopeEventId);
    Bind(wxEVT_COMMAND_ENTER, &OscilloscopeControlPanelOnline::OnKeyEvent, this, KeyEventId);
    // The range covers the internal oscilloscope's buttons, and GetInternalButton relies on the
    // same two limits.
    Bind(wxEVT_BUTTON, &OscilloscopeControlPanelOnline::OnInternalButton, this, InternalStartId, StopGetDataId);
    Bind(wxEVT_TIMER, &OscilloscopeControlPanelOnline::OnFetchTimer, this, FetchTimerId);
    m_timer.Start(TimerPeriodMs);
    // Following starts switched off; UpdateForState turns it on when it finds the scope data
    // sampling.
    m_followNewest = false;
}

OscilloscopeControlPanelOnline::~OscilloscopeControlPanelOnline()
{
    // A panel that goes (another pane is shown) ends the internal mode, so
    // that the recording and the saved settings keep the channels it found.
    if (m_scope && m_internal.IsEntered())
        LeaveInternalMode();
    // The timers stop only after the internal mode is left, since leaving it lets the polling go
    // on. The settings are written next, while the child controls they are read from still exist,
    // as wxWidgets deletes these later, in the base class destructor.
    m_timer.Stop();
    m_fetchTimer.Stop();
    SaveSettings();
    if (m_document)
        m_document->RemoveListener(this);
}

void OscilloscopeControlPanelOnline::SetDocument(InverterDocument* document)
{
    if (m_document)
        m_document->RemoveListener(this);
    m_document = document;
    m_internal.SetDocument(document);
    if (!document)
    {
        m_timer.Stop();
        m_fetchTimer.Stop();
        // With the scope data gone, the handlers that test m_scope return at once and the
        // destructor saves nothing, so a panel that outlives its document does not reach into it.
        m_scope = nullptr;
    }
}

// Builds the start of the settings' keys. The first family has none, so its keys are the bare
// names; other drives get their type text with the slashes written as codes, so that the text
// cannot split a key into path levels.
wxString OscilloscopeControlPanelOnline::SettingsPrefix(bool firstFamily, const wxString& driveText)
{
    if (firstFamily)
        return wxString();
    wxString prefix = driveText;
    // The percent sign has to be replaced first. "A/B%" becomes "A/B%25" and then "A%2FB%25"; in
    // the other order the percent sign of "%2F" would be replaced again and give "%252F".
    prefix.Replace("%", "%25");
    prefix.Replace("/", "%2F");
    prefix.Replace("\\", "%5C");
    return prefix;
}

wxString OscilloscopeControlPanelOnline::Prefix() const
{
    if (!m_document)
        return wxString();
    return SettingsPrefix(m_document->IsMovrixDocument(),
                          m_document->GetParameterString(DriveTypeTextId, "value", wxString()));
}

// Writes the state of the controls, not of the scope data, under the drive type's prefix.
// LoadSettings reads the same keys, so a renamed key loses what users have stored.
void OscilloscopeControlPanelOnline::SaveSettings()
{
    if (!m_scope)
        return;
    const wxString prefix = Prefix();
    kqx::WriteWindowConfigInt(this, prefix + "NumberOfChannels", int(m_channels.size()));
    for (size_t channel = 0; channel < m_channels.size(); ++channel)
    {
        const ChannelControls& controls = m_channels[channel];
        const int selection = controls.source->GetValue();
        // The signal's id is stored and not its index, because the list's order depends on the
        // document. No selection, or one outside the list, is stored as 0, the id of the "off"
        // entry.
        const uint32_t id = selection >= 0 && size_t(selection) < m_sources.size() ? m_sources[selection].id : 0;
        kqx::WriteWindowConfigULong(this, prefix + wxString::Format("ParameterId%d", int(channel)), id);
        kqx::WriteWindowConfigDouble(this, prefix + wxString::Format("Scale%d", int(channel)), controls.scale->GetValue());
        kqx::WriteWindowConfigDouble(this, prefix + wxString::Format("Position%d", int(channel)),
                                     controls.position->GetValue());
    }
    kqx::WriteWindowConfigDouble(this, prefix + "TimeValue", GetTimePerDivField()->GetValue());
    kqx::WriteWindowConfigString(this, prefix + "TimeUnit", GetTimePerDivField()->GetUnit());
    kqx::WriteWindowConfigDouble(this, prefix + "PositionX", GetTimePositionField()->GetValue());
    kqx::WriteWindowConfigDouble(this, prefix + "DurationValue", GetDurationField()->GetValue());
    kqx::WriteWindowConfigString(this, prefix + "DurationUnit", GetDurationField()->GetUnit());
    kqx::WriteWindowConfigDouble(this, prefix + "SampleRate", GetSampleIntervalField()->GetValue());
    kqx::WriteWindowConfigBool(this, prefix + "RollMode", m_rollMode->GetValue());
    kqx::WriteWindowConfigBool(this, prefix + "StopOnError", m_stopOnError->GetValue());
    // Without the box the key is left alone, and a value stored earlier under this prefix stays.
    if (m_stopOnVirtualOutput)
        kqx::WriteWindowConfigBool(this, prefix + "StopOnVirtualOutput", m_stopOnVirtualOutput->GetValue());
    kqx::WriteWindowConfigBool(this, prefix + "AutoScale", m_autoScale->GetValue());
}

// Works in two directions. In StateReady the stored settings go into the controls and the scope
// data; in other states the scope data leads and the controls only show what it holds, so that
// opening the panel does not change a run.
void OscilloscopeControlPanelOnline::LoadSettings()
{
    if (!m_scope)
        return;
    const wxString prefix = Prefix();
    if (m_scope->GetState() == kqx::ScopeData::StateReady)
    {
        int stored = 0;
        kqx::ReadWindowConfigInt(this, prefix + "NumberOfChannels", stored);
        // Keeps a damaged or foreign count within the channels present: with 4 channels a stored 9
        // gives 4 and a stored -1 gives 0. A missing entry leaves the 0 from above.
        const uint32_t count = uint32_t(std::max(0, std::min(stored, int(m_channels.size()))));
        for (uint32_t channel = 0; channel < count; ++channel)
        {
            double value = 0;
            // Position and scale are set before the signal, because ApplyChannelSource reads both
            // fields, passes them to the scope data and builds the per-division text from them.
            if (kqx::ReadWindowConfigDouble(this, prefix + wxString::Format("Position%d", int(channel)), value))
                SetChannelPosition(channel, value);
            if (kqx::ReadWindowConfigDouble(this, prefix + wxString::Format("Scale%d", int(channel)), value))
                SetChannelValuePerDiv(channel, value);
            unsigned long id = 0;
            if (kqx::ReadWindowConfigULong(this, prefix + wxString::Format("ParameterId%d", int(channel)), id))
                ApplyChannelSource(channel, uint32_t(id));
        }
        // Channels beyond the stored count are switched off explicitly, which also empties and
        // disables their fields.
        for (uint32_t channel = count; channel < m_channels.size(); ++channel)
            ApplyChannelSource(channel, 0);
        // With no stored channels, as at a first start, such a document begins with two signals,
        // at 10.0 and 2.0 per division. Here the scale follows the signal, so it replaces the 1.0
        // or older value that ApplyChannelSource put in the field.
        if (count == 0 && m_document && m_document->IsMovrixDocument() && m_channels.size() >= 2)
        {
            ApplyChannelSource(0, 0x60068);
            SetChannelValuePerDiv(0, 10.0);
            ApplyChannelSource(1, 0x6004B);
            SetChannelValuePerDiv(1, 2.0);
        }
        double time = 0;
        wxString unit;
        if (kqx::ReadWindowConfigString(this, prefix + "TimeUnit", unit))
            GetTimePerDivField()->SetUnit(unit);
        if (kqx::ReadWindowConfigDouble(this, prefix + "TimeValue", time))
            GetTimePerDivField()->SetValue(time);
        // A damaged time base is taken to the nearest end of the table.
        const double seconds = GetTimePerDivisionSeconds();
        // The negated comparison is also true for a value that is no number, which then lands on
        // the first row. A plain "less than" would be false for it and let it through.
        if (!(seconds >= OscilloscopeSteps::MinTimePerDiv))
            ShowTimeRow(0);
        else if (seconds > OscilloscopeSteps::MaxTimePerDiv)
            ShowTimeRow(OscilloscopeSteps::TimeRows - 1);
        ApplyTimePerDivision();
        double position = GetTimePositionField()->GetValue();
        // The variable holds the field's present value beforehand, so a missing entry leaves the
        // position as it is. The reads of the boxes below get their defaults in the same way: roll
        // mode and stop on error on, stop on virtual output off.
        kqx::ReadWindowConfigDouble(this, prefix + "PositionX", position);
        SetTimePosition(position);
        bool roll = true, stopOnError = true, stopOnVirtualOutput = false;
        kqx::ReadWindowConfigBool(this, prefix + "RollMode", roll);
        kqx::ReadWindowConfigBool(this, prefix + "StopOnError", stopOnError);
        kqx::ReadWindowConfigBool(this, prefix + "StopOnVirtualOutput", stopOnVirtualOutput);
        SetRollMode(roll);
        SetStopOnError(stopOnError);
        SetStopOnVirtualOutput(stopOnVirtualOutput);
    }
    else
    {
        // Only the selection is set here. ApplyChannelSource would write the assignment, scale and
        // position back into the scope data of a run that already has them.
        SelectSourcesFromScopeData();
        m_rollMode->SetValue(m_scope->GetRollMode());
        m_stopOnError->SetValue(m_scope->GetStopOnError());
        if (m_stopOnVirtualOutput)
            m_stopOnVirtualOutput->SetValue(m_scope->GetStopOnVirtualOutput());
    }
    // A run the scope data holds keeps the duration and interval it was
    // started with (the base showed the interval): the stored ones may come
    // from another drive of the same kind and would misstate it.
    const int state = m_scope->GetState();
    if (state < kqx::ScopeData::StateStartSent || state > kqx::ScopeData::StateStopped)
        LoadAcquisitionSettings(prefix);
    else if (m_scope->GetSetDuration() > 0)
    {
        double value = 0;
        wxString unit;
        OscilloscopeSteps::DurationDisplay(m_scope->GetSetDuration(), value, unit);
        GetDurationField()->SetValue(value);
        GetDurationField()->SetUnit(unit);
    }
    bool autoScale = true;
    kqx::ReadWindowConfigBool(this, prefix + "AutoScale", autoScale);
    SetAutoScale(autoScale);
    UpdateSampleCountText();
}

// Fills the duration and sample interval fields from the stored settings, with 60 s and the
// shortest interval where nothing is stored. Only the fields change; the scope data gets both
// values when a start is pressed.
void OscilloscopeControlPanelOnline::LoadAcquisitionSettings(const wxString& prefix)
{
    double duration = 60.0;
    wxString durationUnit = "s";
    kqx::ReadWindowConfigDouble(this, prefix + "DurationValue", duration);
    kqx::ReadWindowConfigString(this, prefix + "DurationUnit", durationUnit);
    GetDurationField()->SetValue(duration);
    GetDurationField()->SetUnit(durationUnit);
    // A duration or interval of 0, below 0 or no number would start a
    // recording of nothing or divide by zero: they keep to their limits.
    const double seconds = GetDurationSeconds();
    // This test has to come first: a value that is no number would fail both comparisons below and
    // stay in the field. Infinity goes back to 60 s here too, not to the longest row of the table.
    if (!std::isfinite(seconds))
    {
        GetDurationField()->SetValue(60.0);
        GetDurationField()->SetUnit("s");
    }
    else if (seconds < OscilloscopeSteps::MinDuration)
        ShowDurationRow(0);
    else if (seconds > OscilloscopeSteps::MaxDuration)
        ShowDurationRow(OscilloscopeSteps::DurationRows - 1);
    double interval = GetMinSampleInterval();
    kqx::ReadWindowConfigDouble(this, prefix + "SampleRate", interval);
    GetSampleIntervalField()->SetValue(
        OscilloscopeSteps::ReadBack(interval, GetMinSampleInterval(), GetMinSampleInterval(), MaxSampleInterval));
}

// Rebuilds the list the channels choose from: the drive's own signals in the internal mode,
// otherwise those the document offers. An entry's index is also its index in the choices, so
// FillSourceChoices has to follow before a channel is applied. The list depends on
// m_internal.IsEntered(), so it must be rebuilt after a change of mode, not before.
void OscilloscopeControlPanelOnline::BuildChannelSources()
{
    m_sources.clear();
    if (m_internal.IsEntered())
    {
        for (const InternalScopeController::Signal& signal : InternalScopeController::Signals())
        {
            ChannelSource source;
            source.id = signal.id;
            source.name = signal.name;
            source.unit = signal.unit;
            source.precision = 1;
            m_sources.push_back(source);
        }
    }
    else if (m_document)
    {
        kqx::ValueIdList ids;
        m_document->CollectScopeChannelSources(ids);
        for (uint32_t id : ids)
        {
            ChannelSource source;
            source.id = id;
            source.name = m_document->GetLabel(id);
            const wxString movrixId = m_document->GetParameterString(id, "movrix_id", wxString());
            if (!movrixId.empty())
                source.name = movrixId + " " + source.name;
            source.unit = m_document->GetDisplayUnit(id, "value");
            source.precision = m_document->GetPrecision(id);
            m_sources.push_back(source);
        }
    }
    // The "off" entry stands last and is there even without a document. Its id is left at the
    // default, which has to be 0, because ApplyChannelSource falls back on that id.
    ChannelSource off;
    off.name = OscilloscopeText::ChannelOff.GetText();
    m_sources.push_back(off);
}

// Gives the channels the same names in the order of m_sources. The callers here put a signal on
// the channels afterwards, so no selection from the old list is relied on.
void OscilloscopeControlPanelOnline::FillSourceChoices()
{
    wxArrayString names;
    for (const ChannelSource& source : m_sources)
        names.Add(source.name);
    for (const ChannelControls& controls : m_channels)
        controls.source->SetChoices(names);
}

// The one place that brings a channel's choice, fields, scope data and colour into line with a
// signal; 0 switches the channel off. It can be called again for the signal already chosen, to
// take over a changed unit or factor, and it then also ticks the shown box.
void OscilloscopeControlPanelOnline::ApplyChannelSource(uint32_t channel, uint32_t valueId)
{
    if (!m_scope || channel >= m_channels.size())
        return;
    size_t entry = 0;
    while (entry < m_sources.size() && m_sources[entry].id != valueId)
        ++entry;
    if (entry == m_sources.size())
    {
        // An id the list doesn't hold, such as a stored signal another drive lacks, switches the
        // channel off. The second call looks for 0, and if that is missing too it is reported
        // rather than tried again, so the recursion ends after one step.
        if (valueId != 0)
            ApplyChannelSource(channel, 0);
        else
            kqx::ReportDefaultCase(0, __FILE__, __LINE__);
        return;
    }
    const ChannelSource& source = m_sources[entry];
    const ChannelControls& controls = m_channels[channel];
    m_scope->SetChannelAssignment(channel, int32_t(valueId));
    const wxString div = DivText();
    bool moveFocus = false;
    controls.source->SetValue(int(entry));
    if (valueId != 0)
    {
        controls.scale->SetUnit(source.unit + "/" + div);
        // Read before the field is enabled: a disabled scale field means the channel was off until
        // now. The focus then moves on from the choice to the control after it. A channel that
        // only changes its signal leaves the focus where it is.
        moveFocus = !controls.scale->IsEnabled();
        controls.scale->Enable();
        controls.scaleSpin->Enable();
        // A channel switched off keeps its scale and offset but shows neither:
        // both are written out again, or set to their first values.
        const double scale = controls.scale->GetValue();
        controls.scale->SetValue(std::isfinite(scale) ? scale : 1.0);
        controls.position->SetUnit(div);
        controls.position->Enable();
        controls.positionSpin->Enable();
        const double position = controls.position->GetValue();
        controls.position->SetValue(std::isfinite(position) ? position : 0.0);
        controls.shown->Enable();
        controls.shown->SetValue(true);
        m_scope->SetChannelShown(channel, true);
        // The scope data gets what the fields give back after SetValue, so that the two hold the
        // same number.
        m_scope->SetValuePerDiv(channel, controls.scale->GetValue());
        m_scope->SetPosition(channel, controls.position->GetValue());
        if (m_document)
        {
            // The defaults 0.0 and 1.0 leave a value unchanged if the document has no offset or
            // factor for the signal.
            m_scope->SetChannelOffset(channel, m_document->GetParameterDouble(valueId, "phys yintercept", 0.0));
            m_scope->SetChannelScale(channel, m_document->GetParameterDouble(valueId, "phys slop", 1.0));
        }
    }
    else
    {
        // Asked before the fields are disabled, since a disabled control can't keep the keyboard
        // focus. The focus goes to the choice first, so that Navigate has a known place to go on
        // from.
        moveFocus = FindFocus() == controls.scale;
        DisableChannelFields(channel);
    }
    if (moveFocus)
    {
        controls.source->SetFocus();
        controls.source->Navigate();
    }
    // Built last, because the per-division text is read from the scale field, which has its new
    // value and unit only now.
    kqx::ScopeChannelInfo info(source.name, source.unit, source.precision, GetScopeChannelColour(int(channel)));
    info.SetPerDivText(controls.scale->GetValueText() + " " + controls.scale->GetUnit());
    m_scope->SetChannelInfo(channel, info);
    ShowChannelColour(channel);
    UpdateStartButton();
}

void OscilloscopeControlPanelOnline::OnChannelSourceChosen(wxCommandEvent& event)
{
    for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
        if (m_channels[channel].source->GetId() == event.GetId() && event.GetInt() >= 0
            && size_t(event.GetInt()) < m_sources.size())
            ApplyChannelSource(channel, m_sources[size_t(event.GetInt())].id);
}

// Reads a signal's label, unit and precision again and applies it anew to the channels that have
// it selected. Changing the entry alone would not do, as the scale field and the scope data's
// channel info hold their own copies.
void OscilloscopeControlPanelOnline::RefreshChannelSource(uint32_t valueId)
{
    if (!m_scope || !m_document)
        return;
    for (size_t entry = 0; entry < m_sources.size(); ++entry)
    {
        ChannelSource& source = m_sources[entry];
        if (source.id != valueId)
            continue;
        source.name = m_document->GetLabel(valueId);
        source.unit = m_document->GetDisplayUnit(valueId, "value");
        source.precision = m_document->GetPrecision(valueId);
        for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
            if (m_channels[channel].source->GetValue() == int(entry))
                ApplyChannelSource(channel, valueId);
    }
}

void OscilloscopeControlPanelOnline::RefreshChannelSources()
{
    if (!m_scope)
        return;
    if (m_document && m_document->IsMovrixDocument())
        for (uint32_t id : { 0x90005u, 0x90006u, 0x90001u, 0x90002u })
            RefreshChannelSource(id);
    // Applying each selection again also renews the offset and factor in the scope data. That is
    // why this runs before a start and after a reset.
    for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
    {
        const int selection = m_channels[channel].source->GetValue();
        if (selection >= 0 && size_t(selection) < m_sources.size())
            ApplyChannelSource(channel, m_sources[size_t(selection)].id);
    }
}

// Selects the entry for the signal the scope data has assigned to a channel, without changing the
// scope data. The id is compared as a signed number because ApplyChannelSource stores it that way.
// Without a match the choice keeps its selection.
void OscilloscopeControlPanelOnline::SelectSourcesFromScopeData()
{
    if (!m_scope)
        return;
    for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
        for (size_t entry = 0; entry < m_sources.size(); ++entry)
            if (int32_t(m_sources[entry].id) == m_scope->GetChannelAssignment(channel))
            {
                m_channels[channel].source->SetValue(int(entry));
                break;
            }
}

void OscilloscopeControlPanelOnline::UpdateStartButton()
{
    if (m_scope && m_button)
        m_button->Enable(m_scope->GetActiveChannelCount() != 0);
}

// Like the setters below, writes to the scope data and then shows what it reads back, so the box
// can't differ from the value a start will send.
void OscilloscopeControlPanelOnline::SetRollMode(bool on)
{
    if (!m_scope)
        return;
    m_scope->SetRollMode(on);
    m_rollMode->SetValue(m_scope->GetRollMode());
}

void OscilloscopeControlPanelOnline::SetStopOnError(bool on)
{
    if (!m_scope)
        return;
    m_scope->SetStopOnError(on);
    m_stopOnError->SetValue(m_scope->GetStopOnError());
}

void OscilloscopeControlPanelOnline::SetStopOnVirtualOutput(bool on)
{
    if (!m_scope)
        return;
    m_scope->SetStopOnVirtualOutput(on);
    if (m_stopOnVirtualOutput)
        m_stopOnVirtualOutput->SetValue(m_scope->GetStopOnVirtualOutput());
}

void OscilloscopeControlPanelOnline::SetAutoScale(bool on)
{
    if (!m_scope)
        return;
    m_scope->SetAutoScale(on);
    m_autoScale->SetValue(m_scope->GetAutoScale());
}

// One button serves for start, stop and reset. The command comes from m_pendingCommand, which
// UpdateForState sets with the label. The label doesn't change here but at the tick that finds a
// new state in the scope data.
void OscilloscopeControlPanelOnline::PressStartButton()
{
    if (!m_scope)
        return;
    const int command = m_pendingCommand;
    if (command == InverterDocument::ScopeReset)
    {
        // After a stop the drive never confirmed the thread may still add
        // records: the store is left to it, it empties it at the next start.
        if (!m_document || !m_document->IsScopeStopUnconfirmed())
            m_scope->Clear();
        RefreshChannelSources();
    }
    else if (command == InverterDocument::ScopeStart)
    {
        // The scope data must have the signals, interval and duration before the command goes out.
        // The time axis is then fitted to the new duration.
        RefreshChannelSources();
        m_scope->SetSampleInterval(GetSampleIntervalField()->GetValue());
        m_scope->SetDuration(GetDurationSeconds());
        FitTimeBase();
    }
    // Forgets the last error, so that the same code is shown again if this press fails in the same
    // way.
    m_lastResult = 0;
    if (!m_document)
        return;
    // Both times go out in whole milliseconds with the rest cut off: a duration of 60 s is sent as
    // 60000 and an interval of 0.02 s as 20.
    ReportScopeResult(m_document->ScopeCommand(command, int(uint32_t(GetDurationSeconds() * 1000)),
                                               int(uint32_t(GetSampleIntervalField()->GetValue() * 1000)),
                                               m_scope->GetRollMode(), m_scope->GetStopOnError(),
                                               m_scope->GetStopOnVirtualOutput()));
}

// Shows a result code once. A code equal to the last one shown is dropped until m_lastResult is
// set back to 0, and so is a code that arrives while a box is open; otherwise a lasting fault
// would stack up boxes.
void OscilloscopeControlPanelOnline::ReportScopeResult(int32_t code)
{
    if (code == 0 || !m_scope || code == m_lastResult || m_reportOpen)
        return;
    m_lastResult = code;
    const wxString message =
        InverterDocument::GetErrorText(code, OscilloscopeText::FrameName.GetText() + ":");
    const int state = m_scope->GetState();
    const bool running = state == kqx::ScopeData::StateStartSent || state == kqx::ScopeData::StateSampling;
    // Set before the box opens, because its event loop goes on delivering timer and document
    // events, which can lead back into this method.
    m_reportOpen = true;
    // The box's own event loop may close the panel (a document change
    // removes the Scope pane): nothing of it is touched after the box then.
    wxWeakRef<wxWindow> alive(this);
    const int answer = kqx::ShowMessageBox(this, message, kqx::GetErrorCaption(),
                                           running ? kqx::MsgAbort | kqx::MsgIgnore : kqx::MsgOk);
    if (!alive)
        return;
    m_reportOpen = false;
    // The document is tested here, after the box, since SetDocument may have taken it away while
    // the box was open. Only a running recording offers Abort, which sends the stop.
    if (answer == wxID_ABORT && m_document)
        m_document->ScopeCommand(InverterDocument::ScopeStop, 0, 0, 0, 0, 0);
}

void OscilloscopeControlPanelOnline::UpdateSampleCountText()
{
    if (!m_scope)
        return;
    // Once sampling has begun the base shows its own count; before that the text is an estimate
    // from the duration and interval in the fields.
    const int state = m_scope->GetState();
    if (state == kqx::ScopeData::StateSampling || state == kqx::ScopeData::StateStopped)
        OscilloscopeControlPanel::UpdateSampleCountText();
    else
        GetSampleCountText()->SetLabel(
            OscilloscopeText::Samples.Format1(wxString::Format("%5d", int(EstimateSampleCount()))));
}

// Sets the controls when the state differs from the last one seen and returns at once otherwise,
// so labels and tooltips aren't rewritten at each tick. What must follow a run continuously
// belongs in OnTimerTick.
void OscilloscopeControlPanelOnline::UpdateForState()
{
    if (!m_scope)
        return;
    int state = m_scope->GetState();
    if (state == m_lastState)
        return;
    if (state < kqx::ScopeData::StateNone || state > kqx::ScopeData::StateStopped)
    {
        kqx::ReportDefaultCase(state, __FILE__, __LINE__);
        state = kqx::ScopeData::StateNone;
    }
    const bool ready = state == kqx::ScopeData::StateReady;
    // The acquisition settings and the boxes below can be changed only in StateReady, as a start
    // sends them; the time axis opens once a start has been sent. The comparisons depend on the
    // order of the state values, from StateNone up to StateStopped.
    EnableAcquisitionControls(ready);
    EnableTimeControls(state >= kqx::ScopeData::StateStartSent);
    for (wxCheckBox* box : { m_rollMode, m_stopOnError, m_stopOnVirtualOutput })
        if (box)
            box->Enable(ready);
    GetInternalScopeBox()->Enable(state <= kqx::ScopeData::StateReady);
    switch (state)
    {
    case kqx::ScopeData::StateReady:
        m_button->SetLabel(OscilloscopeText::Start.GetText());
        m_button->SetToolTip(OscilloscopeText::StartHelp.GetText());
        m_button->Enable();
        UpdateStartButton();
        GetSampleCountText()->SetToolTip(OscilloscopeText::SamplesEstimatedHelp.GetText());
        m_pendingCommand = InverterDocument::ScopeStart;
        break;
    case kqx::ScopeData::StateStartSent:
    case kqx::ScopeData::StateSampling:
        m_button->SetLabel(OscilloscopeText::Stop.GetText());
        m_button->SetToolTip(OscilloscopeText::StopHelp.GetText());
        m_button->Enable();
        GetSampleCountText()->SetToolTip(OscilloscopeText::SamplesHeldHelp.GetText());
        m_pendingCommand = InverterDocument::ScopeStop;
        // Each time sampling begins the view follows the newest sample again, even if the user had
        // moved away from it in the run before.
        if (state == kqx::ScopeData::StateSampling)
            m_followNewest = true;
        break;
    case kqx::ScopeData::StateStopped:
        m_button->SetLabel(OscilloscopeText::Reset.GetText());
        m_button->SetToolTip(OscilloscopeText::ResetHelp.GetText());
        m_button->Enable();
        GetSampleCountText()->SetToolTip(OscilloscopeText::SamplesHeldHelp.GetText());
        m_pendingCommand = InverterDocument::ScopeReset;
        // A stopped run is shown from its beginning, with a time axis that holds the duration.
        FitTimeBase();
        break;
    default:
        m_button->SetLabel(wxString());
        m_button->UnsetToolTip();
        m_button->Disable();
        GetSampleCountText()->UnsetToolTip();
        m_pendingCommand = InverterDocument::ScopeNone;
        break;
    }
    UpdateSampleCountText();
    SyncScaleFields();
    m_lastState = state;
}

// Brings the scale fields into line with the scope data, where the value per division can change
// without the field. Fields are written only if they differ, and those of channels without a
// signal are skipped so that they stay empty.
void OscilloscopeControlPanelOnline::SyncScaleFields()
{
    if (!m_scope)
        return;
    for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
        if (m_channels[channel].scale->IsEnabled()
            && m_channels[channel].scale->GetValue() != m_scope->GetValuePerDiv(channel))
            SetChannelValuePerDiv(channel, m_scope->GetValuePerDiv(channel));
}

// Moves the view to earlier times while both its right edge and its last division lie after the
// newest sample. With 1 s per division, a right edge at 30, a last division time of 29 and a
// newest sample at 27.4, two steps lead to 28 and 27, and 27 ends the loop. The caller must have
// tested m_scope.
void OscilloscopeControlPanelOnline::MoveBackToNewest()
{
    const double newest = m_scope->GetLastSampleTime();
    while (m_scope->GetRightTime() > newest && m_scope->GetLastDivisionTime() > newest)
    {
        const double before = m_scope->GetPositionX();
        SetTimePosition(before + 1);
        // A position that no longer changes has reached its limit; without this test the loop
        // would never end.
        if (m_scope->GetPositionX() == before)
            break;
    }
}

void OscilloscopeControlPanelOnline::FollowNewestSample()
{
    if (!m_scope)
        return;
    MoveBackToNewest();
    const double newest = m_scope->GetLastSampleTime();
    // A lower position shows later times. With 1 s per division, a right edge at 30 and a newest
    // sample at 31.2, the view moves to 31 and then 32, where 31.2 is no longer beyond 32.05. The
    // 0.05 lets a sample just past the edge count as in view.
    while (newest > m_scope->GetRightTime() + 0.05)
    {
        const double before = m_scope->GetPositionX();
        SetTimePosition(before - 1);
        if (m_scope->GetPositionX() == before)
            break;
    }
}

void OscilloscopeControlPanelOnline::TimeStepDown()
{
    OscilloscopeControlPanel::TimeStepDown();
    // Another time per division can put the newest sample out of view; a view that follows is
    // corrected here without waiting for the next tick.
    if (m_scope && m_scope->GetState() == kqx::ScopeData::StateSampling && m_followNewest)
        FollowNewestSample();
}

void OscilloscopeControlPanelOnline::TimePositionStep(int step)
{
    OscilloscopeControlPanel::TimePositionStep(step);
    if (!m_scope)
        return;
    // A step towards earlier times ends the following, or the next tick would pull the view back.
    // Other steps take it up again once the newest sample is in view, with the same 0.05 as in
    // FollowNewestSample, but only in roll mode.
    if (step > 0)
        m_followNewest = false;
    else if (m_scope->GetState() == kqx::ScopeData::StateSampling
             && m_scope->GetLastSampleTime() < m_scope->GetRightTime() + 0.05)
        m_followNewest = m_scope->GetRollMode();
}

void OscilloscopeControlPanelOnline::OnTimerTick()
{
    if (!m_scope)
        return;
    // The records that arrived are taken here, whether or not the diagram
    // paints: the sample count, a save and an export rely on them.
    m_scope->Update();
    // With the box ticked the tick belongs to m_internal, even before its first answer.
    // UpdateForState is left out, as it would set the start button and boxes for an ordinary
    // recording.
    if (GetInternalScopeBox()->GetValue())
    {
        m_internal.OnTick();
        return;
    }
    UpdateForState();
    // Needed here as well as in UpdateForState, which returns early while the state stays the
    // same.
    SyncScaleFields();
    if (m_scope->GetState() == kqx::ScopeData::StateSampling)
    {
        UpdateSampleCountText();
        if (m_followNewest)
            FollowNewestSample();
    }
}

void OscilloscopeControlPanelOnline::OnCheckBox(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case RollModeId: SetRollMode(event.IsChecked()); break;
    case StopOnErrorId: SetStopOnError(event.IsChecked()); break;
    case StopOnVirtualOutputId: SetStopOnVirtualOutput(event.IsChecked()); break;
    case AutoScaleId: SetAutoScale(event.IsChecked()); break;
    default: break;
    }
}

void OscilloscopeControlPanelOnline::OnButton(wxCommandEvent&)
{
    PressStartButton();
}

void OscilloscopeControlPanelOnline::OnTimer(wxTimerEvent&)
{
    OnTimerTick();
}

// A result that arrives later goes the same way as one ScopeCommand returns directly, so a code
// reported by both is shown once.
void OscilloscopeControlPanelOnline::OnScopeEvent(wxCommandEvent& event)
{
    ReportScopeResult(int32_t(event.GetExtraLong()));
}

void OscilloscopeControlPanelOnline::OnKeyEvent(wxCommandEvent& event)
{
    if (!m_scope)
        return;
    const uint32_t key = uint32_t(event.GetInt());
    // The internal oscilloscope's channels are the drive's: no document signal touches them.
    if (key == KeyScopeSignalsChanged && m_scope->GetState() == kqx::ScopeData::StateReady
        && !GetInternalScopeBox()->GetValue())
        RefreshChannelSources();
    else if (key == InverterDocument::KeyScopeStateRead && GetInternalScopeBox()->GetValue())
        OnInternalStatus();
    else if (key == InverterDocument::KeyScopeInfoRead && GetInternalScopeBox()->GetValue())
        OnInternalData();
}

void OscilloscopeControlPanelOnline::ShowInternalControls(bool show)
{
    GetSizer()->Show(m_controlGroup, show, true);
}

// Gives null for an id outside the range, and also if the panel was built without scope data and
// has no such buttons.
wxButton* OscilloscopeControlPanelOnline::GetInternalButton(int id) const
{
    return id >= InternalStartId && id <= StopGetDataId ? dynamic_cast<wxButton*>(FindWindow(id)) : nullptr;
}

void OscilloscopeControlPanelOnline::OnInternalScopeToggled()
{
    if (!m_scope)
        return;
    if (GetInternalScopeBox()->GetValue())
    {
        // The first status answer switches the panel over.
        m_button->Hide();
        Layout();
        return;
    }
    // Also right if the box is unticked before the first answer: the mode was not entered then,
    // and the groups only get the visibility they already have.
    LeaveInternalMode();
    GetSizer()->Show(GetAcquisitionGroup(), true, true);
    GetSizer()->Show(GetConfigurationGroup(), false, true);
    m_button->Show();
    ShowInternalControls(false);
    FitRows();
}

// One id a channel, with 0 for an inactive one, so the result can go back through
// ApplyChannelSource, which takes 0 as off. Needs m_scope.
std::vector<uint32_t> OscilloscopeControlPanelOnline::AssignedChannels() const
{
    std::vector<uint32_t> ids;
    for (uint32_t channel = 0; channel < m_channels.size(); ++channel)
        ids.push_back(m_scope->IsChannelActive(channel) ? uint32_t(m_scope->GetChannelAssignment(channel)) : 0);
    return ids;
}

void OscilloscopeControlPanelOnline::LeaveInternalMode()
{
    // Before the first status answer the channels are still the recording's own.
    const std::vector<uint32_t> channels = m_internal.IsEntered() ? m_channelsFound : AssignedChannels();
    // The order counts from here on. The channels to restore have been picked above, while
    // IsEntered still tells which list is right. The reset goes out before the mode ends.
    m_pendingCommand = InverterDocument::ScopeReset;
    if (m_document)
        m_document->ScopeCommand(InverterDocument::ScopeReset, int(uint32_t(GetDurationSeconds() * 1000)),
                                 int(uint32_t(GetSampleIntervalField()->GetValue() * 1000)), m_scope->GetRollMode(),
                                 m_scope->GetStopOnError(), m_scope->GetStopOnVirtualOutput());
    // A fetch the mode leaves behind ends, and the polling goes on.
    m_internal.Leave();
    // Only after Leave does this give the document's signals again. The old ids are applied last,
    // as they can't be found in the drive's own list.
    BuildChannelSources();
    FillSourceChoices();
    for (uint32_t channel = 0; channel < m_channels.size() && channel < channels.size(); ++channel)
        ApplyChannelSource(channel, channels[channel]);
}

void OscilloscopeControlPanelOnline::OnInternalStatus()
{
    m_internal.OnStatusAnswer();
}

void OscilloscopeControlPanelOnline::EnterInternalMode(
    const std::array<uint32_t, InternalScopeController::Channels>& channelSignals)
{
    // The recording's channels are noted before the loop below overwrites the assignments;
    // LeaveInternalMode puts them back. m_internal must already count as entered when this is
    // called, or BuildChannelSources would offer the document's signals.
    m_channelsFound = AssignedChannels();
    BuildChannelSources();
    FillSourceChoices();
    GetSizer()->Show(GetAcquisitionGroup(), false, true);
    GetSizer()->Show(GetConfigurationGroup(), true, true);
    ShowInternalControls(true);
    for (uint32_t channel = 0; channel < m_channels.size() && channel < channelSignals.size(); ++channel)
        ApplyChannelSource(channel, channelSignals[channel]);
    FitRows();
}

void OscilloscopeControlPanelOnline::FitRows()
{
    // A recording window fits itself to the rows; in a pane the pane scrolls.
    if (auto* frame = wxDynamicCast(GetParent(), OscilloscopeFrame))
        frame->FitControlPanel();
    else
        Layout();
}

void OscilloscopeControlPanelOnline::ShowInternalState(const InternalScopeController::View& view)
{
    m_internalStart->Enable(view.startEnabled);
    // An empty value means there is nothing to say about leaving, and the box keeps its present
    // state.
    if (view.leavable)
        GetInternalScopeBox()->Enable(*view.leavable);
    m_internalStart->SetLabel(view.running ? OscilloscopeText::Stop.GetText() : OscilloscopeText::Start.GetText());
    m_internalStart->SetToolTip(view.running ? OscilloscopeText::StopHelp.GetText()
                                             : OscilloscopeText::StartHelp.GetText());
    m_pause->Enable(view.running);
    m_pause->SetLabel(view.paused ? OscilloscopeText::Play.GetText() : OscilloscopeText::Pause.GetText());
    EnableTimeControls(view.readable);
    m_getData->Enable(view.readable);
    // In this mode OnTimerTick returns before its own call, so the scale fields are brought up to
    // date here. The layout follows because the changed labels can need other widths.
    SyncScaleFields();
    Layout();
}

void OscilloscopeControlPanelOnline::PressInternalButton(int id)
{
    if (!m_scope)
        return;
    switch (id)
    {
    case InternalStartId: m_internal.PressStart(); break;
    case ConfigureId: m_internal.PressConfigure(); break;
    case PauseId: m_internal.PressPause(); break;
    case GetDataId: m_internal.PressGetData(); break;
    case StopGetDataId: m_internal.PressStopGetData(); break;
    default: break;
    }
}

void OscilloscopeControlPanelOnline::OnInternalData()
{
    m_internal.OnDataAnswer();
}

void OscilloscopeControlPanelOnline::OnFetchTimeout()
{
    m_internal.OnFetchTimeout();
}

void OscilloscopeControlPanelOnline::ResumePolling()
{
    // Starting a running wxTimer begins its period anew, so repeated calls could keep putting off
    // the next tick.
    if (!m_timer.IsRunning())
        m_timer.Start(TimerPeriodMs);
}

void OscilloscopeControlPanelOnline::PausePolling()
{
    // While the timer rests, OnTimerTick takes no records and follows no change of state until
    // ResumePolling.
    m_timer.Stop();
}

void OscilloscopeControlPanelOnline::StartFetchTimeout(int ms)
{
    // Fires once; calling it again while it runs starts the wait anew. When it runs out,
    // OnFetchTimer passes it on to m_internal.
    m_fetchTimer.StartOnce(ms);
}

void OscilloscopeControlPanelOnline::StopFetchTimeout()
{
    m_fetchTimer.Stop();
}

void OscilloscopeControlPanelOnline::PrepareFetch()
{
    // Switches roll mode off in the scope data and in its box, and forgets the last result so that
    // an error of this fetch is shown even if the one before gave the same code.
    SetRollMode(false);
    m_lastResult = 0;
}

void OscilloscopeControlPanelOnline::ShowFetchedRun()
{
    // A run of the drive lasts what its prescaler makes of 2000 points, often
    // a fraction of the duration the fields hold for a recording: with auto
    // scaling the time axis fits the run itself.
    m_scope->Update();
    // The records were taken in just above, so the last sample time is that of the run now held.
    // With the box unticked the user's time axis stays as it is.
    if (m_autoScale->GetValue())
        FitTimeBase(m_scope->GetLastSampleTime());
}

void OscilloscopeControlPanelOnline::ReportResult(int32_t code)
{
    ReportScopeResult(code);
}

void OscilloscopeControlPanelOnline::ReportRingStartInvalid(uint32_t ringStart)
{
    kqx::ShowMessageBox(this, OscilloscopeText::RingStartInvalid.Format1(wxString::Format("%u", unsigned(ringStart))),
                        kqx::GetErrorCaption(), kqx::MsgOk);
}

void OscilloscopeControlPanelOnline::OnInternalButton(wxCommandEvent& event)
{
    PressInternalButton(event.GetId());
}

void OscilloscopeControlPanelOnline::OnFetchTimer(wxTimerEvent&)
{
    OnFetchTimeout();
}
