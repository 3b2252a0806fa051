#include "parameters/accessparametersprocedure.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "core/applicationbatchmode.h"
#include "core/connection.h"
#include "core/coretexts.h"
#include "core/invertercomthread.h"
#include "core/inverterdocument.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdisconnectinfowxevent.h"
#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxodisconnectinfowxevent.h"
#include "parameters/accessparameterstexts.h"

#include <algorithm>
#include <memory>

namespace
{
AccessParametersTiming g_accessParametersTiming;

const uint32_t ParameterValueClass = 2;
const uint32_t MmiValueClass = 14;
const unsigned TriesBeforeQuestion = 3;
}

const AccessParametersTiming& AccessParametersTiming::Get()
{
    return g_accessParametersTiming;
}

AccessParametersTiming AccessParametersTiming::Set(const AccessParametersTiming& timing)
{
    const AccessParametersTiming previous = g_accessParametersTiming;
    g_accessParametersTiming = timing;
    return previous;
}

AccessParametersProcedure::AccessParametersProcedure(Host& host, InverterComThread* thread)
    : m_host(host), m_thread(thread)
{
    Init();
    if (m_thread)
        m_thread->ExchangeReplyHandler(this);
}

AccessParametersProcedure::AccessParametersProcedure(Host& host, const wxString& portText)
    : m_host(host), m_own(true), m_port(portText)
{
    Init();
}

void AccessParametersProcedure::Init()
{
    Bind(EVT_MOVRIX_CONNECT_INFO, [this](MovrixConnectInfoWxEvent& event) { OnConnectInfo(event, event.GetLinkState()); });
    Bind(EVT_NUBRAXO_CONNECT_INFO, [this](NubraxoConnectInfoWxEvent& event) { OnConnectInfo(event, event.GetCode()); });
    Bind(EVT_MOVRIX_DISCONNECT_INFO, [this](MovrixDisconnectInfoWxEvent& event) { OnDisconnectInfo(event); });
    Bind(EVT_NUBRAXO_DISCONNECT_INFO, [this](NubraxoDisconnectInfoWxEvent& event) { OnDisconnectInfo(event); });
}

AccessParametersProcedure::~AccessParametersProcedure()
{
    Release();
}

void AccessParametersProcedure::Release()
{
    if (m_own)
        StopOwnThread(AccessParametersTiming::Get().destroyStopTries);
    else
        LetGoOfThread();
}

void AccessParametersProcedure::LetGoOfThread()
{
    // A borrowed thread goes back to its document later: until then no reply
    // may reach this procedure.
    if (m_thread && m_thread->GetReplyHandler() == this)
        m_thread->ExchangeReplyHandler(nullptr);
}

void AccessParametersProcedure::Start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_ids.empty())
    {
        SetProgress(100);
        Finish(Complete);
        return;
    }
    m_index = 0;
    if (!m_own)
    {
        if (!m_thread)
        {
            // The document's communication was not active: nothing to borrow.
            m_host.LogError(AccessParametersText::NoThreadMessage.GetText());
            Finish(Failed);
            return;
        }
        m_thread->ExchangeReplyHandler(this);
        if (!CheckBeforeTransfer())
        {
            if (!m_ended)
                Finish(Failed);
            return;
        }
        StartTransfer();
        return;
    }
    m_thread = InverterComThread::CreateForPort(m_port.ToString());
    if (!m_thread)
    {
        m_host.LogError(AccessParametersText::NoThreadMessage.GetText());
        Finish(Failed);
        return;
    }
    SetMessage(AccessParametersText::Connect.GetText());
    SetProgress(0);
    m_thread->ExchangeReplyHandler(this);
    if (m_thread->Start() != 0)
    {
        m_host.LogError(AccessParametersText::NoThreadMessage.GetText());
        Finish(Failed);
        return;
    }
    m_connecting = true;
    if (!InverterComThread::PostConnect(m_thread, m_port.ToString()))
    {
        m_connecting = false;
        m_host.LogError(InverterDocument::GetErrorText(InverterDocument::ErrorCommunicationThread, wxString()));
        Finish(Failed);
    }
}

bool AccessParametersProcedure::IsStale(const wxEvent& event) const
{
    return m_ended || m_disconnecting || m_closing || !m_thread || !m_thread->IsReplyFrom(event);
}

