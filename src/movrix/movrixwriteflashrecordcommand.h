// Writes one flash record of a firmware update and, with verify, reads it back
// to compare (9 when it differs); the answer carries the record's address.
#pragma once
#include "movrix/movrixcommandprocessor.h"
#include "movrix/spfdatabuffer.h"

class MovrixWriteFlashRecordCommand : public MovrixCommandProcessor
{
public:
    // The first length bytes of the data are the record.
    MovrixWriteFlashRecordCommand(uint32_t address, const SpfDataBuffer& data, uint8_t length, bool verify = true)
        : m_address(address), m_length(length), m_verify(verify), m_data(data)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    uint32_t m_address;
    uint8_t m_length;
    bool m_verify;
    SpfDataBuffer m_data;
};

bool PostMovrixWriteFlashRecord(MovrixComThread* thread, uint32_t address, const SpfDataBuffer& data,
                                uint8_t length, bool verify = true);
