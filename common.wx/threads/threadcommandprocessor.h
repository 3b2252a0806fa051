// The base of every command object that a communication thread runs. Each has
// a process-wide unique id that is never 0.
#pragma once
#include <cstdint>

namespace kqx
{
class DeviceComThread;

class ThreadCommandProcessor
{
public:
    ThreadCommandProcessor();
    virtual ~ThreadCommandProcessor() = default;
    ThreadCommandProcessor(const ThreadCommandProcessor&) = delete;
    ThreadCommandProcessor& operator=(const ThreadCommandProcessor&) = delete;

    // Runs the command on the communication thread that took it from its list.
    virtual void Run(DeviceComThread* thread) = 0;
    int32_t GetId() const { return m_id; }
    // Whether this command may take the place of the queued one, which then
    // does not run (DeviceComThread::ReplaceOrAddCommand): a command of the
    // same dynamic type.
    virtual bool Replaces(const ThreadCommandProcessor& queued) const;

private:
    int32_t m_id;
};
}
