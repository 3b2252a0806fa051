// What the drive emulator has counted since its start, as its "stats"
// command tells it: a test waits for the program to have had so many answers
// of its drive, or for its request to have reached the line.
#pragma once
#include "support/driveemulator.h"

#include <sstream>
#include <string>

namespace shelltest
{
// One count of the emulator's "stats" ("answers", "received" bytes); 0
// without it.
inline unsigned long long StatOf(kqtest::DriveEmulator& emulator, const std::string& name)
{
    std::istringstream words(emulator.Control("stats"));
    std::string word;
    unsigned long long count = 0;
    while (words >> word)
        if (word == name)
            words >> count;
    return count;
}

// The answers the emulator has sent since its start.
inline unsigned long long AnswersOf(kqtest::DriveEmulator& emulator)
{
    return StatOf(emulator, "answers");
}
}
