/*
 * Switches one document parameter, the listener, on and off from three toggle buttons, with a time
 * field that counts down once a second. m_countdown holds the state and makes the decisions: Press
 * and Tick feed it, and Apply carries out the action it returns on the buttons, focus, clock,
 * field and lastly the listener. The field shows the remaining time during a countdown, while
 * m_seconds keeps the time that was set and ReloadValue brings it back. A notification of the
 * listener can stop the item but not start it.
 */
#include "control/controlitemtimer.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/transparentstatictext.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemTimer, ControlItem);

namespace
{
using namespace kqx::ParamKey;
using Button = TimerCountdown::Button;
// One tick per second, in step with a field that shows whole seconds.
constexpr int TickMs = 1000;
constexpr long TransparentWindow = 0x100000;
// The least time the field takes: the countdown goes in whole seconds, and a
// shorter time would switch the input for none.
constexpr double LeastSeconds = 1.0;
}

ControlItemTimer::ControlItemTimer(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style | TransparentWindow, name),
      m_clock(this, ClockId), m_countdown(attributes.GetBool("StartOnInit", false))
{
    m_baseFontSize = GetFont().GetPointSize();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_listener = attributes.GetULong("listener", 0);
    const uint32_t pid = GetParamObjId();
    if (pid != 0)
    {
        // The tests for a null m_timeField in Press, Tick, Place and UpdateFromDocument cover this
        // early return. An item without a parameter of its own goes on and works without a
        // document.
        if (!document)
            return;
        m_labelText = document->GetParameterString(pid, Label, wxString());
    }
    // A label attribute takes precedence over the label read from the parameter.
    if (attributes.HasType("label", kq::TvString))
        m_labelText = kqx::ResText::ResolveReference(attributes.GetText("label", m_labelText));

    kq::PropertyMap fieldSettings;
    fieldSettings.SetLong("prec", 0);
    fieldSettings.SetDouble("minvalue", LeastSeconds);
    m_timeField = new kqx::DoubleWithUnitCtrl(this, TimeFieldId, wxString(), "s", fieldSettings, wxDefaultPosition,
                                              wxDefaultSize, wxTE_PROCESS_ENTER, "text");
    // The captions, the ids and the values of TimerCountdown::Button must keep the same order,
    // because GetButton uses the enum value as an index into m_buttons.
    const kqx::ResTextButton* captions[] = {&ControlText::TimerStart, &ControlText::TimerStartTimer,
                                            &ControlText::TimerStop};
    const int ids[] = {StartId, StartTimerId, StopId};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] = new wxToggleButton(this, ids[i], captions[i]->GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, "check");
    ShowButtons();
    // A new item's "off" reaches the drive only where the PC holds the input:
    // a window opened on a drive (another drive at the port, too) changes
    // nothing there before the user acts.
    const bool startsOn = m_countdown.GetState() == TimerCountdown::State::Started;
    // The two branches differ in the fourth argument of SetParameterAttribute: WriteListener
    // passes true, the other passes false. An item that starts switched on goes through
    // WriteListener whatever ManualOverride says.
    if (startsOn || (document && m_listener != 0 && document->GetParameterBool(m_listener, ManualOverride, false)))
        WriteListener(startsOn);
    else if (document && m_listener != 0)
        document->SetParameterAttribute(m_listener, Value, kq::TypedValue(0.0), false, nullptr, -1);
    m_label = new kqx::TransparentStaticText(this, wxID_ANY, m_labelText);

    const int textFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM;
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->AddStretchSpacer(1);
    row1->Add(m_label, 1, textFlags, RowBorder);
    row1->Add(m_timeField, 0, textFlags, RowBorder);
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    row2->AddStretchSpacer(1);
    for (wxToggleButton* button : m_buttons)
        row2->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, RowBorder);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row1, 0);
    sizer->Add(row2, 1);
    WatchForDrag(m_label);
    WatchForDrag(m_timeField);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();

    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimer::OnNotified, this, ValueNotifyId);
    Bind(wxEVT_TIMER, &ControlItemTimer::OnTick, this, ClockId);
    Bind(EVT_TEXTWITHUNIT_CHANGED, &ControlItemTimer::OnTimeEntered, this, TimeFieldId);
    Bind(EVT_TEXTWITHUNIT_ENTER, &ControlItemTimer::OnTimeEntered, this, TimeFieldId);
    // One binding serves the three buttons through an id range, so StartTimerId has to lie between
    // StartId and StopId.
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemTimer::OnButton, this, StartId, StopId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimer::OnListenerNotified, this, ListenerNotifyId);
    // The document cannot be null here: an item with a parameter but no document has already
    // returned above.
    if (pid != 0)
        document->AddListener(this, ValueNotifyId, pid);
    if (document && m_listener != 0)
        document->AddListener(this, ListenerNotifyId, m_listener);
    // The unscaled sizes, taken after the layout, are the base for Place. Their order must match
    // the windows array there.
    m_savedSizes = {m_label->GetSize(), m_timeField->GetSize(), m_buttons[0]->GetSize(), m_buttons[1]->GetSize(),
                    m_buttons[2]->GetSize()};
    UpdateFromDocument();
    // Without a document UpdateFromDocument returns early, so the initial time gets into the field
    // here.
    m_timeField->SetValue(m_seconds);
    SetValid();
}

