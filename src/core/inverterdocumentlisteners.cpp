// InverterDocument: the listeners of its values and the notifications they get.
#include "core/inverterdocument.h"

#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "core/invertercomthread.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/oszilliscopeeventnotifier.h"
#include "core/spferrorcodes.h"

#include <wx/weakref.h>

#include <algorithm>

using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
const int32_t FormulaListenerEventId = 6001;
const uint32_t EveryValueClass = 9999;
const int CollectAll = 0;
}

void InverterDocument::AddListener(wxEvtHandler* handler, int32_t eventId, uint32_t key)
{
    for (const DocumentListener& listener : m_listeners)
    {
        if (listener.handler == handler && listener.eventId == eventId && listener.key == key)
            return;
    }
    m_listeners.push_back({handler, eventId, key});
}

void InverterDocument::AddWriteListener(wxEvtHandler* handler, int32_t eventId, uint32_t key, WriteTicket ticket)
{
    if (handler && ticket)
        m_writeListeners.push_back({{handler, eventId, key}, ticket});
}

void InverterDocument::AddScopeListener(wxEvtHandler* panel)
{
    m_scopeListeners.push_back({panel, ScopeListenerEventId, 0});
}

void InverterDocument::AddFormulaListeners(wxEvtHandler* handler, const RPNCalc& program)
{
    std::vector<uint32_t> variables;
    program.GetReadVariables(variables);
    for (uint32_t variable : variables)
        AddListener(handler, FormulaListenerEventId, GetCalcVariables().GetParameterIdAt(variable));
}

void InverterDocument::AddReplyListener(wxEvtHandler* handler, wxEventType type, WriteTicket ticket)
{
    if (handler && ticket)
        m_replyListeners.push_back({{handler, type, 0}, ticket});
}

bool InverterDocument::ForwardReply(const wxEvent& reply)
{
    // Only the window that asked: another one of the same kind may wait for
    // an answer that never comes, and must not take this one.
    const WriteTicket ticket = WriteTicket::Of(reply);
    const auto asker = std::find_if(m_replyListeners.begin(), m_replyListeners.end(), [&](const WriteListener& waiting) {
        return waiting.listener.eventId == reply.GetEventType() && waiting.ticket == ticket;
    });
    if (asker == m_replyListeners.end())
        return false;
    wxEvtHandler* handler = asker->listener.handler;
    m_replyListeners.erase(asker);
    handler->QueueEvent(reply.Clone());
    return true;
}

void InverterDocument::RemoveListener(wxEvtHandler* handler)
{
    for (std::vector<DocumentListener>* list : {&m_listeners, &m_scopeListeners})
    {
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [handler](const DocumentListener& listener) { return listener.handler == handler; }),
                    list->end());
    }
    for (std::vector<WriteListener>* list : {&m_writeListeners, &m_replyListeners})
    {
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [handler](const WriteListener& waiting) { return waiting.listener.handler == handler; }),
                    list->end());
    }
}

void InverterDocument::Post(const DocumentListener& listener, uint32_t key, long extra) const
{
    wxCommandEvent event(wxEVT_COMMAND_ENTER, listener.eventId);
    event.SetInt(static_cast<int>(key));
    event.SetExtraLong(extra);
    wxPostEvent(listener.handler, event);
}

size_t InverterDocument::NotifyKey(uint32_t key)
{
    for (size_t i = 0; i < m_listeners.size(); ++i)
    {
        if (m_listeners[i].key == key)
            Post(m_listeners[i], key, 0);
    }
    return m_listeners.size();
}

void InverterDocument::NotifyKeys(const kqx::ValueIdList& keys)
{
    for (uint32_t key : keys)
        NotifyKey(key);
}

void InverterDocument::NotifyAllParameters()
{
    for (size_t i = 0; i < m_listeners.size(); ++i)
    {
        const uint32_t key = m_listeners[i].key;
        if (key >= ParameterIdsFirst && key <= ParameterIdsLast)
            Post(m_listeners[i], key, 0);
    }
}

