/*
 * Queues the clearing of the error history as a write, runs it over the thread's link and posts
 * its result code.
 */
#include "movrix/movrixdeleteerrorhistorycommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/spftableoperations.h"

int MovrixDeleteErrorHistoryCommand::Process(MovrixComThread& thread)
{
    const int result = SPF::DeleteErrorHistory(thread.GetLink());
    // The reply is posted whatever the result, so a failure is reported too.
    PostReply(&thread, MovrixDeleteErrorHistoryReplyWxEvent(result));
    return result;
}

WriteTicket PostMovrixDeleteErrorHistory(MovrixComThread* thread, wxEvtHandler* replyHandler)
{
    return PostMovrixWrite<MovrixDeleteErrorHistoryCommand>(thread, replyHandler);
}