void AccessParametersProcedure::OnConnectInfo(const wxEvent& event, int code)
{
    if (!m_connecting || IsStale(event))
        return;
    m_connecting = false;
    if (m_abortRequested)
    {
        Finish(Failed);
        return;
    }
    if (code != 0)
    {
        m_host.ReportConnectError(m_port.ToString(), code);
        Finish(Failed);
        return;
    }
    if (!CheckBeforeTransfer())
    {
        if (!m_ended)
            Finish(Failed);
        return;
    }
    StartTransfer();
}

void AccessParametersProcedure::StartTransfer()
{
    m_connecting = false;
    SetMessage(GetTransferText());
    // A borrowed link was told when its owner made it.
    if (m_own)
        m_host.WriteLog(AccessParametersText::Connected.Format2(m_port.GetPortName(), m_thread->GetIdentityText()));
    Continue();
}

void AccessParametersProcedure::Continue()
{
    if (m_ended || m_disconnecting || m_closing)
        return;
    switch (TransferNext())
    {
    case StepQueued:
        break;
    case StepComplete:
        if (!m_ended)
            Finish(ReportPassedOver() ? Failed : Complete);
        break;
    case StepFailed:
        if (!m_ended)
            Finish(Failed);
        break;
    }
}

void AccessParametersProcedure::Finish(int result)
{
    if (m_ended || m_disconnecting || m_closing)
        return;
    m_result = result;
    if (!HasOwnConnection())
    {
        CloseWithResult();
        return;
    }
    SetMessage(AccessParametersText::Disconnect.GetText());
    m_disconnecting = true;
    m_connecting = false;
    if (m_thread->IsRunning() && m_thread->GetConnection().IsOpen() && InverterComThread::PostDisconnect(m_thread))
        return;
    wxCommandEvent none;
    none.SetEventObject(m_thread);
    OnDisconnectInfo(none);
}

void AccessParametersProcedure::OnDisconnectInfo(wxEvent& event)
{
    if (m_ended || !m_disconnecting || !m_thread || !m_thread->IsReplyFrom(event))
        return;
    m_disconnecting = false;
    m_thread->ExchangeReplyHandler(nullptr);
    m_thread->RequestStop();
    // No reply is awaited any more: the close timer ends the procedure.
    m_closing = true;
    m_host.StartCloseTimer(AccessParametersTiming::Get().closeDelayMs);
}

void AccessParametersProcedure::OnCloseTimer()
{
    CloseWithResult();
}

void AccessParametersProcedure::OnAbortTimer()
{
    if (m_ended)
        return;
    m_result = AbortTimedOut;
    CloseWithResult();
}

void AccessParametersProcedure::CloseWithResult()
{
    if (m_ended)
        return;
    m_ended = true;
    m_closing = false;
    m_disconnecting = false;
    m_host.StopTimers();
    if (m_own)
        StopOwnThread(AccessParametersTiming::Get().stopTries);
    else
        LetGoOfThread();
    m_host.End(m_result);
}

void AccessParametersProcedure::StopOwnThread(int tries)
{
    if (!m_own || !m_thread)
        return;
    // A thread that misses its stop window is deleted once its body has ended
    // (closing the port then), never left running with the port.
    InverterComThread::StopAndDelete(m_thread, tries, AccessParametersTiming::Get().stopIntervalMs);
    m_thread = nullptr;
}

void AccessParametersProcedure::Abort()
{
    if (m_ended || m_abortRequested)
        return;
    SetMessage(AccessParametersText::Aborting.GetText());
    m_abortRequested = true;
    m_host.EnableAbort(false);
    m_host.StartAbortTimer(AccessParametersTiming::Get().abortTimeoutMs);
    // The link was taken from the transfer (the program ends, and the
    // document took its thread back or stopped the transfer's own link): no
    // reply comes at which to honour the abort.
    const bool linkTaken = m_thread && (m_own ? !m_thread->IsRunning() : m_thread->GetReplyHandler() != this);
    if (m_started && linkTaken)
    {
        m_result = Failed;
        CloseWithResult();
    }
}

void AccessParametersProcedure::PollLinkProgress()
{
    if (m_ended || !m_thread || !m_thread->IsRunning())
        return;
    SetProgress(m_thread->GetConnection().GetProgress());
}

void AccessParametersProcedure::SetProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_lastProgress)
        return;
    m_lastProgress = percent;
    m_host.SetProgress(percent);
}

void AccessParametersProcedure::UpdateProgress()
{
    if (m_ids.empty())
    {
        SetProgress(100);
        return;
    }
    SetProgress(static_cast<int>(static_cast<double>(m_index) * 100.0 / static_cast<double>(m_ids.size())));
}

