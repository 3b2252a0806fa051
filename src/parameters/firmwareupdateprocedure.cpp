/*
 * Runs the update as a state machine: each step stores in m_state what the next answer will mean,
 * then posts one request or starts one timer and returns. The reply handlers and OnTimer switch on
 * that state to choose the next step. Success and failure meet in Finish, which fixes the result
 * and picks the way out by the condition of the link; CloseDialog then stops the thread and
 * reports to the host once. Messages may run a nested event loop, so some steps test m_ended again
 * after showing one.
 */
#include "parameters/firmwareupdateprocedure.h"

#include "core/connection.h"
#include "core/coretexts.h"
#include "core/inverterdocument.h"
#include "movrix/movrixcommandreplywxevent.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdisconnectcommand.h"
#include "movrix/movrixdisconnectinfowxevent.h"
#include "movrix/movrixsendcommandcommand.h"
#include "movrix/movrixwriteflashrecordcommand.h"
#include "movrix/movrixwriteflashrecordreplywxevent.h"
#include "core/spferrorreport.h"
#include "parameters/firmwareupdatetexts.h"
#include "common.wx/ui/kqxconsole.h"

#include <wx/msgout.h>

#include <algorithm>

namespace
{
const int LowBaudRate = 38400;
const int HighBaudRate = 115200;
const uint8_t ResetCommand = 128;
const uint8_t StartProgrammingCommand = 4;
const uint8_t NormalModeCommand = 0;
// The tags go out with the commands, but OnCommandReply does not read them: it tells the replies
// apart by m_state.
const uint32_t ResetTag = 3;
const uint32_t StartTag = 7;
const uint32_t FinalTag = 11;

// Read anew at each use, so a Set changes the waits that start later and not one that is already
// running.
FirmwareUpdateTiming g_firmwareUpdateTiming;
// A message of ReportError is showing; replies that arrive meanwhile in its
// nested event loop must not show another one.
bool g_firmwareReportShowing = false;
}

const FirmwareUpdateTiming& FirmwareUpdateTiming::Get()
{
    return g_firmwareUpdateTiming;
}

// The old values are returned as a copy, so a caller can restore them with a second Set.
FirmwareUpdateTiming FirmwareUpdateTiming::Set(const FirmwareUpdateTiming& timing)
{
    const FirmwareUpdateTiming previous = g_firmwareUpdateTiming;
    g_firmwareUpdateTiming = timing;
    return previous;
}

// The replies are posted to this object itself, so it binds its own handlers; Start makes it the
// thread's receiver.
FirmwareUpdateProcedure::FirmwareUpdateProcedure(Host& host, MovrixComThread* thread, const wxString& portText,
                                                 const wxString& filePath, bool verify)
    : m_host(host), m_thread(thread), m_port(portText), m_filePath(filePath), m_verify(verify)
{
    Bind(EVT_MOVRIX_CONNECT_INFO, &FirmwareUpdateProcedure::OnConnectReply, this);
    Bind(EVT_MOVRIX_COMMAND_REPLY, &FirmwareUpdateProcedure::OnCommandReply, this);
    Bind(EVT_MOVRIX_WRITE_FLASH_RECORD_REPLY, &FirmwareUpdateProcedure::OnFlashRecordReply, this);
    Bind(EVT_MOVRIX_DISCONNECT_INFO, &FirmwareUpdateProcedure::OnDisconnectReply, this);
}

// The thread is still held only if CloseDialog has not run. The host is not called here:
// FirmwareUpdateDialog holds the procedure as a member, so its own destruction is already under
// way.
FirmwareUpdateProcedure::~FirmwareUpdateProcedure()
{
    m_reader.Close();
    if (m_thread)
    {
        const FirmwareUpdateTiming& timing = FirmwareUpdateTiming::Get();
        InverterComThread::StopAndDelete(m_thread, timing.stopTries, timing.stopIntervalMs);
        m_thread = nullptr;
    }
}

