/*
 * Carries a port text onto the communication thread, connects the link there and posts the
 * resulting code before returning it.
 */
#include "movrix/movrixconnectcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectinfowxevent.h"

// Clone gives the command its own string buffer, not one shared across threads.
MovrixConnectCommand::MovrixConnectCommand(const wxString& portText, wxEvtHandler* replyHandler)
    : MovrixCommandProcessor(replyHandler), m_portText(portText.Clone())
{
}

int MovrixConnectCommand::Process(MovrixComThread& thread)
{
    const int result = thread.Connect(m_portText);
    PostReply(&thread, MovrixConnectInfoWxEvent(result));
    return result;
}

bool PostMovrixConnect(MovrixComThread* thread, const wxString& portText, wxEvtHandler* replyHandler)
{
    return PostMovrixCommand<MovrixConnectCommand>(thread, portText, replyHandler);
}
