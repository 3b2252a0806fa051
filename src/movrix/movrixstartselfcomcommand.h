// Starts the drive's self-commissioning, which identifies the motor (table 121).
#pragma once
#include "movrix/movrixcommandprocessor.h"

class MovrixStartSelfComCommand : public MovrixCommandProcessor
{
public:
    using MovrixCommandProcessor::MovrixCommandProcessor;

protected:
    int Process(MovrixComThread& thread) override;
};

// Queues the start; its reply goes to the handler.
bool PostMovrixStartSelfCom(MovrixComThread* thread, wxEvtHandler* replyHandler);
