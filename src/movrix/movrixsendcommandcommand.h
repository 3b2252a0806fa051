// Sends a command code to the drive (table 3); the answer echoes the
// caller's tag and the code.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>

class MovrixSendCommandCommand : public MovrixCommandProcessor
{
public:
    MovrixSendCommandCommand(uint8_t code, uint32_t tag) : m_code(code), m_tag(tag) {}

protected:
    int Process(MovrixComThread& thread) override;

private:
    uint8_t m_code;
    uint32_t m_tag;
};

bool PostMovrixSendCommand(MovrixComThread* thread, uint8_t code, uint32_t tag);
