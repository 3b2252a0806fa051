// The base of every command object that a communication thread runs. Each has
// a process-wide unique id that is never 0. The id also names the command's
// reply, so that whoever waits for that reply knows it among others of its
// kind; a command that takes a queued one's place takes over its id.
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
    // Takes over the id of the command whose place it takes in a queue.
    void TakeOverId(const ThreadCommandProcessor& replaced) { m_id = replaced.m_id; }

private:
    int32_t m_id;
};
}
