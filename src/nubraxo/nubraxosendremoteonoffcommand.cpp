/*
 * Passes the stored flag to the link's single run-or-stop call and posts the resulting code, so
 * both directions share one command and one reply type.
 */
#include "nubraxo/nubraxosendremoteonoffcommand.h"

#include "nubraxo/nubraxosendremoteonoffreplywxevent.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"

NubraxoSendRemoteOnOffCommand::NubraxoSendRemoteOnOffCommand(wxEvtHandler* replyHandler, bool on)
    : NubraxoCommandProcessor(replyHandler), m_on(on)
{
}

int NubraxoSendRemoteOnOffCommand::Process(NubraxoComThread& thread)
{
    const int result = thread.GetLink().RunOrStop(m_on);
    PostReply(&thread, NubraxoSendRemoteOnOffReplyWxEvent(result));
    return result;
}
