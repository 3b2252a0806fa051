// The common procedure of the transfers that move a list of value ids between
// a drive and the program over a communication thread (reading, writing,
// restoring defaults, downloading language texts), without any window: a
// dialog (AccessParametersDialog) shows it and keeps its timers; tests run it
// through a host of their own.
//
// A procedure works on a borrowed thread (a connected document's, lent by
// CommunicationPauseGuard::PauseByDetach) or on an own connection to a port:
// then it creates the thread, connects, transfers, disconnects and ends the
// thread. It asks its subclass for one step at a time (TransferNext), counts
// the replies off (four tries of a failed step before the user is asked) and
// ends through one path (Finish) that disconnects an own connection first.
//
// While it runs it is the thread's reply handler; it lets go (by exchange
// under the thread's lock) before it ends and in its destructor, so no reply
// reaches a procedure that is gone. Replies of another thread, or of one it
// no longer runs, are dropped. Successful replies are handed to the forward
// target (the document) as posted copies whose event object is the document,
// which takes them as its own thread's.
//
// Everything runs on the GUI thread.
#pragma once
#include "common.wx/parameters/valueidlist.h"
#include "core/deviceport.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>

class InverterComThread;
class InverterDocument;

namespace kqx
{
class ParameterObjectVector;
class ResText;
}

// The waits of the transfers. The program keeps the values below; tests
// shorten them through Set.
struct AccessParametersTiming
{
    int closeDelayMs = 200;     // from the disconnect reply to the close
    int abortTimeoutMs = 5000;  // from Abort to the close when no reply comes
    int progressPollMs = 250;   // the progress of the drive-support library
    // Ending an own thread: tries of the stop wait and their interval, at the
    // close and when the procedure is destroyed.
    int stopTries = 50;
    int destroyStopTries = 100;
    int stopIntervalMs = 50;

    static const AccessParametersTiming& Get();
    // Installs the values for the whole process and returns those before.
    static AccessParametersTiming Set(const AccessParametersTiming& timing);
};

class AccessParametersProcedure : public wxEvtHandler
{
public:
    static constexpr int Complete = 5100;
    static constexpr int Failed = 5101;
    static constexpr int AbortTimedOut = 5115;
    // The buttons of the error question.
    static constexpr int AnswerAbort = 5115;
    static constexpr int AnswerRetry = 5116;
    static constexpr int AnswerIgnore = 5117;
    // A read group's code for a reply of another id than the one asked for,
    // and a write's.
    static constexpr int ReadOtherId = 8;
    static constexpr int WriteOtherId = 4206;

    // What the window around the procedure does for it.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual void SetMessage(const wxString& text) = 0;
        // 0 to 100.
        virtual void SetProgress(int percent) = 0;
        virtual void PulseProgress() = 0;
        virtual void EnableAbort(bool enable) = 0;
        // The question after a failed step (warning icon, Abort and Ignore, and
        // Retry when offered): AnswerAbort, AnswerRetry or AnswerIgnore.
        virtual int AskAfterFailure(const wxString& message, bool offerRetry) = 0;
        // A question whose default answer is No: true for Yes.
        virtual bool Confirm(const wxString& question) = 0;
        // An error box (error icon, Close button).
        virtual void ShowError(const wxString& message) = 0;
        // An error box with a list of details, one a line.
        virtual void ShowErrorWithDetails(const wxString& message, const wxArrayString& details);
        // An error for the log: the console, and a box unless boxes are quiet.
        virtual void LogError(const wxString& message) = 0;
        // The connection error of the port's link code.
        virtual void ReportConnectError(const wxString& portText, int code) = 0;
        // A line of the console and the message log; an error line there.
        virtual void WriteLog(const wxString& line) = 0;
        virtual void WriteConsoleError(const wxString& line) = 0;
        // One-shot timers that call OnCloseTimer and OnAbortTimer.
        virtual void StartCloseTimer(int ms) = 0;
        virtual void StartAbortTimer(int ms) = 0;
        virtual void StopTimers() = 0;
        // The procedure has ended with the result; called once.
        virtual void End(int result) = 0;
    };

    // On a borrowed thread (may be null: the document's communication was not
    // active); the procedure becomes its reply handler at once.
    AccessParametersProcedure(Host& host, InverterComThread* thread);
    // On an own connection to the port text.
    AccessParametersProcedure(Host& host, const wxString& portText);
    // Lets go of a borrowed thread; ends an own one (Release).
    ~AccessParametersProcedure() override;
    AccessParametersProcedure(const AccessParametersProcedure&) = delete;
    AccessParametersProcedure& operator=(const AccessParametersProcedure&) = delete;

    kqx::ValueIdList& GetIds() { return m_ids; }
    void SetIds(const kqx::ValueIdList& ids) { m_ids = ids; }
    // The ids transferred successfully, each once.
    const kqx::ValueIdList& GetDoneIds() const { return m_doneIds; }
    size_t GetIndex() const { return m_index; }
    int GetResult() const { return m_result; }
    bool HasStarted() const { return m_started; }
    bool HasEnded() const { return m_ended; }
    bool IsAbortRequested() const { return m_abortRequested; }
    InverterComThread* GetThread() const { return m_thread; }
    bool HasOwnConnection() const { return m_own && m_thread; }
    const DevicePort& GetPort() const { return m_port; }

    // Lets go of a borrowed thread and ends an own one, so that no reply
    // reaches the procedure any more. The owner calls it before it destroys a
    // procedure: the destructor here runs only after those of the subclasses,
    // and a reply posted in between would reach a partly destroyed object.
    void Release();
    // The work, once: at the dialog's first idle cycle on screen.
    void Start();
    // The Abort button: honoured at the next reply, else by the abort timer.
    void Abort();
    void OnCloseTimer();
    void OnAbortTimer();
    // The 250 ms poll of the drive-support library's progress (its own
    // connection's); nothing for the first family.
    virtual void PollLinkProgress();
    // The caption of an id in error texts: "Parameter <number> <label>:",
    // "MMI data <index>:" or "#" and eight hex digits.
    wxString DescribeValueId(uint32_t id) const;

