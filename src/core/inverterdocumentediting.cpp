// InverterDocument: parameter editing and derived values.
#include "core/inverterdocument.h"

#include "common.wx/files/safefilewriter.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/ui/errorlog.h"
#include "core/familyrules.h"
#include "core/invertercomthread.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"

#include <algorithm>
#include <iterator>

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
// The third class of values that a user edits and a device file keeps.
const uint32_t ValueClass22 = 22;

const int32_t EditRefused = 1;

const int WarningContinue = 5106;
const uint32_t DataSetSelectionId = 0x2008A;
const uint32_t ActiveDataSetId = 0x700C2;
const uint32_t DriveLanguageId = 0x20101;
const uint32_t TextParameterId = 0x110401;
const uint32_t TextParameterClass = 0x11;
const size_t TextParameterLength = 20;
const uint32_t ControlValueIdsFirst = 0xD0000;
const uint32_t ControlValueIdsLast = 0xDFFFF;
// "All off": a command that ends the PC's control, not an on that an override carries.
const uint32_t AllOffId = 0xD005C;
// The status bar field of the manual-override state.
const int ManualStatusField = 6042;
const int32_t CurrentInputType = 2;

// The character parameter of a position of the text 0x110401.
uint32_t TextCharacterId(size_t position)
{
    return static_cast<uint32_t>(position < 10 ? 0x20046 + position : 0x20086 + position);
}

// An analog input type parameter and the two values that follow it.
struct AnalogInput
{
    uint32_t typeId;
    uint32_t actualValueId;
    uint32_t controlValueId;
};

const AnalogInput AnalogInputs[] = {{0x20019, 0x90001, 0xD0001}, {0x20022, 0x90002, 0xD0002}};
}

int32_t InverterDocument::SetParameterAttribute(uint32_t id, const wxString& key, const kq::TypedValue& value,
                                                bool send, wxEvtHandler* handler, int32_t eventId)
{
    if (IsOnWithoutOverride(id, key, value))
    {
        // Nothing carries it to the drive, and a later override would send
        // it: the motor would start without Start. The windows show the
        // document's state again.
        NotifyKey(id);
        return ErrorNone;
    }
    if (key == ManualOverride && value.ToBool(false) && !m_manualControl.IsConfirmed() && !ConfirmManualOverride(id))
        return ErrorNone;
    const bool released = key == ManualOverride && !value.ToBool(true) &&
                          IsInRange(id, ControlValueIdsFirst, ControlValueIdsLast) &&
                          GetParameterBool(id, ManualOverride, false);
    if (released)
        KeepWhatThePCHoldsOf(id);
    // An override taken anew over a hold shown only until the drive answers
    // its all-off takes the drive over stopped: the on that the drive may be
    // letting go is not sent again.
    if (key == ManualOverride && value.ToBool(false) && m_heldUntilAnswered.erase(id) != 0 &&
        m_shownAsHeld.count(id) != 0)
        DropWhatThePCHeld(id);
    // A control value that the screen showed as the drive still holds it is
    // the user's from the first edit on.
    m_shownAsHeld.erase(id);
    if (!m_parameters || !m_parameters->SetProperty(id, key, value, kq::ConvertExisting, nullptr))
        return EditRefused;
    if (key == ManualOverride && !value.ToBool(true))
        DropWhatThePCHeld(id);
    // The user takes the drive again (an override, or an on under it): a
    // later close asks anew whether it stopped.
    if ((id >> 16) == ControlValueClass && value.GetType() == kq::TvBool && value.ToBool(false) &&
        (key == ManualOverride || (key == Value && GetParameterBool(id, ManualOverride, false))))
        m_manualControl.NoteTakenAgain();
    // Without the data-set selection both data sets follow the edit. A second
    // data set that changed is an edit of its own, even when "value" kept its
    // value: the document must not look unchanged then.
    bool secondSetChanged = false;
    if (key == Value && (GetParameterBool(id, NoDataSet, false) || !IsDataSetSelectionOn()) &&
        HasParameterProperty(id, Value2))
    {
        kqx::ModifiedOrCreatedCollector changed;
        if (!m_parameters->SetProperty(id, Value2, value, kq::ConvertExisting, &changed))
            return EditRefused;
        secondSetChanged = !changed.GetIds().empty();
    }
    if (key == Unit && value.ToString() == "ipv4")
    {
        m_parameters->SetProperty(id, LimitLo, kq::TypedValue(0.0), kq::CreateOrSet, nullptr);
        m_parameters->SetProperty(id, LimitHi, kq::TypedValue(4294967295.0), kq::CreateOrSet, nullptr);
    }
    if (IsParameterPropertyModified(id, key) || secondSetChanged)
    {
        // A new edit is a new value: not the one whose write failed.
        m_failedWrites.erase(id);
        AfterModifyingEdit(id, key, send, handler, eventId);
    }
    if (send && IsConnected())
        return WriteParameterValue(id, key, handler, eventId);
    return ErrorNone;
}

