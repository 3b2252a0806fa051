/*
 * Lets the link write the list straight into the reply's own container, then posts that reply with
 * the result code, even when the read failed.
 */
#include "nubraxo/nubraxoreadparameterlistcommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxovaluelistwxevent.h"

NubraxoReadParameterListCommand::NubraxoReadParameterListCommand(wxEvtHandler* replyHandler)
    : NubraxoCommandProcessor(replyHandler)
{
}

int NubraxoReadParameterListCommand::Process(NubraxoComThread& thread)
{
    NubraxoValueListWxEvent reply;
    const int result = thread.GetLink().ReadParameterList(reply.GetValues());
    reply.SetResult(result);
    PostReply(&thread, reply);
    return result;
}
