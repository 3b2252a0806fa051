/*
 * Checks how a popup menu shows help texts in the status bar and passes commands on, without
 * opening a real menu. The menu events are sent to the frame by hand between BindFrame and
 * UnbindFrame, after FindFrame has looked up the frame above the owner.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/popupmenu.h"
#include "support/guiwait.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
struct Host
{
    Host()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "menu", wxPoint(40, 40), wxSize(300, 200));
        frame->CreateStatusBar();
        frame->SetStatusText("before", 0);
        owner = new wxPanel(frame);
        owner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            ++received;
            e.Skip();  // lets the command travel on to the frame
        });
    }
    ~Host() { frame->Destroy(); }
    // ProcessEvent handles the event before it returns, so the field can be checked on the next
    // line.
    void Send(wxEventType type, int id)
    {
        wxMenuEvent event(type, id, nullptr);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    wxString Field() const { return frame->GetStatusBar()->GetStatusText(0); }

    wxFrame* frame;
    wxPanel* owner;
    int received = 0;
};

TEST(PopupMenu, ShowsHelpTextsWhileOpen)
{
    Host host;
    kqx::PopupMenu menu(host.owner);
    menu.Append(5100, "Read", "Reads the values");
    menu.AppendSeparator();
    ASSERT_EQ(host.frame, menu.FindFrame());
    menu.BindFrame();
    host.Send(wxEVT_MENU_OPEN, 0);
    EXPECT_TRUE(menu.IsStatusPushed());
    // Opening pushes an empty text over "before"; highlighting then changes that pushed text.
    EXPECT_EQ("", host.Field());
    host.Send(wxEVT_MENU_HIGHLIGHT, 5100);
    EXPECT_EQ("Reads the values", host.Field());
    host.Send(wxEVT_MENU_HIGHLIGHT, wxID_SEPARATOR);
    EXPECT_EQ("", host.Field());
    // The help text is put back first, so that the empty field below proves the unknown id cleared
    // it.
    host.Send(wxEVT_MENU_HIGHLIGHT, 5100);
    host.Send(wxEVT_MENU_HIGHLIGHT, 4711);
    EXPECT_EQ("", host.Field()) << "an id of another menu";
    host.Send(wxEVT_MENU_CLOSE, 0);
    EXPECT_FALSE(menu.IsStatusPushed()) << "the pushed text is popped at close";
    menu.UnbindFrame();
}

TEST(PopupMenu, ACommandReachesTheOwnerExactlyOnce)
{
    Host host;
    kqx::PopupMenu menu(host.owner);
    menu.Append(5100, "Read", "Reads the values");
    menu.FindFrame();
    menu.BindFrame();
    wxCommandEvent command(wxEVT_MENU, 5100);
    host.frame->GetEventHandler()->ProcessEvent(command);
    // The owner skips the command, which therefore climbs back to the frame where the menu is
    // bound. It must not be handed to the owner a second time.
    EXPECT_EQ(1, host.received);
    menu.UnbindFrame();
}

TEST(PopupMenu, WithoutFrameOrNeverShownItTouchesNoStatusBar)
{
    Host host;
    {
        kqx::PopupMenu menu(host.owner);
        menu.Append(5100, "Read", "Reads the values");
    }
    EXPECT_EQ("before", host.Field());
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "dialog");
    auto* inner = new wxPanel(dialog);
    kqx::PopupMenu menu(inner);
    // A dialog is a top-level window but no frame, so the search ends with null.
    EXPECT_EQ(nullptr, menu.FindFrame());
    dialog->Destroy();
}
}
