#include "core/oszilliscopeeventnotifier.h"

wxDEFINE_EVENT(ScopeNotifierEventType, wxCommandEvent);

void OszilliscopeEventNotifier::OnScopeStarted(int32_t result)
{
    Post(StartedId, result);
}

void OszilliscopeEventNotifier::OnScopeStopped(int32_t result)
{
    Post(StoppedId, result);
}

void OszilliscopeEventNotifier::OnScopeError(int32_t code)
{
    Post(ErrorId, code);
}

void OszilliscopeEventNotifier::OnLinkStateChanged(int32_t)
{
    Post(LinkStateId, 0);
}

void OszilliscopeEventNotifier::OnInternalScopeStateRead()
{
    Post(InternalStateId, 0);
}

void OszilliscopeEventNotifier::OnInternalScopeInfoRead()
{
    Post(InternalInfoId, 0);
}

void OszilliscopeEventNotifier::DetachTarget()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_target = nullptr;
}

void OszilliscopeEventNotifier::Post(int id, int32_t value)
{
    wxCommandEvent event(ScopeNotifierEventType, id);
    event.SetInt(value);
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_target)
        wxPostEvent(m_target, event);
}
