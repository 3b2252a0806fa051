// The command line to the application's fields: switches, options, the files
// and ports to open or to download, and what the parser refuses.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "shell/movrixpc.h"

#include <wx/cmdline.h>

#include <string>
#include <vector>

namespace
{
// One command line and what the application must hold after it. Rows fill the fields by position
// and stop early where the defaults do, so a new field belongs at the end or every longer row
// shifts.
struct Case
{
    const char* name;
    std::vector<std::string> arguments;
    // Only zero against non-zero is compared, so the -2 in the table stands for any refusal by the
    // parser.
    int parse;  // 0 parsed, else a parse error
    // False beside a parse of 0 means the parser took the line and OnCmdLineParsed turned it down,
    // as for help or an option given twice.
    bool runs;  // OnCmdLineParsed lets the start go on
    std::vector<std::string> files;
    std::vector<std::string> downloads;
    bool batch = false;
    bool quiet = false;
    bool reset = false;
    std::string language;
    std::string interface;
    std::string mmi;
    std::string exportTarget;
    std::string update;
    std::string eol;
};

wxArrayString Texts(const std::vector<std::string>& texts)
{
    wxArrayString array;
    for (const std::string& text : texts)
        array.Add(text);
    return array;
}

TEST(CommandLine, TheArgumentsGoToTheirFields)
{
    const Case cases[] = {
        {"nothing", {}, 0, true, {}, {}},
        {"files and a port in order", {"a.mxp", "/tmp/b.mxm", "com3"}, 0, true, {"a.mxp", "/tmp/b.mxm", "com3"}, {}},
        {"download mode takes every parameter", {"-d", "a.mxp", "b.mxu", "COM3"}, 0, true, {}, {"a.mxp", "b.mxu", "COM3"}},
        {"switches, short and long", {"-b", "--quiet", "-r"}, 0, true, {}, {}, true, true, true},
        {"options", {"-l", "de_DE", "--interface=COM4", "-m", "fr", "-x", "::out.xml", "-u", "fw.s19", "--eol", "eol.txt"},
         0, true, {}, {}, false, false, false, "de_DE", "COM4", "fr", "::out.xml", "fw.s19", "eol.txt"},
        {"an option's value is taken as typed", {"-x", " spaced name "}, 0, true, {}, {}, false, false, false, "", "",
         "", " spaced name "},
        {"an empty option", {"-l", ""}, 0, true, {}, {}},
        {"help", {"-?", "a.mxp"}, 0, false, {"a.mxp"}, {}},
        {"help, long", {"--help"}, 0, false, {}, {}},
        {"an unknown switch", {"-z"}, -2, false, {}, {}},
        {"an option without value", {"a.mxp", "-l"}, -2, false, {}, {}},
        {"a long switch with one dash is no switch of ours", {"-batch"}, -2, false, {}, {}},
        // An option holds one value: given twice, the command line is refused.
        {"the interface twice", {"-i", "COM5", "-i", "COM6", "-r"}, 0, false, {}, {}},
        {"the language twice", {"-l", "de_DE", "--language=en_US"}, 0, false, {}, {}},
        {"the MMI language twice", {"-m", "fr", "-m", "de"}, 0, false, {}, {}},
        {"the export twice", {"-x", "rtA.mxp", "-x", ":#:rtB.xml"}, 0, false, {}, {}},
        {"the update twice, short and long", {"-u", "a.rec", "--update", "b.rec"}, 0, false, {}, {}},
        {"the EOL file twice", {"-e", "a.txt", "-e", "a.txt"}, 0, false, {}, {}},
        {"a switch twice is the switch", {"-r", "-r", "-b", "--batch"}, 0, true, {}, {}, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new application for each row, so that fields set by one command line can't show up in
        // the next.
        shelltest::ScopedApplication application;
        MOVRIXpc& app = application.App();
        // The parser skips the first entry as the program's name; without it the row's first
        // argument would be lost.
        std::vector<std::string> arguments{"movrixpc"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // These pointers lead into the strings of arguments, which must not change or grow while
        // they are in use. An empty argument works too: its first character is the terminating
        // null.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(&argument[0]);
        wxCmdLineParser parser(static_cast<int>(argv.size()), argv.data());
        app.OnInitCmdLine(parser);
        // False keeps the parser from showing its usage text when it refuses a line.
        const int parsed = parser.Parse(false);
        // A line the parser refuses never gets to OnCmdLineParsed, so the row's other fields go
        // unchecked.
        if (c.parse != 0)
        {
            EXPECT_NE(0, parsed);
            continue;
        }
        ASSERT_EQ(0, parsed);
        EXPECT_EQ(c.runs, app.OnCmdLineParsed(parser));
        // Files and downloads are compared even when the start is refused: "-? a.mxp" still leaves
        // a.mxp to open, while an option given twice leaves both lists empty.
        EXPECT_EQ(Texts(c.files), app.GetFilesToOpen());
        EXPECT_EQ(Texts(c.downloads), app.GetBatchJobRecord().downloadFiles);
        // After a refused start the other fields are not compared, which is why the row with the
        // interface twice can pass -r and leave reset false.
        if (!c.runs)
            continue;
        EXPECT_EQ(c.batch, app.IsBatchMode());
        EXPECT_EQ(c.quiet, app.IsQuietMode());
        EXPECT_EQ(c.reset, app.GetBatchJobRecord().resetError);
        EXPECT_EQ(c.language, app.GetLanguageOption());
        EXPECT_EQ(c.interface, app.GetDownloadInterface());
        // The port text is the fixed prefix plus the interface: COM4 gives "serial.spf:COM4", and
        // no interface leaves the prefix alone.
        EXPECT_EQ("serial.spf:" + c.interface, app.GetDownloadPortText());
        EXPECT_EQ(c.mmi, app.GetBatchJobRecord().mmiLanguage);
        EXPECT_EQ(c.exportTarget, app.GetBatchJobRecord().exportTarget);
        EXPECT_EQ(c.update, app.GetBatchJobRecord().firmwareUpdate);
        EXPECT_EQ(c.eol, app.GetBatchJobRecord().eolFile);
        // Batch and quiet mode, language, interface and the files to open don't count towards the
        // record. The row with -b, --quiet and -r expects a filled record because of -r alone.
        const bool recordEmpty = !c.reset && c.mmi.empty() && c.exportTarget.empty() && c.update.empty() &&
                                 c.eol.empty() && c.downloads.empty();
        EXPECT_EQ(recordEmpty, app.GetBatchJobRecord().IsEmpty());
    }
}

TEST(CommandLine, AnEntryNamesAPortWhenComIsFollowedByNothingOrANumber)
{
    // The prefix matches in either case, and a sign may stand before the number: "Com+7" is a
    // port, but "com+" has no digits and "com1a" has text after them. "COM3.mxp" therefore stays a
    // file name.
    const std::pair<const char*, bool> cases[] = {
        {"COM3", true},  {"com12", true},  {"com", true},   {"Com+7", true},  {"com-1", true},
        {"comx", false}, {"com1a", false}, {"co", false},   {"", false},      {"com+", false},
        {"xcom1", false}, {"com 1", false}, {"/dev/com1", false}, {"COM3.mxp", false},
    };
    for (const auto& [entry, port] : cases)
        EXPECT_EQ(port, MOVRIXpc::IsPortArgument(entry)) << entry;
}
}