ControlItemTimer::~ControlItemTimer()
{
    m_clock.Stop();
}

void ControlItemTimer::SetDocument(InverterDocument* document)
{
    // Has to run before the base class takes the new document; setting the same document again
    // leaves a countdown running.
    if (document != GetDocument())
        StopCounting();
    ControlItem::SetDocument(document);
}

void ControlItemTimer::StopCounting()
{
    // Another view takes the item's place: the countdown ends with the item,
    // and the input stays as the drive holds it, where the other view shows
    // it. A timer of a view shown again starts stopped and switches its input
    // off there, before the user's eyes.
    if (m_countdown.GetState() != TimerCountdown::State::Counting)
        return;
    // The returned action is not applied, so nothing is written to the listener. The clock and the
    // buttons, which Apply would have handled, are therefore set directly below.
    m_countdown.Press(Button::Stop);
    m_clock.Stop();
    if (m_timeField)
        ShowButtons();
}

wxToggleButton* ControlItemTimer::GetButton(TimerCountdown::Button button) const
{
    return m_buttons[static_cast<size_t>(button)];
}

kq::TypedValue ControlItemTimer::GetValue()
{
    // During a countdown this is the remaining time, because Tick writes it into the field.
    return kq::TypedValue(m_timeField ? m_timeField->GetValue() : m_seconds);
}

// A value handed in from outside is ignored; the field gets its time from ReloadValue and Tick.
void ControlItemTimer::SetValue(const kq::TypedValue&)
{
}

void ControlItemTimer::RequestValue()
{
}

wxSize ControlItemTimer::DoGetBestSize() const
{
    return GetLabelledRowBestSize(m_labelText);
}

void ControlItemTimer::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_timeField)
        return;
    const uint32_t pid = GetParamObjId();
    kq::PropertyMap settings;
    document->CopyPropertyToMap(pid, HelpText, settings, "helptext");
    settings.SetLong("prec", 0);
    // The parameter's lower limit counts only above one second: a limit of 0.2 gives 1, a limit of
    // 5 gives 5.
    settings.SetDouble("minvalue", std::max(LeastSeconds, document->GetParameterDouble(pid, LimitLo, LeastSeconds)));
    // The upper limit is set just where the parameter has one; a default of 0.0 taken as a maximum
    // would lie below the minimum.
    if (document->HasParameterProperty(pid, LimitHi))
        settings.SetDouble("maxvalue", document->GetParameterDouble(pid, LimitHi, 0.0));
    m_timeField->SetSettings(settings, kq::CreateOrSet);
    m_timeField->SetUnit("s");
    ReloadValue();
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    SetToolTip(info);
    m_label->SetToolTip(info);
    for (wxToggleButton* button : m_buttons)
        button->SetToolTip(info);
}

wxString ControlItemTimer::KeptTimeKey() const
{
    // The key is built from the switched parameter: a listener of 0x70058 gives
    // "TimerSeconds0x70058". Timers for the same listener therefore share one kept time.
    return wxString::Format("TimerSeconds%#x", m_listener);
}

// m_seconds is passed as the default, so a document without a stored time leaves the present one
// in force.
void ControlItemTimer::ReloadValue()
{
    // A timer without a parameter of its own keeps the time its user set with
    // the document: a rebuilt window (another access level or language) shows
    // it again instead of the initial time.
    if (InverterDocument* document = GetDocument())
        m_seconds = GetParamObjId() != 0 ? document->GetParameterDouble(GetParamObjId(), Value, m_seconds)
                                         : document->GetDocumentPropertyDouble(KeptTimeKey(), m_seconds);
    if (m_timeField)
        m_timeField->SetValue(m_seconds);
}

// Sets the buttons from the countdown state alone. A click has already flipped the toggle button
// by itself, and this puts it back in line with the state. SetValue on a wxToggleButton sends no
// event, so OnButton is not entered again.
void ControlItemTimer::ShowButtons()
{
    const TimerCountdown::Buttons b = m_countdown.GetButtons();
    GetButton(Button::Start)->SetValue(b.startPressed);
    GetButton(Button::StartTimer)->SetValue(b.startTimerPressed);
    GetButton(Button::Stop)->SetValue(b.stopPressed);
    m_timeField->Enable(b.fieldEnabled);
    GetButton(Button::Start)->Enable(b.startEnabled);
    GetButton(Button::StartTimer)->Enable(b.startTimerEnabled);
    GetButton(Button::Stop)->Enable(b.stopEnabled);
}

