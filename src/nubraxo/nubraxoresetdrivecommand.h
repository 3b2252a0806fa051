// Resets the drive (a fault state ends).
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

class NubraxoResetDriveCommand : public NubraxoCommandProcessor
{
public:
    explicit NubraxoResetDriveCommand(wxEvtHandler* replyHandler);

protected:
    int Process(NubraxoComThread& thread) override;
};
