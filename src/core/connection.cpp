#include "core/connection.h"

int Connection::ConnectIfClosed()
{
    m_linkChanged = false;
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
