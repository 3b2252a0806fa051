/*
 * Points and header are copied into the command, so the caller's tables may change while it waits
 * in the queue.
 */
#include "movrix/movrixsetsendlutcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixparametersetwxevent.h"

namespace
{
const int32_t LutOption = 1;
// Kind 24 with index 1, the kind whose read fetches the table's header.
const uint32_t LutId = 0x180001;
}

int MovrixSetSendLUTCommand::Process(MovrixComThread& thread)
{
    // After a failure this count shows how far the transfer got.
    uint32_t pagesWritten = 0;
    const int result = SPF::WriteLut(thread.GetLink(), m_points, m_header, pagesWritten);
    MovrixParameterSetWxEvent event;
    event.SetOption(LutOption);
    event.GetAnswer().Store(pagesWritten);
    event.GetAnswer().id = LutId;
    event.GetAnswer().result = result;
    PostReply(&thread, event);
    return result;
}

WriteTicket PostMovrixSendLut(MovrixComThread* thread, const SPF::LutPoints& points, const SPF::LutHeader& header)
{
    return PostMovrixWrite<MovrixSetSendLUTCommand>(thread, points, header);
}
