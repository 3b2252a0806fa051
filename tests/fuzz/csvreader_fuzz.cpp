/*
 * Runs each fuzzer input through both CSV readers; a table that never ends aborts.
 */
#include "fuzz/fuzztargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kqfuzz::Csv(data, size);
    return 0;
}
