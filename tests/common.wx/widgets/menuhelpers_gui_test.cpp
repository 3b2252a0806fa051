/*
 * Exercises the menu helpers on a real frame whose bar holds File, Device and Help. Each test
 * starts from a Device menu reading "A - B More", changes it through the helpers and compares the
 * outcome as text, so order and separators are checked at once. Showing an item can add a
 * separator, while hiding it takes away only the item; the cleanup helpers then remove separators
 * that lead, trail or repeat. The last test follows one command id through the menu, the toolbar
 * and a control in the toolbar.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/menuhelpers.h"
#include "support/guiwait.h"

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace
{
// The ids count up from 6101. Only IdA, IdB and IdSub are in the menu after SetUp; the tests add
// the others.
enum
{
    IdA = 6101,
    IdB,
    IdC,
    IdNew,
    IdSub,
    IdControl
};

// The menu's items as a text: "-" for a separator, else the label.
wxString Items(wxMenu* menu)
{
    wxString text;
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
    {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        // The label comes without its mnemonic. A submenu shows up as its own label only, never
        // with its content.
        text += (text.empty() ? "" : " ") + (item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
    }
    return text;
}

class MenuHelpersTest : public testing::Test
{
protected:
    // The bar takes over its menus and the frame takes over the bar, so TearDown needs to destroy
    // only the frame.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "menus", wxDefaultPosition, wxSize(400, 200));
        m_device = new wxMenu;
        m_device->Append(IdA, "A");
        m_device->AppendSeparator();
        m_device->Append(IdB, "B");
        auto* sub = new wxMenu;
        // Lies one level down, so the tests can tell whether a helper looks only at a menu's own
        // items.
        sub->Append(IdSub, "Sub item");
        m_device->AppendSubMenu(sub, "More");
        m_bar = new wxMenuBar;
        m_bar->Append(new wxMenu, "&File");
        m_bar->Append(m_device, "&Device");
        m_bar->Append(new wxMenu, "&Help");
        m_frame->SetMenuBar(m_bar);
        new wxPanel(m_frame);
        m_frame->Show();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        kqtest::FlushEvents();
    }

    wxFrame* m_frame = nullptr;
    wxMenuBar* m_bar = nullptr;
    wxMenu* m_device = nullptr;
};
}

TEST_F(MenuHelpersTest, RedundantSeparatorsAreRemoved)
{
    // In the first case the leading separator, one of the middle pair and the trailing one go,
    // which makes 3. A menu of nothing but separators ends up empty.
    const struct
    {
        const char* items;  // "-" a separator
        const char* cleaned;
        int removed;
    } cases[] = {
        {"- A - - B -", "A - B", 3},
        {"- - -", "", 3},
        {"A - B", "A - B", 0},
        {"", "", 0},
        {"A - - - B - C", "A - B - C", 2},
    };
    for (const auto& c : cases)
    {
        wxMenu menu;
        // The '\0' switches off wxSplit's escape character, so each piece is taken as written.
        for (const wxString& item : wxSplit(c.items, ' ', '\0'))
            if (item == "-")
                menu.AppendSeparator();
            else if (!item.empty())
                menu.Append(wxID_ANY, item);
        EXPECT_EQ(c.removed, kqx::RemoveRedundantMenuSeparators(&menu)) << c.items;
        EXPECT_EQ(c.cleaned, Items(&menu)) << c.items;

        // The same menu planned as ids, each item's letter its id.
        std::vector<int> ids;
        for (const wxString& item : wxSplit(c.items, ' ', '\0'))
            if (!item.empty())
                ids.push_back(item[0]);
        wxString planned;
        for (const int id : kqx::WithoutRedundantSeparators(ids, '-'))
            planned += (planned.empty() ? "" : " ") + wxString(static_cast<wxChar>(id));
        EXPECT_EQ(c.cleaned, planned) << c.items;
    }
    m_device->PrependSeparator();
    m_device->AppendSeparator();
    // Prepending and appending gave "- A - B More -", so two go. The title matches "&Device"
    // without its mnemonic.
    EXPECT_EQ(2, kqx::CleanupFrameMenuByTitle(m_frame, "Device"));
    EXPECT_EQ("A - B More", Items(m_device));
    EXPECT_EQ(0, kqx::CleanupMenuByTitle(m_bar, "Nothing"));
    EXPECT_EQ(0, kqx::RemoveRedundantMenuSeparators(nullptr));
}

TEST_F(MenuHelpersTest, AnItemShownTwiceAddsNoSecondSeparator)
{
    // The last argument asks for a separator, which goes between the anchor A and the new item.
    wxMenuItem* shown = kqx::ShowMenuItem(true, m_bar, IdA, IdNew, "New", "help of new", true);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ("A - New - B More", Items(m_device));
    EXPECT_EQ(shown, kqx::ShowMenuItem(true, m_bar, IdA, IdNew, "New", "help of new", true));
    // Another anchor and an empty help text change nothing for an item that is already there: it
    // keeps its place and its help.
    EXPECT_EQ(shown, kqx::ShowMenuItemBefore(true, m_bar, IdB, IdNew, "New", "", true));
    EXPECT_EQ("A - New - B More", Items(m_device));
    EXPECT_EQ("help of new", m_bar->GetHelpString(IdNew));

    EXPECT_EQ(nullptr, kqx::ShowMenuItem(false, m_bar, IdA, IdNew, "New"));
    // The separator that came with the item stays behind and doubles the old one, so the cleanup
    // below removes exactly one.
    EXPECT_EQ("A - - B More", Items(m_device));
    EXPECT_EQ(1, kqx::CleanupFrameMenuByTitle(m_frame, "Device"));
    EXPECT_EQ(nullptr, kqx::ShowMenuItem(false, m_bar, IdA, IdNew, "New"));  // not there: nothing happens

    // Before the anchor, the separator again just before the new item.
    ASSERT_NE(nullptr, kqx::ShowMenuItemBefore(true, m_bar, IdB, IdC, "C", "", true, wxITEM_CHECK));
    EXPECT_EQ("A - - C B More", Items(m_device));
    EXPECT_TRUE(m_bar->FindItem(IdC)->IsCheckable());
    wxMenu* holder = nullptr;
    // Separators count as positions: A is 0, the two separators 1 and 2, C is 3 and B is 4.
    EXPECT_EQ(4, kqx::FindMenuBarItemPosition(m_bar, IdB, &holder));
    EXPECT_EQ(m_device, holder);
    EXPECT_EQ(-1, kqx::FindMenuItemPosition(m_device, IdSub));  // not among the menu's own items

    // An unknown anchor, or one in a submenu, gives nothing.
    EXPECT_EQ(nullptr, kqx::InsertMenuItemAfter(m_bar, 999, IdNew, "New"));
    EXPECT_EQ(nullptr, kqx::InsertMenuItemAfter(m_device, IdSub, IdNew, "New"));
    EXPECT_EQ(nullptr, kqx::InsertMenuItemAfter(static_cast<wxMenuBar*>(nullptr), IdA, IdNew, "New"));
}

TEST_F(MenuHelpersTest, WholeMenusShownAndHidden)
{
    auto* tools = new wxMenu;
    tools->Append(IdC, "C");
    EXPECT_EQ(tools, kqx::ShowMenuAfter(true, m_frame, "Device", tools, "&Tools"));
    // File is 0 and Device 1, so the menu placed after Device is 2.
    EXPECT_EQ(2, m_bar->FindMenu("Tools"));
    auto* other = new wxMenu;
    // A refused menu is not taken over, which is why the same pointer can be tried again until the
    // third call inserts it.
    EXPECT_EQ(nullptr, kqx::ShowMenuBefore(true, m_frame, "Help", other, "Tools"));  // already there
    EXPECT_EQ(nullptr, kqx::ShowMenuBefore(true, m_frame, "Missing", other, "Other"));
    EXPECT_EQ(other, kqx::ShowMenuBefore(true, m_frame, "File", other, "Other"));
    EXPECT_EQ(0, m_bar->FindMenu("Other"));

    // Hiding finds the menu by its title, so no menu is passed in; the detached one is returned.
    EXPECT_EQ(tools, kqx::ShowMenuAfter(false, m_frame, "Device", nullptr, "Tools"));
    EXPECT_EQ(wxNOT_FOUND, m_bar->FindMenu("Tools"));
    EXPECT_EQ(nullptr, kqx::ShowMenuAfter(false, m_frame, "Device", nullptr, "Tools"));
    delete tools;  // the caller owns a hidden menu
}

TEST_F(MenuHelpersTest, CommandsEnabledInMenuAndToolBar)
{
    wxToolBar* toolBar = m_frame->CreateToolBar();
    // The tool shares its id with the menu item, so one call must switch both.
    toolBar->AddTool(IdA, "A", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR));
    auto* control = new wxTextCtrl(toolBar, IdControl, "x");
    toolBar->AddControl(control);
    toolBar->Realize();

    kqx::DisableCommand(m_frame, IdA);
    EXPECT_FALSE(m_bar->IsEnabled(IdA));
    EXPECT_FALSE(toolBar->GetToolEnabled(IdA));
    kqx::EnableCommand(m_frame, IdA, true);
    EXPECT_TRUE(m_bar->IsEnabled(IdA));
    EXPECT_TRUE(toolBar->GetToolEnabled(IdA));

    kqx::DisableCommand(m_frame, IdControl);
    // This id belongs to a window in the toolbar, so the window itself must be disabled.
    EXPECT_FALSE(control->IsEnabled());
    kqx::EnableCommand(m_frame, IdB, false);
    EXPECT_FALSE(m_bar->IsEnabled(IdB));
    kqx::EnableCommand(nullptr, IdB, true);
    // Looked at: the menu bar, the tool greyed out beside it, the disabled text field.
    kqx::DisableCommand(m_frame, IdA);
    ASSERT_TRUE(kqtest::ActivateAndWait(m_frame));
    m_frame->SendSizeEvent();
    // The condition never holds, so this simply runs the event loop for the full 300 ms, giving
    // the toolbar time to draw.
    kqtest::RunEventsUntil([] { return false; }, 300);
    EXPECT_FALSE(kqtest::SaveScreenshot(m_frame, "menuhelpers_toolbar").empty());
}