void InverterDocument::DropWhatThePCHeld(uint32_t id)
{
    // A control value that leaves override is the drive's own again: an on
    // (a run command, a started setpoint controller, an input held on) is not
    // kept for later, or taking the override again would start the motor
    // without Start. The setpoint stays; alone it starts nothing.
    if ((id >> 16) != ControlValueClass)
        return;
    if (HasParameterPropertyOfType(id, Value, kq::TvBool))
        m_parameters->SetProperty(id, Value, kq::TypedValue(false), kq::ConvertExisting, nullptr);
    if (HasParameterProperty(id, SpcIsStarted))
        m_parameters->SetProperty(id, SpcIsStarted, kq::TypedValue(false), kq::ConvertExisting, nullptr);
}

bool InverterDocument::IsOnWithoutOverride(uint32_t id, const wxString& key, const kq::TypedValue& value) const
{
    if (!IsInRange(id, ControlValueIdsFirst, ControlValueIdsLast) || id == AllOffId || !value.ToBool(false) ||
        GetParameterBool(id, ManualOverride, false))
        return false;
    return key == SpcIsStarted || (key == Value && HasParameterPropertyOfType(id, Value, kq::TvBool));
}

void InverterDocument::KeepWhatThePCHolds()
{
    // The release takes every override off the screen: what it showed as
    // the drive still holds it is part of what the release ends.
    m_shownAsHeld.clear();
    m_heldUntilAnswered.clear();
    m_heldBeforeRelease.clear();
    if (!m_parameters)
        return;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (IsInRange(id, ControlValueIdsFirst, ControlValueIdsLast) && m_parameters->GetBool(id, ManualOverride, false))
            KeepWhatThePCHoldsOf(id);
    }
}

void InverterDocument::KeepWhatThePCHoldsOf(uint32_t id)
{
    m_heldBeforeRelease.erase(std::remove_if(m_heldBeforeRelease.begin(), m_heldBeforeRelease.end(),
                                             [id](const HeldValue& held) { return held.id == id; }),
                              m_heldBeforeRelease.end());
    if (m_parameters)
        m_heldBeforeRelease.push_back({id, m_parameters->GetValue(id, Value, kq::TypedValue()),
                                       m_parameters->GetBool(id, SpcIsStarted, false)});
}

