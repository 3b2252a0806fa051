// Procedures run without a window or an application: the replies of their
// threads wait in a queue until the test hands them over. The firmware update
// procedure so, its timer a deadline of that loop, and a host of the transfer
// procedures that records what a dialog would show.
#pragma once
#include "parameters/accessparametersprocedure.h"
#include "parameters/firmwareupdateprocedure.h"
#include "support/queuedreplies.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace aptest
{
// The transfer procedures' host without a dialog: records the messages, the
// bar's values, the errors, the log and the ends; answers a failure with Abort
// and starts no timer.
class RecordingHost : public AccessParametersProcedure::Host
{
public:
    void SetMessage(const wxString& text) override { messages.push_back(text); }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void PulseProgress() override {}
    void EnableAbort(bool) override {}
    int AskAfterFailure(const wxString& message, bool) override
    {
        errors.push_back(message);
        return AccessParametersProcedure::AnswerAbort;
    }
    bool Confirm(const wxString& question) override
    {
        questions.push_back(question);
        return false;
    }
    void ShowError(const wxString& message) override { errors.push_back(message); }
    void LogError(const wxString& message) override { errors.push_back(message); }
    void ReportConnectError(const wxString&, int code) override { errors.push_back(wxString::Format("%d", code)); }
    void WriteLog(const wxString& line) override { log.push_back(line); }
    void WriteConsoleError(const wxString& line) override { errors.push_back(line); }
    void StartCloseTimer(int) override {}
    void StartAbortTimer(int) override {}
    void StopTimers() override {}
    void End(int result) override { ends.push_back(result); }

    std::vector<wxString> messages;
    std::vector<int> progress;
    std::vector<wxString> errors;
    std::vector<wxString> questions;
    std::vector<wxString> log;
    std::vector<int> ends;
};
}

namespace fwtest
{
class QueuedProcedure : public FirmwareUpdateProcedure::Host
{
public:
    QueuedProcedure(MovrixComThread* thread, const wxString& file, unsigned totalLines, bool verify = true)
        : procedure(*this, thread, "serial.spf:COM5", file, verify)
    {
        procedure.SetTotalLines(totalLines);
    }

    // Starts the procedure and runs it to its end; false when it did not end in time.
    bool Run()
    {
        using Clock = std::chrono::steady_clock;
        procedure.Start();
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (!procedure.HasEnded())
        {
            if (Clock::now() > end)
                return false;
            if (m_timerSet)
            {
                // Waits pass at once.
                m_timerSet = false;
                procedure.OnTimer();
            }
            else if (!procedure.HandleQueued())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void ShowStatus(const wxString& text) override { statuses.push_back(text); }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void EnableAbort(bool enable) override { abortEnabled = enable; }
    void ShowError(const wxString& text) override { errors.push_back(text); }
    void ShowNoThread(const wxString& text, const wxString&) override { errors.push_back(text); }
    void StartTimer(int ms) override
    {
        m_timerSet = true;
        waits.push_back(ms);
    }
    void StopTimer() override { m_timerSet = false; }
    void End(int code) override { result = code; }

    using Procedure = kqtest::QueuedReplies<FirmwareUpdateProcedure>;

    Procedure procedure;
    std::vector<wxString> statuses;
    std::vector<int> progress;
    std::vector<wxString> errors;
    std::vector<int> waits;
    bool abortEnabled = true;
    int result = 0;

private:
    bool m_timerSet = false;
};
}
