#include "core/connection.h"

int Connection::ConnectIfClosed()
{
    // A change stays noted until the thread has reported it: a command talks
    // to the drive more than once, and a link reopened (or lost) by an earlier
    // exchange of it is still news after its last one.
    if (IsOpen())
        return 0;
    const int result = Connect();
    if (result == 0)
        m_linkChanged = true;
    return result;
}

int Connection::ReopenWithPort(const DevicePort& port)
{
    m_port = port;
    return Connect();
}

bool Connection::IsPortText(const wxString& text) const
{
    return m_port.ToString() == text;
}
