// InverterDocument: the link to the drive, the document states and the link's
// result codes.
#include "core/inverterdocument.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/files/safefilewriter.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/communicationpauseguard.h"
#include "core/communicationtiming.h"
#include "core/coretexts.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documenttexts.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "core/familyrules.h"
#include "core/invertercomthread.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/parametererrortexts.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <algorithm>
#include <set>

using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
const int FilterGroupExclamation = 33;
const int FilterGroupQuote = 34;
const int32_t FilterGroupMaxLevel = 3;

// The document's code of the first code of each range of link codes.
struct CodeRange
{
    int32_t first;
    int32_t last;
    int32_t result;
};

const CodeRange LinkCodes[] = {
    {0, 0, 0},        {1, 1, 9},          {2, 2, 10},       {3, 3, 5},        {4, 4, 6},
    {5, 5, 11},       {6, 6, 12},         {7, 7, 8},        {8, 14, 13},      {30, 49, 20},
    {513, 516, 40},   {518, 518, 44},     {523, 526, 45},   {528, 531, 49},   {533, 533, 53},
    {544, 564, 54},   {592, 611, 75},     {614, 614, 95},   {623, 623, 96},   {4200, 4204, 97},
    {4205, 4205, 4},  {4206, 4207, 103},  {4209, 4209, 107}, {4251, 4252, 105},
};
}

bool InverterDocument::IsDeviceCommunicationAvailable()
{
    return InverterComThread::IsAnyFamilyLibraryAvailable();
}

bool InverterDocument::Connect(const wxString& portText)
{
    if (IsLinkOnline())
        return false;
    if (!portText.empty())
        m_port.Assign(portText);
    if (!m_port.IsValid())
        return false;
    m_readyBeforeConnect = m_state == StateReady;
    if (!OpenConnection())
    {
        Disconnect();
        return false;
    }
    SetFilename(GetFilename(), true);
    UpdateAllViews();
    m_state = StateReconnecting;
    UpdateAllViews();
    return true;
}

void InverterDocument::Disconnect()
{
    FinishQueuedCommands();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    m_port.Clear();
    RestoreHeldBackParameters();
    SetFilename(GetFilename(), true);
    UpdateAllViews();
}

void InverterDocument::StopCommunication()
{
    StopScope();
    FinishQueuedCommands();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
}

bool InverterDocument::EndManualControlAndStopCommunication()
{
    // A stop the drive refused or did not hear is sent once more while the
    // link still stands: clearing the overrides alone sends nothing where
    // none is left (the refused all-off cleared them already).
    if (m_manualControl.IsGiveBackOwed())
    {
        m_manualControl.ForgetGiveBack();
        GiveBackDrive();
    }
    else
        ClearManualOverrides(nullptr, 0);
    StopScope();
    bool sent = FinishQueuedCommands();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    // The all-off's answers are heard while the stopped thread is still this
    // document's: one that found no drive, or that the drive refused, owes
    // the drive its all-off. A thread that does not stop in time may still be
    // sending it.
    if (StopComThread(timing.stopTries, timing.stopIntervalMs))
        HandleRepliesReceived();
    else
        sent = false;
    if (!sent)
        m_manualControl.OweGiveBack();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    // An answer that never came is no confirmation either.
    if (!m_manualControl.IsStopConfirmed())
        m_manualControl.OweGiveBack();
    UpdateAllViews();
    return m_manualControl.IsStopConfirmed();
}

