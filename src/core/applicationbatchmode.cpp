/*
 * Holds one process-wide flag, without locking and false until it is set.
 */
#include "core/applicationbatchmode.h"

namespace
{
bool g_batchMode = false;
}

void SetApplicationBatchMode(bool batch)
{
    g_batchMode = batch;
}

bool IsApplicationBatchMode()
{
    return g_batchMode;
}
