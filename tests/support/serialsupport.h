// Helpers for tests of serial ports: environment variables set for a scope,
// pseudo-terminals and a ports folder of the test's own.
#pragma once
#include "support/testsupport.h"

#include <string>

namespace kqtest
{
// Sets (or, with a null value, removes) an environment variable for its lifetime.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadPrevious;
};

// A pseudo-terminal in raw mode. The device a program opens is SlavePath();
// the test talks to it through the master side.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsOk() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }
    bool WriteMaster(const std::string& bytes);
    // Reads exactly count bytes from the master side, waiting up to timeoutMs
    // for each piece; fewer when the time-out passed.
    std::string ReadMaster(size_t count, int timeoutMs = 10000);
    // Closes both sides that the pair holds. A program that has the device
    // open finds its line hung up, as when an adapter is pulled, and the
    // device is gone from /dev/pts.
    void Close();

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

// A temporary ports folder named by KQ_PORTS_DIR for its lifetime.
class ScopedPortsFolder
{
public:
    ScopedPortsFolder();
    const std::string& Path() const { return m_path; }
    // Makes the symbolic link Path()/name -> target.
    bool Link(const std::string& name, const std::string& target) const;

private:
    TempDir m_dir;
    std::string m_path;
    ScopedEnv m_env;
};
}
