// A stuck test ends its process within the time limit, named, with exit code 3,
// so that its shard fails at once and runs its tests again one by one.
#include "support/testtimelimit.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace
{
const char* const StuckVariable = "KQ_TEST_RUN_STUCK";
}

// Runs only inside the process started by the test below.
TEST(TestTimeLimit, StuckHelper)
{
    if (!std::getenv(StuckVariable))
        GTEST_SKIP() << "runs only as the stuck test of TestTimeLimit.EndsAStuckTestWithItsName";
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST(TestTimeLimit, EndsAStuckTestWithItsName)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string command = std::string("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX ") + StuckVariable +
                                "=1 KQ_TEST_TIME_LIMIT=1 /proc/" +
                                std::to_string(getpid()) + "/exe --gtest_filter=TestTimeLimit.StuckHelper 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(3, WEXITSTATUS(status)) << output;
    EXPECT_NE(std::string::npos, output.find("TestTimeLimit.StuckHelper still runs after 1 s")) << output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50)) << output;
}
