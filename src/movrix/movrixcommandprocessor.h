// The base of the first family's command objects. A command is built on the
// GUI thread by its post function, appended to the command list of a
// MovrixComThread, run there on the thread's link, and answers with exactly
// one reply event (the internal-scope command excepted), posted to its own
// reply handler, else to the thread's. Queued commands are never merged or
// replaced: they run in posting order.
#pragma once
#include "core/invertercommandprocessor.h"

#include <memory>
#include <utility>

class MovrixComThread;

class MovrixCommandProcessor : public InverterCommandProcessor
{
public:
    using InverterCommandProcessor::InverterCommandProcessor;

    // On a MovrixComThread: Process, whose code becomes the result. On no
    // thread (or another family's): result 1 and no reply.
    void Run(kqx::DeviceComThread* thread) final;

protected:
    // Runs the command on the thread's link and posts the reply; the code of the run.
    virtual int Process(MovrixComThread& thread) = 0;
};

// Appends the command to the thread's list (50 ms lock); false when it was not
// queued, the command then being deleted unrun.
bool AddMovrixCommand(MovrixComThread& thread, std::unique_ptr<MovrixCommandProcessor> command);

// Builds the command only for a thread; false without one.
template <typename Command, typename... Args>
bool PostMovrixCommand(MovrixComThread* thread, Args&&... args)
{
    return thread && AddMovrixCommand(*thread, std::make_unique<Command>(std::forward<Args>(args)...));
}

// As PostMovrixCommand, for a write: the ticket that its reply carries; none
// when it was not queued.
template <typename Command, typename... Args>
WriteTicket PostMovrixWrite(MovrixComThread* thread, Args&&... args)
{
    if (!thread)
        return WriteTicket();
    auto command = std::make_unique<Command>(std::forward<Args>(args)...);
    const WriteTicket ticket = command->GetWriteTicket();
    return AddMovrixCommand(*thread, std::move(command)) ? ticket : WriteTicket();
}
