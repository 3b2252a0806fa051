/*
 * Leaves a reply to the thread, which picks the handler under its lock, and queues a clone itself
 * only without one.
 */
#include "core/invertercommandprocessor.h"

#include "core/invertercomthread.h"

#include <wx/event.h>

void InverterCommandProcessor::PostReply(InverterComThread* thread, const wxEvent& event) const
{
    if (thread)
        thread->PostReplyOf(*this, event);
    else if (m_replyHandler)
    {
        wxEvent* copy = event.Clone();
        copy->SetId(GetWriteTicket().GetCommandId());
        // QueueEvent takes ownership of the copy.
        m_replyHandler->QueueEvent(copy);
    }
}
