// Closes the thread's link; the reply goes to the thread's reply handler.
#pragma once
#include "movrix/movrixcommandprocessor.h"

class MovrixDisconnectCommand : public MovrixCommandProcessor
{
protected:
    int Process(MovrixComThread& thread) override;
};

bool PostMovrixDisconnect(MovrixComThread* thread);
