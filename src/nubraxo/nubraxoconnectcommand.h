// Connects the thread's link to the drive of a port text (a DevicePort text);
// the reply is the connect's result.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

#include <wx/string.h>

class NubraxoConnectCommand : public NubraxoCommandProcessor
{
public:
    explicit NubraxoConnectCommand(const wxString& portText);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    wxString m_portText;
};
