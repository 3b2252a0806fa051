// Connects the thread's link to the port of a port text (nothing when the link
// already targets exactly that text) and answers with the connect's code.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <wx/string.h>

class MovrixConnectCommand : public MovrixCommandProcessor
{
public:
    MovrixConnectCommand(const wxString& portText, wxEvtHandler* replyHandler);

protected:
    int Process(MovrixComThread& thread) override;

private:
    wxString m_portText;
};

bool PostMovrixConnect(MovrixComThread* thread, const wxString& portText, wxEvtHandler* replyHandler);
