// The scope event sink of a device document: each callback posts a command
// event of its own type (ids 6047 to 6053, the argument as int) to the
// document. The document and its communication thread share the notifier;
// the document cuts the target before it goes, so a thread that outlives it
// posts nothing.
#pragma once
#include "core/inverterscopeeventnotifier.h"

#include <wx/event.h>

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

private:
    void Post(int id, int32_t value);

    std::mutex m_lock;
    wxEvtHandler* m_target;
};
