// Starts or stops the thread's software oscilloscope; the reply tells which
// and the code.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

#include <cstdint>

class NubraxoOscilloscopeCommand : public NubraxoCommandProcessor
{
public:
    enum Kind : int32_t
    {
        Start = 0,
        Stop = 1,
    };

    // A stop takes no further values.
    NubraxoOscilloscopeCommand(int32_t kind, int32_t durationMs = 0, int32_t intervalMs = 0, bool endless = false,
                               bool stopOnError = false, bool stopOnVirtualOutput = false);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    int32_t m_kind;
    int32_t m_durationMs;
    int32_t m_intervalMs;
    bool m_endless;
    bool m_stopOnError;
    bool m_stopOnVirtualOutput;
};
