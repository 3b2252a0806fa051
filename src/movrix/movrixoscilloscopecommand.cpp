/*
 * Runs a scope start or stop against the communication thread and posts the outcome back as an
 * event. The two Post functions wrap the request in a command, and Process later carries it out
 * with the thread it is given.
 */
#include "movrix/movrixoscilloscopecommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixoscilloscopewxevent.h"

int MovrixOscilloscopeCommand::Process(MovrixComThread& thread)
{
    int result = 0;
    int action = MovrixOscilloscopeWxEvent::NoAction;
    if (m_kind == Start)
    {
        result = thread.StartScope(m_durationMs, m_periodMs, m_endless, m_stateTrigger, m_statusBitTrigger);
        action = MovrixOscilloscopeWxEvent::Started;
    }
    else if (m_kind == Stop)
    {
        result = thread.StopScope();
        action = MovrixOscilloscopeWxEvent::Stopped;
    }
    // Posted for an unknown kind as well, then with result 0 and NoAction, so the sender gets an
    // answer in any case.
    PostReply(&thread, MovrixOscilloscopeWxEvent(result, action));
    return result;
}

bool PostMovrixScopeStart(MovrixComThread* thread, int32_t durationMs, int32_t periodMs, bool endless,
                          bool stateTrigger, bool statusBitTrigger)
{
    return PostMovrixCommand<MovrixOscilloscopeCommand>(thread, MovrixOscilloscopeCommand::Start, durationMs,
                                                        periodMs, endless, stateTrigger, statusBitTrigger);
}

bool PostMovrixScopeStop(MovrixComThread* thread)
{
    // Process does not read the times and triggers of a stop, hence the zeros.
    return PostMovrixCommand<MovrixOscilloscopeCommand>(thread, MovrixOscilloscopeCommand::Stop, 0, 0, false, false,
                                                        false);
}
