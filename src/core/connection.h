// The base of both families' links: the port it is bound to and the link's
// state. A link lives on its communication thread; only the open flag is read
// from other threads (the views show whether the drive is online).
#pragma once
#include "core/deviceport.h"

#include <atomic>

class Connection
{
public:
    Connection() = default;
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the family's link layer on the port (0 = open; 0 at once when open).
    virtual int Open() = 0;
    // Open, log-in and (when identify on connect is set and the drive is not
    // simulated) the identification; a failure after opening closes the link.
    virtual int Connect() = 0;
    // Closes an open link; 0.
    virtual int Close() = 0;
    // Progress of a long-running library operation.
    virtual int GetProgress() = 0;
    // 0 when open; else Connect, and a successful one counts as a link change.
    virtual int ConnectIfClosed();

    // Binds the link to a copy of the port and connects; Connect's result.
    int ReopenWithPort(const DevicePort& port);
    // True when the port written as text equals the text exactly.
    bool IsPortText(const wxString& text) const;
    const DevicePort& GetPort() const { return m_port; }

    bool IsOpen() const { return m_open.load(); }
    // The link was opened by ConnectIfClosed or dropped after a link error, and
    // the thread has not reported it yet.
    bool IsLinkChanged() const { return m_linkChanged; }
    void ClearLinkChanged() { m_linkChanged = false; }
    bool GetIdentifyOnConnect() const { return m_identifyOnConnect; }
    void SetIdentifyOnConnect(bool identify) { m_identifyOnConnect = identify; }

protected:
    void SetOpen(bool open) { m_open = open; }
    void SetLinkChanged() { m_linkChanged = true; }

private:
    DevicePort m_port;
    std::atomic<bool> m_open{false};
    bool m_linkChanged = false;
    bool m_identifyOnConnect = true;
};
