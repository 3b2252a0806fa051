// The program as a process: the usage text and the language option end it
// before any window with the exit code 255, and without a display it says so.
// Its settings go to a temporary configuration folder.
#include <gtest/gtest.h>

#include "support/testsupport.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace
{
struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built program with the arguments (shell words) in an environment
// whose configuration folder is the temporary one.
ProgramRun RunProgram(const kqtest::TempDir& home, const std::string& arguments, bool display = true)
{
    const std::string program = (kqtest::BuiltProgramDir() + "/movrixpc").ToStdString();
    const std::string command = std::string(display ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") + "HOME='" +
                                home.Path().ToStdString() + "' XDG_CONFIG_HOME='" + home.File("config").ToStdString() +
                                "' LSAN_OPTIONS=print_suppressions=0 timeout -k 5 60 '" + program + "' " + arguments + " >'" + home.File("out").ToStdString() + "' 2>'" +
                                home.File("err").ToStdString() + "'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = kqtest::ReadBytes(home.File("out"));
    run.err = kqtest::ReadBytes(home.File("err"));
    return run;
}

TEST(Program, TheHelpSwitchWritesTheUsageAndEndsWith255)
{
    kqtest::TempDir home;
    for (const char* help : {"-?", "--help"})
    {
        const ProgramRun run = RunProgram(home, help);
        EXPECT_EQ(255, run.exitCode) << help;
        const std::string text = run.out + run.err;
        for (const char* line : {"-b, --batch", "Start batch", "-l, --language=<str>", "Set program language",
                                 "-?, --help", "Show the command line parameter"})
            EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    }
}

TEST(Program, AnUnknownSwitchIsAnErrorWithTheUsage)
{
    kqtest::TempDir home;
    const ProgramRun run = RunProgram(home, "-z");
    EXPECT_EQ(255, run.exitCode);
    EXPECT_NE(std::string::npos, (run.out + run.err).find("-b, --batch"));
}

TEST(Program, TheLanguageOptionStoresTheLanguageWritesOneLineAndEnds)
{
    kqtest::TempDir home;
    // A language that the program's language files offer.
    const ProgramRun run = RunProgram(home, "-l en_US");
    EXPECT_EQ(255, run.exitCode) << run.err;
    EXPECT_EQ("MOVRIXpc: en_US\n", run.out);
    const std::string settings = kqtest::ReadBytes(home.File("config") + "/Quellmark/MOVRIXpc.conf");
    EXPECT_NE(std::string::npos, settings.find("LanguageId=en_US")) << settings;
}

TEST(Program, AnUnknownLanguageIsRefusedWithTheLanguagesThereAreAndNotStored)
{
    kqtest::TempDir home;
    const ProgramRun run = RunProgram(home, "-l xx_YY");
    EXPECT_EQ(255, run.exitCode) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ("Error: Unknown language 'xx_YY'. Languages: en_US\n", run.err);
    const std::string settings = kqtest::ReadBytes(home.File("config") + "/Quellmark/MOVRIXpc.conf");
    EXPECT_EQ(std::string::npos, settings.find("LanguageId")) << settings;
}

// A language stored once whose file is gone since: the program starts in
// English, says so in one line and asks nothing; a batch run ends by itself.
TEST(Program, AStoredLanguageWithoutItsFileFallsBackToEnglishWithOneLine)
{
    kqtest::TempDir home;
    const wxString folder = home.File("config") + "/Quellmark";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    home.Write("config/Quellmark/MOVRIXpc.conf", "LanguageId=xx_YY\n");
    const ProgramRun run = RunProgram(home, "-b -q");
    EXPECT_EQ(1, run.exitCode) << run.err;
    EXPECT_EQ("Language 'xx_YY' not found: English is used.\nSwitch to batch mode\n", run.out);
    EXPECT_EQ("Error: E130 Interface argument -i is missing!\n", run.err);
}

TEST(Program, WithoutADisplayItSaysSoAndEndsWith255)
{
    kqtest::TempDir home;
    const ProgramRun run = RunProgram(home, "-?", false);
    EXPECT_EQ(255, run.exitCode);
    EXPECT_NE(std::string::npos, run.err.find("no display")) << run.err;
    EXPECT_TRUE(run.out.empty());
}
}
