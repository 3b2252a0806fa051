// MovrixDocument: reads and the drive's value replies.
#include "movrix/movrixdocument.h"

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumentinternal.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixvalueids.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/spfdatatypes.h"
#include "movrix/spfrecords.h"

#include <algorithm>
#include <cstdlib>

using namespace kqx::ParamKey;

using namespace MovrixDocumentInternal;

namespace
{
const uint32_t ErrorWordId = 0x70075;
const uint32_t DriveStateError = 5;
// Bit 20 of the error word. StoreTableWord tests it and, when it is set, ends the PC's run
// commands and manual control.
const uint32_t ErrorWordManualOverrideEnd = 0x100000;
// The remote on/off word of drives newer than 3.69 (table 186): 0 the drive's
// own sources, RemoteOnOffStopped under the PC's on/off and stopped, above it running.
const uint32_t RemoteOnOffStateId = 0x700BA;
// The frequency the drive runs towards: under the PC's control, its setpoint.
const uint32_t SetpointFrequencyId = 0x6004E;
const uint32_t RemoteOnOffStopped = 1118;

// The background read: the gauge's range and start, and how often the views follow.
const int32_t BackgroundReadRange = 300;
// The gauge moves only for records that were stored, not for refused numbers, so its range is no
// count of the numbers asked for.
const int32_t BackgroundReadStart = 20;
const int32_t BackgroundViewInterval = 10;
const int32_t LastMmiNumber = 1023;

// Ids of these kinds get no request of their own: 0xD005B, for example, has kind 0xD = 13, so
// ReadParameter answers false for it without troubling the thread.
bool IsNeverRequested(uint32_t id)
{
    return KindOf(id) == 13 || KindOf(id) == 17;
}

// A whole piece of "request_ids" as an unsigned number (C rules for the base).
bool ParseRequestId(const wxString& piece, uint32_t& id)
{
    // Base 0 accepts "0x70058" as well as the decimal "458840", which is how CompileFormula writes
    // its ids. Text left over after the number, as in "12a", makes the piece invalid.
    const std::string text = piece.ToStdString();
    if (text.empty())
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0')
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}
}

// Returns whether a request for the id itself went out. A parameter with RequestIds is computed
// from others: those are requested in its place and the result is false, even if their requests
// were accepted.
bool MovrixDocument::ReadParameter(uint32_t id)
{
    if (GetState() != StateReady)
        return false;
    if (HasParameterProperty(id, RequestIds))
    {
        const wxString pieces = GetParameterString(id, RequestIds, wxString());
        // The '\0' switches off wxSplit's escape character. Each piece goes through ReadParameter
        // again, so the checks below hold for it too; an unreadable piece is skipped and the rest
        // still count.
        for (const wxString& piece : wxSplit(pieces, '|', '\0'))
        {
            uint32_t requested = 0;
            if (ParseRequestId(piece, requested))
                ReadParameter(requested);
        }
        return false;
    }
    if (IsNeverRequested(id))
        return false;
    // ApplyAnalogScaling picks the calibration by the active data set, so the set is asked for
    // along with the value. If it turns out to have changed, StoreTableWord applies the scaling
    // anew.
    if ((id == AnalogProcessValue1 || id == AnalogProcessValue2) && HasParameter(ActiveDataSetId))
        RequestMovrixValue(m_thread, ActiveDataSetId);
    return RequestMovrixValue(m_thread, id);
}

bool MovrixDocument::ReadParameterPriority(uint32_t id)
{
    // Goes straight to the urgent request and does not expand RequestIds; a parameter computed
    // from others has to be read through ReadParameter.
    return GetState() == StateReady && KindOf(id) != 13 && RequestMovrixValueUrgent(m_thread, id);
}

bool MovrixDocument::ReadAllParameters()
{
    return RequestAllMovrixParameters(m_thread);
}

