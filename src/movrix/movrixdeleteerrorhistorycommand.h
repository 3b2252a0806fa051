// Clears the drive's error history (table 196).
#pragma once
#include "movrix/movrixcommandprocessor.h"

class MovrixDeleteErrorHistoryCommand : public MovrixCommandProcessor
{
public:
    using MovrixCommandProcessor::MovrixCommandProcessor;

protected:
    int Process(MovrixComThread& thread) override;
};

// Queues the clearing; its reply goes to the handler. The ticket that its
// reply carries; none when it was not queued.
WriteTicket PostMovrixDeleteErrorHistory(MovrixComThread* thread, wxEvtHandler* replyHandler);
