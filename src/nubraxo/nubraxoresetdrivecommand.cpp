/*
 * Calls the link's reset and posts its code in a reply on success and on failure alike; the same
 * code goes back to the caller.
 */
#include "nubraxo/nubraxoresetdrivecommand.h"

#include "nubraxo/nubraxoresetdrivereplywxevent.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"

NubraxoResetDriveCommand::NubraxoResetDriveCommand(wxEvtHandler* replyHandler)
    : NubraxoCommandProcessor(replyHandler)
{
}

int NubraxoResetDriveCommand::Process(NubraxoComThread& thread)
{
    const int result = thread.GetLink().ResetDrive();
    PostReply(&thread, NubraxoResetDriveReplyWxEvent(result));
    return result;
}
