// The signals by which the system or a user outside the program asks it to
// end: SIGTERM (a shutdown, a logout, kill), SIGHUP (its terminal closed) and
// SIGINT (Ctrl+C in its terminal). While an object of this class lives, such a
// signal no longer ends the process at once: its handler only writes the
// signal's number into a pipe, and the GUI thread's event loop (a nested one
// too) reads it and hands it to the handler given here, which ends the
// program its own way. A signal that was ignored when the object was made (the
// program started by nohup, or as a background job) stays ignored. One object
// at a time.
#pragma once
#include <wx/evtloopsrc.h>

#include <functional>

class TerminationSignals : public wxEventLoopSourceHandler
{
public:
    using Handler = std::function<void(int signalNumber)>;

    explicit TerminationSignals(Handler handler);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the signals are caught (the pipe and its watch could be made).
    bool IsInstalled() const { return m_source != nullptr; }

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    void Uninstall();

    Handler m_handler;
    int m_readFd = -1;
    int m_writeFd = -1;
    wxEventLoopSource* m_source = nullptr;
};
