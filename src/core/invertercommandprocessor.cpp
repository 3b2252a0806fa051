#include "core/invertercommandprocessor.h"

#include "core/invertercomthread.h"

#include <wx/event.h>

void InverterCommandProcessor::PostReply(InverterComThread* thread, const wxEvent& event) const
{
    if (thread)
        thread->PostReplyOf(*this, event);
    else if (m_replyHandler)
        wxPostEvent(m_replyHandler, event);
}
