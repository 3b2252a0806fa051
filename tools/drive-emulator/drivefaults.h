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
    // A firmware update (first family): the n-th record written after the
    // start of programming is refused with 30, and after n records the drive
    // falls silent; 0 for neither.
    unsigned refuseRecord = 0;
    unsigned silentAfterRecords = 0;
    bool refuseBaudChange = false; // answers only while the line runs at 38400 baud
    // The n-th memory-page write from now on is refused with 30; 0 for none.
    unsigned pageWritesToFailure = 0;
    unsigned corruptAnswers = 0; // the next answers go out with a wrong checksum
    std::map<uint16_t, uint8_t> failingTables; // table -> the code every request gets (first family)
};
