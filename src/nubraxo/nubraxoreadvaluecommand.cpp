/*
 * Turns a value id into one library read, chosen by its upper 16 bits, and posts buffer, answered
 * id and result whatever the outcome. Kinds 2 and 6 are read singly through coordinates that
 * depend on the drive; kinds 5, 7 and 0x17 are read as a block, and the reply then names the
 * block's id instead of the requested one.
 */
#include "nubraxo/nubraxoreadvaluecommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "nubraxo/nubraxovalueids.h"

namespace
{
// The end of a refresh cycle.
const uint32_t LinkCheckId = 0x10002;
}

NubraxoReadValueCommand::NubraxoReadValueCommand(uint32_t valueId)
    : NubraxoCommandProcessor(nullptr), m_valueId(valueId)
{
}

int NubraxoReadValueCommand::Process(NubraxoComThread& thread)
{
    Nubraxo::Connection& link = thread.GetLink();
    NubraxoValueWxEvent reply;
    reply.SetValueId(m_valueId);
    uint8_t* buffer = reply.GetBuffer().data();
    int result = NoReadRule;
    // An id outside 0x10000-0x17FFFF becomes 0 and ends in the default branch with NoReadRule;
    // 0x20005 gives 2 and 0x170003 gives 0x17.
    switch (m_valueId < 0x10000 || m_valueId > 0x17FFFF ? 0 : m_valueId >> 16)
    {
    case 1:
        // Only LinkCheckId touches the link; the other ids of this kind report 0 without a read.
        result = m_valueId == LinkCheckId ? link.CheckLink() : 0;
        break;
    case 2:
    case 6:
    {
        NubraxoCoordinates coordinates;
        result = GetNubraxoCoordinates(thread.GetDriveId(), m_valueId, coordinates)
                     ? link.ReadParameter(coordinates.c1, coordinates.c2, coordinates.c3, buffer)
                     : UnknownSeries;
        break;
    }
    case 5:
        result = link.ReadDriveInfoBlock(buffer);
        reply.SetValueId(0x50000);
        break;
    case 7:
        result = link.ReadDriveStatusBlock(buffer);
        reply.SetValueId(0x70058);
        break;
    case 0x17:
        result = link.ReadDriveVariables(buffer);
        reply.SetValueId(0x170000);
        break;
    default:
        break;
    }
    reply.SetResult(result);
    PostReply(&thread, reply);
    return result;
}
