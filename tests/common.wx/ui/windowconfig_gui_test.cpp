/*
 * Checks how settings of a window are kept in the wxWidgets configuration, in a group below
 * /LastRun that is derived from the window. Values are written and read back through the global
 * configuration object, which the tests replace for a time with one on a file of their own, with
 * none at all, or with a second reader of the same file. Each replacement has to be undone before
 * the temporary object goes.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowconfig.h"
#include "support/testsupport.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

TEST(WindowConfig, AWindowsGroupIsItsNameOrItsClassName)
{
    // "frame" is the name wxFrame has by default, so it says nothing about the window and the
    // class name is used, as for an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"portdialog", "/LastRun/Wndportdialog"},
        {"frame", "/LastRun/WndwxFrame"},
        {"", "/LastRun/WndwxFrame"},
    };
    for (const auto& [name, group] : cases)
    {
        SCOPED_TRACE(name);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t", wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE, name);
        EXPECT_EQ(group, kqx::GetWindowConfigPath(frame));
        frame->Destroy();
    }
}

TEST(WindowConfig, TextsOfAWindowsGroup)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                 "portdialog");
    wxString text = "untouched";
    {
        kqtest::ScopedConfig config;
        // A key that is missing gives false and leaves the text as it was.
        EXPECT_FALSE(kqx::ReadWindowConfigString(frame, "FilterSelect", text));
        EXPECT_EQ("untouched", text);
        EXPECT_TRUE(kqx::WriteWindowConfigString(frame, "FilterSelect", "serial.spf:COM3"));
        EXPECT_TRUE(kqx::ReadWindowConfigString(frame, "FilterSelect", text));
        EXPECT_EQ("serial.spf:COM3", text);
        EXPECT_EQ("serial.spf:COM3", config.Config().Read("/LastRun/Wndportdialog/FilterSelect", wxString()));
    }
    // Without a configuration both directions return false. The former object is only put aside,
    // so Set can install it again.
    wxConfigBase* previous = wxConfigBase::Set(nullptr);
    EXPECT_FALSE(kqx::ReadWindowConfigString(frame, "FilterSelect", text));
    EXPECT_FALSE(kqx::WriteWindowConfigString(frame, "FilterSelect", "serial.spf:COM4"));
    wxConfigBase::Set(previous);
    frame->Destroy();
}

TEST(WindowConfig, TypedSettingsRoundTripThroughTheFile)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                 "control");
    wxString path;
    {
        kqtest::ScopedConfig config;
        // The path is kept so that a second configuration can open the same file.
        path = config.FilePath();
        EXPECT_TRUE(kqx::WriteWindowConfigString(frame, "LastFolder", "/home/user/par files"));
        EXPECT_TRUE(kqx::WriteWindowConfigLong(frame, "RefreshTime", -500L));
        EXPECT_TRUE(kqx::WriteWindowConfigULong(frame, "Mask", 0xFFFFFFF0UL));
        EXPECT_TRUE(kqx::WriteWindowConfigInt(frame, "FilterSelect", 3));
        EXPECT_TRUE(kqx::WriteWindowConfigDouble(frame, "Scale", 0.1));
        EXPECT_TRUE(kqx::WriteWindowConfigBool(frame, "CheckboxSelected", true));
        // The writer leaves the window's group as the current path.
        EXPECT_EQ("/LastRun/Wndcontrol", config.Config().GetPath());
        // Unsigned values are stored as the long of the same 32 bits.
        EXPECT_EQ(-16L, config.Config().Read("Mask", 0L));
        // The values have to be in the file before the second object reads it.
        config.Config().Flush();

        // A configuration that reads the file afresh finds every value in its type.
        wxFileConfig* reread = new wxFileConfig(wxEmptyString, wxEmptyString, path, wxEmptyString,
                                                wxCONFIG_USE_LOCAL_FILE);
        // From here on the read functions work on the new object; the former one is kept to be put
        // back.
        wxConfigBase* writer = wxConfigBase::Set(reread);
        wxString text;
        long number = 0;
        unsigned long mask = 0;
        int select = 0;
        double scale = 0;
        bool checked = false;
        EXPECT_TRUE(kqx::ReadWindowConfigString(frame, "LastFolder", text));
        EXPECT_TRUE(kqx::ReadWindowConfigLong(frame, "RefreshTime", number));
        EXPECT_TRUE(kqx::ReadWindowConfigULong(frame, "Mask", mask));
        EXPECT_TRUE(kqx::ReadWindowConfigInt(frame, "FilterSelect", select));
        EXPECT_TRUE(kqx::ReadWindowConfigDouble(frame, "Scale", scale));
        EXPECT_TRUE(kqx::ReadWindowConfigBool(frame, "CheckboxSelected", checked));
        EXPECT_EQ("/home/user/par files", text);
        EXPECT_EQ(-500L, number);
        EXPECT_EQ(0xFFFFFFF0UL, mask);
        EXPECT_EQ(3, select);
        EXPECT_DOUBLE_EQ(0.1, scale);
        EXPECT_TRUE(checked);
        EXPECT_EQ("/LastRun/Wndcontrol", reread->GetPath());

        // Missing keys and values of another type leave the caller's default.
        number = 42;
        EXPECT_FALSE(kqx::ReadWindowConfigLong(frame, "Missing", number));
        // The key exists, but its text is a path and not a number, so the read fails and 42 stays.
        EXPECT_FALSE(kqx::ReadWindowConfigLong(frame, "LastFolder", number));
        EXPECT_EQ(42, number);
        scale = 2.5;
        EXPECT_FALSE(kqx::ReadWindowConfigDouble(frame, "Missing", scale));
        EXPECT_EQ(2.5, scale);
        // Puts the scoped configuration back before its owner is destroyed, and deletes the second
        // one, which Set returns.
        delete wxConfigBase::Set(writer);
    }
    frame->Destroy();
}
