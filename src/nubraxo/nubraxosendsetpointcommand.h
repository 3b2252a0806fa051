// Sends a speed reference. A setpoint command that still waits in the list
// is replaced by a newer one, so only the latest setpoint reaches the drive.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

#include <cstdint>

class NubraxoSendSetpointCommand : public NubraxoCommandProcessor
{
public:
    NubraxoSendSetpointCommand(wxEvtHandler* replyHandler, double setpoint);

    double GetSetpoint() const { return m_setpoint; }
    // The drive's integer: single precision, then truncated toward zero; a
    // setpoint that is no number is standstill, one beyond the range its end.
    static int32_t ToSpeedReference(double setpoint);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    double m_setpoint;
};