void AccessParametersProcedure::AddDoneId(uint32_t id)
{
    if (std::find(m_doneIds.begin(), m_doneIds.end(), id) == m_doneIds.end())
        m_doneIds.push_back(id);
}

void AccessParametersProcedure::Forward(const wxEvent& event)
{
    if (!m_forwardTarget)
        return;
    std::unique_ptr<wxEvent> copy(event.Clone());
    copy->SetEventObject(m_forwardTarget);
    m_forwardTarget->QueueEvent(copy.release());
}

wxString AccessParametersProcedure::DescribeValueId(uint32_t id) const
{
    const uint32_t valueClass = id >> 16;
    const int16_t index = static_cast<int16_t>(id & 0xFFFF);
    if (valueClass == ParameterValueClass)
    {
        const kqx::ParameterObjectVector* set = GetParameters();
        wxString number = wxString::Format("%d", index);
        wxString label = "???";
        if (set && set->Has(id))
        {
            number = set->GetString(id, kqx::ParamKey::MovrixId, number);
            label = set->GetString(id, kqx::ParamKey::Label, label);
        }
        return CoreText::ParameterCaption.Format2(number, label);
    }
    if (valueClass == MmiValueClass)
        return CoreText::MmiDataCaption.Format1(wxString::Format("%d", index));
    return wxString::Format("#%08lX", static_cast<unsigned long>(id));
}

wxString AccessParametersProcedure::MakeErrorMessage(int code, const wxString& prefix) const
{
    return GetErrorText().Format1(
        InverterDocument::GetErrorText(InverterDocument::ConvertSpfErrorCode(code), prefix));
}

void AccessParametersProcedure::CountReply(int result, uint32_t id, bool skip, const wxEvent& event)
{
    if (result == 0)
    {
        m_errorCount = 0;
        AddDoneId(id);
        Forward(event);
        ++m_index;
    }
    else if (skip)
    {
        m_errorCount = 0;
        ++m_index;
    }
    else if (m_ignoring)
    {
        // The user has chosen to go on past failures: one report at the end
        // names them all, instead of a question for each.
        m_passedOver.Add(InverterDocument::GetErrorText(InverterDocument::ConvertSpfErrorCode(result),
                                                        DescribeValueId(id)));
        ++m_index;
    }
    else if (++m_errorCount > TriesBeforeQuestion)
    {
        const wxString message = MakeErrorMessage(result, DescribeValueId(id));
        if (IsApplicationBatchMode())
        {
            m_host.WriteConsoleError(message);
            Finish(Failed);
            return;
        }
        const int answer = m_host.AskAfterFailure(message, true);
        // The abort timer may have ended the procedure while the question was open.
        if (m_ended)
            return;
        if (answer == AnswerIgnore)
        {
            m_ignoring = true;
            m_passedOver.Add(InverterDocument::GetErrorText(InverterDocument::ConvertSpfErrorCode(result),
                                                            DescribeValueId(id)));
            ++m_index;
        }
        else if (answer != AnswerRetry)
        {
            Finish(Failed);
            return;
        }
    }
    if (m_abortRequested)
        Finish(Failed);
    else
        Continue();
}

bool AccessParametersProcedure::ReportPassedOver()
{
    if (m_passedOver.empty())
        return false;
    const wxString count = wxString::Format("%zu", m_passedOver.size());
    m_host.ShowErrorWithDetails(GetErrorText().Format1(AccessParametersText::PassedOver.Format1(count)), m_passedOver);
    m_passedOver.clear();
    return true;
}

void AccessParametersProcedure::Host::ShowErrorWithDetails(const wxString& message, const wxArrayString& details)
{
    wxString text = message;
    for (const wxString& line : details)
        text += "\n" + line;
    ShowError(text);
}

void AccessParametersProcedure::FailOneShot(int code, const wxString& prefix)
{
    const wxString message = MakeErrorMessage(code, prefix);
    if (IsApplicationBatchMode())
        m_host.WriteConsoleError(message);
    else
        m_host.AskAfterFailure(message, true);
    Finish(Failed);
}

AccessParametersProcedure::StepResult AccessParametersProcedure::ReportStepError(uint32_t id, int code)
{
    const wxString message =
        GetErrorText().Format1(InverterDocument::GetErrorText(code, id != 0 ? DescribeValueId(id) : wxString()));
    if (IsApplicationBatchMode())
        m_host.WriteConsoleError(message);
    else
        m_host.ShowError(message);
    return StepFailed;
}
