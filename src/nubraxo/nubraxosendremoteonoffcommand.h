// Runs (on) or stops the drive.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

class NubraxoSendRemoteOnOffCommand : public NubraxoCommandProcessor
{
public:
    NubraxoSendRemoteOnOffCommand(wxEvtHandler* replyHandler, bool on);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    bool m_on;
};
