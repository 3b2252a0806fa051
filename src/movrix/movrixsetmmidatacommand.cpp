/*
 * The record to write and the record that comes back are kept apart: m_record is sent, and the
 * answer is filled from a second, zeroed one. After a failed write the answer therefore holds what
 * the write left there, not the caller's values.
 */
#include "movrix/movrixsetmmidatacommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spftableoperations.h"

namespace
{
const uint32_t MmiValueKind = 14;
}

int MovrixSetMMIDataCommand::Process(MovrixComThread& thread)
{
    SpfMmiDataRecord written{};
    const int result = SPF::WriteMmiRecord(thread.GetLink(), m_record, m_option, written);
    MovrixParameterSetWxEvent event;
    event.SetOption(m_option);
    SpfAnswerRecord& answer = event.GetAnswer();
    answer.Store(written);
    answer.id = MakeMovrixValueId(MmiValueKind, m_record.header.Number());
    answer.result = result;
    PostReply(&thread, event);
    return result;
}

bool PostMovrixSetMmiData(MovrixComThread* thread, const SpfMmiDataRecord& record, int32_t option)
{
    return PostMovrixCommand<MovrixSetMMIDataCommand>(thread, record, option);
}