void InverterDocument::EndManualControlBeforeClosing(bool ask)
{
    // A second call comes from within the first one's box (the system asks
    // the program to end while it is open): a second all-off and box on top
    // of it would tell nothing new.
    if (m_endingManualControl)
        return;
    if (!HoldsDrive())
    {
        // Nothing is held or owed. Without a link (the user disconnected,
        // and the drive took its give-back then) the all-off for good measure
        // would reach nothing and make the drive seem owed a stop it took.
        if (GetComThread())
            ClearManualOverrides(nullptr, 0);
        return;
    }
    // The user has been told at this close: the all-off is tried once more
    // where it can still reach the drive, without asking again.
    if (m_manualControl.IsToldAtClose())
        ask = false;
    m_endingManualControl = true;
    bool told = false;
    const struct Ended
    {
        bool& flag;
        bool& told;
        ManualControlState& state;
        ~Ended()
        {
            flag = false;
            if (told)
                state.NoteToldAtClose();
        }
    } ended{m_endingManualControl, told, m_manualControl};
    // A dialog holds the link (a transfer has the thread, or a dialog stopped
    // the communication for a link of its own): it is taken back now, as the
    // dialog may outlast the program (its display is gone, the system ends
    // it) and the drive must not wait for it.
    if (!GetComThread() && m_pauseGuard)
        m_pauseGuard->ResumeAtOnce();
    if (!GetComThread())
    {
        // The link is gone (the drive fell silent and another one answered
        // at its address, or the user disconnected): nothing reaches the
        // drive any more, and it may still run under the PC's control.
        ClearManualOverrides(nullptr, 0);
        if (!ask || !m_manualControl.IsConfirmed())
            return;
        told = true;
        kqx::ShowErrorMessageBoxUntil(GetDocumentWindow(), DocumentText::StopNotConfirmed.GetText(),
                                      kqx::MsgIconWarning | kqx::MsgClose, [this] { return !HoldsDrive(); },
                                      wxID_CLOSE);
        m_manualControl.ForgetGiveBack();
        return;
    }
    for (;;)
    {
        // Only the answers to this all-off count. They are heard while the
        // link still stands: one that found no drive, or that the drive
        // refused, leaves the drive owed its give-back.
        m_manualControl.ForgetGiveBack();
        GiveBackDrive();
        const bool sent = FinishQueuedCommands();
        HandleRepliesReceived();
        // The last answers may still be on their way from the thread: they
        // are waited for a bounded time, as the document closes after this.
        const wxLongLong until = wxGetLocalTimeMillis() + CommunicationTiming::Get().commandFinishMs;
        while (sent && m_manualControl.HoldsDrive(false) && !m_manualControl.IsGiveBackOwed() &&
               wxGetLocalTimeMillis() < until)
        {
            wxMilliSleep(10);
            HandleRepliesReceived();
        }
        if ((sent && m_manualControl.IsStopConfirmed()) || !ask)
            return;
        // The drive may answer again while the box is open (its link returns)
        // and be given back then: the box goes with what it warns of, as if
        // closed, and a Retry pressed meanwhile has nothing left to try.
        told = true;
        const int answer = kqx::ShowErrorMessageBoxUntil(
            GetDocumentWindow(), DocumentText::StopNotConfirmed.GetText(),
            kqx::MsgIconWarning | kqx::MsgRetry | kqx::MsgClose, [this] { return !HoldsDrive(); }, wxID_CLOSE);
        if (!HoldsDrive())
            return;
        if (answer == wxID_RETRY)
            continue;
        // The user closes anyway, told: a second close question does not ask
        // again, and nothing the screen showed as held sends anything more.
        m_manualControl.ForgetGiveBack();
        ForgetWhatTheDriveLetGo();
        return;
    }
}

bool InverterDocument::FinishQueuedCommands()
{
    InverterComThread* thread = GetComThread();
    return !thread || thread->FinishQueuedCommands(CommunicationTiming::Get().commandFinishMs);
}

void InverterDocument::HandleRepliesReceived()
{
    // Each call handles one; only those queued by now, as one of them may
    // queue more.
    size_t queued = 0;
    {
        wxCriticalSectionLocker lock(m_pendingEventsLock);
        queued = m_pendingEvents ? m_pendingEvents->GetCount() : 0;
    }
    for (size_t i = 0; i < queued; ++i)
        ProcessPendingEvents();
}

void InverterDocument::SetReady()
{
    m_state = StateReady;
    m_heldBackParameters.reset();
    // The drive read is the document's: what the PC owes, it owes to this one.
    m_manualControl.NoteDrive(m_linkSerialNumber);
}

void InverterDocument::TellOtherDriveAnswers(const wxString& portName, const wxString& otherType,
                                             const wxString& otherSerial, const wxString& ownType,
                                             const wxString& ownSerial, const wxEvtHandler* opener)
{
    const wxString message =
        portName + ": " + DocumentText::OtherDriveAnswers.Format4(otherType, otherSerial, ownType, ownSerial);
    if (opener)
        m_otherDriveNotice = message;
    else
        ShowOtherDriveNotice(GetDocumentWindow(), message);
}

wxString InverterDocument::TakeOtherDriveNotice()
{
    wxString notice;
    notice.swap(m_otherDriveNotice);
    return notice;
}

void InverterDocument::ShowOtherDriveNotice(wxWindow* parent, const wxString& notice)
{
    kqx::ShowMessageBox(parent, notice, wxTheApp->GetAppDisplayName(), kqx::MsgOk | kqx::MsgIconWarning);
}

bool InverterDocument::LeaveState(int32_t newState)
{
    if (m_state == StateReady)
        return false;
    RestoreHeldBackParameters();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    StopComThread(timing.stopTries, timing.stopIntervalMs);
    m_failureReported = m_state == StateReportingFailure;
    m_state = newState;
    if (!m_readyBeforeConnect)
        Modify(false);
    UpdateAllViews();
    return true;
}