void InverterDocument::ShowWhatTheDriveStillHolds(const kqx::ValueIdList& ids)
{
    if (!m_parameters)
        return;
    bool shown = false;
    for (const HeldValue& held : m_heldBeforeRelease)
    {
        const uint32_t id = held.id;
        // An override the user took again since is the user's.
        if (std::find(ids.begin(), ids.end(), id) == ids.end() || m_parameters->GetBool(id, ManualOverride, false))
            continue;
        m_parameters->SetProperty(id, ManualOverride, kq::TypedValue(true), kq::ConvertExisting, nullptr);
        if (held.value.GetType() != kq::TvNull)
            m_parameters->SetProperty(id, Value, held.value, kq::ConvertExisting, nullptr);
        if (held.started)
            m_parameters->SetProperty(id, SpcIsStarted, kq::TypedValue(true), kq::ConvertExisting, nullptr);
        // Nothing is to be sent: the drive holds it. Only the screen shows
        // it: whether the PC still owes the drive its give-back is the
        // manual-control state's alone.
        m_parameters->ClearModified(id);
        m_shownAsHeld.insert(id);
        // The windows show it before the refusal is said: the warning's
        // answer is queued behind other answers of its window, ahead of a
        // notification queued for another window.
        std::vector<DocumentListener> listeners;
        std::copy_if(m_listeners.begin(), m_listeners.end(), std::back_inserter(listeners),
                     [id = id](const DocumentListener& listener) { return listener.key == id && listener.handler; });
        for (const DocumentListener& listener : listeners)
        {
            wxCommandEvent event(wxEVT_COMMAND_ENTER, listener.eventId);
            event.SetInt(static_cast<int>(id));
            listener.handler->SafelyProcessEvent(event);
        }
        shown = true;
    }
    if (shown)
        UpdateAllViews();
}

void InverterDocument::ShowOnKeptByDrive(uint32_t id)
{
    if (!m_parameters || !HasParameterPropertyOfType(id, Value, kq::TvBool) ||
        !m_parameters->GetBool(id, ManualOverride, false) || m_parameters->GetBool(id, Value, true))
        return;
    // Nothing is to be sent: the drive holds it.
    m_parameters->SetProperty(id, Value, kq::TypedValue(true), kq::ConvertExisting, nullptr);
    m_parameters->ClearModified(id);
    NotifyKey(id);
}

void InverterDocument::ShowOffKeptByDrive(uint32_t id)
{
    if (!m_parameters || !HasParameterPropertyOfType(id, Value, kq::TvBool) ||
        !m_parameters->GetBool(id, ManualOverride, false) || !m_parameters->GetBool(id, Value, false))
        return;
    // Nothing is to be sent: the drive stands.
    m_parameters->SetProperty(id, Value, kq::TypedValue(false), kq::ConvertExisting, nullptr);
    m_parameters->ClearModified(id);
    NotifyKey(id);
}

void InverterDocument::ShowHoldUntilAnswered()
{
    // The drive runs on until it has taken the all-off: a screen that let go
    // at once would offer Start on a running drive. A confirmed answer lets
    // go (ForgetWhatTheDriveLetGo); one that did not reach the drive or was
    // refused leaves it shown.
    if (m_manualControl.IsStopConfirmed())
        return;
    ShowWhatTheDriveStillHolds(GetHeldBeforeRelease());
    m_heldUntilAnswered = m_shownAsHeld;
}

void InverterDocument::SettleHoldShownUntilAnswered(const kqx::ValueIdList& ids, ManualControlState::Answer answer)
{
    using Answer = ManualControlState::Answer;
    if (m_heldUntilAnswered.empty())
        return;
    std::set<uint32_t> letGo;
    for (const uint32_t id : ids)
        if (m_heldUntilAnswered.erase(id) != 0 && answer == Answer::Confirmed)
            letGo.insert(id);
    // The drive heard none of it: it still holds all that it held.
    if (answer == Answer::NoDrive)
        m_heldUntilAnswered.clear();
    if (!m_manualControl.IsAnyStopAwaited())
    {
        letGo.insert(m_heldUntilAnswered.begin(), m_heldUntilAnswered.end());
        m_heldUntilAnswered.clear();
    }
    bool changed = false;
    for (const uint32_t id : letGo)
    {
        if (m_shownAsHeld.erase(id) == 0 || !m_parameters || !m_parameters->GetBool(id, ManualOverride, false))
            continue;
        m_heldBeforeRelease.erase(std::remove_if(m_heldBeforeRelease.begin(), m_heldBeforeRelease.end(),
                                                 [id](const HeldValue& held) { return held.id == id; }),
                                  m_heldBeforeRelease.end());
        m_parameters->SetProperty(id, ManualOverride, kq::TypedValue(false), kq::ConvertExisting, nullptr);
        DropWhatThePCHeld(id);
        m_parameters->ClearModified(id);
        NotifyKey(id);
        changed = true;
    }
    if (changed)
        UpdateAllViews();
}

