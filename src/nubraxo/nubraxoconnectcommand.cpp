/*
 * Runs a connect on the communication thread; the reply is posted before the result is returned,
 * so a failed connect is answered too.
 */
#include "nubraxo/nubraxoconnectcommand.h"

#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"

NubraxoConnectCommand::NubraxoConnectCommand(const wxString& portText)
    : NubraxoCommandProcessor(nullptr), m_portText(portText)
{
}

int NubraxoConnectCommand::Process(NubraxoComThread& thread)
{
    const int result = thread.Connect(m_portText);
    PostReply(&thread, NubraxoConnectInfoWxEvent(result));
    return result;
}
