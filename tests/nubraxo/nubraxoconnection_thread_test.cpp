// The progress of a link asked from the GUI thread while the communication
// thread reads the parameter list and releases the library instance.
#include <gtest/gtest.h>

#include "nubraxo/nubraxoconnection.h"
#include "support/nubraxoline.h"

#include <atomic>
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
}
