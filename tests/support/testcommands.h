// Commands for the command-list and communication-thread tests: they record
// what happens to them in an event log.
#pragma once
#include "common.wx/threads/threadcommandprocessor.h"
#include "support/threadsupport.h"

#include <string>

namespace kqtest
{
// Records its runs and its deletion under its name, and optionally the thread it ran on.
class NamedCommand : public kqx::ThreadCommandProcessor
{
public:
    NamedCommand(EventLog& log, std::string name, kqx::DeviceComThread** ranOn = nullptr)
        : m_log(log), m_name(std::move(name)), m_ranOn(ranOn)
    {
    }
    ~NamedCommand() override { m_log.Add("deleted " + m_name); }
    void Run(kqx::DeviceComThread* thread) override
    {
        m_log.Add("ran " + m_name);
        if (m_ranOn)
            *m_ranOn = thread;
    }

private:
    EventLog& m_log;
    std::string m_name;
    kqx::DeviceComThread** m_ranOn;
};

// Blocks in its destructor, so that whoever deletes it holds its lock meanwhile.
class BlockingCommand : public kqx::ThreadCommandProcessor
{
public:
    BlockingCommand(Latch& inside, Latch& release) : m_inside(inside), m_release(release) {}
    ~BlockingCommand() override
    {
        m_inside.Open();
        m_release.Wait();
    }
    void Run(kqx::DeviceComThread*) override {}

private:
    Latch& m_inside;
    Latch& m_release;
};
}
