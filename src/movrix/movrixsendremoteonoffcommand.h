// Switches the drive on or off from the PC (table 186): the code is the
// remote control's on/off value, the on flag its manual override.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>

class MovrixSendRemoteOnOffCommand : public MovrixCommandProcessor
{
public:
    MovrixSendRemoteOnOffCommand(uint8_t code, bool on, wxEvtHandler* replyHandler)
        : MovrixCommandProcessor(replyHandler), m_code(code), m_on(on)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    uint8_t m_code;
    bool m_on;
};

WriteTicket PostMovrixSendRemoteOnOff(MovrixComThread* thread, uint8_t code, bool on, wxEvtHandler* replyHandler);