bool MovrixDocument::ReadFilterGroupParameters()
{
    // Each id passes ReadParameter's own checks, so some may send nothing; the true returned here
    // does not tell how many requests went out.
    kqx::ValueIdList ids;
    CollectFilterGroupParameterIds(ids);
    for (uint32_t id : ids)
        ReadParameter(id);
    return true;
}

bool MovrixDocument::ReadErrorState()
{
    return RequestMovrixCurrentErrors(m_thread);
}

void MovrixDocument::CollectInitialReadIds(kqx::ValueIdList& ids) const
{
    GetTemplates()->CollectActualValueIds(ids, static_cast<int32_t>(GetDeviceVersion()));
    AddInitialReadIds(ids);
    const uint32_t version = GetDeviceVersion();
    // Only even versions from 0x30056 on are asked: 0x30058 is, 0x30057 is not. NoFirmware is an
    // odd number as well and needs its own exception to get through.
    if (version >= FeatureVersion && (version == NoFirmware || (version & 1) == 0))
        ids.push_back(FeatureValueId);
    // After a reconnect only what the document does not yet hold is read. This has to follow all
    // additions to the list, so that a known FeatureValueId is dropped too.
    if (GetState() == StateReconnecting)
        ids.erase(std::remove_if(ids.begin(), ids.end(), [this](uint32_t id) { return HasParameter(id); }),
                  ids.end());
}

// Starts a chain with one request under way at a time: each answer of kind 14 reaches
// ContinueBackgroundRead, which asks for the next number. An m_backgroundIndex of -1 means that no
// chain is running.
void MovrixDocument::StartReadAll()
{
    if (IsSimulation())
    {
        m_backgroundIndex = -1;
        return;
    }
    SetReadProgressRange(BackgroundReadRange);
    SetReadProgress(BackgroundReadStart);
    UpdateAllViews();
    // Set before the request, because ContinueBackgroundRead ignores answers while the index is
    // negative.
    m_backgroundIndex = 0;
    RequestMovrixValue(m_thread, MmiIdFromIndex(0));
}

void MovrixDocument::ContinueBackgroundRead(int32_t result)
{
    if (m_backgroundIndex < 0)
        return;
    // A refused number is a gap: the read moves on to the next one. RecordNotHeld ends the read,
    // and any other failure returns without a further request, leaving the index where it is.
    const bool skipped = result == SPF::RecordRefused;
    if (result != 0 && !skipped && result != SPF::RecordNotHeld)
        return;
    // After the last number there is no record left to ask for.
    if (result == SPF::RecordNotHeld || m_backgroundIndex >= LastMmiNumber)
    {
        EndBackgroundRead();
        return;
    }
    ++m_backgroundIndex;
    RequestMovrixValue(m_thread, MmiIdFromIndex(static_cast<uint16_t>(m_backgroundIndex)));
    if (skipped)
        return;
    // Counts stored records only. From the start at 20, the tenth stored record brings the gauge
    // to 30 and with it the first update of the views.
    SetReadProgress(GetReadProgress() + 1);
    if (GetReadProgress() % BackgroundViewInterval == 0)
        UpdateAllViews();
}

void MovrixDocument::EndBackgroundRead()
{
    // Cleared first, so that a late answer of kind 14 cannot carry the chain on; the key goes out
    // last, when index and gauge already show the end.
    m_backgroundIndex = -1;
    SetReadProgressRange(0);
    UpdateAllViews();
    NotifyKey(KeyBackgroundReadEnded);
}

// Value replies.

void MovrixDocument::OnValue(MovrixValueWxEvent& event)
{
    if (!IsConnected() || !IsReplyFromOwnThread(event))
        return;
    // This key stands for no value: it marks the end of the parameter read, so there is no answer
    // record to store.
    if (event.GetValueId() == KeyReadComplete)
    {
        FinishParameterRead();
        return;
    }
    kqx::ModifiedOrCreatedCollector collector;
    if (event.GetResult() != 0)
    {
        // A failure with the link down closes the attempt if the document was not ready yet. A
        // ready document stays open: it announces the link state and still handles the failed
        // value below.
        if (!IsLinkOnline())
        {
            if (GetState() != StateReady)
            {
                LeaveState(StateNotConnected);
                return;
            }
            NotifyLinkState();
        }
        OnReadFailed(event, collector);
    }
    else
        StoreAnswer(event, collector);
    // Whatever the answer changed now matches the drive, so its modified marks are cleared before
    // the views hear of it; otherwise it would pass for an edit not yet written.
    const kqx::ValueIdList ids = collector.GetIds();
    m_movrixParameters->ClearModifiedInList(&ids);
    NotifyKeys(ids);
}

