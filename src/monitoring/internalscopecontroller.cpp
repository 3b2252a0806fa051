/*
 * Runs two request cycles against the drive's oscilloscope: status polling, driven by timer ticks,
 * and a data fetch in which each answer triggers the request for the next block. PressGetData
 * pauses the polling, and EndFetch or Leave resumes it, so a new way out of a fetch must go
 * through one of them. m_config and m_state are copies from the last status answer and feed the
 * commands, the view and the start of a fetch. Reporting to the host may destroy the controller,
 * so state is settled before a report, or the lifetime token is checked after it.
 */
#include "monitoring/internalscopecontroller.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/system/filetime.h"
#include "core/inverterdocument.h"

namespace
{
constexpr uint32_t SignalClass = 26;

uint32_t StateWord0(const kq::ScopeState& state)
{
    return uint32_t(state.value);
}
}

const std::array<InternalScopeController::Signal, InternalScopeController::SignalCount>&
InternalScopeController::Signals()
{
    // Entry i holds signal number i + 1, so the list is in number order without gaps.
    static const std::array<Signal, SignalCount> signals = {{
        { SignalId(1), "U beta", "V" },
        { SignalId(2), "I alpha", "A" },
        { SignalId(3), "I beta", "A" },
        { SignalId(4), "U direct", "V" },
        { SignalId(5), "U quadrature", "V" },
        { SignalId(6), "actual direct current", "A" },
        { SignalId(7), "actual quadrature current", "A" },
        { SignalId(8), "dc voltage", "V" },
        { SignalId(9), "motor current", "A" },
        { SignalId(10), "set direct current", "A" },
        { SignalId(11), "set quadrature current", "A" },
        { SignalId(12), "phase current U", "A" },
        { SignalId(13), "phase current V", "A" },
        { SignalId(14), "phase current W", "A" },
        { SignalId(15), "B angle", "rad" },
        { SignalId(16), "encoder angle", "rad" },
        { SignalId(17), "theta anisotropy", "rad" },
        { SignalId(18), "ULA", "V" },
        { SignalId(19), "output voltage alpha", "V" },
        { SignalId(20), "output voltage beta", "V" },
        { SignalId(21), "compare value phase u", "" },
        { SignalId(22), "compare value phase v", "" },
        { SignalId(23), "compare value phase w", "" },
        { SignalId(24), "U direct 2", "V" },
        { SignalId(25), "U quadrature 2", "V" },
        { SignalId(26), "set direct current 2", "A" },
        { SignalId(27), "set quadrature current 2", "A" },
        { SignalId(28), "set angular velocity", "rad/s" },
        { SignalId(29), "actual angular velocity", "rad/s" },
        { SignalId(30), "test variable 1", "XYZ" },
        { SignalId(31), "test variable 2", "XYZ" },
        { SignalId(32), "Trigger Angle", "rad" },
    }};
    return signals;
}

uint32_t InternalScopeController::SignalId(uint32_t number)
{
    // The class fills the upper half: 26 is 0x1A, so number 9 becomes 0x1A0009. The mask keeps a
    // larger number from changing the class.
    return SignalClass << 16 | (number & 0xFFFF);
}

InternalScopeController::InternalScopeController(InverterDocument* document, kqx::ScopeData* scope, Host& host)
    : m_document(document), m_scope(scope), m_host(host)
{
}

void InternalScopeController::SetDocument(InverterDocument* document)
{
    m_document = document;
    // m_scope is otherwise set only in the constructor, so a document set later does not bring it
    // back.
    if (!document)
        m_scope = nullptr;
}

bool InternalScopeController::Report(int32_t code)
{
    if (code == 0)
        return true;
    // Has to be a local copy: after the call the members may be gone, and an expired pointer is
    // the only sign of that.
    const std::weak_ptr<char> alive = m_lifetime;
    m_host.ReportResult(code);
    return !alive.expired();
}

bool InternalScopeController::Command(int32_t kind, uint32_t pausedFlag)
{
    if (!m_document || !m_scope)
        return true;
    return Report(m_document->InternalScopeCommand(kind, nullptr, pausedFlag, m_scope->GetInternalThreshold(),
                                                   uint32_t(m_scope->GetInternalPrescaler()),
                                                   uint32_t(m_scope->GetInternalTrigger())));
}

void InternalScopeController::OnTick()
{
    if (!m_scope || !m_document)
        return;
    // One status request at a time: on a slow line they would pile up.
    if (!m_statusGate.OnTick())
        return;
    // A status request carries the last known pause flag and the present settings, as the commands
    // do, so polling sends no changed pause value.
    const int32_t code = m_document->InternalScopeCommand(
        InternalScopeReadStatus, nullptr, m_config[1], m_scope->GetInternalThreshold(),
        uint32_t(m_scope->GetInternalPrescaler()), uint32_t(m_scope->GetInternalTrigger()));
    // Nothing went out, so no answer comes: the next tick asks again. Ended
    // before the report, whose box may close the controller.
    if (code != 0)
        m_statusGate.OnCycleEnd();
    Report(code);
}

