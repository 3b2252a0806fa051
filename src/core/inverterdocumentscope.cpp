// InverterDocument: the oscilloscope's sample store and state.
#include "core/inverterdocument.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/communicationtiming.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/invertercomthread.h"
#include "core/oszilliscopeeventnotifier.h"

#include <wx/utils.h>

using namespace kqx::ParamKey;

// Keeps the oscilloscope's sample store and moves its state between ready, start sent, sampling
// and stopped. CreateScopeData builds the raw store and the notifier, hands both to the
// communication thread and returns the existing data on later calls, whatever capacity they ask
// for. Commands go out through RunScopeCommand, and the thread's events then move the state on. A
// stop arrives either as an event or through the wait in StopScope; both end in ApplyScopeStop,
// and m_scopeStopsHandled keeps one stop from being applied twice.
kqx::ScopeData* InverterDocument::CreateScopeData(uint32_t capacity, uint32_t channels)
{
    if (m_scopeData)
        return m_scopeData.get();
    m_scopeRawData = std::make_shared<kq::ScopeRawData>(capacity, channels, IsConnected());
    m_scopeRawData->SetUnassignedValue(0);
    m_scopeNotifier = std::make_shared<OszilliscopeEventNotifier>(this);
    HandScopeObjectsTo(GetComThread());
    m_scopeData = std::make_unique<kqx::ScopeData>(*m_scopeRawData);
    return m_scopeData.get();
}

void InverterDocument::SetScopeState(int32_t state)
{
    // An unchanged state returns early, so repeated reports neither redraw the views nor touch the
    // unsaved flag.
    if (!m_scopeData || m_scopeData->GetState() == state)
        return;
    m_scopeData->SetState(static_cast<kqx::ScopeData::ScopeState>(state));
    // Every real change sets the flag anew: only a stop with samples turns it on, and a new start
    // or a reset clears it.
    m_recordingUnsaved = state == kqx::ScopeData::StateStopped && m_scopeData->GetSampleCount() > 0;
    UpdateAllViews();
}

// Runs one command through the caller's start or stop function; a function that returns false
// becomes ErrorCommunicationThread and leaves the state as it was.
int32_t InverterDocument::RunScopeCommand(int kind, const std::function<bool()>& start,
                                          const std::function<bool()>& stop)
{
    switch (kind)
    {
    case ScopeNone:
        return ErrorNone;
    case ScopeStart:
        if (!start())
            return ErrorCommunicationThread;
        SetScopeState(kqx::ScopeData::StateStartSent);
        return ErrorNone;
    case ScopeStop:
        // The state stays as it is here; it changes when the stop is reported or StopScope gives
        // up waiting.
        return stop() ? ErrorNone : ErrorCommunicationThread;
    case ScopeReset:
        SetScopeState(kqx::ScopeData::StateReady);
        return ErrorNone;
    default:
        kqx::ReportDefaultCase(kind, __FILE__, __LINE__);
        return ErrorNone;
    }
}

void InverterDocument::StopScope()
{
    if (!m_scopeData || m_scopeData->GetState() != kqx::ScopeData::StateSampling || !HasComThread())
        return;
    wxBusyCursor busy;
    // Read before the command goes out, so that an earlier stop is not taken for the answer to
    // this one.
    const uint64_t before = m_scopeNotifier ? m_scopeNotifier->GetStopCount() : 0;
    ScopeCommand(ScopeStop, 0, 0, 0, 0, 0);
    // The thread's stop event would be handled only by this thread's event
    // loop, which does not run here: the wait is for the thread's own report.
    const CommunicationTiming& timing = CommunicationTiming::Get();
    uint64_t number = 0;
    int32_t result = 0;
    if (m_scopeNotifier &&
        m_scopeNotifier->WaitForStop(before, timing.scopeStopChecks * timing.scopeStopIntervalMs, number, result))
    {
        // Noted first, so that OnScopeStopped drops the event for this same stop when the event
        // loop delivers it later.
        m_scopeStopsHandled = number;
        ApplyScopeStop(result);
    }
    // Still sampling means that no stop was reported in time: the recording is shown as stopped,
    // but marked as unconfirmed.
    if (m_scopeData->GetState() == kqx::ScopeData::StateSampling)
    {
        m_scopeStopUnconfirmed = true;
        SetScopeState(kqx::ScopeData::StateStopped);
    }
}

void InverterDocument::HandScopeObjectsTo(InverterComThread* thread) const
{
    if (thread && m_scopeRawData && m_scopeNotifier)
        thread->SetScopeObjects(m_scopeRawData, m_scopeNotifier);
}

void InverterDocument::OnScopeStarted(wxCommandEvent& event)
{
    m_scopeStopUnconfirmed = false;
    if (event.GetInt() == 0)
    {
        SetScopeState(kqx::ScopeData::StateSampling);
        return;
    }
    NotifyScopeListenersSpf(event.GetInt());
    SetScopeState(kqx::ScopeData::StateReady);
}

void InverterDocument::OnScopeStopped(wxCommandEvent& event)
{
    // A stop that StopScope waited for has been taken already.
    const uint64_t number = uint64_t(event.GetExtraLong());
    // With stop 3 already handled, an event numbered 3 is dropped and 4 is applied; number 0 is
    // never treated as a repeat.
    if (number != 0 && number <= m_scopeStopsHandled)
        return;
    m_scopeStopsHandled = number;
    ApplyScopeStop(event.GetInt());
}

// With samples the recording becomes stopped and can be kept; without any, the scope returns to
// ready and its listeners get the result code.
void InverterDocument::ApplyScopeStop(int32_t result)
{
    m_scopeStopUnconfirmed = false;
    if (m_scopeData)
    {
        m_scopeData->Update();
        if (m_scopeData->GetSampleCount() > 0)
        {
            SetScopeState(kqx::ScopeData::StateStopped);
            return;
        }
    }
    SetScopeState(kqx::ScopeData::StateReady);
    NotifyScopeListenersSpf(result);
}

void InverterDocument::OnScopeError(wxCommandEvent& event)
{
    NotifyScopeListenersSpf(event.GetInt());
}

void InverterDocument::OnScopeLinkState(wxCommandEvent&)
{
    UpdateAllViews();
}

void InverterDocument::OnScopeStateRead(wxCommandEvent&)
{
    NotifyKey(KeyScopeStateRead);
}

void InverterDocument::OnScopeInfoRead(wxCommandEvent&)
{
    NotifyKey(KeyScopeInfoRead);
}
