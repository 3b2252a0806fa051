#include "movrix/movrixcommandreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_COMMAND_REPLY, MovrixCommandReplyWxEvent);

MovrixCommandReplyWxEvent::MovrixCommandReplyWxEvent(int32_t result, uint32_t tag, uint32_t code)
    : wxCommandEvent(EVT_MOVRIX_COMMAND_REPLY, 0), m_result(result), m_tag(tag), m_code(code)
{
}

wxEvent* MovrixCommandReplyWxEvent::Clone() const
{
    return new MovrixCommandReplyWxEvent(*this);
}
