// Reads one value of a first-family drive by the kind of its id. The thread
// builds and runs one for every read request it takes from a queue; the answer
// goes to the thread's reply handler. Kinds read as a block answer with the
// block's id (kind << 16); kinds without a read answer with 8.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>

class MovrixReadValueCommand : public MovrixCommandProcessor
{
public:
    explicit MovrixReadValueCommand(uint32_t id) : m_id(id) {}

protected:
    int Process(MovrixComThread& thread) override;

private:
    uint32_t m_id;
};
