#include "core/communicationtiming.h"

namespace
{
CommunicationTiming& Current()
{
    static CommunicationTiming timing;
    return timing;
}
}

const CommunicationTiming& CommunicationTiming::Get()
{
    return Current();
}

CommunicationTiming CommunicationTiming::Set(const CommunicationTiming& timing)
{
    const CommunicationTiming previous = Current();
    Current() = timing;
    return previous;
}
