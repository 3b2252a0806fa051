#include "movrix/movrixinternalscopecommand.h"

#include "movrix/movrixcomthread.h"

namespace
{
MovrixInternalScopeCommand::Arguments ConfigArguments(uint32_t first, double value, uint32_t second,
                                                      uint32_t trigger = 0)
{
    MovrixInternalScopeCommand::Arguments arguments;
    arguments.first = first;
    arguments.value = value;
    arguments.second = second;
    arguments.trigger = trigger;
    return arguments;
}
}

int MovrixInternalScopeCommand::Process(MovrixComThread& thread)
{
    InverterScopeEventNotifier* listener = m_listener.get();
    const Arguments& a = m_arguments;
    switch (m_kind)
    {
    case Configure:
    case ConfigureStopped:
    case Release: {
        const uint32_t run = m_kind == Configure ? 1 : 0;
        return thread.WriteScopeConfig(listener, run, a.first, a.value, static_cast<float>(a.second), a.trigger);
    }
    case ReadState:
        return thread.ReadScopeState(listener);
    case ReadInfo:
        return thread.ReadScopeInfo(listener, a.page, a.indexB, a.indexC);
    default:
        return 0;
    }
}

bool MovrixInternalScopeCommand::Replaces(const kqx::ThreadCommandProcessor& queued) const
{
    const auto* other = dynamic_cast<const MovrixInternalScopeCommand*>(&queued);
    return other && other->m_kind == m_kind;
}

bool PostMovrixInternalScopeConfigure(MovrixComThread* thread, std::shared_ptr<InverterScopeEventNotifier> listener,
                                      uint32_t first, double value, uint32_t second, uint32_t trigger,
                                      int startFlag)
{
    const int32_t kind = startFlag == 1 ? MovrixInternalScopeCommand::Configure
                                        : MovrixInternalScopeCommand::ConfigureStopped;
    return PostMovrixCommand<MovrixInternalScopeCommand>(thread, kind, std::move(listener),
                                                         ConfigArguments(first, value, second, trigger));
}

bool PostMovrixInternalScopeRelease(MovrixComThread* thread, std::shared_ptr<InverterScopeEventNotifier> listener,
                                    uint32_t first, double value, uint32_t second, uint32_t trigger)
{
    return PostMovrixCommand<MovrixInternalScopeCommand>(thread, MovrixInternalScopeCommand::Release,
                                                         std::move(listener),
                                                         ConfigArguments(first, value, second, trigger));
}

bool PostMovrixInternalScopeReadState(MovrixComThread* thread, std::shared_ptr<InverterScopeEventNotifier> listener,
                                      uint32_t first, double value, uint32_t second)
{
    // One state read waits at a time: the status is asked for on a timer, and
    // on a slow line the reads would pile up.
    return thread && thread->ReplaceOrAddCommand(std::make_unique<MovrixInternalScopeCommand>(
               MovrixInternalScopeCommand::ReadState, std::move(listener), ConfigArguments(first, value, second)));
}

bool PostMovrixInternalScopeReadPage(MovrixComThread* thread, uint32_t page, uint8_t indexB, uint8_t indexC)
{
    MovrixInternalScopeCommand::Arguments arguments;
    arguments.page = page;
    arguments.indexB = indexB;
    arguments.indexC = indexC;
    return PostMovrixCommand<MovrixInternalScopeCommand>(thread, MovrixInternalScopeCommand::ReadInfo, nullptr,
                                                         arguments);
}