void InverterDocument::CollectIdentificationIds(kqx::ValueIdList& ids) const
{
    for (uint32_t id : {0x40000u, 0x50000u, 0xC0000u})
        ids.push_back(id);
    if (m_state == StateReconnecting)
        ids.erase(std::remove_if(ids.begin(), ids.end(), [this](uint32_t id) { return HasParameter(id); }), ids.end());
}

void InverterDocument::CollectFilterGroupParameterIds(kqx::ValueIdList& ids) const
{
    if (!m_parameters)
        return;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (id < ParameterIdsFirst || id > ParameterIdsLast)
            continue;
        const int32_t filterGroup = m_parameters->GetLong(id, FilterGroup, 0);
        if ((filterGroup == FilterGroupExclamation || filterGroup == FilterGroupQuote) &&
            m_parameters->GetLong(id, PwlWr, UnwrittenLevel) <= FilterGroupMaxLevel)
            kqx::AddUniqueId(ids, id);
    }
}

bool InverterDocument::StoreValue(uint32_t requiredId, uint32_t id, const kq::TypedValue& value)
{
    if (!m_parameters || (requiredId != 0 && !m_parameters->Has(requiredId)))
        return false;
    if (m_parameters->Has(id) && m_parameters->GetBool(id, ManualOverride, false))
        return true;
    m_parameters->Create(id, nullptr);
    // Mode 0: a later reply replaces the value, converted to the type that
    // the templates gave it.
    m_parameters->SetProperty(id, Value, value, kq::CreateOrConvert, nullptr);
    m_parameters->SetProperty(id, ManualOverride, kq::TypedValue(false), kq::CreateOrConvert, nullptr);
    return true;
}

uint32_t InverterDocument::CreateParameterFromNative(uint32_t nativeKind, uint16_t nativeIndex, bool markModified)
{
    const uint32_t id = MakeMovrixValueId(nativeKind, nativeIndex);
    if (id == 0 || !m_parameters || m_parameters->Has(id))
        return 0;
    if (!m_parameters->CreateFromNative(nativeKind, nativeIndex, markModified) || !m_parameters->Has(id))
        return 0;
    m_parameters->UpdateParameter(id);
    return id;
}

bool InverterDocument::IsReplyFromOwnThread(const wxEvent& event) const
{
    // A transfer that ran the document's reads or writes on a thread of its
    // own (or on the borrowed one) hands the successful replies on with the
    // document as their object.
    if (event.GetEventObject() == static_cast<const wxObject*>(this))
        return true;
    const InverterComThread* thread = GetComThread();
    return thread && thread->IsReplyFrom(event);
}

bool InverterDocument::IsAnswerFromOwnThread(const wxEvent& event) const
{
    return IsReplyFromOwnThread(event) ||
           std::find(m_endedThreads.begin(), m_endedThreads.end(), event.GetEventObject()) != m_endedThreads.end();
}

wxString InverterDocument::GetErrorText(int32_t code, const wxString& prefix)
{
    if (const kqx::ResTextError* text = FindParameterErrorText(code))
        return text->Format1(prefix);
    return GetUnknownParameterErrorText().Format2(prefix, wxString::Format("%d", code));
}

wxString InverterDocument::GetParameterErrorText(uint32_t id, int32_t code) const
{
    const wxString number = GetParameterString(id, MovrixId, wxString());
    wxString prefix = CoreText::ParameterCaption.Format2(number, GetParameterString(id, Label, "???"));
    // A parameter without a number is named by its label alone, after one blank.
    if (number.empty())
        prefix.Replace("  ", " ", false);
    return GetErrorText(code, prefix);
}

int32_t InverterDocument::ConvertSpfErrorCode(int32_t linkCode)
{
    for (const CodeRange& range : LinkCodes)
    {
        if (linkCode >= range.first && linkCode <= range.last)
            return range.result + (linkCode - range.first);
    }
    // Every reply of a link may bring the same unknown code: one report each.
    static std::set<int32_t> reported;
    if (reported.insert(linkCode).second)
        kqx::ReportDefaultCase(linkCode, __FILE__, __LINE__);
    return ErrorUnknownCommunication;
}

bool InverterDocument::OpenConnection()
{
    if (!CreateComThread())
        return false;
    if (!StartComThread())
    {
        const CommunicationTiming& timing = CommunicationTiming::Get();
        DeleteComThread(timing.stopTries, timing.stopIntervalMs);
        return false;
    }
    HandScopeObjectsTo(GetComThread());
    return ConnectDevice();
}
