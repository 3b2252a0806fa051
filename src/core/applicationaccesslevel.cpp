/*
 * Keeps one getter for the whole program in a function-local static, built at first use, and calls
 * it afresh for each read.
 */
#include "core/applicationaccesslevel.h"

namespace
{
const int LevelAtStart = 2;

AccessLevelSource& Source()
{
    static AccessLevelSource source;
    return source;
}
}

AccessLevelSource SetAccessLevelSource(AccessLevelSource source)
{
    AccessLevelSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

int GetApplicationAccessLevel()
{
    return Source() ? Source()() : LevelAtStart;
}
