/*
 * Closes the link on the communication thread, so the close waits its turn among the queued
 * commands, and posts the result.
 */
#include "movrix/movrixdisconnectcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixdisconnectinfowxevent.h"

int MovrixDisconnectCommand::Process(MovrixComThread& thread)
{
    const int result = thread.Disconnect();
    PostReply(&thread, MovrixDisconnectInfoWxEvent(result));
    return result;
}

bool PostMovrixDisconnect(MovrixComThread* thread)
{
    return PostMovrixCommand<MovrixDisconnectCommand>(thread);
}