void FirmwareUpdateProcedure::Start()
{
    if (m_started)
        return;
    // Set before any message is shown, since a message's event loop could bring another call of
    // Start.
    m_started = true;
    if (!m_thread)
    {
        wxMessageOutputStderr().Output(FirmwareUpdateText::NoThreadMessage.GetText() + "\n");
        m_host.ShowNoThread(FirmwareUpdateText::NoThreadMessage.GetText(), FirmwareUpdateText::NoThreadTitle.GetText());
        m_result = NotWritten;
        CloseDialog();
        return;
    }
    if (!m_reader.Open(m_filePath))
    {
        m_host.ShowError(CoreText::ErrorCannotOpen.Format1(m_filePath));
        m_result = NotWritten;
        CloseDialog();
        return;
    }
    m_linesRead = 0;
    // The receiver is set before the thread runs, so that no reply can come without one.
    m_thread->ExchangeReplyHandler(this);
    if (m_thread->Start() != 0)
    {
        m_host.ShowError(FirmwareUpdateText::NoThreadMessage.GetText());
        m_result = NotWritten;
        CloseDialog();
        return;
    }
    ConnectAt(FirmwareUpdateState::Connect38400, LowBaudRate);
}

// Replies already posted can still arrive after CloseDialog, which leaves m_ended set and m_thread
// null; the null test must come before the thread is asked.
bool FirmwareUpdateProcedure::IsStale(const wxEvent& event) const
{
    return m_ended || !m_thread || !m_thread->IsReplyFrom(event);
}

void FirmwareUpdateProcedure::OnConnectReply(MovrixConnectInfoWxEvent& event)
{
    if (!IsStale(event))
        LinkEvent(event.GetLinkState());
}

// Takes the outcome of a connect, 0 being success. A drive that does not answer at 38400 baud is
// tried at 115200 without a reset, so a drive silent at both rates costs four attempts before the
// error is shown.
void FirmwareUpdateProcedure::LinkEvent(int result)
{
    using S = FirmwareUpdateState;
    // Tested before the result, so an abort also wins over a connect that succeeded; Finish then
    // closes the open link.
    if (m_abortRequested)
    {
        m_state = S::Failed;
        Finish(NotWritten);
        return;
    }
    if (result == 0)
    {
        if (m_state == S::Connect115200 || m_state == S::Connect115200Retry)
            SendStartProgramming();
        else
            SendReset();
        return;
    }
    switch (m_state)
    {
    case S::Connect38400:
        ConnectAt(S::Connect38400Retry, LowBaudRate);
        break;
    case S::Connect38400Retry:
        ConnectAt(S::Connect115200, HighBaudRate);
        break;
    case S::Connect115200:
        ConnectAt(S::Connect115200Retry, HighBaudRate);
        break;
    default:
        // The handler whose message is showing takes the next step itself once ReportError
        // returns.
        if (g_firmwareReportShowing)
            break;
        m_host.ShowError(DescribeSpfError(m_port.ToString(), result));
        // The procedure can end while the message is up, and Finish would then overwrite the
        // result already reported.
        if (!m_ended)
            Finish(NotWritten);
        break;
    }
}

