/*
 * Numbers each command at construction and compares dynamic types to decide on a replacement.
 */
#include "common.wx/threads/threadcommandprocessor.h"

#include "common.wx/threads/lockedcounter.h"

#include <typeinfo>

namespace kqx
{
namespace
{
int32_t NextNonZeroId()
{
    const int32_t id = NextProcessorId();
    // When the counter wraps from -1 to 0, the next value, 1, is used.
    return id != 0 ? id : NextProcessorId();
}
}

ThreadCommandProcessor::ThreadCommandProcessor()
    : m_id(NextNonZeroId())
{
}

bool ThreadCommandProcessor::Replaces(const ThreadCommandProcessor& queued) const
{
    return typeid(*this) == typeid(queued);
}
}
