// Writes the I/O stimulation: the values (table 154), the settings (table
// 155) and the override mask (table 153); the first failure ends it. The
// answer carries the id 0xD0000 and option 0.
#pragma once
#include "movrix/movrixcommandprocessor.h"
#include "movrix/spfrecords.h"

class MovrixWriteIOStimulationCommand : public MovrixCommandProcessor
{
public:
    MovrixWriteIOStimulationCommand(IoStimulationMask mask, const IoStimulationValues& values,
                                    const IoStimulationSettings& settings, wxEvtHandler* replyHandler)
        : MovrixCommandProcessor(replyHandler), m_values(values), m_settings(settings), m_mask(mask)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    IoStimulationValues m_values;
    IoStimulationSettings m_settings;
    IoStimulationMask m_mask;
};

WriteTicket PostMovrixWriteIOStimulation(MovrixComThread* thread, IoStimulationMask mask,
                                         const IoStimulationValues& values, const IoStimulationSettings& settings,
                                         wxEvtHandler* replyHandler);
