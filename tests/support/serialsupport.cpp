/*
 * Gives a test its own serial devices: raw pseudo-terminals, and a temporary folder of links that
 * an environment variable names. Each object undoes its change when it is destroyed.
 */
#include "support/serialsupport.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace kqtest
{
ScopedEnv::ScopedEnv(const char* name, const char* value)
    : m_name(name)
{
    const char* previous = getenv(name);
    // Tells a variable that was set but empty from one that was not set, which the destructor
    // removes again.
    m_hadPrevious = previous != nullptr;
    if (previous)
        m_previous = previous;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadPrevious)
        setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

PtyPair::PtyPair()
{
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
    {
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = name;
    // Child processes must not inherit the descriptors, or the line would stay open after Close().
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
}

PtyPair::~PtyPair()
{
    Close();
}

void PtyPair::Close()
{
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
    // Makes a second Close() do nothing, as when the destructor follows a test's own call.
    m_slave = m_master = -1;
}

bool PtyPair::WriteMaster(const std::string& bytes)
{
    return write(m_master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string PtyPair::ReadMaster(size_t count, int timeoutMs)
{
    std::string result;
    while (result.size() < count)
    {
        pollfd entry{m_master, POLLIN, 0};
        if (poll(&entry, 1, timeoutMs) <= 0)
            break;
        char buffer[256];
        // Never takes more than is still wanted: for 300 bytes at most 256, then the rest; later
        // bytes wait for the next call.
        const ssize_t n = read(m_master, buffer, std::min(sizeof(buffer), count - result.size()));
        if (n <= 0)
            break;
        result.append(buffer, static_cast<size_t>(n));
    }
    return result;
}

// The members depend on their declaration order: folder, path, variable. Destruction runs
// backwards, so the variable is restored before the folder object goes.
ScopedPortsFolder::ScopedPortsFolder()
    : m_path(m_dir.Path().utf8_string()), m_env("KQ_PORTS_DIR", m_path.c_str())
{
}

bool ScopedPortsFolder::Link(const std::string& name, const std::string& target) const
{
    return symlink(target.c_str(), (m_path + "/" + name).c_str()) == 0;
}
}
