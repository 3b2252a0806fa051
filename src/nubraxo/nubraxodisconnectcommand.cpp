/*
 * Runs the disconnect on the communication thread it is given, posts the result to the reply
 * handler and returns the same result to the caller.
 */
#include "nubraxo/nubraxodisconnectcommand.h"

#include "nubraxo/nubraxodisconnectinfowxevent.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"

NubraxoDisconnectCommand::NubraxoDisconnectCommand(wxEvtHandler* replyHandler)
    : NubraxoCommandProcessor(replyHandler)
{
}

int NubraxoDisconnectCommand::Process(NubraxoComThread& thread)
{
    const int result = thread.Disconnect();
    PostReply(&thread, NubraxoDisconnectInfoWxEvent(result));
    return result;
}
