// A test that runs far longer than any test does is stuck (a wait that never
// ends, a modal loop nobody closes): it is ended with the stacks of its
// threads printed, so that the process fails at once and says where it
// stood, instead of holding its shard until the shard's own time-out.
#pragma once

namespace kqtest
{
// Ends the process with exit code 3 when one test runs longer than a limit far
// above the longest test on a loaded two-core machine and far below a shard's
// time-out. KQ_TEST_TIME_LIMIT sets another number of seconds (0: no limit).
void InstallTestTimeLimit();
}
