// The procedure that writes a firmware file into a first-family drive over a
// link of its own, without any window: a dialog (FirmwareUpdateDialog) shows
// it and gives it a timer; tests run it through a host of their own.
//
// 1. connect at 38400 baud (asking twice), 2. device command 128 (reset, its
// answer not judged) and a wait, 3. connect at 115200 baud (asking twice),
// 4. device command 4 (start programming) and a wait, 5. the data records of
// the file, each after the drive acknowledged the one before, 6. device command
// 0 after success or 128 after a failure while the link runs at 115200 baud,
// 7. disconnect, and the end after a last wait with 5100 (written) or 5101.
//
// Exactly one request to the thread or one timer is pending at any time after
// the start. All of it runs on the GUI thread; the thread's replies arrive as
// posted events, the timer through OnTimer.
#pragma once
#include "core/deviceport.h"
#include "parameters/firmwarerecordreader.h"

#include <wx/event.h>
#include <wx/string.h>

class MovrixComThread;
class MovrixCommandReplyWxEvent;
class MovrixConnectInfoWxEvent;
class MovrixDisconnectInfoWxEvent;
class MovrixWriteFlashRecordReplyWxEvent;

enum class FirmwareUpdateState
{
    Idle,
    Connect38400,
    Connect38400Retry,
    ResetSent,
    Connect115200,
    Connect115200Retry,
    WaitAfterReset,
    StartSent,
    Writing,
    WriteOutOfOrder,
    Failed,
    FinalCommandSent,
    Disconnecting,
    Closing,
    AllWritten
};

// The waits of the procedure. The program keeps the values below; tests
// shorten them through Set.
struct FirmwareUpdateTiming
{
    int resetWaitMs = 2000;      // after the reset command
    int startWaitMs = 4000;      // after the start of programming
    int closeWaitMs = 1500;      // after the disconnect reply
    int closeWithoutLinkMs = 100; // at the end without an open link
    // Ending the thread: tries of the stop wait and their interval.
    int stopTries = 50;
    int stopIntervalMs = 50;

    static const FirmwareUpdateTiming& Get();
    // Installs the values for the whole process and returns those before.
    static FirmwareUpdateTiming Set(const FirmwareUpdateTiming& timing);
};

class FirmwareUpdateProcedure : public wxEvtHandler
{
public:
    static constexpr int Written = 5100;
    static constexpr int NotWritten = 5101;

    // What the window around the procedure does for it.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual void ShowStatus(const wxString& text) = 0;
        // A percentage from 0 to 100.
        virtual void SetProgress(int percent) = 0;
        virtual void EnableAbort(bool enable) = 0;
        // An error of the update: to the console, and to the user unless the
        // program runs in batch mode; returns once the user has seen it.
        virtual void ShowError(const wxString& text) = 0;
        // The message that the procedure has no thread; the console line is written already.
        virtual void ShowNoThread(const wxString& text, const wxString& caption) = 0;
        // A one-shot timer that calls OnTimer; a new start replaces a pending one.
        virtual void StartTimer(int ms) = 0;
        virtual void StopTimer() = 0;
        // The procedure has ended with the result.
        virtual void End(int result) = 0;
    };

    // What a request to close the window comes to.
    enum CloseAnswer
    {
        CloseNow,     // nothing runs: the window may close at once (End was called)
        CloseLater,   // the procedure was asked to end and closes through End
        CloseRefused  // the drive is being programmed: the window stays
    };

    // Takes the thread (may be null: no free copy of the protocol library),
    // not started. The port text is the chosen one; the procedure sets the
    // baud rates itself.
    FirmwareUpdateProcedure(Host& host, MovrixComThread* thread, const wxString& portText, const wxString& filePath,
                            bool verify);
    // Ends a thread that is still held (see CloseDialog).
    ~FirmwareUpdateProcedure() override;
    FirmwareUpdateProcedure(const FirmwareUpdateProcedure&) = delete;
    FirmwareUpdateProcedure& operator=(const FirmwareUpdateProcedure&) = delete;

    // The lines of the file as the pre-check counted them: the total of the progress.
    void SetTotalLines(unsigned lines) { m_totalLines = lines; }
    // Opens the file, starts the thread and connects; once.
    void Start();
    void OnTimer();
    // The Abort button: honoured at the next link event.
    void Abort();
    // The window's close box.
    CloseAnswer RequestClose();

    FirmwareUpdateState GetState() const { return m_state; }
    int GetResult() const { return m_result; }
    bool HasEnded() const { return m_ended; }
    // Programming began and did not finish: the drive runs only its loader.
    bool HasLeftFirmwareIncomplete() const { return m_leftFirmwareIncomplete; }
    // The drive is being programmed: its old firmware is gone until all is written.
    bool HasProgrammingBegun() const { return m_programmingBegun; }
    MovrixComThread* GetThread() const { return m_thread; }

    // The replies of the thread.
    void OnConnectReply(MovrixConnectInfoWxEvent& event);
    void OnCommandReply(MovrixCommandReplyWxEvent& event);
    void OnFlashRecordReply(MovrixWriteFlashRecordReplyWxEvent& event);
    void OnDisconnectReply(MovrixDisconnectInfoWxEvent& event);

private:
    void LinkEvent(int result);
    void ConnectAt(FirmwareUpdateState state, int baud);
    void SendReset();
    void SendStartProgramming();
    void SendNormalMode(bool success);
    void SendDisconnect();
    void SetStateTimer(FirmwareUpdateState state, int ms);
    void BeginWriting();
    void ContinueWriting();
    void SendNextRecord();
    void Finish(int code);
    void CloseDialog();
    void ReportError(const wxString& context, int code);
    void ShowStatus(const wxString& text);
    void SetProgress(unsigned linesRead);
    // A request that could not be queued ends the procedure: nothing would answer it.
    void Queued(bool queued);
    // A reply that belongs to no running procedure.
    bool IsStale(const wxEvent& event) const;

    Host& m_host;
    MovrixComThread* m_thread;
    DevicePort m_port;
    wxString m_filePath;
    bool m_verify;
    bool m_started = false;
    bool m_ended = false;
    bool m_abortRequested = false;
    bool m_closeRequested = false;
    // The drive's flash is being written: an end now leaves its firmware incomplete.
    bool m_programmingBegun = false;
    bool m_leftFirmwareIncomplete = false;
    FirmwareUpdateState m_state = FirmwareUpdateState::Idle;
    FirmwareRecordReader m_reader;
    unsigned m_totalLines = 0;
    unsigned m_linesRead = 0;
    int m_lastProgress = 1000;
    int m_result = NotWritten;
};
