// The pre-check of firmware files: the fixtures of the emulator's drive and
// single lines, cross-checked against srec_info where the format is at stake.
#include <gtest/gtest.h>

#include "parameters/srecordfile.h"
#include "support/testsupport.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace
{
wxString Fixture(const char* name)
{
    return kqtest::SourceDir() + "/tests/parameters/data/" + name;
}

struct FixtureCase
{
    const char* file;
    bool valid;
    unsigned lines;     // the line count the check gives
    bool srecInfoValid; // what srec_info thinks of the file
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.file;
}

class PreCheckOfFixtures : public testing::TestWithParam<FixtureCase>
{
};
}

TEST_P(PreCheckOfFixtures, GivesTheResultAndTheLinesItRead)
{
    const FixtureCase& c = GetParam();
    unsigned lines = 12345;
    EXPECT_EQ(c.valid, CheckSRecordFile(Fixture(c.file), lines));
    EXPECT_EQ(c.lines, lines);
}

TEST_P(PreCheckOfFixtures, AgreesWithSrecInfoWhereTheFormatDecides)
{
    if (std::system("command -v srec_info >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "srec_info (Debian srecord) is not installed";
    const FixtureCase& c = GetParam();
    const std::string command = "srec_info '" + std::string(Fixture(c.file).utf8_str()) + "' >/dev/null 2>&1";
    EXPECT_EQ(c.srecInfoValid, std::system(command.c_str()) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PreCheckOfFixtures,
    testing::Values(
        FixtureCase{"firmware-4.05.rec", true, 73, true}, FixtureCase{"firmware-3.80.rec", true, 98, true},
        // Stops at the first damaged line.
        FixtureCase{"bad-checksum.rec", false, 6, false}, FixtureCase{"bad-hex.rec", false, 8, false},
        FixtureCase{"short-count.rec", false, 5, false},
        // A valid record for the format, but 245 data bytes do not fit a flash record.
        FixtureCase{"long-count.rec", false, 5, true},
        // Valid up to its end record; what follows is neither read nor counted.
        FixtureCase{"data-after-end.rec", true, 73, true}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

namespace
{
struct FileCase
{
    const char* name;
    std::string content;
    bool valid;
    unsigned lines;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class PreCheckOfFiles : public testing::TestWithParam<FileCase>
{
};

// S1 with address 0x1234 and the data 01 02 03, S9 end.
const std::string Data = "S1061234010203AD";
const std::string End = "S9030000FC";
}

TEST_P(PreCheckOfFiles, Decides)
{
    const FileCase& c = GetParam();
    kqtest::TempDir dir;
    unsigned lines = 12345;
    EXPECT_EQ(c.valid, CheckSRecordFile(dir.Write("f.rec", c.content), lines));
    EXPECT_EQ(c.lines, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PreCheckOfFiles,
    testing::Values(
        FileCase{"Empty", "", false, 0}, FileCase{"OnlyHeader", "S00600004844521B\n", false, 1},
        FileCase{"DataWithoutEnd", Data + "\n", false, 1},
        FileCase{"CrLf", "S00600004844521B\r\n" + Data + "\r\n" + End + "\r\n", true, 3},
        FileCase{"TrailingBlanksAndNoLastLineEnd", Data + " \t\n" + End, true, 2},
        FileCase{"LowerCaseHex", "S1061234010203ad\n" + End + "\n", true, 2},
        FileCase{"BlankLine", Data + "\n\n" + End + "\n", false, 2},
        FileCase{"BlankInsideTheDigits", "S1061234 010203AD\n" + End + "\n", false, 1},
        FileCase{"LowerCaseS", "s1061234010203AD\n" + End + "\n", false, 1},
        FileCase{"TypeNotADigit", "SX061234010203AD\n" + End + "\n", false, 1},
        FileCase{"SurplusDigitsAfterTheChecksum", Data + "ABCD\n" + End + "\n", true, 2},
        // The count promises more bytes than the line has: nothing is read past it.
        FileCase{"CountLongerThanTheLine", "S1091234010203AD\n" + End + "\n", false, 1},
        // Counts below the address and checksum would wrap the data count.
        FileCase{"CountBelowTheAddress", "S1021234B7\n" + End + "\n", false, 1},
        FileCase{"EndRecordCountBelowItsAddress", Data + "\nS90100FE\n", false, 2},
        // An S1 line without data is a record of length 0.
        FileCase{"DataLineWithoutData", "S1031234B6\n" + End + "\n", true, 2},
        // 240 data bytes fit a flash record.
        FileCase{"MostDataBytes", "S1F3" + std::string("0000") + std::string(480, '0') + "0C\n" + End + "\n", true, 2},
        // A count of 255 makes the line longer than one read.
        FileCase{"LineLongerThanOneRead", "S1FF" + std::string(506, '0') + "00\n" + End + "\n", false, 1},
        FileCase{"EndRecordEndsTheCheck", Data + "\n" + End + "\nnot a record\n", true, 2}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(PreCheck, AFileThatCannotBeOpenedLeavesTheCountAlone)
{
    unsigned lines = 77;
    EXPECT_FALSE(CheckSRecordFile("/nonexistent/firmware.rec", lines));
    EXPECT_EQ(77u, lines);
}
