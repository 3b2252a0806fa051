// The base of the second family's command objects. A command is built on the
// GUI thread by its post function, queued on a NubraxoComThread, run there on
// the thread's link, and answers with exactly one reply event, posted to its
// own reply handler, else to the thread's.
#pragma once
#include "core/invertercommandprocessor.h"

class NubraxoComThread;

class NubraxoCommandProcessor : public InverterCommandProcessor
{
public:
    using InverterCommandProcessor::InverterCommandProcessor;

    // On a NubraxoComThread: Process, whose code becomes the result. On no
    // thread (or another family's): result 1 and no reply.
    void Run(kqx::DeviceComThread* thread) final;

protected:
    // Runs the command on the thread's link and posts the reply; the code of the run.
    virtual int Process(NubraxoComThread& thread);
};
