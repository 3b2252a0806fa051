// Writes one MMI data record (table 90); the option is the write mode. The
// answer carries the option, the record's id and the record as written.
#pragma once
#include "movrix/movrixcommandprocessor.h"
#include "movrix/spfrecords.h"

class MovrixSetMMIDataCommand : public MovrixCommandProcessor
{
public:
    MovrixSetMMIDataCommand(const SpfMmiDataRecord& record, int32_t option) : m_record(record), m_option(option) {}

protected:
    int Process(MovrixComThread& thread) override;

private:
    SpfMmiDataRecord m_record;
    int32_t m_option;
};

bool PostMovrixSetMmiData(MovrixComThread* thread, const SpfMmiDataRecord& record, int32_t option);
