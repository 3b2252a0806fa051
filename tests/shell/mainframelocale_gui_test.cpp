// The English program on a German desktop: its menus name the keys in
// English, "Ctrl+Q", not in the desktop's language ("Strg+Q"). The toolkit
// takes the modifier names from its own translations once, when it first
// draws an accelerator, so the test starts the program in a process of its
// own whose locale is German from the start: this test program again, with
// the German locale and the one test, whose child part then runs.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "shell/mainframerules.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include <libintl.h>
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
const char ChildMark[] = "KQTEST_GERMAN_DESKTOP_CHILD";
const char GermanLocale[] = "de_DE.UTF-8";

// The toolkit's name of the Control key in its accelerator labels, as it
// looks it up in its translations when it first draws one.
wxString ToolkitControlKeyName()
{
    const char* text = dgettext("gtk30", "keyboard label\004Ctrl");
    return wxString::FromUTF8(text).AfterLast('\004');
}

// The part that runs in the German process.
void RunAsTheGermanProgram()
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    // The program takes the desktop's locale at its start.
    ASSERT_EQ(0u, std::string(setlocale(LC_CTYPE, nullptr)).find("de_DE")) << "the process runs under German";
    MainFrame* frame = nullptr;
    for (kqx::DocFrame* each : kqx::DocFrame::GetFrameList())
        if (!frame)
            frame = wxDynamicCast(each, MainFrame);
    ASSERT_NE(nullptr, frame);
    // File > Open carries its key in its text; File > Exit gets the
    // toolkit's stock key, Ctrl+Q, which the toolkit draws itself.
    wxMenuItem* open = frame->GetMenuBar()->FindItem(MainFrameId::Open);
    ASSERT_NE(nullptr, open);
    const std::unique_ptr<wxAcceleratorEntry> accel(open->GetAccel());
    ASSERT_NE(nullptr, accel);
    EXPECT_EQ(wxString("Ctrl+O"), accel->ToString());
    ASSERT_NE(nullptr, frame->GetMenuBar()->FindItem(MainFrameId::Exit));
    EXPECT_EQ(wxString("Ctrl"), ToolkitControlKeyName()) << "the menu shows " << ToolkitControlKeyName() << "+Q";
    kqtest::SaveScreenshot(frame, "mainframe_german_desktop");
}
}

TEST(MainFrameOnAGermanDesktop, TheEnglishMenusNameTheKeysInEnglish)
{
    if (std::getenv(ChildMark))
    {
        RunAsTheGermanProgram();
        return;
    }
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    kqtest::TempDir dir;
    const std::string out = dir.File("child.txt").ToStdString();
    // Not a shard: the child runs this test alone. The display is the one this
    // process holds already.
    const std::string command = std::string("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_OUTPUT ") +
                                "LANG=" + GermanLocale + " LC_ALL=" + GermanLocale + " LANGUAGE=de " + ChildMark +
                                "=1 KQTEST_DISPLAY_HELD=1 timeout -k 5 240 '" + self +
                                "' --gtest_filter=MainFrameOnAGermanDesktop.TheEnglishMenusNameTheKeysInEnglish >'" +
                                out + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = kqtest::ReadBytes(dir.File("child.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(0, WEXITSTATUS(status)) << output;
    EXPECT_NE(std::string::npos, output.find("[  PASSED  ] 1 test")) << output;
}