// Only two kinds react to a failure. The background read must decide whether to go on, and a text
// is stored and notified even then, so that listeners to its id get an outcome. Other values keep
// what they had.
void MovrixDocument::OnReadFailed(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t kind = KindOf(event.GetValueId());
    if (kind == 14)
        ContinueBackgroundRead(event.GetResult());
    else if (kind == 22)
        StoreText(event, collector);
}

void MovrixDocument::FinishParameterRead()
{
    m_movrixParameters->UpdateDerivedValues(nullptr);
    if (!IsDataSetSelectionOn())
        m_movrixParameters->RemoveActualValue700C2();
    InitControlValues();
    // Both files are loaded before CompileFormulas, which walks the parameters present at that
    // moment; a formula added later would not be compiled.
    LoadCustomParameterVector(nullptr, "resources/customParameter.xml");
    LoadCustomParameterVector(nullptr, "resources/customParameter.online.xml");
    CompileFormulas();
    // Runs for the first complete read only. When a ready document reads everything again, its
    // schematic stays and it is not marked unsaved by this block.
    if (GetState() != StateReady)
    {
        SelectSchematic();
        // Has to come before the request for RemoteOnOffStateId below: ReadParameter refuses
        // everything until the state is ready, and m_remoteOnOffStateAsked would then stay false.
        SetReady();
        UpdateFeatureProperties();
        SetDocumentSaved(false);
        Modify(true);
        UpdateAllViews();
        SetFactorySettingsFile();
    }
    // Older firmware keeps status bits in table 186.
    m_remoteOnOffStateAsked = HasParameter(RemoteOnOffId) && GetDeviceVersion() > SPF::Version369 &&
                              !IsSimulation() && ReadParameter(RemoteOnOffStateId);
    StartReadAll();
}

// The upper half of the id selects the layout in which the answer is read: 0x6004E has kind 6 and
// is loaded as a double. Changed ids gather in the collector, from which OnValue clears marks and
// notifies. Kinds without a case are dropped.
void MovrixDocument::StoreAnswer(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const SpfAnswerRecord& answer = event.GetAnswer();
    const uint32_t id = event.GetValueId();
    const uint32_t version = GetDeviceVersion();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    switch (KindOf(id))
    {
    case 1:
        // Nothing is stored for this kind; the entry in the collector is what makes OnValue notify
        // the id.
        collector.OnModified(id, nullptr);
        break;
    case 2:
        StoreParameterDescriptor(event, collector);
        break;
    case 3:
        set.StoreBlock66(answer, version, m_feature, &collector);
        break;
    case 4:
        set.StoreBlock85(answer, &collector);
        break;
    case 5:
        set.StoreIdentification(answer, &collector);
        break;
    case 6:
        set.StoreTableFloatValue(answer.Load<double>(), id, &collector);
        OnParameterChanged(id);
        // Only after the value was stored, since TakeSetpointFromDrive reads the frequency back
        // from the parameter set.
        if (id == SetpointFrequencyId)
            TakeSetpointFromDrive(collector);
        break;
    case 7:
        StoreTableWord(id, answer.Load<uint32_t>(), collector);
        break;
    case 8:
        set.StoreStatusBits(answer.Load<uint32_t>(), version, m_feature, &collector);
        break;
    case 9:
        set.StoreBlock115(answer, m_feature, &collector);
        // Walks a copy of the list, so the loop does not depend on what the rules and formulas
        // behind OnParameterChanged do.
        for (uint32_t changed : kqx::ValueIdList(collector.GetIds()))
            OnParameterChanged(changed);
        break;
    case 10:
        set.StoreBlock84(answer, &collector);
        break;
    case 11:
        set.StoreErrorRecord(id, answer.Load<SpfFloatRecord>(), &collector);
        break;
    case 12:
        set.StoreVersionBlock(answer, &collector);
        break;
    case 14:
        StoreMmiRecord(event, collector);
        break;
    case 19:
        set.StoreErrorCounters(answer, &collector);
        break;
    case 20:
        set.StoreTableValue(id, answer.Load<uint32_t>(), &collector);
        break;
    case 21:
        set.StoreBlock188(answer, m_feature, &collector);
        break;
    case 22:
        StoreText(event, collector);
        break;
    case 24:
        set.StoreLutHeader(answer, &collector);
        NotifyKey(id);
        break;
    case 25:
        set.StoreLutBlock(id, answer, &collector);
        break;
    default:
        break;
    }
}

