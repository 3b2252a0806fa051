// What the drive emulator has counted since its start, as its "stats"
// command tells it: a test waits for the program to have had so many answers
// of its drive.
#pragma once
#include "support/driveemulator.h"

#include <sstream>
#include <string>

namespace shelltest
{
// The answers the emulator has sent since its start (0 without the count).
inline unsigned long long AnswersOf(kqtest::DriveEmulator& emulator)
{
    std::istringstream words(emulator.Control("stats"));
    std::string word;
    unsigned long long answers = 0;
    while (words >> word)
        if (word == "answers")
            words >> answers;
    return answers;
}
}