protected:
    enum StepResult
    {
        StepQueued,    // a reply is awaited
        StepComplete,  // nothing left: the transfer is complete
        StepFailed     // a step could not be made; the error is reported
    };

    // Run once after an own connection was made; false ends with 5101.
    virtual bool CheckBeforeTransfer() { return true; }
    // The set that describes ids in error texts.
    virtual const kqx::ParameterObjectVector* GetParameters() const = 0;
    virtual StepResult TransferNext() = 0;
    virtual wxString GetTransferText() const = 0;
    // The error text of the transfer, "$1" the error.
    virtual const kqx::ResText& GetErrorText() const = 0;

    Host& GetHost() { return m_host; }
    void SetForwardTarget(InverterDocument* document) { m_forwardTarget = document; }
    InverterDocument* GetForwardTarget() const { return m_forwardTarget; }

    void SetMessage(const wxString& text) { m_host.SetMessage(text); }
    // Within 0 to 100 whatever the value; only a change reaches the bar.
    void SetProgress(int percent);
    void PulseProgress() { m_host.PulseProgress(); }
    // m_index of the ids in per cent; 100 for an empty list.
    void UpdateProgress();
    bool IsCurrentId(uint32_t id) const { return m_index < m_ids.size() && m_ids[m_index] == id; }
    void AdvanceIndex() { ++m_index; }
    void AddDoneId(uint32_t id);
    // Ends the transfer with the result (an own connection is disconnected first).
    void Finish(int result);
    // A reply that belongs to no running transfer of this procedure.
    bool IsStale(const wxEvent& event) const;
    // A copy of the reply to the forward target, as its own thread's.
    void Forward(const wxEvent& event);
    // The next step, and the end when nothing is left or it failed.
    void Continue();
    // The per-id bookkeeping of a reply: success (0) counts the id, a skip
    // passes it over, a failure is tried again; the fourth failure in a row
    // asks the user (Abort, Retry, Ignore). Once the user has answered Ignore,
    // a further failure is not asked again: the id is passed over, and the
    // end of the transfer reports once every id passed over. Then the next step.
    void CountReply(int result, uint32_t id, bool skip, const wxEvent& event);
    // A failed one-shot step: the error of the code (with the prefix) to the
    // console in batch mode, else in the question; the transfer ends with 5101.
    void FailOneShot(int code, const wxString& prefix);
    // A step that could not be queued or built: the error of the code for
    // the id, shown once, and StepFailed.
    StepResult ReportStepError(uint32_t id, int code);
    // The error text of the transfer for a result code and a prefix.
    wxString MakeErrorMessage(int code, const wxString& prefix) const;

    unsigned m_errorCount = 0;

private:
    // The report of the ids passed over after Ignore, at the end of a
    // transfer that got through its list; true when there was one.
    bool ReportPassedOver();

    void Init();
    void OnMovrixConnect(wxCommandEvent& event);
    void OnNubraxoConnect(wxCommandEvent& event);
    void OnConnectInfo(const wxEvent& event, int code);
    void OnDisconnectInfo(wxEvent& event);
    void StartTransfer();
    void CloseWithResult();
    void StopOwnThread(int tries);
    void LetGoOfThread();

    Host& m_host;
    kqx::ValueIdList m_ids;
    kqx::ValueIdList m_doneIds;
    size_t m_index = 0;
    bool m_abortRequested = false;
    InverterComThread* m_thread = nullptr;
    bool m_own = false;
    int m_lastProgress = 1000;
    bool m_started = false;
    bool m_ended = false;
    bool m_disconnecting = false;
    bool m_closing = false;
    DevicePort m_port;
    int m_result = Failed;
    bool m_connecting = false;
    InverterDocument* m_forwardTarget = nullptr;
    // Ignore was answered: further failures are passed over unasked.
    bool m_ignoring = false;
    // The errors of the ids passed over, one a line.
    wxArrayString m_passedOver;
};