void MovrixDocument::StoreParameterDescriptor(const MovrixValueWxEvent& event,
                                              kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t id = event.GetValueId();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    set.StoreParameterDescriptor(event.GetAnswer().Load<SpfParameterRecord>(), &collector);
    if (id == NotifiedParameterId)
        NotifyKey(NotifiedParameterId);
    if (id == DataSetSelectionId)
        NotifyKey(KeyDataSetSelection);
    // A changed DefName here means that the texts of all parameters may differ. This test and the
    // one for Label need the modified marks, so both must stay ahead of the clearing below.
    if (id == TextLanguageId && set.IsPropertyModified(id, DefName))
    {
        NotifyAllParameters();
        NotifyKey(KeyParameterTexts);
    }
    if (set.GetLong(id, Group, -1) == GroupNamesGroup && set.IsPropertyModified(id, Label))
        NotifyKey(KeyParameterTexts);
    set.ClearPropertyModified(id, Label);
    // Must precede OnParameterChanged: most change rules skip a parameter whose value is still
    // marked modified, and the preset speed rule would take the drive's answer for a user's edit.
    set.ClearModified(id);
    OnParameterChanged(id);
    AfterRecordStored(id, collector);
}

void MovrixDocument::StoreMmiRecord(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t id = event.GetValueId();
    m_movrixParameters->StoreMmiRecord(event.GetAnswer().Load<SpfMmiDataRecord>(), &collector);
    AfterRecordStored(id, collector);
    // A stored record counts as success, hence 0; this call is what requests the next number.
    ContinueBackgroundRead(0);
}

// Marks the document as changed only if the answer really altered something. Otherwise a property
// still marked modified gets the id into the collector, so that OnValue notifies it all the same.
void MovrixDocument::AfterRecordStored(uint32_t id, kqx::ModifiedOrCreatedCollector& collector)
{
    if (!collector.GetIds().empty())
        Modify(true);
    else if (m_movrixParameters->IsAnyPropertyModified(id))
        collector.OnModified(id, nullptr);
}

void MovrixDocument::StoreTableWord(uint32_t id, uint32_t word, kqx::ModifiedOrCreatedCollector& collector)
{
    if (id == RemoteOnOffStateId)
    {
        TakeRemoteOnOffState(word, collector);
        return;
    }
    MovrixParameterObjectVector& set = *m_movrixParameters;
    if (id == DriveStateId)
    {
        // Reported on each answer, even with an unchanged state, so listeners hear of every reply.
        collector.OnModified(id, nullptr);
        // Only the low byte is the state: a word of 0x0105 is stored as 5.
        const uint8_t state = static_cast<uint8_t>(word & 0xFF);
        // Compared before the new state overwrites the old one. A first answer counts as a change,
        // so a drive found in the error state is handled like one that enters it; repeated answers
        // of 5 do not trip again.
        const bool changed = !set.Has(id) || set.GetULong(id, Value, 0) != state;
        set.StoreTableValue(id, state, &collector);
        if (changed && state == DriveStateError)
        {
            ReadParameter(ErrorWordId);
            SwitchOffOnTrip();
        }
    }
    else
    {
        set.StoreTableValue(id, word, &collector);
        if (id == ActiveDataSetId && set.IsPropertyModified(id, Value))
        {
            // These are the unit selectors of the two analog inputs. Passing them to the change
            // rules recomputes the scaling with the calibration of the data set now active.
            OnParameterChanged(0x20067);
            OnParameterChanged(0x2006A);
        }
    }
    if (id == ErrorWordId && (set.GetULong(id, Value, 0) & ErrorWordManualOverrideEnd) != 0)
    {
        EndPCRunCommands();
        for (uint32_t control : {0xD005Bu, 0xD005Du, 0xD005Eu})
            SetParameterAttribute(control, ManualOverride, kq::TypedValue(false), true, nullptr, -1);
    }
}

