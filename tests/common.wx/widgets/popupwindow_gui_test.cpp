/*
 * Checks that a popup window answers its owner exactly once and then deletes itself, whichever way
 * it is closed. Accept and Cancel lead to an OK or a cancel event, which the owner's panel
 * records; a separate event target can take the owner's place. The popup is held through a weak
 * reference, so a test can wait until it is really gone. Only then, and after flushing, are the
 * results counted, so a late second answer would be noticed.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/popupwindow.h"
#include "support/guiwait.h"
#include "support/windowmanager.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

namespace
{
// The owner: a panel in a frame that records every result it receives.
struct Owner
{
    Owner()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(300, 200));
        panel = new wxPanel(frame, wxID_ANY, wxPoint(20, 30), wxSize(120, 40));
        panel->Bind(EVT_POPUPWINDOW_OK, [this](PopupWindowOKEvent& event) {
            ok.push_back(event.GetValue().ToString());
            leaveCodes.push_back(event.GetLeaveCode());
            ids.push_back(event.GetId());
        });
        panel->Bind(EVT_POPUPWINDOW_CANCEL, [this](PopupWindowCancelEvent& event) {
            ++cancelled;
            ids.push_back(event.GetId());
        });
        // Not skipped, so a request that reaches the panel is counted and stops here.
        panel->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ++contextMenus; });
    }
    ~Owner()
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Both kinds of answer together, for the tests in which none may arrive.
    int Results() const { return static_cast<int>(ok.size()) + cancelled; }

    wxFrame* frame;
    wxPanel* panel;
    std::vector<wxString> ok;
    std::vector<int> leaveCodes;
    std::vector<int> ids;
    int cancelled = 0;
    int contextMenus = 0;
};

// The weak reference turns null when the popup is deleted, so callers must test it before use once
// the popup may have closed. The initial 1 by 1 size is replaced before the window is shown.
wxWeakRef<kqx::PopupWindow> OpenPopup(wxWindow* parent, int id = 7001)
{
    auto* popup = new kqx::PopupWindow(parent, id, wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE, "popup");
    popup->SetClientSize(80, 30);
    popup->Show(true);
    return popup;
}

bool Gone(const wxWeakRef<kqx::PopupWindow>& popup)
{
    return kqtest::RunEventsUntil([&] { return popup.get() == nullptr; });
}

TEST(PopupWindow, TheWindowTestsRunUnderAWindowManager)
{
    // The activation and click tests depend on a window manager; a failure here names the cause
    // when those fail as well.
    EXPECT_TRUE(kqtest::IsWindowManagerRunning());
}

TEST(PopupWindow, AcceptAnswersOnceEvenWhenTheClosingDeactivatesIt)
{
    Owner owner;
    ASSERT_TRUE(kqtest::ActivateAndWait(owner.frame));
    auto popup = OpenPopup(owner.panel);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return popup && popup->IsActive(); }));
    popup->Accept(kq::TypedValue(wxString("42")), PopupLeaveTab);
    // The popup still exists at this point, since its deletion waits for the event loop. This
    // second answer must be dropped.
    popup->Cancel();
    ASSERT_TRUE(Gone(popup));
    // As the popup closes, the activation goes back to the owner, and that deactivation is another
    // occasion to cancel. Waiting for it lets a wrong extra event arrive before the count.
    kqtest::RunEventsUntil([&] { return owner.frame->IsActive(); }, 1000);
    kqtest::FlushEvents();
    // An assertion, not an expectation, because the lines below read the first element.
    ASSERT_EQ(1u, owner.ok.size());
    EXPECT_EQ("42", owner.ok[0]);
    EXPECT_EQ(PopupLeaveTab, owner.leaveCodes[0]);
    EXPECT_EQ(7001, owner.ids[0]);
    EXPECT_EQ(0, owner.cancelled);
}

TEST(PopupWindow, AClickIntoAnotherWindowCancelsOnce)
{
    Owner owner;
    ASSERT_TRUE(kqtest::ActivateAndWait(owner.frame));
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(600, 100), wxSize(200, 200));
    other->Show();
    ASSERT_TRUE(kqtest::RunEventsUntil([other] { return other->IsShownOnScreen(); }));
    // Showing the other frame may have taken the activation, so the owner is made active again
    // before the popup opens.
    ASSERT_TRUE(kqtest::ActivateAndWait(owner.frame));
    auto popup = OpenPopup(owner.panel);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return popup && popup->IsActive(); }))
        << "the window manager activates a shown popup";
    // The middle of the 200 by 200 frame, which starts at x = 600 and so lies clear of the owner.
    kqtest::ClickAt(other->GetScreenRect().GetPosition() + wxPoint(100, 100));
    ASSERT_TRUE(Gone(popup));
    kqtest::FlushEvents();
    EXPECT_EQ(1, owner.cancelled);
    EXPECT_TRUE(owner.ok.empty());
    other->Destroy();
}

TEST(PopupWindow, WithoutOwnerOrTargetNothingIsPostedButItCloses)
{
    Owner owner;
    // Without a parent the popup has nobody to answer; the owner here is a bystander that must
    // stay empty.
    auto popup = OpenPopup(nullptr);
    popup->Cancel();
    ASSERT_TRUE(Gone(popup));
    EXPECT_EQ(0, owner.Results());
}

TEST(PopupWindow, AnEventTargetReceivesTheResultInsteadOfTheOwner)
{
    Owner owner;
    Owner target;
    auto popup = OpenPopup(owner.panel, 7002);
    // Set before the answer, so the result goes to the second panel and the popup's own parent
    // hears nothing.
    popup->SetEventTarget(target.panel);
    popup->Accept(kq::TypedValue(wxString("x")), PopupLeaveReturn);
    ASSERT_TRUE(Gone(popup));
    kqtest::FlushEvents();
    EXPECT_EQ(0, owner.Results());
    ASSERT_EQ(1u, target.ok.size());
    EXPECT_EQ(PopupLeaveReturn, target.leaveCodes[0]);
}

TEST(PopupWindow, ShowingPlacesItAtTheOwnerAndItFollowsTheOwnersMoves)
{
    Owner owner;
    ASSERT_TRUE(kqtest::ActivateAndWait(owner.frame));
    auto popup = OpenPopup(owner.panel);
    // The popup sits one pixel right of and below the owner's corner. The position is polled,
    // because the window manager places windows with a delay.
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return popup->GetScreenPosition() == owner.panel->GetScreenPosition() + wxPoint(1, 1); }))
        << "popup at " << popup->GetScreenPosition().x << "," << popup->GetScreenPosition().y << ", owner at "
        << owner.panel->GetScreenPosition().x << "," << owner.panel->GetScreenPosition().y;
    // A click on the owner's window would end the popup; its owner moves under
    // the program's control, and reports the move.
    const wxPoint before = owner.panel->GetScreenPosition();
    owner.panel->Move(60, 70);
    // The new position must be in effect before the event is sent, as the popup is compared with
    // the owner's current screen position.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return owner.panel->GetScreenPosition() != before; }));
    wxMoveEvent moved(owner.panel->GetPosition(), owner.panel->GetId());
    moved.SetEventObject(owner.panel);
    owner.panel->GetEventHandler()->ProcessEvent(moved);
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return popup->GetScreenPosition() == owner.panel->GetScreenPosition() + wxPoint(1, 1); }))
        << "popup at " << popup->GetScreenPosition().x << "," << popup->GetScreenPosition().y << ", owner at "
        << owner.panel->GetScreenPosition().x << "," << owner.panel->GetScreenPosition().y;
    popup->Cancel();
    ASSERT_TRUE(Gone(popup));
}

TEST(PopupWindow, AContextMenuRequestInsideDoesNotReachTheOwner)
{
    Owner owner;
    auto popup = OpenPopup(owner.panel);
    // Context menu events are command events and climb to the parent unless something stops them;
    // the popup must be that something.
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, popup->GetId(), popup->GetScreenPosition());
    event.SetEventObject(popup.get());
    popup->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(0, owner.contextMenus);
    popup->Cancel();
    ASSERT_TRUE(Gone(popup));
}
}
