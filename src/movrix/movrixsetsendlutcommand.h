// Sends the lookup table to the drive: its points, then its header. The
// answer carries option 1, the lookup table's id 0x180001 and, in its data,
// the number of page writes that succeeded.
#pragma once
#include "movrix/movrixcommandprocessor.h"
#include "movrix/spfpageoperations.h"

class MovrixSetSendLUTCommand : public MovrixCommandProcessor
{
public:
    MovrixSetSendLUTCommand(const SPF::LutPoints& points, const SPF::LutHeader& header)
        : m_points(points), m_header(header)
    {
    }

protected:
    int Process(MovrixComThread& thread) override;

private:
    SPF::LutPoints m_points;
    SPF::LutHeader m_header;
};

WriteTicket PostMovrixSendLut(MovrixComThread* thread, const SPF::LutPoints& points, const SPF::LutHeader& header);