kqx::ValueIdList InverterDocument::GetHeldBeforeRelease() const
{
    kqx::ValueIdList ids;
    for (const HeldValue& held : m_heldBeforeRelease)
        ids.push_back(held.id);
    return ids;
}

void InverterDocument::ForgetWhatTheDriveLetGo()
{
    m_heldBeforeRelease.clear();
    m_heldUntilAnswered.clear();
    if (m_shownAsHeld.empty())
        return;
    const std::set<uint32_t> shown = std::move(m_shownAsHeld);
    m_shownAsHeld.clear();
    for (const uint32_t id : shown)
    {
        if (!m_parameters || !m_parameters->GetBool(id, ManualOverride, false))
            continue;
        m_parameters->SetProperty(id, ManualOverride, kq::TypedValue(false), kq::ConvertExisting, nullptr);
        DropWhatThePCHeld(id);
        m_parameters->ClearModified(id);
        NotifyKey(id);
    }
    UpdateAllViews();
}

bool InverterDocument::ConfirmManualOverride(uint32_t id)
{
    if (DocumentDialogs::RunControlWarning(GetWarningParent()) != WarningContinue)
    {
        // The control shows its old state again.
        NotifyKey(id);
        return false;
    }
    m_manualControl.Confirm();
    return true;
}

wxWindow* InverterDocument::GetWarningParent() const
{
    const wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxView* view = manager ? manager->GetCurrentView() : nullptr;
    wxWindow* frame = view ? view->GetFrame() : nullptr;
    return frame ? frame : GetDocumentWindow();
}

void InverterDocument::AfterModifyingEdit(uint32_t id, const wxString& key, bool send, wxEvtHandler* handler,
                                          int32_t eventId)
{
    const uint32_t valueClass = id >> 16;
    // Simulator documents too: their edits are lost unless the save question comes.
    if (valueClass == ParameterClass || valueClass == MmiClass || valueClass == ValueClass22)
        Modify(true);
    if (key == ManualOverride || key == SpcIsStarted)
        m_parameters->MarkPropertyModified(id, Value);
    if (IsMovrixDocument())
        m_parameters->UpdateParameter(id);
    if (id == DriveLanguageId && key == DefName)
    {
        m_parameters->SetDriveLanguage(GetParameterString(id, DefName, wxString()));
        ReloadTemplates();
        NotifyAllParameters();
        NotifyKey(KeyParameterTexts);
    }
    if (GetParameterLong(id, Group, -1) == GroupNameGroup && IsParameterPropertyModified(id, Label))
        NotifyKey(KeyParameterTexts);
    m_parameters->ClearPropertyModified(id, Label);
    if (valueClass == TextParameterClass)
    {
        m_parameters->ClearPropertyModified(id, Value);
        if (id == TextParameterId)
            SplitTextParameter(send, handler, eventId);
    }
    if (key == Value)
    {
        OnParameterChanged(id);
        if (id == DataSetSelectionId)
            NotifyKey(KeyDataSetSelection);
    }
    NotifyKey(id);
}

wxString InverterDocument::GetDisplayUnit(uint32_t id, const wxString& key) const
{
    const wxString unit = GetParameterString(id, Unit, wxString());
    const wxString shown = key == Value2 ? GetParameterString(id, Unit2, unit) : unit;
    return shown == "int" || shown == "ipv4" ? wxString() : shown;
}

bool InverterDocument::IsDataSetSelectionOn() const
{
    return GetParameterLong(DataSetSelectionId, Value, 0) != 0;
}

