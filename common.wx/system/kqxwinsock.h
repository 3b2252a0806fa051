// A thin wrapper over TCP sockets for clients and servers: plain blocking send
// and receive with time-outs. Addresses are IPv4 in host byte order
// (0x7F000001 is 127.0.0.1); errors are errno values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class wxIPV4address;

class kWinSock
{
public:
    kWinSock() = default;
    virtual ~kWinSock();
    kWinSock(const kWinSock&) = delete;
    kWinSock& operator=(const kWinSock&) = delete;

    bool IsValid() const { return m_socket >= 0; }
    // Valid and no error stored.
    bool IsOk() const { return IsValid() && m_error == 0; }
    int GetError() const { return m_error; }
    // The bytes moved by the last Send or Receive.
    int GetLastLength() const { return m_lastLength; }
    uint32_t GetLocalAddress() const { return m_localAddress; }
    int GetLocalPort() const { return m_localPort; }
    uint32_t GetRemoteAddress() const { return m_remoteAddress; }
    int GetRemotePort() const { return m_remotePort; }

    // One send or recv; returns its result (-1 on failure, with the error stored).
    int Send(const void* data, size_t size);
    int Receive(void* buffer, size_t size);
    // Both the receive and the send time-out become seconds * 1000 + milliseconds.
    void SetTimeout(int seconds, int milliseconds);
    // True when the socket was closed; it is invalid afterwards.
    bool Close();

protected:
    // Stores errno, or clears the error for success; returns success.
    bool Check(bool success);

    int m_socket = -1;
    uint32_t m_localAddress = 0;
    int m_localPort = -1;
    uint32_t m_remoteAddress = 0;
    int m_remotePort = -1;
    int m_error = 0;
    int m_lastLength = 0;

    friend class kWinSockServer;
};

class kWinSockClient : public kWinSock
{
public:
    // Closes an open socket and connects a new one; true when connected.
    bool Connect(uint32_t address, int port);
    bool ConnectTo(const wxIPV4address& address);
};

class kWinSockServer : public kWinSock
{
public:
    // Binds to the address and port (0 picks a free port, see GetLocalPort) and
    // listens. A failed step leaves the socket as it was then, with the error stored.
    kWinSockServer(uint32_t address, int port);
    // The next connection, carrying this server's address and port and the
    // peer's; null on failure.
    std::unique_ptr<kWinSock> Accept();
};