void FirmwareUpdateProcedure::OnCommandReply(MovrixCommandReplyWxEvent& event)
{
    using S = FirmwareUpdateState;
    if (IsStale(event))
        return;
    const int result = event.GetResult();
    switch (m_state)
    {
    case S::FinalCommandSent:
        // A failure here is reported, but the disconnect follows all the same and m_result keeps
        // what Finish stored.
        if (result != 0)
            ReportError(FirmwareUpdateText::CommandFailed.GetText(), result);
        SendDisconnect();
        break;
    case S::ResetSent:
        if (m_closeRequested)
        {
            // The window is closing: no wait for a connect that would only end it.
            m_state = S::Failed;
            Finish(NotWritten);
            break;
        }
        SetStateTimer(S::WaitAfterReset, FirmwareUpdateTiming::Get().resetWaitMs);
        break;
    case S::StartSent:
        if (result == 0)
        {
            // The drive erases its firmware when it takes the command.
            m_programmingBegun = true;
            SetStateTimer(S::Writing, FirmwareUpdateTiming::Get().startWaitMs);
            break;
        }
        ReportError(FirmwareUpdateText::CommandFailed.GetText(), result);
        Finish(NotWritten);
        break;
    default:
        // A reply that no state expects counts as an error even when its result is 0. As 0 means
        // success, it is replaced by 1 for the error text; a result of 7 stays 7.
        ReportError(FirmwareUpdateText::CommandFailed.GetText(), result != 0 ? result : 1);
        Finish(NotWritten);
        break;
    }
}

// Each acknowledged record fetches the next one through ContinueWriting; a refused record is not
// repeated but ends the update.
void FirmwareUpdateProcedure::OnFlashRecordReply(MovrixWriteFlashRecordReplyWxEvent& event)
{
    if (IsStale(event))
        return;
    if (event.GetResult() == 0)
    {
        ContinueWriting();
        return;
    }
    // The address is padded to eight hex digits: 0x8000 is shown as 00008000.
    ReportError(FirmwareUpdateText::RecordFailed.Format1(wxString::Format("%08lX", static_cast<unsigned long>(event.GetAddress()))),
                event.GetResult());
    Finish(NotWritten);
}

void FirmwareUpdateProcedure::OnDisconnectReply(MovrixDisconnectInfoWxEvent& event)
{
    if (IsStale(event))
        return;
    if (event.GetResult() != 0)
        ReportError(FirmwareUpdateText::CommandFailed.GetText(), event.GetResult());
    // Asked to stop before the last wait, the thread has that time to end by itself before
    // CloseDialog stops and deletes it.
    m_thread->RequestStop();
    SetStateTimer(FirmwareUpdateState::Closing, FirmwareUpdateTiming::Get().closeWaitMs);
}

// The state set together with the timer says what the wait was for; a timer that fires in a state
// without a wait ends the update as failed.
void FirmwareUpdateProcedure::OnTimer()
{
    using S = FirmwareUpdateState;
    if (m_ended)
        return;
    switch (m_state)
    {
    case S::WaitAfterReset:
        ConnectAt(S::Connect115200, HighBaudRate);
        break;
    case S::Writing:
        BeginWriting();
        break;
    case S::Closing:
        CloseDialog();
        break;
    default:
        m_state = S::Failed;
        Finish(NotWritten);
        break;
    }
}

// Sets a flag that LinkEvent reads. Pressed during the wait after the reset, it therefore takes
// effect when the following connect at 115200 baud is answered.
void FirmwareUpdateProcedure::Abort()
{
    if (m_ended)
        return;
    ShowStatus(FirmwareUpdateText::Aborting.GetText());
    m_abortRequested = true;
}

FirmwareUpdateProcedure::CloseAnswer FirmwareUpdateProcedure::RequestClose()
{
    using S = FirmwareUpdateState;
    if (m_ended)
        return CloseNow;
    switch (m_state)
    {
    case S::StartSent:
    case S::Writing:
    case S::WriteOutOfOrder:
    case S::FinalCommandSent:
        // The drive has left its firmware: only the end of the procedure
        // tells it to leave programming.
        return CloseRefused;
    // Nothing has been posted yet, so there is no reply to wait for.
    case S::Idle:
        m_result = NotWritten;
        CloseDialog();
        return CloseNow;
    case S::WaitAfterReset:
        // Only the timer is pending: the link is closed after the reset.
        m_host.StopTimer();
        m_abortRequested = true;
        m_state = S::Failed;
        Finish(NotWritten);
        // Finish normally leaves a last wait or request pending, hence CloseLater; m_ended is
        // already set if a request could not be queued.
        return m_ended ? CloseNow : CloseLater;
    // Just the last wait is cut short here; m_result stays as Finish stored it.
    case S::Closing:
        m_host.StopTimer();
        CloseDialog();
        return CloseNow;
    default:
        // A request is on its way: its reply ends the procedure.
        m_closeRequested = true;
        Abort();
        return CloseLater;
    }
}

