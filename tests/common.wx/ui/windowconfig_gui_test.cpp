#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowconfig.h"
#include "support/testsupport.h"

#include <wx/config.h>
#include <wx/frame.h>

TEST(WindowConfig, AWindowsGroupIsItsNameOrItsClassName)
{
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
        EXPECT_FALSE(kqx::ReadWindowConfigString(frame, "FilterSelect", text));
        EXPECT_EQ("untouched", text);
        EXPECT_TRUE(kqx::WriteWindowConfigString(frame, "FilterSelect", "serial.spf:COM3"));
        EXPECT_TRUE(kqx::ReadWindowConfigString(frame, "FilterSelect", text));
        EXPECT_EQ("serial.spf:COM3", text);
        EXPECT_EQ("serial.spf:COM3", config.Config().Read("/LastRun/Wndportdialog/FilterSelect", wxString()));
    }
    wxConfigBase* previous = wxConfigBase::Set(nullptr);
    EXPECT_FALSE(kqx::ReadWindowConfigString(frame, "FilterSelect", text));
    EXPECT_FALSE(kqx::WriteWindowConfigString(frame, "FilterSelect", "serial.spf:COM4"));
    wxConfigBase::Set(previous);
    frame->Destroy();
}
