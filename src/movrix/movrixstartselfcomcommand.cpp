/*
 * Runs on the communication thread object's link: one call starts the self-commissioning, and its
 * result goes both into the posted reply and back to the caller of Process, so the two cannot
 * differ.
 */
#include "movrix/movrixstartselfcomcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixstartselfcomreplywxevent.h"
#include "movrix/spftableoperations.h"

int MovrixStartSelfComCommand::Process(MovrixComThread& thread)
{
    const int result = SPF::StartSelfCommissioning(thread.GetLink());
    PostReply(&thread, MovrixStartSelfComReplyWxEvent(result));
    return result;
}

bool PostMovrixStartSelfCom(MovrixComThread* thread, wxEvtHandler* replyHandler)
{
    return PostMovrixCommand<MovrixStartSelfComCommand>(thread, replyHandler);
}
