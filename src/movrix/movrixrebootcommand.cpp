/*
 * The order matters: the code goes out, the windows learn of the lost link, and only then does the
 * wait begin. A failed send does not shorten the wait; its result is kept for the answer.
 */
#include "movrix/movrixrebootcommand.h"

#include "core/communicationtiming.h"
#include "movrix/movrixcommandreplywxevent.h"
#include "movrix/movrixcomthread.h"
#include "movrix/spfconnection.h"

namespace
{
const uint8_t RebootCode = 0x80;
}

int MovrixRebootCommand::Process(MovrixComThread& thread)
{
    SPF::Connection& link = thread.GetLink();
    const int result = link.SendCommand(RebootCode);
    PostMovrixConnectionState(&thread, false);
    // A drive lost on the way is reported by the notice above, not once more.
    if (!link.IsOpen())
        link.ClearLinkChanged();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    for (int round = 0; round < timing.rebootWaits; ++round)
    {
        // Sleeping in short rounds lets a stop request take effect after one interval instead of
        // the whole restart time.
        kqx::Thread::SleepMs(timing.rebootWaitIntervalMs);
        if (thread.IsStopRequested())
            return SPF::NoThread;
    }
    PostReply(&thread, MovrixCommandReplyWxEvent(result, m_tag, RebootCode));
    return result;
}

bool PostMovrixReboot(MovrixComThread* thread, uint32_t tag, wxEvtHandler* replyHandler)
{
    return PostMovrixCommand<MovrixRebootCommand>(thread, tag, replyHandler);
}