int32_t InverterDocument::GetActiveDataSet() const
{
    const int32_t active = GetParameterLong(ActiveDataSetId, Value, 0);
    if (active > 0)
        return active;
    const int32_t selection = GetParameterLong(DataSetSelectionId, Value, 0);
    return selection == 1 || selection == 2 ? selection : 0;
}

bool InverterDocument::HasCompareValues() const
{
    return m_parameters && m_parameters->HasCompareValues();
}

void InverterDocument::SetCompareValues(const kqx::ParameterObjectVector& other, const wxString& source)
{
    RemoveCompareValues();
    m_compareSource = source;
    if (m_parameters)
    {
        for (size_t i = 0; i < other.Size(); ++i)
        {
            const uint32_t id = other.GetIdAt(i);
            if (!IsInRange(id, ParameterIdsFirst, ParameterIdsLast))
                continue;
            m_parameters->SetProperty(id, CompareValue, other.GetValue(id, Value, kq::TypedValue()), kq::CreateOrSet,
                                      nullptr);
            m_parameters->SetProperty(id, CompareValue2, other.GetValue(id, Value2, kq::TypedValue()),
                                      kq::CreateOrSet, nullptr);
        }
    }
    NotifyKey(KeyDataSetSelection);
}

void InverterDocument::ClearCompareValues()
{
    RemoveCompareValues();
    NotifyKey(KeyDataSetSelection);
}

void InverterDocument::RemoveCompareValues()
{
    m_compareSource.clear();
    if (!m_parameters)
        return;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (!IsInRange(id, ParameterIdsFirst, ParameterIdsLast))
            continue;
        m_parameters->RemoveProperty(id, CompareValue);
        m_parameters->RemoveProperty(id, CompareValue2);
    }
}

bool InverterDocument::IsManualOverride() const
{
    if (!m_parameters)
        return false;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        // An override shown only because the drive still holds it is not
        // the user's: what the PC owes that drive is owed on its own.
        if (IsInRange(id, ControlValueIdsFirst, ControlValueIdsLast) &&
            m_parameters->GetBool(id, ManualOverride, false) && !m_shownAsHeld.count(id))
            return true;
    }
    return false;
}

bool InverterDocument::ApplyAnalogInputType(uint32_t id, kqx::ParameterObjectObserver* observer)
{
    const AnalogInput* input = nullptr;
    for (const AnalogInput& candidate : AnalogInputs)
        if (candidate.typeId == id)
            input = &candidate;
    if (!input || !m_parameters)
        return false;
    const int32_t type = static_cast<int32_t>(GetParameterDouble(id, Value, 1.0));
    const uint32_t control = input->controlValueId;
    const uint32_t actual = input->actualValueId;
    if (GetParameterLong(control, AnalogInputType, 0) == type)
        return false;
    m_parameters->Create(actual, observer);
    auto set = [this, observer](uint32_t target, const wxString& key, const kq::TypedValue& value) {
        m_parameters->SetProperty(target, key, value, kq::CreateOrSet, observer);
    };
    if (HasParameter(control))
    {
        if (m_manualControl.IsConfirmed())
            SetParameterAttribute(control, ManualOverride, kq::TypedValue(false), true, nullptr, -1);
        set(control, Value, 0.0);
        set(control, AnalogInputType, type);
    }
    const bool current = type == CurrentInputType;
    const wxString unit = current ? "mA" : "V";
    const int32_t precision = current ? 1 : 2;
    set(control, LimitLo, current ? 0.0 : -10.0);
    set(control, LimitHi, current ? 20.0 : 10.0);
    set(control, Unit, unit);
    set(control, Prec, precision);
    set(actual, Unit, unit);
    set(actual, Prec, precision);
    set(actual, PhysSlop, current ? 2.0 : 1.0);
    set(actual, PhysYIntercept, 0.0);
    return true;
}

