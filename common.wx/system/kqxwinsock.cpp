/*
 * Wraps IPv4 TCP descriptors: a client connects, a server binds, listens and hands out accepted
 * connections, and both share the base class's sending, receiving and closing. Check turns the
 * outcome of a socket call into the stored error, and -1 stands for no descriptor. Addresses and
 * ports are kept in host byte order and swapped only where they meet the socket structures.
 */
#include "common.wx/system/kqxwinsock.h"

#include <wx/sckaddr.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
sockaddr_in MakeAddress(uint32_t address, int port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(static_cast<uint16_t>(port));
    return result;
}

int OpenTcpSocket()
{
    // Close-on-exec keeps the descriptor from leaking into programs this process starts.
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
}

kWinSock::~kWinSock()
{
    Close();
}

bool kWinSock::Check(bool success)
{
    // Call this straight after the socket call, because another library call in between may
    // overwrite errno.
    m_error = success ? 0 : errno;
    return success;
}

int kWinSock::Send(const void* data, size_t size)
{
    // A peer that has gone must give an error, not end the process with SIGPIPE.
    const ssize_t result = send(m_socket, data, size, MSG_NOSIGNAL);
    // May be less than size; the caller has to send the rest.
    m_lastLength = Check(result >= 0) ? static_cast<int>(result) : 0;
    return static_cast<int>(result);
}

int kWinSock::Receive(void* buffer, size_t size)
{
    const ssize_t result = recv(m_socket, buffer, size, 0);
    // Zero for a non-empty buffer means that the peer has closed its side; it counts as success
    // and clears the error.
    m_lastLength = Check(result >= 0) ? static_cast<int>(result) : 0;
    return static_cast<int>(result);
}

void kWinSock::SetTimeout(int seconds, int milliseconds)
{
    if (!IsValid())
        return;
    // 1 and 2500 make 3500 ms, split into 3 s and 500000 µs. A total of 0 switches the time-outs
    // off, so calls can block without limit.
    const long total = seconds * 1000L + milliseconds;
    timeval timeout{};
    timeout.tv_sec = total / 1000;
    timeout.tv_usec = (total % 1000) * 1000;
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
}

bool kWinSock::Close()
{
    if (!IsValid())
        return false;
    // The descriptor is gone after close even when it reports an error.
    const bool closed = Check(close(m_socket) == 0);
    // Makes a second Close, such as the destructor's, a no-op; the number may already belong to
    // another descriptor.
    m_socket = -1;
    return closed;
}

bool kWinSockClient::Connect(uint32_t address, int port)
{
    Close();
    m_socket = OpenTcpSocket();
    if (!Check(IsValid()))
        return false;
    const sockaddr_in remote = MakeAddress(address, port);
    // After a failed connect the descriptor stays open, so IsValid is true but IsOk false until
    // the next Connect or Close.
    if (!Check(connect(m_socket, reinterpret_cast<const sockaddr*>(&remote), sizeof(remote)) == 0))
        return false;
    m_remoteAddress = address;
    m_remotePort = port;
    return true;
}

bool kWinSockClient::ConnectTo(const wxIPV4address& address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, address.IPAddress().utf8_str(), &parsed) != 1)
    {
        // inet_pton does not set errno for malformed text, so the error is stored by hand.
        m_error = EINVAL;
        return false;
    }
    return Connect(ntohl(parsed.s_addr), address.Service());
}

kWinSockServer::kWinSockServer(uint32_t address, int port)
{
    m_socket = OpenTcpSocket();
    if (!Check(IsValid()))
        return;
    const sockaddr_in local = MakeAddress(address, port);
    if (!Check(bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == 0))
        return;
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&bound), &length);
    m_localAddress = ntohl(bound.sin_addr.s_addr);
    m_localPort = ntohs(bound.sin_port);
    Check(listen(m_socket, SOMAXCONN) == 0);
}

std::unique_ptr<kWinSock> kWinSockServer::Accept()
{
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    const int accepted = accept4(m_socket, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (!Check(accepted >= 0))
        return nullptr;
    auto connection = std::make_unique<kWinSock>();
    // The new object now owns the descriptor and closes it on destruction.
    connection->m_socket = accepted;
    connection->m_localAddress = m_localAddress;
    connection->m_localPort = m_localPort;
    connection->m_remoteAddress = ntohl(peer.sin_addr.s_addr);
    connection->m_remotePort = ntohs(peer.sin_port);
    return connection;
}
