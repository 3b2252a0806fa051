#include <gtest/gtest.h>

#include "common.wx/text/commandstring.h"
#include "common.wx/ui/kqxcommandevent.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
// A main window that runs command texts, as the program's main frame does.
class CommandFrame : public wxFrame
{
public:
    CommandFrame() : wxFrame(nullptr, wxID_ANY, "commands") {}
    std::vector<wxString> commands;

private:
    void OnCommand(wxCommandEvent& event) { commands.push_back(event.GetString()); }
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(CommandFrame, wxFrame)
    EVT_KQX_COMMAND(wxID_ANY, CommandFrame::OnCommand)
wxEND_EVENT_TABLE()
}

// A command text posted to a window deep inside the frame travels up to it.
TEST(CommandEventGui, PostedToAChildReachesTheTopLevelWindow)
{
    auto* frame = new CommandFrame;
    auto* inner = new wxPanel(new wxPanel(frame));
    wxPostEvent(inner, kqxCommandEvent("parameter(0x10)"));
    wxPostEvent(frame, kqxCommandEvent("errorwindow()"));
    wxTheApp->ProcessPendingEvents();
    wxYield();
    ASSERT_EQ(2u, frame->commands.size());
    const CommandString first(frame->commands[0]);
    EXPECT_EQ("parameter", first.GetName());
    EXPECT_EQ(16, first.GetIntArgument());
    EXPECT_EQ("errorwindow", CommandString(frame->commands[1]).GetName());
    frame->Destroy();
    wxYield();
}