void ControlItemTimer::Apply(const TimerCountdown::Action& action)
{
    // Comes before the focus change, because a button that is still disabled could not take the
    // focus.
    ShowButtons();
    // The focus moves on only for a user who works the item: a button that
    // acts on the drive never takes it by itself.
    wxWindow* focus = FindFocus();
    if (focus && IsDescendant(focus))
        GetButton(action.focusStop ? Button::Stop : Button::Start)->SetFocus();
    // Stop comes before start, so an action that asks for both leaves the clock running with a
    // fresh interval.
    if (action.stopClock)
        m_clock.Stop();
    if (action.startClock)
        m_clock.Start(TickMs, wxTIMER_CONTINUOUS);
    if (action.reloadValue)
        ReloadValue();
    // The field has three meanings: 1 switches on, 0 switches off and a negative number writes
    // nothing.
    if (action.listener >= 0)
        WriteListener(action.listener == 1);
}

void ControlItemTimer::Press(TimerCountdown::Button button)
{
    if (!m_timeField)
        return;
    Apply(m_countdown.Press(button));
}

void ControlItemTimer::Tick()
{
    if (!m_timeField)
        return;
    double next = 0.0;
    // The field itself is the counter: its present value goes in, and the value for the next
    // second comes back in next.
    const TimerCountdown::Action action = m_countdown.Tick(m_timeField->GetValue(), next);
    // Has to precede Apply, whose ReloadValue may put the set time back; the other way round, next
    // would overwrite it.
    m_timeField->SetValue(next);
    // Ordinary ticks skip Apply, which would otherwise pull the focus back to one button every
    // second while the user is in the item.
    if (action.stopClock)
        Apply(action);
}

void ControlItemTimer::WriteListener(bool on)
{
    InverterDocument* document = GetDocument();
    if (!document || m_listener == 0)
        return;
    document->SetParameterAttribute(m_listener, Value, kq::TypedValue(on ? 1.0 : 0.0), true, nullptr, -1);
}

void ControlItemTimer::Place(double scale, int originX, int originY)
{
    if (GetSize().GetWidth() < 1 || GetSize().GetHeight() < 1 || !m_timeField)
        return;
    // Text does not shrink below 70 percent of its base size. With a base of 10 points, a scale of
    // 0.5 gives 7 instead of 5 and a factor of 0.7; a scale of 1.5 gives 15 and a factor of 1.5.
    const int points = std::max(static_cast<int>(m_baseFontSize * scale + 0.5), static_cast<int>(m_baseFontSize * 0.7));
    const double factor = m_baseFontSize > 0 ? static_cast<double>(points) / m_baseFontSize : 1.0;
    wxWindow* windows[] = {m_label, m_timeField, m_buttons[0], m_buttons[1], m_buttons[2]};
    for (size_t i = 0; i < 5; ++i)
    {
        wxFont font = windows[i]->GetFont();
        font.SetPointSize(points);
        windows[i]->SetFont(font);
        // The label at index 0 gets no minimum size here. The others are scaled from the saved
        // sizes, so repeated calls do not add up rounding.
        if (i > 0)
            windows[i]->SetMinSize(wxSize(static_cast<int>(m_savedSizes[i].GetWidth() * factor),
                                          static_cast<int>(m_savedSizes[i].GetHeight() * factor)));
    }
    wxFont textFont = m_timeField->GetFont();
    m_timeField->SetTextFont(textFont);
    GetSizer()->SetSizeHints(this);
    Layout();
    // Comes last, since the anchor has to be worked out with the final size of the item.
    PlaceAtAnchor(scale, originX, originY);
}

void ControlItemTimer::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemTimer::OnListenerNotified(wxCommandEvent&)
{
    // The input went off without this item (manual control ended): the drive
    // no longer runs it, so the item shows it stopped and writes nothing.
    InverterDocument* document = GetDocument();
    // A missing value is read as 1.0, that is as still on, so it does not stop the item.
    if (!document || !m_timeField || m_countdown.GetState() == TimerCountdown::State::Stopped ||
        document->GetParameterDouble(m_listener, Value, 1.0) != 0.0)
        return;
    TimerCountdown::Action action = m_countdown.Press(Button::Stop);
    // Press(Stop) may ask for the listener to be switched off; -1 cancels that write, while Apply
    // still handles the buttons and the clock.
    action.listener = -1;
    Apply(action);
}

void ControlItemTimer::OnTick(wxTimerEvent&)
{
    Tick();
}

void ControlItemTimer::OnTimeEntered(wxCommandEvent&)
{
    // Remembered apart from the field, which the countdown overwrites, so that ReloadValue can
    // restore it without a document too.
    m_seconds = m_timeField->GetValue();
    InverterDocument* document = GetDocument();
    // Without a parameter of its own the item stores the time as a document property, under the
    // key that ReloadValue reads.
    if (document && GetParamObjId() == 0)
        document->SetDocumentProperty(KeptTimeKey(), kq::TypedValue(m_seconds));
    else if (document)
        document->SetParameterAttribute(GetParamObjId(), Value, kq::TypedValue(m_seconds), true, this,
                                        WriteResultId);
}

void ControlItemTimer::OnButton(wxCommandEvent& event)
{
    const Button button = event.GetId() == StartId        ? Button::Start
                          : event.GetId() == StartTimerId ? Button::StartTimer
                                                          : Button::Stop;
    Press(button);
}

namespace
{
ControlItemFactoryOf<ControlItemTimer> TimerFactory("Timer");
}