void FirmwareUpdateProcedure::ConnectAt(FirmwareUpdateState state, int baud)
{
    ShowStatus(FirmwareUpdateText::Connect.GetText());
    m_state = state;
    m_thread->ClearReadDeviceDataFlag();
    // The baud rate goes into a copy, so m_port keeps the chosen port for the next attempt and for
    // the error message.
    DevicePort port(m_port);
    port.SetExtraNumber(baud);
    Queued(PostMovrixConnect(m_thread, port.ToString(), this));
}

void FirmwareUpdateProcedure::SendReset()
{
    ShowStatus(FirmwareUpdateText::Resetting.GetText());
    // The state is set before posting, here and in the other senders: if posting fails, Queued
    // sets Failed, which a later assignment would overwrite.
    m_state = FirmwareUpdateState::ResetSent;
    Queued(PostMovrixSendCommand(m_thread, ResetCommand, ResetTag));
}

void FirmwareUpdateProcedure::SendStartProgramming()
{
    ShowStatus(FirmwareUpdateText::StartProgramming.GetText());
    // No connect is answered after this point, so an abort would have no effect.
    m_host.EnableAbort(false);
    m_state = FirmwareUpdateState::StartSent;
    Queued(PostMovrixSendCommand(m_thread, StartProgrammingCommand, StartTag));
}

// Called from Finish with the result already stored; the reply arrives in FinalCommandSent and
// leads on to SendDisconnect.
void FirmwareUpdateProcedure::SendNormalMode(bool success)
{
    ShowStatus(FirmwareUpdateText::NormalMode.GetText());
    m_state = FirmwareUpdateState::FinalCommandSent;
    Queued(PostMovrixSendCommand(m_thread, success ? NormalModeCommand : ResetCommand, FinalTag));
}

void FirmwareUpdateProcedure::SendDisconnect()
{
    ShowStatus(FirmwareUpdateText::Disconnect.GetText());
    m_state = FirmwareUpdateState::Disconnecting;
    Queued(PostMovrixDisconnect(m_thread));
}

void FirmwareUpdateProcedure::SetStateTimer(FirmwareUpdateState state, int ms)
{
    m_state = state;
    m_host.StartTimer(ms);
}

// Sends the first record; the replies bring the others. The state is already Writing, as
// SendNextRecord requires.
void FirmwareUpdateProcedure::BeginWriting()
{
    m_programmingBegun = true;
    ShowStatus(FirmwareUpdateText::Programming.GetText());
    m_host.StopTimer();
    ContinueWriting();
}

// SendNextRecord answers through m_state. Writing means a record is on its way and its reply
// continues the work; Failed means that Queued has already ended the procedure, so neither branch
// applies.
void FirmwareUpdateProcedure::ContinueWriting()
{
    SendNextRecord();
    if (m_state == FirmwareUpdateState::AllWritten)
        Finish(Written);
    else if (m_state == FirmwareUpdateState::WriteOutOfOrder)
    {
        m_host.ShowError(FirmwareUpdateText::FileFormat.GetText());
        if (!m_ended)
            Finish(NotWritten);
    }
}

