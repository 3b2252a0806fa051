/*
 * Gives the emulator a raw serial line, backed by either a new pseudo-terminal or a named device.
 * One of the two open functions must succeed before bytes are moved; both leave m_fd non-blocking,
 * so Read returns at once and Write waits with poll when the line is full. The destructor closes
 * whatever descriptors were opened, also after an open that failed half way.
 */
#include "emulatorline.h"

#include "platform/serialport.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{
const int WriteTimeoutMs = 1000;

std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

bool MakeRaw(int fd, unsigned speed)
{
    termios settings;
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    // CREAD lets bytes in; CLOCAL ignores the modem control lines, so a cable without carrier
    // detect works too.
    settings.c_cflag |= CLOCAL | CREAD;
    return cfsetispeed(&settings, speed) == 0 && cfsetospeed(&settings, speed) == 0 &&
           tcsetattr(fd, TCSANOW, &settings) == 0;
}
}

EmulatorLine::~EmulatorLine()
{
    if (m_terminal >= 0)
        close(m_terminal);
    if (m_fd >= 0)
        close(m_fd);
}

bool EmulatorLine::OpenPseudoTerminal(std::string& error)
{
    m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (m_fd < 0 || grantpt(m_fd) != 0 || unlockpt(m_fd) != 0 || ptsname_r(m_fd, name, sizeof(name)) != 0)
    {
        error = SystemError("cannot make a pseudo-terminal");
        return false;
    }
    m_path = name;
    m_terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    unsigned speed = 0;
    kqp::BaudRateToSpeed(38400, speed);
    // Raw mode is set before the path is told to a program, so its first request is not echoed or
    // held back for a line end.
    if (m_terminal < 0 || !MakeRaw(m_terminal, speed) || fcntl(m_fd, F_SETFL, O_NONBLOCK) != 0)
    {
        error = SystemError("cannot set up " + m_path);
        return false;
    }
    return true;
}

bool EmulatorLine::OpenDevice(const std::string& path, int baud, std::string& error)
{
    unsigned speed = 0;
    if (!kqp::BaudRateToSpeed(baud, speed))
    {
        error = "unsupported baud rate " + std::to_string(baud);
        return false;
    }
    m_path = path;
    m_fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0 || !MakeRaw(m_fd, speed))
    {
        error = SystemError("cannot open " + path);
        return false;
    }
    return true;
}

int EmulatorLine::Read(uint8_t* buffer, size_t size)
{
    const ssize_t got = read(m_fd, buffer, size);
    if (got >= 0)
        return static_cast<int>(got);
    // Nothing there yet and an interrupted call both count as 0 bytes, which leaves -1 for a
    // failed line.
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

bool EmulatorLine::Write(const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = write(m_fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0)
        {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // A full line gets up to WriteTimeoutMs to take more; the wait starts anew after each
        // piece written.
        pollfd entry{m_fd, POLLOUT, 0};
        if (poll(&entry, 1, WriteTimeoutMs) <= 0)
            return false;
    }
    return true;
}

int EmulatorLine::Baud() const
{
    termios settings;
    return tcgetattr(m_fd, &settings) == 0 ? kqp::SpeedToBaudRate(cfgetospeed(&settings)) : 0;
}
