/*
 * The switch runs on the communication thread and its result goes to the given reply handler; the
 * post function returns a write ticket instead of a plain bool.
 */
#include "movrix/movrixsendremoteonoffcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/spftableoperations.h"

int MovrixSendRemoteOnOffCommand::Process(MovrixComThread& thread)
{
    const int result = SPF::SendRemoteOnOff(thread.GetLink(), m_code, m_on);
    PostReply(&thread, MovrixSendRemoteOnOffReplyWxEvent(result));
    return result;
}

WriteTicket PostMovrixSendRemoteOnOff(MovrixComThread* thread, uint8_t code, bool on, wxEvtHandler* replyHandler)
{
    return PostMovrixWrite<MovrixSendRemoteOnOffCommand>(thread, code, on, replyHandler);
}
