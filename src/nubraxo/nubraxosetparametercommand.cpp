#include "nubraxo/nubraxosetparametercommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxoreadvaluecommand.h"
#include "nubraxo/nubraxovalueids.h"

NubraxoSetParameterCommand::NubraxoSetParameterCommand(uint32_t valueId, uint16_t rawValue,
                                                       wxEvtHandler* replyHandler)
    : NubraxoCommandProcessor(replyHandler), m_rawValue(rawValue), m_valueId(valueId)
{
}

int NubraxoSetParameterCommand::Process(NubraxoComThread& thread)
{
    const int32_t driveId = thread.GetDriveId();
    NubraxoCoordinates coordinates;
    int result = 0;
    if (!IsNubraxoStandardDriveId(driveId) && !IsNubraxoEDriveId(driveId))
        result = NubraxoReadValueCommand::UnknownSeries;
    // Only parameters and actual values have coordinates; any other id would
    // land on the drive's value at (0, 0).
    else if (!GetNubraxoCoordinates(driveId, m_valueId, coordinates))
        result = NubraxoReadValueCommand::NoReadRule;
    else
        result = thread.GetLink().WriteParameter(coordinates.c1, coordinates.c2, m_rawValue);
    NubraxoParameterSetWxEvent reply;
    reply.SetValueId(m_valueId);
    reply.SetResult(result);
    PostReply(&thread, reply);
    return result;
}
