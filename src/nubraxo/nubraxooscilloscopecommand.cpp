/*
 * Runs on the communication thread object passed to Process: it starts or stops the scope there
 * and reports the outcome in an event. The action sent back tells the receiver which request the
 * code belongs to.
 */
#include "nubraxo/nubraxooscilloscopecommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxooscilloscopewxevent.h"

NubraxoOscilloscopeCommand::NubraxoOscilloscopeCommand(int32_t kind, int32_t durationMs, int32_t intervalMs,
                                                       bool endless, bool stopOnError, bool stopOnVirtualOutput)
    : NubraxoCommandProcessor(nullptr), m_kind(kind), m_durationMs(durationMs), m_intervalMs(intervalMs),
      m_endless(endless), m_stopOnError(stopOnError), m_stopOnVirtualOutput(stopOnVirtualOutput)
{
}

int NubraxoOscilloscopeCommand::Process(NubraxoComThread& thread)
{
    int result = 0;
    int32_t action = NubraxoOscilloscopeWxEvent::NoAction;
    if (m_kind == Start)
    {
        result = thread.StartScope(m_durationMs, m_intervalMs, m_endless, m_stopOnError, m_stopOnVirtualOutput);
        action = NubraxoOscilloscopeWxEvent::Started;
    }
    else if (m_kind == Stop)
    {
        result = thread.StopScope();
        action = NubraxoOscilloscopeWxEvent::Stopped;
    }
    // The reply is posted even when the call failed or the kind is neither Start nor Stop; then it
    // carries NoAction and 0.
    PostReply(&thread, NubraxoOscilloscopeWxEvent(action, result));
    return result;
}
