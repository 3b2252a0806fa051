// The firmware update procedure run without a window or an application: the
// replies of its thread wait in a queue until the test hands them over, and
// its timer is a deadline of that loop.
#pragma once
#include "parameters/firmwareupdateprocedure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

    class Procedure : public FirmwareUpdateProcedure
    {
    public:
        using FirmwareUpdateProcedure::FirmwareUpdateProcedure;
        void QueueEvent(wxEvent* event) override
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_queued.emplace_back(event);
        }
        bool HandleQueued()
        {
            std::vector<std::unique_ptr<wxEvent>> events;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                events.swap(m_queued);
            }
            for (const std::unique_ptr<wxEvent>& event : events)
                ProcessEvent(*event);
            return !events.empty();
        }

    private:
        std::mutex m_lock;
        std::vector<std::unique_ptr<wxEvent>> m_queued;
    };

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
