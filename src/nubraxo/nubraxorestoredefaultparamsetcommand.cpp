/*
 * Restores the chosen parameter set, resets the drive only if that returned 0, and posts one reply
 * for the whole sequence.
 */
#include "nubraxo/nubraxorestoredefaultparamsetcommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxorestoredefaultparamsetreplywxevent.h"

NubraxoRestoreDefaultParamSetCommand::NubraxoRestoreDefaultParamSetCommand(wxEvtHandler* replyHandler,
                                                                           int32_t parameterSet)
    : NubraxoCommandProcessor(replyHandler), m_parameterSet(parameterSet)
{
}

int NubraxoRestoreDefaultParamSetCommand::Process(NubraxoComThread& thread)
{
    Nubraxo::Connection& link = thread.GetLink();
    const int result = link.RestoreDefaults(m_parameterSet);
    if (result == 0)
        link.ResetDrive();
    // Posted after the reset call has returned, so the receiver hears of a successful restore only
    // when both steps are over.
    PostReply(&thread, NubraxoRestoreDefaultParamSetReplyWxEvent(result));
    return result;
}
