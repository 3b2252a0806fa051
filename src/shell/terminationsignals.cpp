#include "shell/terminationsignals.h"

#include <wx/evtloop.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace
{
const int CaughtSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr size_t SignalCount = sizeof(CaughtSignals) / sizeof(CaughtSignals[0]);

// The handler may run on any thread at any moment: it touches nothing but
// this descriptor and errno.
std::atomic<int> g_writeFd{-1};
struct sigaction g_previous[SignalCount];
bool g_caught[SignalCount];

extern "C" void OnTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = g_writeFd.load();
    if (fd >= 0)
    {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request to end: one more is not needed.
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

bool MakeNonBlockingCloseOnExec(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}
}

TerminationSignals::TerminationSignals(Handler handler) : m_handler(std::move(handler))
{
    int fds[2] = {-1, -1};
    if (g_writeFd.load() >= 0 || pipe(fds) != 0)
        return;
    m_readFd = fds[0];
    m_writeFd = fds[1];
    if (!MakeNonBlockingCloseOnExec(m_readFd) || !MakeNonBlockingCloseOnExec(m_writeFd))
    {
        Uninstall();
        return;
    }
    m_source = wxEventLoopBase::AddSourceForFD(m_readFd, this, wxEVENT_SOURCE_INPUT);
    if (!m_source)
    {
        Uninstall();
        return;
    }
    g_writeFd.store(m_writeFd);
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < SignalCount; ++i)
    {
        // A signal ignored when the program started (by nohup, for a
        // background job) stays ignored: whoever started it so does not
        // want it to end the program.
        g_caught[i] = sigaction(CaughtSignals[i], nullptr, &g_previous[i]) == 0 &&
                      g_previous[i].sa_handler != SIG_IGN &&
                      sigaction(CaughtSignals[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    Uninstall();
}

void TerminationSignals::Uninstall()
{
    if (m_source)
    {
        for (size_t i = 0; i < SignalCount; ++i)
            if (g_caught[i])
                sigaction(CaughtSignals[i], &g_previous[i], nullptr);
        g_writeFd.store(-1);
        delete m_source;
        m_source = nullptr;
    }
    for (int* fd : {&m_readFd, &m_writeFd})
    {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void TerminationSignals::OnReadWaiting()
{
    unsigned char byte = 0;
    while (m_readFd >= 0 && read(m_readFd, &byte, 1) == 1)
        if (m_handler)
            m_handler(byte);
}
