/*
 * The parameter's number is taken from the record's own header, both for the write and for the id
 * in the answer, so the caller passes no separate id.
 */
#include "movrix/movrixsetparametercommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spftableoperations.h"

int MovrixSetParameterCommand::Process(MovrixComThread& thread)
{
    SpfParameterRecord written{};
    const int result = SPF::WriteParameter(thread.GetLink(), m_record, m_accessByte, m_mode, written);
    MovrixParameterSetWxEvent event;
    event.SetOption(m_mode);
    SpfAnswerRecord& answer = event.GetAnswer();
    // This is stored on failure too; the fields are then zero unless the write filled them.
    answer.Store(written);
    answer.id = ParameterIdFromIndex(m_record.header.Number());
    answer.result = result;
    PostReply(&thread, event);
    return result;
}

WriteTicket PostMovrixSetParameter(MovrixComThread* thread, const SpfParameterRecord& record, uint8_t accessByte,
                                   int32_t mode)
{
    return PostMovrixWrite<MovrixSetParameterCommand>(thread, record, accessByte, mode);
}
