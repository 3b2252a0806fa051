// Shortens the document core's waits for one test, and puts them back.
#pragma once
#include "core/communicationtiming.h"

namespace fake
{
class ScopedTiming
{
public:
    ScopedTiming(int stopTries, int scopeStopChecks)
    {
        CommunicationTiming timing;
        timing.stopTries = stopTries;
        timing.stopIntervalMs = 1;
        timing.scopeStopChecks = scopeStopChecks;
        timing.scopeStopIntervalMs = 1;
        // The value Set returns is kept for the destructor, which hands it back to Set, so nested
        // guards must end in reverse order.
        m_previous = CommunicationTiming::Set(timing);
    }
    ~ScopedTiming() { CommunicationTiming::Set(m_previous); }
    // A copy's destructor would put the same old timing back a second time.
    ScopedTiming(const ScopedTiming&) = delete;
    ScopedTiming& operator=(const ScopedTiming&) = delete;

private:
    CommunicationTiming m_previous;
};
}