void InternalScopeController::OnStatusAnswer()
{
    // Released before the scope is tested, so that an answer counts as received in every case.
    m_statusGate.OnCycleEnd();
    if (!m_scope)
        return;
    m_config = m_scope->GetScopeConfig();
    m_state = m_scope->GetScopeState();
    if (!m_entered)
    {
        // The panel takes over the drive's channel assignment.
        m_entered = true;
        std::array<uint32_t, Channels> channelSignals{};
        // Configuration words 2 to 5 hold the signal numbers of channels 1 to 4.
        for (uint32_t channel = 0; channel < Channels; ++channel)
            channelSignals[channel] = SignalId(m_config[2 + channel]);
        m_host.EnterInternalMode(channelSignals);
    }
    const uint32_t state = StateWord0(m_state);
    View view;
    view.startEnabled = m_config[2] != 0 || m_config[3] != 0 || m_config[4] != 0 || m_config[5] != 0;
    if (state <= 5)
        view.leavable = state == 0 || state == 5;
    view.running = m_config[0] == 1;
    view.paused = m_config[1] == 1 && state != 0;
    view.readable = state == 0 || state == 4 || state == 5;
    // The Start button is a toggle whose meaning comes from the last status answer.
    m_startCommand = view.running ? InternalScopeStop : InternalScopeStart;
    m_host.ShowInternalState(view);
}

void InternalScopeController::Leave()
{
    // The next status answer will hand over the drive's channel assignment again.
    m_entered = false;
    m_statusGate.OnCycleEnd();
    // A fetch the mode leaves behind ends here, and the polling goes on.
    m_fetching = false;
    // With this cleared, OnDataAnswer drops an answer that is still on its way.
    m_awaitingData = false;
    m_host.StopFetchTimeout();
    m_host.ResumePolling();
}

void InternalScopeController::PressStart()
{
    if (m_scope)
        Command(m_startCommand, m_config[1]);
}

void InternalScopeController::PressConfigure()
{
    if (m_scope)
        Command(InternalScopeWriteConfiguration, m_config[1]);
}

void InternalScopeController::PressPause()
{
    // Sends the opposite of the last reported flag. m_config changes only with a status answer, so
    // a second press before that sends the same value again.
    if (m_scope)
        Command(InternalScopePause, m_config[1] ? 0 : 1);
}

void InternalScopeController::PressGetData()
{
    // A second chain of requests would take the first one's answers for its
    // own blocks: not while a fetch runs or its last request is out.
    if (!m_scope || m_fetching || m_awaitingData)
        return;
    // Emptied first: roll mode can be left only while the store is empty.
    m_scope->Clear();
    m_host.PrepareFetch();
    // Set before RequestData, whose failure path clears it again through EndFetch.
    m_fetching = true;
    m_host.PausePolling();
    m_fetch.Begin(m_config, m_state, kq::GetCurrentFileTime());
    RequestData();
}

// Polling is not resumed here, because a request may still be out. Its answer, or its time-out,
// then leads to EndFetch.
void InternalScopeController::PressStopGetData()
{
    // The fetch ends at the next answer.
    m_fetching = false;
}

void InternalScopeController::RequestData()
{
    const int32_t code = m_document ? m_document->RequestInternalScopeData(m_fetch.GetPageBase(), m_fetch.GetPhase(),
                                                                          m_fetch.GetBlock())
                                    : int32_t(InverterDocument::ErrorCommunicationThread);
    if (code != 0)
    {
        // Ended first, because the report may close the controller.
        EndFetch();
        Report(code);
        return;
    }
    m_awaitingData = true;
    m_host.StartFetchTimeout(FetchTimeoutMs);
}

void InternalScopeController::EndFetch()
{
    m_fetching = false;
    m_awaitingData = false;
    m_host.StopFetchTimeout();
    // Holds only until the next status answer, which sets the command from the running flag.
    m_startCommand = InternalScopeStop;
    m_host.ResumePolling();
}

void InternalScopeController::OnDataAnswer()
{
    // An answer nobody waits for (after a time-out) is dropped.
    if (!m_scope || !m_awaitingData)
        return;
    m_awaitingData = false;
    m_host.StopFetchTimeout();
    // True ends the block chain and starts the conversion. This also holds after Stop was pressed:
    // if the answer completes the run, it is still shown.
    if (m_fetch.TakeBlock(m_scope->GetScopeInfo()))
    {
        m_fetching = false;
        if (m_fetch.Convert(*m_scope))
        {
            // The views draw the run, which is then kept as a stopped trace
            // that saves and exports as a recorded one does.
            if (m_document)
            {
                m_document->SetScopeState(kqx::ScopeData::StateSampling);
                m_document->SetScopeState(kqx::ScopeData::StateStopped);
            }
            m_host.ShowFetchedRun();
        }
        else
        {
            const std::weak_ptr<char> alive = m_lifetime;
            m_host.ReportRingStartInvalid(m_fetch.GetRingStart());
            if (alive.expired())
                return;
        }
    }
    // Still set only if more blocks are wanted and nobody has stopped the fetch.
    if (m_fetching)
        RequestData();
    else
        EndFetch();
}

void InternalScopeController::OnFetchTimeout()
{
    // A timer event that was already queued when the answer came finds nothing awaited and is
    // ignored.
    if (!m_awaitingData)
        return;
    EndFetch();
    Report(FetchNoAnswer);
}