void InverterDocument::NotifyWriteDone(WriteTicket ticket, int32_t result)
{
    // Each window hears the answer of its own write, whatever else of the
    // same value was sent before or after it: a stop pressed before the
    // start's answer arrives must hear the stop's answer, not the start's.
    std::vector<DocumentListener> answered;
    const auto kept =
        std::stable_partition(m_writeListeners.begin(), m_writeListeners.end(),
                              [ticket](const WriteListener& waiting) { return waiting.ticket != ticket; });
    for (auto waiting = kept; waiting != m_writeListeners.end(); ++waiting)
        answered.push_back(waiting->listener);
    m_writeListeners.erase(kept, m_writeListeners.end());
    for (const DocumentListener& listener : answered)
        Post(listener, listener.key, result);
}

void InverterDocument::SettleAnswersOf(const wxObject* thread)
{
    if (thread)
        m_endedThreads.push_back(thread);
    std::vector<WriteTicket> left;
    for (const std::vector<WriteListener>* list : {&m_writeListeners, &m_replyListeners})
        for (const WriteListener& waiting : *list)
            left.push_back(waiting.ticket);
    // The thread's answers are queued before this call: a stop that the
    // drive confirmed is heard as confirmed. A window that waits for an
    // answer (the setpoint item's write gate) must not wait for ever for one
    // that no longer comes.
    CallAfter([this, thread, left] {
        if (thread)
            m_endedThreads.erase(std::find(m_endedThreads.begin(), m_endedThreads.end(), thread));
        for (const WriteTicket ticket : left)
        {
            NotifyWriteDone(ticket, ErrorCommunicationThread);
            m_replyListeners.erase(std::remove_if(m_replyListeners.begin(), m_replyListeners.end(),
                                                  [ticket](const WriteListener& waiting) {
                                                      return waiting.ticket == ticket;
                                                  }),
                                   m_replyListeners.end());
        }
    });
}

void InverterDocument::NotifyWriteDoneSpf(WriteTicket ticket, const kqx::ValueIdList& ids, int32_t linkCode)
{
    const bool driveLost = linkCode == SPF::NotOnline || linkCode == SPF::LinkLost || linkCode == SPF::NoAnswer;
    const bool manualControl =
        std::any_of(ids.begin(), ids.end(), [](uint32_t id) { return (id >> 16) == ControlValueClass; });
    if (manualControl)
    {
        using Answer = ManualControlState::Answer;
        const bool held = HoldsDrive();
        const Answer answer = linkCode == SPF::Ok ? Answer::Confirmed : driveLost ? Answer::NoDrive : Answer::Refused;
        const bool stop = m_manualControl.IsStopAwaited(ticket);
        m_manualControl.NoteAnswer(ticket, answer, IsManualOverride());
        const auto givenBack =
            m_manualControl.NoteGiveBackAnswer(ticket, answer, ConvertSpfErrorCode(linkCode), ids.front());
        if (givenBack)
            SayGiveBack(*givenBack);
        // The screen shows what the drive holds: a stop it refused leaves
        // what the stop wrote; one that found no drive reached none of it.
        if (stop && answer == Answer::Refused)
            ShowWhatTheDriveStillHolds(ids);
        else if (stop && answer == Answer::NoDrive)
            ShowWhatTheDriveStillHolds(GetHeldBeforeRelease());
        else if (m_manualControl.IsStopConfirmed())
            ForgetWhatTheDriveLetGo();
        if (stop)
            SettleHoldShownUntilAnswered(ids, answer);
        // "Manual" stays while the drive may still be the PC's, and goes with its confirmed stop.
        if (HoldsDrive() != held)
            UpdateAllViews();
    }
    for (uint32_t id : ids)
    {
        if (linkCode == SPF::Ok)
            m_failedWrites.erase(id);
        else
            m_failedWrites.insert(id);
    }
    NotifyWriteDone(ticket, ConvertSpfErrorCode(linkCode));
}

