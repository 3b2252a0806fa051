// Lines written from several threads at once reach the log whole and in each
// thread's order, appended by the main (GUI) thread only.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxconsole.h"

#include <wx/app.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

TEST(ConsoleLogThreads, LinesOfFourThreadsArriveWholeAndInOrder)
{
    // Together 6000 lines, fewer than the 10001 the log can hold. If a trim happens, it drops
    // older lines of other tests first.
    constexpr int threads = 4;
    constexpr int perThread = 1500;
    const wxString tag = "worker-line";
    testing::internal::CaptureStderr();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, tag] {
            for (int i = 0; i < perThread; ++i)
                kqx::ConsoleWriteLine(wxString::Format("%s %d %d of a line long enough to be torn", tag, t, i));
        });
    for (std::thread& worker : workers)
        worker.join();

    // The lines are handed to this thread and appended when it handles its events.
    auto ours = [&] {
        // Counts only tagged lines, because the log may also hold those of other tests.
        int count = 0;
        for (const wxString& line : kqx::GetConsoleLog())
            count += line.StartsWith(tag);
        return count;
    };
    // Turns a lost line into a failed check instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ours() < threads * perThread && std::chrono::steady_clock::now() < deadline)
    {
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string console = testing::internal::GetCapturedStderr();
    ASSERT_EQ(threads * perThread, ours());

    // Holds the number expected next from each worker. Lines of different workers may alternate,
    // but those of one worker must run 0, 1, 2 without a gap or a repeat.
    int next[threads] = {};
    for (const wxString& line : kqx::GetConsoleLog())
    {
        if (!line.StartsWith(tag))
            continue;
        int t = -1;
        int i = -1;
        ASSERT_EQ(2, std::sscanf(line.utf8_str().data(), "worker-line %d %d", &t, &i)) << line;
        // Must hold before t is used as an index; a torn line could yield some other number.
        ASSERT_TRUE(t >= 0 && t < threads) << line;
        EXPECT_EQ(next[t], i) << line;
        EXPECT_TRUE(line.EndsWith("of a line long enough to be torn")) << line;
        // Continues from the number found, so a single gap is reported once and not again for
        // every line after it.
        next[t] = i + 1;
    }

    // The console got every line whole as well.
    int consoleNext[threads] = {};
    size_t start = 0;
    int lines = 0;
    while (start < console.size())
    {
        const size_t end = console.find('\n', start);
        // Text without a line end at the close of the output counts as a torn line.
        ASSERT_NE(std::string::npos, end);
        const std::string line = console.substr(start, end - start);
        start = end + 1;
        int t = -1;
        int i = -1;
        ASSERT_EQ(2, std::sscanf(line.c_str(), "Console: worker-line %d %d of a line long enough to be torn", &t, &i))
            << line;
        ASSERT_TRUE(t >= 0 && t < threads);
        EXPECT_EQ(consoleNext[t], i);
        consoleNext[t] = i + 1;
        ++lines;
    }
    // The order check cannot notice lines missing at the end of a worker's run; the total does.
    EXPECT_EQ(threads * perThread, lines);
}
