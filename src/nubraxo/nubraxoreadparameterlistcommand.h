// Reads the drive's whole parameter list in one library call; the reply
// carries the values in the library's order and the result. The GUI thread
// may ask the link's progress meanwhile.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

class NubraxoReadParameterListCommand : public NubraxoCommandProcessor
{
public:
    explicit NubraxoReadParameterListCommand(wxEvtHandler* replyHandler);

protected:
    int Process(NubraxoComThread& thread) override;
};