bool InverterDocument::IsNoDriveError(int32_t code)
{
    return code == ErrorCommunicationThread || code == ConvertSpfErrorCode(SPF::NotOnline) ||
           code == ConvertSpfErrorCode(SPF::LinkLost) || code == ConvertSpfErrorCode(SPF::NoAnswer);
}

void InverterDocument::NoteLinkChange(bool up)
{
    if (!up)
    {
        // A stop still on its way when the link fell reached nothing, as
        // far as anybody knows: the drive still holds what it let go.
        const bool stopping = !m_manualControl.IsStopConfirmed() && !m_manualControl.IsGiveBackOwed();
        m_manualControl.NoteLinkDown(IsManualOverride());
        if (stopping && m_manualControl.IsGiveBackOwed())
            ShowWhatTheDriveStillHolds(GetHeldBeforeRelease());
        return;
    }
    NoteLinkReturned(m_linkSerialNumber);
}

void InverterDocument::NoteLinkReturned(const wxString& serialNumber)
{
    // While a dialog has the thread (a transfer hands its answers on), the
    // give-back could not go out: it would be owed again at every answer.
    // It goes once the thread is back and the drive answers it.
    if (!HasComThread() || !m_manualControl.TakeGiveBack(serialNumber))
        return;
    m_manualControl.NoteDrive(serialNumber);
    GiveBackDrive();
    // Said once the drive has answered it: a drive may refuse it.
    m_manualControl.NoteGiveBackSent();
}

void InverterDocument::SayGiveBack(const ManualControlState::GiveBackOutcome& outcome)
{
    using Answer = ManualControlState::Answer;
    // A drive that was not reached is given back, and that said, when its
    // link returns again.
    if (outcome.answer == Answer::NoDrive)
        return;
    // The user may think the drive still under manual control, or stopped:
    // it now runs on its own sources; or it refused, and the PC still holds
    // it, as a refused stop leaves it. Said once the reply being handled is
    // done, and after a transfer that runs, whose Abort a box would cover.
    const bool refused = outcome.answer == Answer::Refused;
    const wxString message =
        refused ? GetParameterErrorText(outcome.id, outcome.code) + "\n" + DocumentText::StopNotConfirmed.GetText()
                : DocumentText::GivenBackOnReturn.GetText();
    wxWeakRef<InverterDocument> alive(this);
    CallAfter([alive, message, refused] {
        kqx::ModalStack::AfterSelfEndingDialogs([alive, message, refused] {
            if (!alive)
                return;
            if (!refused)
                kqx::ShowErrorMessageBox(alive->GetDocumentWindow(), message, nullptr,
                                         kqx::MsgIconWarning | kqx::MsgClose);
            // The warning goes by itself once the drive stands given back.
            else if (alive->HoldsDrive())
                kqx::ShowErrorMessageBoxUntil(
                    alive->GetDocumentWindow(), message, kqx::MsgIconError | kqx::MsgClose,
                    [alive] { return !alive || !alive->HoldsDrive(); }, wxID_CLOSE);
        });
    });
}

void InverterDocument::NoteCommandsDropped()
{
    m_manualControl.NoteCommandsDropped(IsManualOverride());
}

void InverterDocument::NotifyScopeListeners(int32_t code)
{
    for (size_t i = 0; i < m_scopeListeners.size(); ++i)
        Post(m_scopeListeners[i], 0, code);
}

void InverterDocument::NotifyScopeListenersSpf(int32_t linkCode)
{
    NotifyScopeListeners(ConvertSpfErrorCode(linkCode));
}

void InverterDocument::ClearModifiedAndNotify()
{
    if (!m_parameters)
        return;
    m_parameters->ClearModifiedInList(nullptr);
    kqx::ValueIdList ids;
    m_parameters->CollectIdsByLevel(ids, MostWritableLevel, EveryValueClass, CollectAll);
    NotifyKeys(ids);
}
