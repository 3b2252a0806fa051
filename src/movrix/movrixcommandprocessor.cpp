#include "movrix/movrixcommandprocessor.h"

#include "movrix/movrixcomthread.h"

namespace
{
const int ProcessorLockTimeoutMs = 50;
const int32_t NotRun = 1;
}

void MovrixCommandProcessor::Run(kqx::DeviceComThread* thread)
{
    auto* movrixThread = dynamic_cast<MovrixComThread*>(thread);
    SetResult(movrixThread ? Process(*movrixThread) : NotRun);
}

bool AddMovrixCommand(MovrixComThread& thread, std::unique_ptr<MovrixCommandProcessor> command)
{
    return thread.AddCommand(std::move(command), ProcessorLockTimeoutMs);
}
