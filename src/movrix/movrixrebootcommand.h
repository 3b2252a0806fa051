// Reboots the drive: sends the reboot code, tells the windows at once that
// the link is gone, then holds the thread while the drive restarts (12 s in
// rounds of 100 ms) before the answer, which echoes the tag and code 128. A
// stop request of the thread ends the wait early with 4205 and no answer.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>

class MovrixRebootCommand : public MovrixCommandProcessor
{
public:
    MovrixRebootCommand(uint32_t tag, wxEvtHandler* replyHandler) : MovrixCommandProcessor(replyHandler), m_tag(tag)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    uint32_t m_tag;
};

bool PostMovrixReboot(MovrixComThread* thread, uint32_t tag, wxEvtHandler* replyHandler);
