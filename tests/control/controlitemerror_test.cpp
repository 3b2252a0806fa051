// The error list item's rows from the four error words: pending errors of
// both words, still-present ones bold, warnings (still present but not
// pending) marked, bit 31 never a row, the second family's code as one row,
// the count and when Reset may be pressed.
#include <gtest/gtest.h>

#include "control/controlitemerror.h"

#include <ostream>

namespace
{
using Row = ControlItemError::Row;
using Words = ControlItemError::Words;
}

void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{" << row.number << (row.bold ? " bold" : "") << (row.warning ? " warning" : "") << "}";
}

TEST(ControlItemError, TheFourWordsGiveTheRowsTheCountAndTheReset)
{
    struct Case
    {
        const char* name;
        Words words;  // first active, second active, first error, second error
        bool secondFamily;
        std::vector<Row> rows;
        int count;
        bool reset;
    };
    const Case cases[] = {
        {"no error", {0, 0, 0, 0}, false, {{0, false, false}}, 0, false},
        {"two pending errors of the first word", {0, 0, 0x5, 0}, false, {{1, false, false}, {3, false, false}}, 2,
         true},
        {"a present error and a warning", {0x3, 0, 0x1, 0}, false, {{1, true, false}, {2, true, true}}, 2, false},
        {"the warning is the difference of the words", {0x6, 0, 0x2, 0}, false, {{2, true, false}, {3, true, true}},
         2, false},
        {"a present error that is no longer pending is no warning", {0x1, 0, 0x4, 0}, false, {{3, false, false}}, 1,
         false},
        {"the second word counts from 32", {0, 0x2, 0, 0x3}, false, {{32, false, false}, {33, true, false}}, 2,
         false},
        {"bit 31 counts but gives no row", {0, 0, 0x80000000u, 0x80000000u}, false, {}, 2, true},
        {"the second family's code", {0, 0, 0, 4711}, true, {{4711, false, false}}, 1, true},
        {"the second family without a code", {0, 0, 0x1, 0}, true, {{0, false, false}}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rows, ControlItemError::MakeRows(c.words, c.secondFamily));
        EXPECT_EQ(c.count, ControlItemError::CountErrors(c.words, c.secondFamily));
        EXPECT_EQ(c.reset, ControlItemError::IsResetAllowed(c.words));
    }
}
