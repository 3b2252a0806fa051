// Reads one value (or the block of its read group) from the drive and replies
// with the 44-byte value buffer, the id it answers and the result. Built by
// the thread for every queued read request; replies to the thread's handler.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

#include <cstdint>

class NubraxoReadValueCommand : public NubraxoCommandProcessor
{
public:
    // The value id has no read rule.
    static constexpr int NoReadRule = 8;
    // The drive is of neither series, so parameters have no coordinates.
    static constexpr int UnknownSeries = 4251;

    explicit NubraxoReadValueCommand(uint32_t valueId);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    uint32_t m_valueId;
};
