/*
 * Writes values, settings and mask in one call and answers with the general parameter-set event,
 * built from the result alone. The command works on its own copies, so the caller may change or
 * drop its records once the command is made.
 */
#include "movrix/movrixwriteiostimulationcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/spftableoperations.h"

int MovrixWriteIOStimulationCommand::Process(MovrixComThread& thread)
{
    const int result = SPF::WriteIoStimulation(thread.GetLink(), m_values, m_settings, m_mask);
    PostReply(&thread, MovrixParameterSetWxEvent(result));
    return result;
}

WriteTicket PostMovrixWriteIOStimulation(MovrixComThread* thread, IoStimulationMask mask,
                                         const IoStimulationValues& values, const IoStimulationSettings& settings,
                                         wxEvtHandler* replyHandler)
{
    return PostMovrixWrite<MovrixWriteIOStimulationCommand>(thread, mask, values, settings, replyHandler);
}
