// Acknowledges the drive's current errors (table 133).
#pragma once
#include "movrix/movrixcommandprocessor.h"

class MovrixErrorAckCommand : public MovrixCommandProcessor
{
public:
    using MovrixCommandProcessor::MovrixCommandProcessor;

protected:
    int Process(MovrixComThread& thread) override;
};

// Queues the acknowledgement; its reply goes to the handler. The ticket that
// its reply carries; none when it was not queued.
WriteTicket PostMovrixErrorAck(MovrixComThread* thread, wxEvtHandler* replyHandler);
