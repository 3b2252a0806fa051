/*
 * Converts the setpoint to a 32-bit integer, sends it as the speed reference and posts the link's
 * result code.
 */
#include "nubraxo/nubraxosendsetpointcommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxosendsetpointreplywxevent.h"

#include <cmath>
#include <limits>

NubraxoSendSetpointCommand::NubraxoSendSetpointCommand(wxEvtHandler* replyHandler, double setpoint)
    : NubraxoCommandProcessor(replyHandler), m_setpoint(setpoint)
{
}

int32_t NubraxoSendSetpointCommand::ToSpeedReference(double setpoint)
{
    // Single precision can already change a large value: 16777217.0 becomes 16777216.
    const float single = static_cast<float>(setpoint);
    if (std::isnan(single))
        return 0;
    // Converting a float beyond the integer range is undefined; hold it to the ends.
    if (single >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    // The lower end is exact as a float, so equality gives the same number as a conversion would.
    if (single <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    // Drops the fraction: 1499.9 becomes 1499 and -0.5 becomes 0.
    return static_cast<int32_t>(single);
}

int NubraxoSendSetpointCommand::Process(NubraxoComThread& thread)
{
    const int result = thread.GetLink().SetSpeedReference(ToSpeedReference(m_setpoint));
    PostReply(&thread, NubraxoSendSetpointReplyWxEvent(result));
    return result;
}
