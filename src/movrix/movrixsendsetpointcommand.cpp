/*
 * The setpoint stays a double until the exchange and is narrowed to a float just before it is
 * sent. The reply carries only the result, not the setpoint that was sent.
 */
#include "movrix/movrixsendsetpointcommand.h"

#include "common.wx/values/floatingpoint.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/spftableoperations.h"

int MovrixSendSetpointCommand::Process(MovrixComThread& thread)
{
    const int result = SPF::SendSetpoint(thread.GetLink(), kq::DoubleToFloat(m_setpoint));
    PostReply(&thread, MovrixSendSetpointReplyWxEvent(result));
    return result;
}

WriteTicket PostMovrixSendSetpoint(MovrixComThread* thread, wxEvtHandler* replyHandler, double setpoint)
{
    return PostMovrixWrite<MovrixSendSetpointCommand>(thread, replyHandler, setpoint);
}
