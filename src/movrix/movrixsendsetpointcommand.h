// Sends the PC setpoint to the drive (table 108, as a 32-bit float).
#pragma once
#include "movrix/movrixcommandprocessor.h"

class MovrixSendSetpointCommand : public MovrixCommandProcessor
{
public:
    MovrixSendSetpointCommand(wxEvtHandler* replyHandler, double setpoint)
        : MovrixCommandProcessor(replyHandler), m_setpoint(setpoint)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    double m_setpoint;
};

WriteTicket PostMovrixSendSetpoint(MovrixComThread* thread, wxEvtHandler* replyHandler, double setpoint);
