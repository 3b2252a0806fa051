// Closes the thread's link; the reply carries 0.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

class NubraxoDisconnectCommand : public NubraxoCommandProcessor
{
public:
    explicit NubraxoDisconnectCommand(wxEvtHandler* replyHandler = nullptr);

protected:
    int Process(NubraxoComThread& thread) override;
};