void InverterDocument::OnIoAssignmentChanged(uint32_t id)
{
    std::vector<uint32_t> assignments;
    AddIoAssignmentParameterIds(assignments);
    if (!m_parameters || std::find(assignments.begin(), assignments.end(), id) == assignments.end())
        return;
    kqx::ModifiedOrCreatedCollector changed;
    m_parameters->UpdateDerivedValues(&changed);
    NotifyKeys(changed.GetIds());
}

void InverterDocument::SplitTextParameter(bool send, wxEvtHandler* handler, int32_t eventId)
{
    // The drive counts UTF-16 units: a character beyond them takes two places.
    wxString text;
    for (wxUniChar c : GetParameterString(TextParameterId, Value, wxString()))
        text += c.GetValue() > 0xFFFF ? wxString("??") : wxString(c);
    std::vector<int32_t> codes(TextParameterLength, 0);
    for (size_t j = 0; j < TextParameterLength && j < text.length(); ++j)
    {
        const uint32_t c = text[j].GetValue();
        if (c < 32 || c > 125)
            text[j] = '?';
        codes[j] = static_cast<int32_t>(text[j].GetValue());
    }
    if (m_parameters)
        m_parameters->SetProperty(TextParameterId, Value, kq::TypedValue(text), kq::CreateOrSet, nullptr);
    for (size_t j = 0; j < TextParameterLength; ++j)
        SetParameterAttribute(TextCharacterId(j), Value, kq::TypedValue(codes[j]), send, handler, eventId);
}

void InverterDocument::JoinTextParameter()
{
    if (!HasParameter(TextParameterId))
        return;
    wxString text;
    bool characterModified = false;
    for (size_t j = 0; j < TextParameterLength; ++j)
    {
        const uint32_t id = TextCharacterId(j);
        characterModified = characterModified || IsParameterPropertyModified(id, Value);
        const int32_t code = GetParameterLong(id, Value, 0);
        if (code == 0)
            break;
        text += code > 0 && code <= 0xFFFF ? wxUniChar(static_cast<unsigned>(code)) : wxUniChar('?');
    }
    if (!m_parameters->SetProperty(TextParameterId, Value, kq::TypedValue(text), kq::CreateOrSet, nullptr))
        return;
    if (!characterModified)
        m_parameters->ClearPropertyModified(TextParameterId, Value);
    NotifyKey(TextParameterId);
}

bool InverterDocument::SetParameterProperties(uint32_t id, const kq::PropertyMap& properties, int mode,
                                              kqx::ParameterObjectObserver* observer)
{
    return m_parameters && m_parameters->SetPropertiesFromMap(id, properties, mode, observer);
}

void InverterDocument::UpdateStatusBar(wxWindow* frame)
{
    auto* topLevel = wxDynamicCast(frame, wxFrame);
    auto* statusBar = topLevel ? dynamic_cast<kqx::StatusBar*>(topLevel->GetStatusBar()) : nullptr;
    if (!statusBar)
        return;
    // A drive owed its give-back is still the PC's.
    if (HoldsDrive())
    {
        wxTextCtrl* field = statusBar->GetTextField(ManualStatusField);
        if (field && field->GetValue() != DocumentText::RemoteControlManual.GetText())
        {
            field->SetBackgroundColour(wxColour(255, 255, 0));
            field->SetValue(DocumentText::RemoteControlManual.GetText());
        }
    }
    else if (statusBar->FindTextField(ManualStatusField))
        statusBar->RemoveFieldControl(ManualStatusField);
    if (m_readProgressRange >= 1)
    {
        wxGauge* gauge = statusBar->GetGauge();
        if (gauge && gauge->GetRange() != m_readProgressRange)
            gauge->SetRange(m_readProgressRange);
        if (gauge)
            gauge->SetValue(std::min(m_readProgress, m_readProgressRange));
    }
    else if (statusBar->FindGauge(kqx::StatusBar::GaugeId))
        statusBar->RemoveFieldControl(kqx::StatusBar::GaugeId);
}
