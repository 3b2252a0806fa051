// The scope event sink of a device document: each callback posts a command
// event of its own type (ids 6047 to 6053, the argument as int) to the
// document. The document and its communication thread share the notifier;
// the document cuts the target before it goes, so a thread that outlives it
// posts nothing. The stops are also counted, so that the GUI thread can wait
// for one without its event loop; the stop's event carries its number.
#pragma once
#include "core/inverterscopeeventnotifier.h"

#include <wx/event.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

wxDECLARE_EVENT(ScopeNotifierEventType, wxCommandEvent);

class OszilliscopeEventNotifier : public InverterScopeEventNotifier
{
public:
    enum EventId
    {
        StartedId = 6047,
        StoppedId = 6048,
        ErrorId = 6049,
        LinkStateId = 6050,
        InternalStateId = 6052,
        InternalInfoId = 6053
    };

    explicit OszilliscopeEventNotifier(wxEvtHandler* target) : m_target(target) {}

    void OnScopeStarted(int32_t result) override;
    void OnScopeStopped(int32_t result) override;
    void OnScopeError(int32_t code) override;
    // The state is not passed on.
    void OnLinkStateChanged(int32_t state) override;
    void OnInternalScopeStateRead() override;
    void OnInternalScopeInfoRead() override;

    // From now on nothing is posted; returns once no post is under way.
    void DetachTarget();

    // The number of stops reported so far.
    uint64_t GetStopCount() const;
    // Waits at most the time for a stop after the first `before`; true with
    // its number and result when one came.
    bool WaitForStop(uint64_t before, int timeoutMs, uint64_t& number, int32_t& result);

private:
    void Post(int id, int32_t value, long extra = 0);

    mutable std::mutex m_lock;
    wxEvtHandler* m_target;
    std::condition_variable m_stopped;
    uint64_t m_stops = 0;
    int32_t m_lastStopResult = 0;
};
