/*
 * Opens a serial device by its COM name, locks it, sets it to raw mode and moves bytes under a
 * deadline. Open gets the locked descriptor from OpenLocked and then sets the line; Read and Write
 * alternate between a non-blocking transfer and WaitReady. Errors go through Fail, which keeps
 * their kind and text and closes the descriptor, so the port must be opened again; a mere time-out
 * leaves it open. Probing a port and finding its holder work without a SerialPort object.
 */
#include "platform/serialport.h"

#include "platform/comports.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <type_traits>
#include <unistd.h>

namespace kqp
{
namespace
{
static_assert(std::is_same<speed_t, unsigned>::value, "the baud-rate functions hand speeds on as unsigned");

struct BaudRate
{
    int baud;
    speed_t speed;
};

// The speed constants are codes that need not equal the rate, so both directions go through this
// table. Open refuses a rate that is not in it.
const BaudRate BaudRates[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
    {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800},
    {921600, B921600},
};

SerialError ErrorOfOpen(int systemError)
{
    switch (systemError)
    {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return SerialError::Missing;
    case EACCES:
    case EPERM:
        return SerialError::Permission;
    case EBUSY:
    // What flock reports when another descriptor holds the lock.
    case EWOULDBLOCK:
        return SerialError::Busy;
    default:
        return SerialError::Other;
    }
}

// Opens the device behind a COM name and takes its lock; the descriptor, or -1
// with errno set.
int OpenLocked(const std::string& name)
{
    const std::string device = ResolveComPort(name);
    if (device.empty())
    {
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting for a carrier and lets transfers return at once.
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_CLOEXEC keeps a
    // started program from inheriting the descriptor and with it the lock.
    const int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The lock is advisory: it keeps out programs that also use flock, not those that just open
    // the device.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved because close may overwrite errno, from which the callers derive the error.
        const int lockError = errno;
        close(fd);
        errno = lockError;
        return -1;
    }
    return fd;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Must not go below 0, because poll takes a negative time as no limit.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A transfer's system error: a device that went away (a USB adapter pulled,
// the other end of a pseudo-terminal closed) is missing, any other fails.
SerialError ErrorOfTransfer(int systemError)
{
    switch (systemError)
    {
    case EIO:
    case ENODEV:
    case ENXIO:
        return SerialError::Missing;
    default:
        return SerialError::Other;
    }
}

enum class Readiness
{
    Ready,
    TimedOut,
    // The device hung up: it was removed, or the other end of its line is gone.
    HungUp,
};

// Waits until the descriptor is ready for events, its time is up or the
// device hung up.
Readiness WaitReady(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    int ready;
    do
        ready = poll(&entry, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    // Tested before readiness: poll reports these flags unasked and can set the wanted event along
    // with them.
    if (ready < 0 || (entry.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return Readiness::HungUp;
    return ready > 0 && (entry.revents & events) ? Readiness::Ready : Readiness::TimedOut;
}
}

bool BaudRateToSpeed(int baud, unsigned& speed)
{
    for (const BaudRate& rate : BaudRates)
    {
        if (rate.baud == baud)
        {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

int SpeedToBaudRate(unsigned speed)
{
    for (const BaudRate& rate : BaudRates)
    {
        if (rate.speed == speed)
            return rate.baud;
    }
    // Not a rate of the table.
    return 0;
}

SerialError ProbeComPort(const std::string& name)
{
    // Takes the lock for a moment and leaves the line settings alone. The result is a snapshot:
    // another program can take the port right after.
    const int fd = OpenLocked(name);
    if (fd < 0)
        return ErrorOfOpen(errno);
    close(fd);
    return SerialError::None;
}

PortHolder FindComPortHolder(const std::string& name)
{
    PortHolder holder;
    const std::string device = ResolveComPort(name);
    struct stat info = {};
    // stat follows the link, so the numbers are those of the device node that OpenLocked locks.
    // Without a match the holder is returned as it was created.
    if (device.empty() || stat(device.c_str(), &info) != 0)
        return holder;
    // A lock's line names its file by the device of the file system and the
    // inode: "1: FLOCK  ADVISORY  WRITE 1234 00:19:5 0 EOF"; a lock that
    // waits for it has "->" before its kind.
    char wanted[64];
    // Major and minor number are hexadecimal, the inode decimal: major 0, minor 25 and inode 5
    // give "00:19:5".
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (holder.process == 0 && std::getline(locks, line))
    {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, process, file;
        if (!(fields >> number >> kind >> advisory >> access >> process >> file) || kind == "->" ||
            file != wanted)
            continue;
        holder.process = std::atoi(process.c_str());
        std::ifstream command("/proc/" + process + "/comm");
        // If the process has ended meanwhile, its number is kept and the name is not filled in.
        std::getline(command, holder.name);
    }
    return holder;
}

std::string DescribeSerialError(SerialError error, const std::string& name, const std::string& device,
                                int systemError)
{
    // Gives, for example, "COM5 (/dev/ttyUSB0): the port is in use".
    const std::string port = device.empty() ? name : name + " (" + device + ")";
    switch (error)
    {
    case SerialError::None:
        return port + ": no error";
    case SerialError::Missing:
        return device.empty() ? name + ": no such port (no link in " + PortsFolder() + ")"
                              : port + ": the device is missing";
    case SerialError::Permission:
        return port + ": permission denied (is the user in the group \"dialout\"?)";
    case SerialError::Busy:
        return port + ": the port is in use";
    case SerialError::Other:
        break;
    }
    return port + ": " + (systemError != 0 ? std::strerror(systemError) : "cannot be used");
}

SerialPort::~SerialPort()
{
    Close();
}

// The system error comes as an argument because later calls may change errno. Error and text
// outlast the Close, and the false result lets callers return the call directly.
bool SerialPort::Fail(SerialError error, int systemError)
{
    m_error = error;
    m_errorText = DescribeSerialError(error, m_name, m_device, systemError);
    Close();
    return false;
}

bool SerialPort::Open(const std::string& name, int baud)
{
    // Has to come first: an flock conflicts even within one process, so opening the same port
    // again would find it busy with its own lock.
    Close();
    // Name and device are set before the first possible failure, since Fail puts them into the
    // text.
    m_name = name;
    m_device = ResolveComPort(name);
    m_error = SerialError::None;
    m_errorText.clear();
    unsigned speed;
    if (!BaudRateToSpeed(baud, speed))
        return Fail(SerialError::Other, EINVAL);
    m_fd = OpenLocked(name);
    if (m_fd < 0)
        return Fail(ErrorOfOpen(errno), errno);
    termios settings;
    if (tcgetattr(m_fd, &settings) != 0)
        return Fail(SerialError::Other, errno);
    cfmakeraw(&settings);
    // Raw mode already means 8 bits without parity. CLOCAL ignores the modem lines and CREAD turns
    // the receiver on; the next line sets one stop bit and no hardware flow control.
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(CSTOPB | CRTSCTS);
    // With both at 0 a read returns at once even when nothing has arrived, so a result of 0 means
    // no data yet.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0 ||
        tcsetattr(m_fd, TCSANOW, &settings) != 0)
        return Fail(SerialError::Other, errno);
    // Drops bytes that arrived before the new settings took effect.
    tcflush(m_fd, TCIOFLUSH);
    return true;
}

void SerialPort::Close()
{
    if (m_fd < 0)
        return;
    // Closing the descriptor releases the lock.
    close(m_fd);
    m_fd = -1;
}

// Gathers up to size bytes and returns their count, which is smaller when time runs out: 4 of 10
// bytes in time give 4. -1 means closed or failed.
int SerialPort::Read(void* buffer, size_t size, int timeoutMs)
{
    if (m_fd < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t got = 0;
    while (got < size)
    {
        // Tried before the clock is looked at, so a time-out of 0 still takes what is already
        // there.
        const ssize_t n = read(m_fd, bytes + got, size - got);
        if (n > 0)
        {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
        {
            Fail(ErrorOfTransfer(errno), errno);
            return -1;
        }
        // A device that hung up reads as empty and as ready for ever: the
        // read ends at its deadline or at the hang-up, whichever comes first.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        const Readiness readiness = WaitReady(m_fd, POLLIN, RemainingMs(deadline));
        if (readiness == Readiness::HungUp)
        {
            // Bytes gathered earlier in this call are not reported.
            Fail(SerialError::Missing, ENODEV);
            return -1;
        }
        if (readiness == Readiness::TimedOut)
            break;
    }
    return static_cast<int>(got);
}

bool SerialPort::Write(const void* data, size_t size, int timeoutMs)
{
    if (m_fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t sent = 0;
    while (sent < size)
    {
        // A partial write goes on where it stopped: if 6 of 10 bytes were taken, the next try
        // starts at offset 6.
        const ssize_t n = write(m_fd, bytes + sent, size - sent);
        if (n > 0)
        {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Fail(ErrorOfTransfer(errno), errno);
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        const Readiness readiness = WaitReady(m_fd, POLLOUT, RemainingMs(deadline));
        if (readiness == Readiness::HungUp)
            return Fail(SerialError::Missing, ENODEV);
        // Part of the data may already be on its way; the port stays open.
        if (readiness == Readiness::TimedOut)
            return false;
    }
    // The driver has taken the bytes, which may still be waiting to leave.
    return true;
}

void SerialPort::DiscardInput()
{
    // Input alone is dropped; bytes waiting to be sent still go out.
    if (m_fd >= 0)
        tcflush(m_fd, TCIFLUSH);
}
}
