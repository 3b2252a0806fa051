// The commands of the drive-internal oscilloscope, as the document's
// InternalScopeCommand takes them.
#pragma once
#include <cstdint>

enum InternalScopeKind : int32_t
{
    InternalScopeNone = 0,
    // The configuration written with the run flag set.
    InternalScopeStart = 1,
    // The configuration written with the run flag clear.
    InternalScopeStop = 2,
    // The document's scope data back to ready; nothing to the drive.
    InternalScopeReset = 3,
    // The configuration written with the run flag set, word 1 the paused flag.
    InternalScopePause = 4,
    // The configuration written without starting the recording.
    InternalScopeWriteConfiguration = 6,
    // The drive's configuration and state words read.
    InternalScopeReadStatus = 7
};
