// Helpers for the tests of the first family's communication thread: a thread
// over a drive played in memory, a scope notifier that records its calls, and
// typed access to recorded replies.
#pragma once
#include "core/communicationtiming.h"
#include "core/inverterscopeeventnotifier.h"
#include "core/replyrecorder.h"
#include "movrix/movrixcomthread.h"
#include "support/fakespflibrary.h"
#include "support/scopedclock.h"
#include "support/threadsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mxtest
{
inline std::unique_ptr<MovrixComThread> MakeThread(kqtest::FakeSpfDrive& drive)
{
    return std::make_unique<MovrixComThread>(std::make_unique<kqtest::FakeSpfConnection>(drive));
}

// The n-th recorded reply as the event class it must be; null (and a
// failure) when it is another one.
template <typename Event>
const Event* ReplyAt(fake::ReplyRecorder& recorder, size_t n)
{
    const Event* event = dynamic_cast<const Event*>(&recorder.At(n));
    EXPECT_NE(nullptr, event) << "reply " << n << " has another class";
    return event;
}

// Records every callback as a line: "started 0", "error 4207", "state" ...
class RecordingNotifier : public InverterScopeEventNotifier
{
public:
    void OnScopeStarted(int32_t result) override { log.Add("started " + std::to_string(result)); }
    void OnScopeStopped(int32_t result) override { log.Add("stopped " + std::to_string(result)); }
    void OnScopeError(int32_t code) override { log.Add("error " + std::to_string(code)); }
    void OnLinkStateChanged(int32_t state) override { log.Add("link " + std::to_string(state)); }
    void OnInternalScopeStateRead() override { log.Add("state"); }
    void OnInternalScopeInfoRead() override { log.Add("info"); }

    kqtest::EventLog log;
};

// Shortens the reboot command's wait for one test.
class ScopedRebootWait
{
public:
    ScopedRebootWait(int rounds, int intervalMs)
    {
        CommunicationTiming timing = CommunicationTiming::Get();
        timing.rebootWaits = rounds;
        timing.rebootWaitIntervalMs = intervalMs;
        m_previous = CommunicationTiming::Set(timing);
    }
    ~ScopedRebootWait() { CommunicationTiming::Set(m_previous); }
    ScopedRebootWait(const ScopedRebootWait&) = delete;
    ScopedRebootWait& operator=(const ScopedRebootWait&) = delete;

private:
    CommunicationTiming m_previous;
};
}
