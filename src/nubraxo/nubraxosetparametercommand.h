// Writes the raw 16-bit value of one parameter or actual value, reached by the
// coordinates of the drive's series; the reply carries the id and the result.
// An id of any other kind has no coordinates and is refused unwritten.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

#include <cstdint>

class NubraxoSetParameterCommand : public NubraxoCommandProcessor
{
public:
    NubraxoSetParameterCommand(uint32_t valueId, uint16_t rawValue, wxEvtHandler* replyHandler);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    uint16_t m_rawValue;
    uint32_t m_valueId;
};
