// The progress of a link asked from the GUI thread while the communication
// thread reads the parameter list and releases the library instance.
#include <gtest/gtest.h>

#include "nubraxo/nubraxoconnection.h"
#include "support/nubraxoline.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(NubraxoConnectionThreads, ProgressIsAskedWhileTheLinkReadsAndReleasesItsLibrary)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::NubraxoLine line(ports, 8);
    Nubraxo::Connection link;
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort(line.PortText(1))));
    std::vector<int32_t> drivesList;
    ASSERT_EQ(0, link.ReadParameterList(drivesList));
    ASSERT_FALSE(drivesList.empty());
    link.Disconnect();

    std::atomic<bool> done{false};
    std::atomic<int> results{0};
    std::thread communication([&] {
        for (int round = 0; round < 5; ++round)
        {
            std::vector<int32_t> values;
            // Reconnects the link that the previous round released.
            results += link.ReadParameterList(values) == 0 && values == drivesList ? 1 : 0;
            link.Disconnect();
        }
        done = true;
    });
    int asked = 0;
    while (!done)
    {
        const int progress = link.GetProgress();
        EXPECT_TRUE(progress >= 0 && progress <= 100) << progress;
        ++asked;
    }
    communication.join();
    EXPECT_EQ(5, results.load());
    EXPECT_GT(asked, 0);
    EXPECT_EQ(0, link.GetProgress()) << "no wrapper after the last release";
}

// The document takes the drive id, its series and the serial text when the
// connect reply arrives, while the communication thread may be naming the
// drive again after a lost link.
TEST(NubraxoConnectionThreads, TheDrivesIdentityIsAskedWhileTheLinkNamesItAgain)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::NubraxoLine line(ports, 9);
    Nubraxo::Connection link;
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort(line.PortText(kqtest::NubraxoLine::StandardDrive))));

    std::atomic<bool> done{false};
    std::atomic<int> connected{0};
    std::thread communication([&] {
        for (int round = 0; round < 10; ++round)
        {
            link.Disconnect();
            connected += link.EnsureConnected() == 0 ? 1 : 0;
        }
        done = true;
    });
    while (!done)
    {
        const int32_t driveId = link.GetDriveId();
        EXPECT_EQ(0x0302, driveId);
        EXPECT_EQ(Nubraxo::Connection::StandardSeries, link.GetDeviceType());
        const std::wstring serial = link.GetSerialText();
        EXPECT_EQ(L"NXS-2024-00017", serial);
        const Nubraxo::Connection::Identity identity = link.CopyIdentity();
        EXPECT_EQ(0x0302, identity.driveId);
        EXPECT_EQ(L"NXS-2024-00017", identity.serialText);
    }
    communication.join();
    EXPECT_EQ(10, connected.load());
}
}
