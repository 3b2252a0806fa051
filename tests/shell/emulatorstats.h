// What the drive emulator has counted since its start, as its "stats"
// command tells it: a test waits for the program to have had so many answers
// of its drive, or for its request to have reached the line.
#pragma once
#include "support/driveemulator.h"

#include <sstream>
#include <string>

namespace shelltest
{
// The number after a name in a line of the emulator's words ("ok answers 12
// sent 340", "ok state 1 run 1 speed 480"); `missing` without it.
template <typename Number>
Number NumberAfter(const std::string& line, const std::string& name, Number missing)
{
    std::istringstream words(line);
    std::string word;
    Number number = missing;
    while (words >> word)
        if (word == name)
            words >> number;
    return number;
}

// One count of the emulator's "stats" ("answers", "received" bytes); 0
// without it.
inline unsigned long long StatOf(kqtest::DriveEmulator& emulator, const std::string& name)
{
    return NumberAfter(emulator.Control("stats"), name, 0ULL);
}

// The answers the emulator has sent since its start.
inline unsigned long long AnswersOf(kqtest::DriveEmulator& emulator)
{
    return StatOf(emulator, "answers");
}
}
