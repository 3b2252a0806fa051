/*
 * Drives real client and server sockets against each other over the loopback interface, within one
 * process and on one thread. A server is mostly given port 0, so the system picks a free port and
 * the client asks the server for its number. Connect can return before Accept is called, because
 * the kernel completes the handshake for a listening socket and queues the connection. Outcomes
 * are checked through return values and through the errno value that the socket object stores.
 */
#include <gtest/gtest.h>

#include "common.wx/system/kqxwinsock.h"

#include <wx/sckaddr.h>

#include <cerrno>
#include <string>

namespace
{
const uint32_t Loopback = 0x7F000001;

// A port on which nobody listens: one that a server had and gave back.
int ClosedPort()
{
    // The number is read before the local server is destroyed, so the port is closed by the time
    // the caller uses it.
    kWinSockServer server(Loopback, 0);
    return server.GetLocalPort();
}

// Does a single Receive. A connection closed by the other side (0) and an error (-1) both give an
// empty text, so a test that must tell them apart has to look at the socket.
std::string ReceiveText(kWinSock& socket, size_t size)
{
    std::string text(size, '\0');
    const int n = socket.Receive(&text[0], size);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}
}

TEST(kWinSock, AClientAndAServerTalkOverLoopback)
{
    kWinSockServer server(Loopback, 0);
    ASSERT_TRUE(server.IsOk()) << server.GetError();
    ASSERT_GT(server.GetLocalPort(), 0);
    EXPECT_EQ(Loopback, server.GetLocalAddress());

    kWinSockClient client;
    EXPECT_FALSE(client.IsValid());
    ASSERT_TRUE(client.Connect(Loopback, server.GetLocalPort())) << client.GetError();
    std::unique_ptr<kWinSock> peer = server.Accept();
    ASSERT_NE(nullptr, peer);
    EXPECT_EQ(Loopback, peer->GetRemoteAddress());
    EXPECT_EQ(server.GetLocalPort(), peer->GetLocalPort());
    EXPECT_GT(peer->GetRemotePort(), 0);
    // With a limited wait a lost message becomes a failed expectation instead of a test run that
    // hangs.
    peer->SetTimeout(10, 0);
    client.SetTimeout(10, 0);

    EXPECT_EQ(4, client.Send("ping", 4));
    EXPECT_EQ(4, client.GetLastLength());
    EXPECT_EQ("ping", ReceiveText(*peer, 16));
    EXPECT_EQ(4, peer->GetLastLength());
    EXPECT_EQ(4, peer->Send("pong", 4));
    EXPECT_EQ("pong", ReceiveText(client, 16));
    EXPECT_TRUE(client.IsOk());

    EXPECT_TRUE(client.Close());
    EXPECT_FALSE(client.IsValid());
    // The other side has closed, so Receive ends at once with no data.
    EXPECT_EQ("", ReceiveText(*peer, 16));
}

TEST(kWinSock, AReceiveWithoutDataEndsAtTheTimeOut)
{
    kWinSockServer server(Loopback, 0);
    kWinSockClient client;
    ASSERT_TRUE(client.Connect(Loopback, server.GetLocalPort()));
    client.SetTimeout(0, 50);
    char byte = 0;
    EXPECT_EQ(-1, client.Receive(&byte, 1));
    // POSIX allows the two codes to be different values, so either is accepted.
    EXPECT_TRUE(client.GetError() == EAGAIN || client.GetError() == EWOULDBLOCK) << client.GetError();
    EXPECT_EQ(0, client.GetLastLength());
    EXPECT_FALSE(client.IsOk());
}

TEST(kWinSock, SendingToAPeerThatHasGoneGivesAnErrorInsteadOfEndingTheProcess)
{
    kWinSockServer server(Loopback, 0);
    kWinSockClient client;
    ASSERT_TRUE(client.Connect(Loopback, server.GetLocalPort()));
    // Destroying the accepted socket closes the server's end while the client still believes it is
    // connected.
    server.Accept().reset();
    int result = 0;
    // The first Send may still succeed, as it just fills the kernel's buffer; the error shows once
    // the peer's reset has arrived. The limit of 100 ends the loop if no error comes.
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = client.Send("data", 4);
    EXPECT_EQ(-1, result);
    EXPECT_TRUE(client.GetError() == EPIPE || client.GetError() == ECONNRESET) << client.GetError();
}

TEST(kWinSock, FailuresAreStored)
{
    kWinSockClient client;
    EXPECT_FALSE(client.Connect(Loopback, ClosedPort()));
    EXPECT_EQ(ECONNREFUSED, client.GetError());

    kWinSockServer first(Loopback, 0);
    kWinSockServer second(Loopback, first.GetLocalPort());
    // The socket itself exists although its port was taken: IsValid speaks of the socket, IsOk of
    // the stored error.
    EXPECT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsOk());
    EXPECT_EQ(EADDRINUSE, second.GetError());
}

TEST(kWinSock, ConnectToTakesTheToolkitsAddress)
{
    kWinSockServer server(Loopback, 0);
    wxIPV4address address;
    address.Hostname("127.0.0.1");
    address.Service(static_cast<unsigned short>(server.GetLocalPort()));
    kWinSockClient client;
    EXPECT_TRUE(client.ConnectTo(address)) << client.GetError();
    EXPECT_EQ(Loopback, client.GetRemoteAddress());
    EXPECT_EQ(server.GetLocalPort(), client.GetRemotePort());
}
