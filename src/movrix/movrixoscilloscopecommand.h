// Starts (kind 0) or stops (kind 1) the thread's oscilloscope poll; any other
// kind does nothing. The answer tells the action: 1 started, 2 stopped, 0 none.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>

class MovrixOscilloscopeCommand : public MovrixCommandProcessor
{
public:
    enum Kind
    {
        Start = 0,
        Stop = 1
    };

    // endless: no time-out; the triggers: see MovrixComThread::StartScope.
    MovrixOscilloscopeCommand(int32_t kind, int32_t durationMs, int32_t periodMs, bool endless, bool stateTrigger,
                              bool statusBitTrigger)
        : m_kind(kind), m_durationMs(durationMs), m_periodMs(periodMs), m_endless(endless),
          m_stateTrigger(stateTrigger), m_statusBitTrigger(statusBitTrigger)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    int32_t m_kind;
    int32_t m_durationMs;
    int32_t m_periodMs;
    bool m_endless;
    bool m_stateTrigger;
    bool m_statusBitTrigger;
};

bool PostMovrixScopeStart(MovrixComThread* thread, int32_t durationMs, int32_t periodMs, bool endless,
                          bool stateTrigger, bool statusBitTrigger);
bool PostMovrixScopeStop(MovrixComThread* thread);
