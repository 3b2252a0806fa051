// A link reopened on its way through a command that talks to the drive more
// than once: the reopening is still a change the thread has to report after
// the command, or the document never learns that the drive came back.
#include <gtest/gtest.h>

#include "core/connection.h"

namespace
{
class CountingConnection : public Connection
{
public:
    int Open() override { return 0; }
    int Connect() override
    {
        SetOpen(connectResult == 0);
        return connectResult;
    }
    int Close() override
    {
        SetOpen(false);
        return 0;
    }
    int GetProgress() override { return 0; }
    // A link error: the link drops, as the families' links do.
    void Drop()
    {
        SetLinkChanged();
        SetOpen(false);
    }

    int connectResult = 0;
};

TEST(Connection, AReopeningStaysAChangeThroughTheCommandsLaterExchanges)
{
    CountingConnection link;
    ASSERT_EQ(0, link.ConnectIfClosed());
    link.ClearLinkChanged();
    link.Drop();
    link.ClearLinkChanged();
    // One command: its first exchange reopens the link, its second finds it open.
    ASSERT_EQ(0, link.ConnectIfClosed());
    ASSERT_EQ(0, link.ConnectIfClosed());
    EXPECT_TRUE(link.IsLinkChanged());
}

TEST(Connection, ALossStaysAChangeWhenTheNextExchangeCannotReopen)
{
    CountingConnection link;
    ASSERT_EQ(0, link.ConnectIfClosed());
    link.ClearLinkChanged();
    link.Drop();
    link.connectResult = 7;
    EXPECT_EQ(7, link.ConnectIfClosed());
    EXPECT_TRUE(link.IsLinkChanged());
    EXPECT_FALSE(link.IsOpen());
}
}