void FirmwareUpdateProcedure::SendNextRecord()
{
    if (m_state != FirmwareUpdateState::Writing)
    {
        m_state = FirmwareUpdateState::WriteOutOfOrder;
        return;
    }
    FlashRecord record;
    // The callback counts lines and not records, to match the total that the pre-check counted.
    switch (m_reader.Next(record, [this] { SetProgress(++m_linesRead); }))
    {
    case FirmwareRecordReader::RecordRead:
        Queued(PostMovrixWriteFlashRecord(m_thread, record.address, record.data, record.data.length, m_verify));
        break;
    case FirmwareRecordReader::EndOfRecords:
        m_state = FirmwareUpdateState::AllWritten;
        break;
    case FirmwareRecordReader::SyntaxError:
        // The file changed since its pre-check.
        m_state = FirmwareUpdateState::WriteOutOfOrder;
        break;
    }
}

// Stores the result first, because the steps after it end in CloseDialog, which passes m_result
// on.
void FirmwareUpdateProcedure::Finish(int code)
{
    m_result = code;
    m_reader.Close();
    // Once programming has begun the drive holds the new firmware only when all of it was written.
    if (m_programmingBegun && code == Written)
        kqx::ConsoleWriteLine(FirmwareUpdateText::Complete.GetText());
    else if (m_programmingBegun)
    {
        m_leftFirmwareIncomplete = true;
        m_host.ShowError(FirmwareUpdateText::Incomplete.GetText());
    }
    // Cleared so that a second Finish does not show the message again.
    m_programmingBegun = false;
    if (!m_thread)
        CloseDialog();
    else if (!m_thread->GetConnection().IsOpen())
        SetStateTimer(FirmwareUpdateState::Closing, FirmwareUpdateTiming::Get().closeWithoutLinkMs);
    else if (m_thread->IsBaud115200())
        SendNormalMode(code == Written);
    else
        SendDisconnect();
}

// m_ended is set first, so calls that come in while the thread is stopped do nothing. The default
// 50 tries at 50 ms allow the thread about 2.5 s.
void FirmwareUpdateProcedure::CloseDialog()
{
    if (m_ended)
        return;
    m_ended = true;
    m_reader.Close();
    if (m_thread)
    {
        // A thread that misses its stop window is deleted once its body has
        // ended (it closes the port then), never left running with the port.
        const FirmwareUpdateTiming& timing = FirmwareUpdateTiming::Get();
        InverterComThread::StopAndDelete(m_thread, timing.stopTries, timing.stopIntervalMs);
        m_thread = nullptr;
    }
    // End must not destroy the procedure: callers such as ContinueWriting still read members after
    // it returns.
    m_host.End(m_result);
}

// Callers go on whether or not the message was shown, so a suppressed report does not hold up the
// end of the procedure.
void FirmwareUpdateProcedure::ReportError(const wxString& context, int code)
{
    if (g_firmwareReportShowing)
        return;
    g_firmwareReportShowing = true;
    // A pending timer could otherwise fire in the message's event loop and move the state on.
    m_host.StopTimer();
    m_host.ShowError(InverterDocument::GetErrorText(InverterDocument::ConvertSpfErrorCode(code), context));
    g_firmwareReportShowing = false;
}

void FirmwareUpdateProcedure::ShowStatus(const wxString& text)
{
    m_host.ShowStatus(text);
}

void FirmwareUpdateProcedure::SetProgress(unsigned linesRead)
{
    // Within the gauge's range whatever the count: a file that grew since its
    // pre-check, or a total of 0, shows full.
    const int percent = m_totalLines == 0
                            ? 100
                            : static_cast<int>(std::min<unsigned long long>(
                                  100, static_cast<unsigned long long>(linesRead) * 100 / m_totalLines));
    // The host hears of whole-percent changes only, with 400 lines at every fourth line. The
    // initial 1000 is no possible percentage, so the first call gets through even with 0.
    if (percent == m_lastProgress)
        return;
    m_lastProgress = percent;
    m_host.SetProgress(percent);
}

// Goes straight to CloseDialog because Finish could post another request and come back here.
void FirmwareUpdateProcedure::Queued(bool queued)
{
    if (queued || m_ended)
        return;
    m_state = FirmwareUpdateState::Failed;
    m_result = NotWritten;
    CloseDialog();
}