// Takes over manual control that the drive already has. A word of 0 is ignored, 1118 shows the
// control as manual and off, 1119 as manual and on. Once ManualOverride is set, further words
// change nothing.
void MovrixDocument::TakeRemoteOnOffState(uint32_t word, kqx::ModifiedOrCreatedCollector& collector)
{
    if (!m_remoteOnOffStateAsked || word < RemoteOnOffStopped || !HasParameter(RemoteOnOffId) ||
        GetParameterBool(RemoteOnOffId, ManualOverride, false))
        return;
    // Nothing is sent: the drive already is where the controls now show it.
    // Taking it back (all off, closing) tells the drive as after the warning.
    MovrixParameterObjectVector& set = *m_movrixParameters;
    set.SetProperty(RemoteOnOffId, ManualOverride, kq::TypedValue(true), kq::ConvertExisting, &collector);
    set.SetProperty(RemoteOnOffId, Value, kq::TypedValue(word != RemoteOnOffStopped), kq::ConvertExisting,
                    &collector);
    SetManualOverrideConfirmed();
    // A running drive runs on the PC's setpoint: it is shown once the drive
    // has told the frequency it runs towards.
    if (word != RemoteOnOffStopped && HasParameter(PCSetpointId) &&
        !GetParameterBool(PCSetpointId, ManualOverride, false))
    {
        // Set before the request, so that the answer finds it.
        m_takesSetpointFromDrive = true;
        ReadParameter(SetpointFrequencyId);
    }
    UpdateAllViews();
}

void MovrixDocument::TakeSetpointFromDrive(kqx::ModifiedOrCreatedCollector& collector)
{
    if (!m_takesSetpointFromDrive)
        return;
    // One request takes one setpoint: cleared before the checks, so that later ordinary reads of
    // this frequency leave the user's setpoint alone.
    m_takesSetpointFromDrive = false;
    // Manual control ended, or the user took the setpoint, before the answer came.
    if (!GetParameterBool(RemoteOnOffId, ManualOverride, false) ||
        GetParameterBool(PCSetpointId, ManualOverride, false))
        return;
    // Nothing is sent: the drive already runs at it.
    MovrixParameterObjectVector& set = *m_movrixParameters;
    set.SetProperty(PCSetpointId, Value, kq::TypedValue(GetParameterDouble(SetpointFrequencyId, Value, 0.0)),
                    kq::ConvertExisting, &collector);
    set.SetProperty(PCSetpointId, ManualOverride, kq::TypedValue(true), kq::ConvertExisting, &collector);
    // The value came from the drive, so it must not count as an edit waiting to be written.
    set.ClearModified(PCSetpointId);
    UpdateAllViews();
}

void MovrixDocument::StoreText(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const SpfAnswerRecord& answer = event.GetAnswer();
    const char* text = reinterpret_cast<const char*>(answer.data);
    // A text may fill the whole data field without a closing zero; the bound keeps the search
    // inside the record.
    const size_t length = strnlen(text, SpfAnswerRecord::DataSize);
    m_movrixParameters->SetValueString(event.GetValueId(), wxString::FromAscii(text, length), &collector);
    NotifyKey(event.GetValueId());
}
