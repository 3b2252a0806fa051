// Writes one parameter descriptor (table 9) with the user's access byte; the
// write mode says whether the drive's descriptor is read first. The answer
// carries the mode as option, the parameter's id and the record as written.
#pragma once
#include "movrix/movrixcommandprocessor.h"
#include "movrix/spfrecords.h"

class MovrixSetParameterCommand : public MovrixCommandProcessor
{
public:
    MovrixSetParameterCommand(const SpfParameterRecord& record, uint8_t accessByte, int32_t mode)
        : m_record(record), m_mode(mode), m_accessByte(accessByte)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    SpfParameterRecord m_record;
    int32_t m_mode;
    uint8_t m_accessByte;
};

WriteTicket PostMovrixSetParameter(MovrixComThread* thread, const SpfParameterRecord& record, uint8_t accessByte,
                                   int32_t mode);
