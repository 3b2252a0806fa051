/*
 * Gives an answer record its starting state, also for reuse.
 */
#include "movrix/spfanswerrecord.h"

SpfAnswerRecord::SpfAnswerRecord()
{
    Clear();
}

void SpfAnswerRecord::Clear()
{
    std::memset(data, 0, sizeof(data));
    id = 0;
    result = 1;
    variant = 0;
}
