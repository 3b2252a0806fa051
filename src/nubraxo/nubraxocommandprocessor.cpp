/*
 * Runs a command only on a NubraxoComThread; a null or other thread, or an unoverridden Process,
 * gives 1.
 */
#include "nubraxo/nubraxocommandprocessor.h"

#include "nubraxo/nubraxocomthread.h"

namespace
{
const int32_t NotRun = 1;
}

void NubraxoCommandProcessor::Run(kqx::DeviceComThread* thread)
{
    auto* nubraxoThread = dynamic_cast<NubraxoComThread*>(thread);
    SetResult(nubraxoThread ? Process(*nubraxoThread) : NotRun);
}

int NubraxoCommandProcessor::Process(NubraxoComThread&)
{
    return NotRun;
}
