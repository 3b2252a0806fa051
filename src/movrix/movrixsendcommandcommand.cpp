/*
 * The code is sent on the communication thread, and the link's result travels back with the tag,
 * by which a caller can match answers to its requests.
 */
#include "movrix/movrixsendcommandcommand.h"

#include "movrix/movrixcommandreplywxevent.h"
#include "movrix/movrixcomthread.h"
#include "movrix/spfconnection.h"

int MovrixSendCommandCommand::Process(MovrixComThread& thread)
{
    const int result = thread.GetLink().SendCommand(m_code);
    PostReply(&thread, MovrixCommandReplyWxEvent(result, m_tag, m_code));
    return result;
}

bool PostMovrixSendCommand(MovrixComThread* thread, uint8_t code, uint32_t tag)
{
    return PostMovrixCommand<MovrixSendCommandCommand>(thread, code, tag);
}
