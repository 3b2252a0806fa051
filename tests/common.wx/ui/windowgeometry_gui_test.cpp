/*
 * Checks window placement, saving and restoring on real wx windows, so it needs a display to run.
 * The fixture gives each test a parent frame inside the first display's work area, and expected
 * positions are computed from that area or from the frame's own rectangle. Tests of stored
 * geometry hold a scoped configuration, write keys under a window's group and restore from them,
 * or save and read the keys back. Window states and posted events can arrive later than the call
 * that causes them, so those tests pump events before checking.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
class WindowGeometryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The client area leaves out task bars and may not start at (0, 0), so positions are given
        // relative to its corner.
        m_area = wxDisplay(0u).GetClientArea();
        m_frame = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(m_area.x + 100, m_area.y + 100), wxSize(400, 300));
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion; the yield lets pending events
        // run before the next test makes its frame.
        m_frame->Destroy();
        wxYield();
    }

    wxRect m_area;
    wxFrame* m_frame = nullptr;
};
}

TEST_F(WindowGeometryTest, DialogGoesNearItsParentAndStaysInsideTheDisplay)
{
    const wxRect parent = m_frame->GetRect();
    EXPECT_EQ(wxDefaultPosition, kqx::GetDialogPositionNearParent(nullptr));
    // The dialog's corner goes 100 pixels left of and above the parent's centre. For the 400 x 300
    // frame that is 200 - 100 = 100 pixels in and 150 - 100 = 50 down.
    EXPECT_EQ(wxPoint(parent.x + parent.width / 2 - 100, parent.y + parent.height / 2 - 100),
              kqx::GetDialogPositionNearParent(m_frame));

    wxDialog small(m_frame, wxID_ANY, "small", wxDefaultPosition, wxSize(150, 100));
    kqx::PlaceDialogNearParent(&small);
    EXPECT_EQ(kqx::GetDialogPositionNearParent(m_frame), small.GetPosition());

    // Too big to fit beside the parent: pulled back to end 51 pixels before the edges.
    wxDialog big(m_frame, wxID_ANY, "big", wxDefaultPosition, wxSize(m_area.width - 150, m_area.height - 150));
    // Unlimited, the dialog would start 200 pixels into the area and end at 200 + width - 150,
    // which is 50 past the right edge. Pulled back to end 51 before it, it starts 99 pixels in.
    kqx::PlaceDialogNearParent(&big);
    EXPECT_EQ(m_area.x + m_area.width - 51, big.GetRect().x + big.GetRect().width);
    EXPECT_EQ(m_area.y + m_area.height - 51, big.GetRect().y + big.GetRect().height);
    kqx::PlaceDialogNearParent(nullptr);
}

TEST_F(WindowGeometryTest, NarrowDialogsAreWidened)
{
    // The target width is one and a half times the height, 450 for a height of 300. A narrower
    // dialog gets the mean of its own width and that target, here 275.
    wxDialog narrow(m_frame, wxID_ANY, "narrow", wxDefaultPosition, wxSize(100, 300));
    kqx::AdjustDialogWidth(&narrow);
    EXPECT_EQ(wxSize((100 + 450) / 2, 300), narrow.GetSize());
    // Exactly at the target width, so the size must not change.
    wxDialog wide(m_frame, wxID_ANY, "wide", wxDefaultPosition, wxSize(450, 300));
    kqx::AdjustDialogWidth(&wide);
    EXPECT_EQ(wxSize(450, 300), wide.GetSize());
    kqx::AdjustDialogWidth(nullptr);
}

TEST_F(WindowGeometryTest, TopLevelParent)
{
    auto* inner = new wxPanel(new wxPanel(m_frame));
    // Two nested panels make sure that the search climbs past more than the immediate parent.
    EXPECT_EQ(m_frame, kqx::GetTopLevelParent(inner));
    EXPECT_EQ(m_frame, kqx::GetTopLevelParent(m_frame));
    EXPECT_EQ(nullptr, kqx::GetTopLevelParent(nullptr));
}

namespace
{
// Writes the first `keys` entries in the order x, y, width, height, so 3 leaves out Height and
// makes an incomplete record. The group is given without a trailing slash.
void WriteGeometry(wxConfigBase& config, const wxString& group, const wxRect& rect, int keys = 4)
{
    const char* names[] = {"XPosition", "YPosition", "Width", "Height"};
    const int values[] = {rect.x, rect.y, rect.width, rect.height};
    for (int i = 0; i < keys; ++i)
        config.Write(group + "/" + names[i], values[i]);
}
}

// Restoring is all or nothing: with a key missing, or with a rectangle that no display shows, the
// panel keeps the rectangle it was created with.
TEST_F(WindowGeometryTest, AStoredGeometryIsRestoredWhenComplete)
{
    kqtest::ScopedConfig config;
    const wxRect created(5, 5, 50, 40);
    const wxRect stored(20, 30, 120, 90);
    const struct
    {
        const char* name;
        int keys;
        wxRect stored;
        wxRect restored;
    } cases[] = {
        {"all four keys", 4, stored, stored},
        {"three keys", 3, stored, created},
        {"no longer on a display", 4, {100000, 30, 120, 90}, created},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the Height written by the first case would still be there and complete the
        // three-key case.
        config.Config().DeleteAll();
        // The window name decides the configuration group: "geometrypanel" is looked up under
        // "/LastRun/Wndgeometrypanel".
        auto* panel = new wxPanel(m_frame, wxID_ANY, created.GetPosition(), created.GetSize(), 0, "geometrypanel");
        WriteGeometry(config.Config(), "/LastRun/Wndgeometrypanel", c.stored, c.keys);
        kqx::RestoreWindowGeometry(panel);
        EXPECT_EQ(c.restored, panel->GetRect());
        // Restoring leaves the configuration's current path at the window's group. Relative keys
        // used afterwards would resolve there, so these tests use absolute ones.
        EXPECT_EQ("/LastRun/Wndgeometrypanel", config.Config().GetPath());
        panel->Destroy();
    }
}

TEST_F(WindowGeometryTest, ATopLevelWindowIsRestoredWhollyOnTheWorkArea)
{
    kqtest::ScopedConfig config;
    // Partly off the bottom right corner, yet its middle and upper part on the display.
    const wxRect stored(m_area.GetRight() - 330, m_area.GetBottom() - 250, 400, 300);
    const wxString group = kqx::GetWindowConfigPath(m_frame);
    WriteGeometry(config.Config(), group, stored);
    kqx::RestoreWindowGeometry(m_frame);
    // GetRight and GetBottom name the last pixel inside. The stored window ends at right - 330 +
    // 399, 69 pixels too far, and 49 too low, so it moves by those amounts and keeps its size.
    EXPECT_EQ(wxRect(m_area.GetRight() - 399, m_area.GetBottom() - 299, 400, 300), m_frame->GetRect());

    auto* dialog = new wxDialog(m_frame, wxID_ANY, "placed", wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE,
                                "placeddialog");
    WriteGeometry(config.Config(), kqx::GetWindowConfigPath(dialog), stored);
    kqx::RestoreWindowPosition(dialog);
    EXPECT_TRUE(m_area.Contains(dialog->GetRect())) << dialog->GetRect().x << "," << dialog->GetRect().y;
    dialog->Destroy();
}

TEST_F(WindowGeometryTest, SavingAndRestoringThePosition)
{
    kqtest::ScopedConfig config;
    // A child's position is relative to its parent, so 12 and 14 are expected in the configuration
    // whatever the frame's place on the screen.
    auto* panel = new wxPanel(m_frame, wxID_ANY, wxPoint(12, 14), wxSize(60, 50), 0, "positionpanel");
    kqx::SaveWindowGeometry(panel);
    wxConfigBase& c = config.Config();
    EXPECT_EQ(12, c.Read("/LastRun/Wndpositionpanel/XPosition", -1L));
    EXPECT_EQ(14, c.Read("/LastRun/Wndpositionpanel/YPosition", -1L));
    EXPECT_EQ(60, c.Read("/LastRun/Wndpositionpanel/Width", -1L));
    EXPECT_EQ(50, c.Read("/LastRun/Wndpositionpanel/Height", -1L));
    EXPECT_FALSE(c.Exists("/LastRun/Wndpositionpanel/State"));  // not a top-level window

    // Both a position and a size key are changed, to show that RestoreWindowPosition applies x =
    // 40 but ignores the width of 500.
    c.Write("/LastRun/Wndpositionpanel/XPosition", 40);
    c.Write("/LastRun/Wndpositionpanel/Width", 500);
    kqx::RestoreWindowPosition(panel);
    EXPECT_EQ(wxRect(40, 14, 60, 50), panel->GetRect());
}

TEST_F(WindowGeometryTest, OnlyTheMaximisedStateIsRestored)
{
    kqtest::ScopedConfig config;
    kqx::SaveWindowGeometry(m_frame);
    // The frames made below have another title but the same default window name as this one, and
    // the test relies on their sharing this group.
    const wxString group = kqx::GetWindowConfigPath(m_frame);
    EXPECT_EQ("normal", config.Config().Read(group + "/State", wxString()));
    for (const char* state : {"iconized", "fullscreen", "maximized"})
    {
        SCOPED_TRACE(state);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "restored", wxPoint(m_area.x + 50, m_area.y + 50), wxSize(300, 200));
        config.Config().Write(group + "/State", wxString(state));
        kqx::RestoreWindowGeometry(frame);
        // The frame is shown before its state is checked, and the window system may maximise it
        // only after further events, hence the wait.
        frame->Show();
        const bool maximized = wxString(state) == "maximized";
        kqtest::RunEventsUntil([&] { return frame->IsMaximized() == maximized; }, 2000);
        EXPECT_EQ(maximized, frame->IsMaximized());
        EXPECT_FALSE(frame->IsIconized());
        if (maximized)
        {
            kqx::SaveWindowGeometry(frame);
            EXPECT_EQ("maximized", config.Config().Read(group + "/State", wxString()));
        }
        // Gone before the next pass creates another frame of the same name.
        frame->Destroy();
        wxYield();
    }
}

TEST_F(WindowGeometryTest, NavigationKeysBecomeFocusMovesOfTheParent)
{
    auto* parent = new wxPanel(m_frame);
    auto* child = new wxPanel(parent);
    std::vector<bool> directions;
    // The handler does not skip the event, so the panel's own navigation does not run and no focus
    // really moves. Arrow and Enter keys must also look as if they came from Tab.
    parent->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& event) {
        EXPECT_TRUE(event.IsFromTab());
        EXPECT_EQ(child, event.GetCurrentFocus());
        directions.push_back(event.GetDirection());
    });
    // Shift+Tab and Up go backwards; Tab, Down and both Enter keys go forwards. For keys that are
    // not handled, `forward` is not looked at.
    const struct
    {
        int key;
        bool shift;
        bool handled;
        bool forward;
    } cases[] = {
        {WXK_TAB, true, true, false},  {WXK_TAB, false, true, true},   {WXK_UP, false, true, false},
        {WXK_DOWN, false, true, true}, {WXK_RETURN, false, true, true}, {WXK_NUMPAD_ENTER, false, true, true},
        {WXK_ESCAPE, false, false, false}, {'A', false, false, false},
    };
    for (const auto& c : cases)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetShiftDown(c.shift);
        directions.clear();
        EXPECT_EQ(c.handled, kqx::HandleNavigationKey(child, key)) << c.key;
        EXPECT_TRUE(directions.empty()) << "posted, not processed at once";
        kqtest::FlushEvents();
        // An assertion rather than an expectation, because directions[0] is read next and must
        // exist.
        ASSERT_EQ(c.handled ? 1u : 0u, directions.size()) << c.key;
        if (c.handled)
            EXPECT_EQ(c.forward, directions[0]) << c.key;
    }
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    EXPECT_FALSE(kqx::HandleNavigationKey(nullptr, tab));
}

TEST_F(WindowGeometryTest, RootTopLevelWindowAndTitleWidth)
{
    auto* dialog = new wxDialog(m_frame, wxID_ANY, "inner");
    auto* inner = new wxPanel(new wxPanel(dialog));
    // Unlike GetTopLevelParent, which stops at the first top-level window, this climbs on through
    // the dialog to the frame that owns it.
    EXPECT_EQ(m_frame, kqx::GetRootTopLevelWindow(inner));
    EXPECT_EQ(m_frame, kqx::GetRootTopLevelWindow(m_frame));
    EXPECT_EQ(nullptr, kqx::GetRootTopLevelWindow(nullptr));

    m_frame->SetTitle("A rather long title of a window that is narrow");
    m_frame->SetSize(100, 300);
    kqx::FitWidthToTitle(m_frame);
    // The width becomes that of the title text plus a fixed 150 pixels for the rest of the title
    // bar.
    EXPECT_EQ(kqx::GetTextExtent(m_frame, m_frame->GetTitle()).x + 150, m_frame->GetSize().x);
    dialog->Destroy();
}
