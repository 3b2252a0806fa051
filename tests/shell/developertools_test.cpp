/*
 * Checks how the tools file is read and how a tool's command is found and started. The first test
 * writes small files to a temporary folder, reads them with ReadLines and compares the lines kept
 * with the numbers handed to the callback. The second runs a real shell script from a temporary
 * program folder, so it needs /bin/sh.
 */
#include <gtest/gtest.h>

#include "shell/developertools.h"
#include "support/testsupport.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <vector>

namespace
{
struct InvalidLine
{
    int number;
    wxString name, type, command;
};

TEST(DeveloperTools, TheFileGivesItsValidLinesAndEachInvalidLineWithItsNumber)
{
    struct Row
    {
        const char* file;
        std::vector<const char*> valid;
        std::vector<int> invalidNumbers;
    };
    // Numbers start at 1 and count the header and blank lines, so "bad,,x" after an empty line is
    // 3. The wait word is case-sensitive: "Wait" is refused, "wait" passes. Kept lines retain
    // their quotes and extra columns, but lose the line ending.
    const Row rows[] = {
        {"name,type,command\n", {}, {}},
        {"name,type,command\nFlash,Wait,flash.exe\nScope,nowait,scope\n", {"Scope,nowait,scope"}, {2}},
        {"header\n\nbad,,x\n", {}, {3}},
        {"header\nFour,wait,four.sh,ignored\n", {"Four,wait,four.sh,ignored"}, {}},
        {"header\r\n\"A, b\";nowait;\"x y\"\r\n", {"\"A, b\";nowait;\"x y\""}, {}},
        {"header\nName only\n,nowait,cmd\nNo command,wait,\n", {}, {2, 3, 4}},
        {"\xEF\xBB\xBFheader\nT\tnowait\tt\n", {"T\tnowait\tt"}, {}},
    };
    for (const Row& row : rows)
    {
        kqtest::TempDir dir;
        const wxString path = dir.Write("tools.csv", row.file);
        wxArrayString lines;
        std::vector<int> invalid;
        EXPECT_EQ(DeveloperTools::ReadResult::Read,
                  DeveloperTools::ReadLines(path, lines, [&](int n, const DeveloperTools::Tool&) { invalid.push_back(n); }));
        // Stops here on a different count, since the loop below indexes row.valid by the lines
        // read.
        ASSERT_EQ(row.valid.size(), lines.size()) << row.file;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(wxString(row.valid[i]), lines[i]);
        EXPECT_EQ(row.invalidNumbers, invalid) << row.file;
    }

    // Parsing takes the quotes off, and the comma inside them doesn't split the name.
    const DeveloperTools::Tool quoted = DeveloperTools::ParseLine("\"A, b\";nowait;\"x y\"");
    EXPECT_EQ("A, b", quoted.name);
    EXPECT_EQ("x y", quoted.command);
    EXPECT_FALSE(quoted.Wait());

    wxArrayString lines;
    kqtest::TempDir dir;
    EXPECT_EQ(DeveloperTools::ReadResult::Missing, DeveloperTools::ReadLines(dir.File("tools.csv"), lines, nullptr));
    EXPECT_TRUE(lines.empty());
}

TEST(DeveloperTools, AToolRunsFromItsOwnFolderWithoutMovingTheProgramsWorkingFolder)
{
    kqtest::ScopedProgramFolder folder;
    const wxString outFile = folder.File("developer", "out.txt");
    // The script writes to a relative path, so both the place and the content of out.txt show the
    // folder it ran in.
    const wxString script = folder.Write("developer", "my tool.sh", "#!/bin/sh\npwd > out.txt\n");
    chmod(script.fn_str(), 0755);
    const wxString before = wxGetCwd();

    EXPECT_EQ(script, DeveloperTools::ResolveCommand("developer/my tool.sh"));
    EXPECT_EQ(script, DeveloperTools::ResolveCommand(script));
    // Started with true because out.txt is read just below and the script must have ended by then.
    EXPECT_TRUE(DeveloperTools::Start("developer/my tool.sh", true));
    EXPECT_EQ(wxGetCwd(), before);
    wxFileName developer = wxFileName::DirName(folder.File("developer", ""));
    EXPECT_EQ(developer.GetPath() + "\n", wxString(kqtest::ReadBytes(outFile)));

    EXPECT_FALSE(DeveloperTools::Start("developer/missing.sh", true));
    EXPECT_FALSE(DeveloperTools::Start("developer/missing.sh", false));
    // The file exists but is never given the execute permission, unlike the script above.
    const wxString notExecutable = folder.Write("developer", "plain.txt", "text");
    EXPECT_FALSE(DeveloperTools::Start(notExecutable, true));
}
}
