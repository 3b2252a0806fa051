/*
 * Turns internal-scope requests into commands for the communication thread and, when one runs,
 * picks the matching thread call: a data page, a configuration write or a status read. Results go
 * to the listener, so the posting functions report only whether the command was queued.
 */
#include "movrix/movrixinternalscopecommand.h"

#include "movrix/movrixcomthread.h"

int MovrixInternalScopeCommand::Process(MovrixComThread& thread)
{
    InverterScopeEventNotifier* listener = m_listener.get();
    const Arguments& a = m_arguments;
    // A page request leaves m_kind at InternalScopeNone, so it must be caught before the switch,
    // which would return 0 without reading anything.
    if (m_dataPage)
        return thread.ReadScopeInfo(listener, m_page, m_phase, m_block);
    switch (m_kind)
    {
    case InternalScopeStart:
    case InternalScopePause:
    case InternalScopeStop:
    case InternalScopeWriteConfiguration: {
        const uint32_t run = m_kind == InternalScopeStart || m_kind == InternalScopePause ? 1 : 0;
        // A float holds whole numbers exactly up to 16777216; a larger a.second may be rounded.
        return thread.WriteScopeConfig(listener, run, a.first, a.value, static_cast<float>(a.second), a.trigger);
    }
    case InternalScopeReadStatus:
        return thread.ReadScopeState(listener);
    default:
        return 0;
    }
}

bool MovrixInternalScopeCommand::Replaces(const kqx::ThreadCommandProcessor& queued) const
{
    // The cast gives null for a command of another class, which therefore never counts as
    // replaceable.
    const auto* other = dynamic_cast<const MovrixInternalScopeCommand*>(&queued);
    return other && other->m_dataPage == m_dataPage && other->m_kind == m_kind;
}

bool PostMovrixInternalScopeCommand(MovrixComThread* thread, InternalScopeKind kind,
                                    std::shared_ptr<InverterScopeEventNotifier> listener, uint32_t first,
                                    double value, uint32_t second, uint32_t trigger)
{
    MovrixInternalScopeCommand::Arguments arguments;
    arguments.first = first;
    arguments.value = value;
    arguments.second = second;
    arguments.trigger = trigger;
    switch (kind)
    {
    case InternalScopeStart:
    case InternalScopePause:
    case InternalScopeStop:
    case InternalScopeWriteConfiguration:
        return PostMovrixCommand<MovrixInternalScopeCommand>(thread, kind, std::move(listener), arguments);
    case InternalScopeReadStatus:
        // One status read waits at a time: the status is asked for on a
        // timer, and on a slow line the reads would pile up.
        return thread && thread->ReplaceOrAddCommand(
                             std::make_unique<MovrixInternalScopeCommand>(kind, std::move(listener), arguments));
    // The document answers the none and reset kinds itself, so false here tells its caller that
    // nothing was queued.
    default:
        return false;
    }
}

bool PostMovrixInternalScopeDataRequest(MovrixComThread* thread, uint32_t page, uint8_t phase, uint8_t block)
{
    return PostMovrixCommand<MovrixInternalScopeCommand>(thread, page, phase, block);
}
