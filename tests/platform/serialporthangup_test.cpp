// A port whose device goes away while it is open (an adapter pulled, the
// other end of a pseudo-terminal closed): a read or a write ends at once,
// long before its deadline, with the port missing and closed. The transfer
// runs in a child process, so that one that never ends fails the test at its
// bound instead of holding it.
#include <gtest/gtest.h>

#include "linkedpty.h"
#include "platform/serialport.h"
#include "support/serialsupport.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace
{
enum class Transfer
{
    Read,
    Write,
};

struct HangUpRow
{
    const char* name;
    Transfer transfer;
    // The line hangs up while the transfer waits, else before it begins.
    bool during;
};

void PrintTo(const HangUpRow& row, std::ostream* out)
{
    *out << row.name;
}

// What the transfer gave, as the child process reports it.
struct Outcome
{
    int result = 0;
    kqp::SerialError error = kqp::SerialError::None;
    bool open = true;
};

// Far above the bound: a transfer that ends only at its deadline fails too.
const int TransferTimeoutMs = 120000;
const int BoundMs = 20000;

using SerialPortHangUp = platformtest::LinkedPty<testing::TestWithParam<HangUpRow>>;

// Reads exactly size bytes from the descriptor within the bound.
bool ReadWithin(int fd, void* data, size_t size, std::chrono::steady_clock::time_point end)
{
    auto* bytes = static_cast<char*>(data);
    size_t got = 0;
    while (got < size)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return false;
        const ssize_t n = read(fd, bytes + got, size - got);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}
}

TEST_P(SerialPortHangUp, TheTransferEndsAtOnceWithThePortMissingAndClosed)
{
    const HangUpRow& row = GetParam();
    kqp::SerialPort port;
    ASSERT_TRUE(port.Open("COM5", 38400)) << port.GetErrorText();
    const auto hangUp = [this] {
        m_pty.Close();
        struct stat info;
        EXPECT_NE(0, stat(m_pty.SlavePath().c_str(), &info)) << "the device is gone";
    };
    if (!row.during)
        hangUp();

    int toParent[2];
    ASSERT_EQ(0, pipe(toParent));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child's copy of the pair would keep the line up.
        m_pty.Close();
        close(toParent[0]);
        const char waiting = 'w';
        [[maybe_unused]] ssize_t written = write(toParent[1], &waiting, 1);
        Outcome outcome;
        char buffer[16];
        outcome.result = row.transfer == Transfer::Read ? port.Read(buffer, sizeof(buffer), TransferTimeoutMs)
                                                        : port.Write("request", 7, TransferTimeoutMs) ? 1 : 0;
        outcome.error = port.GetError();
        outcome.open = port.IsOpen();
        written = write(toParent[1], &outcome, sizeof(outcome));
        _exit(0);
    }
    close(toParent[1]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(BoundMs);
    char waiting = 0;
    const bool started = ReadWithin(toParent[0], &waiting, 1, end);
    if (row.during)
        hangUp();
    Outcome outcome;
    const bool ended = started && ReadWithin(toParent[0], &outcome, sizeof(outcome), end);
    close(toParent[0]);
    if (!ended)
        kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    ASSERT_TRUE(ended) << "the transfer on the hung-up line did not end within " << BoundMs << " ms";
    if (row.transfer == Transfer::Read)
        EXPECT_EQ(-1, outcome.result);
    else
        EXPECT_EQ(0, outcome.result) << "the write failed";
    EXPECT_EQ(kqp::SerialError::Missing, outcome.error);
    EXPECT_FALSE(outcome.open);
}

INSTANTIATE_TEST_SUITE_P(OtherEndClosed, SerialPortHangUp,
                         testing::Values(HangUpRow{"ReadAfterTheHangUp", Transfer::Read, false},
                                         HangUpRow{"ReadWaitingAtTheHangUp", Transfer::Read, true},
                                         HangUpRow{"WriteAfterTheHangUp", Transfer::Write, false}),
                         [](const testing::TestParamInfo<HangUpRow>& info) { return std::string(info.param.name); });
