/*
 * Queues an acknowledgement of the drive's errors; once the thread runs it, the link's result goes
 * out in the reply event, failures included, and back to the caller.
 */
#include "movrix/movrixerrorackcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "movrix/spftableoperations.h"

int MovrixErrorAckCommand::Process(MovrixComThread& thread)
{
    const int result = SPF::AcknowledgeErrors(thread.GetLink());
    PostReply(&thread, MovrixErrorAckReplyWxEvent(result));
    return result;
}

WriteTicket PostMovrixErrorAck(MovrixComThread* thread, wxEvtHandler* replyHandler)
{
    return PostMovrixWrite<MovrixErrorAckCommand>(thread, replyHandler);
}
