// The faults the emulator plays on request, for drives of either family.
#pragma once
#include <cstdint>
#include <map>

struct DriveFaults
{
    bool silent = false;        // no answers at all: the library gives 7
    bool notOnline = false;     // every request answered with 3 (first family)
    bool refuseLogin = false;   // Login answered with 5 (first family)
    bool flashMismatch = false; // flash reads differ from what was written (first family)
    unsigned corruptAnswers = 0; // the next answers go out with a wrong checksum
    std::map<uint16_t, uint8_t> failingTables; // table -> the code every request gets (first family)
};
