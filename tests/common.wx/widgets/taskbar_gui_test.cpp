/*
 * Exercises a bar of collapsible groups in which opening one closes the other. The bar gives out
 * item ids from 1 and uses 0 for none; every opening or closing posts the group's command id as a
 * menu event, and a click on a row posts the row's id. Host gathers these events at the frame, and
 * the tests compare them step by step through Commands(), which empties the record each time.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "support/guiwait.h"

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace
{
struct Host
{
    Host()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tasks", wxPoint(60, 60), wxSize(300, 400));
        bar = new kqx::TaskBar(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxEXPAND);
        frame->SetSizer(sizer);
        // Command events travel up from the bar through its parents, so the frame sees them all in
        // their order.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    }
    ~Host() { frame->Destroy(); }
    // The cast relies on AddItem() making nothing but groups; an unknown id stays a null pointer.
    kqx::TaskBarItemGroup* Group(int itemId) { return static_cast<kqx::TaskBarItemGroup*>(bar->FindItem(itemId)); }
    // Lets waiting events arrive first, then hands out the record and leaves it empty, so each
    // call gives what came since the last one.
    std::vector<int> Commands()
    {
        kqtest::FlushEvents();
        std::vector<int> seen;
        seen.swap(commands);
        return seen;
    }
    wxFrame* frame;
    kqx::TaskBar* bar;
    std::vector<int> commands;
};

TEST(TaskBar, ItemIdsRunOnAndOnlyGroupsAreMade)
{
    Host host;
    EXPECT_EQ(1, host.bar->AddItem(5001, "group", "Tools"));
    // The kind is compared with its case, so "Group" is refused with 0. A refused item uses up no
    // id: the next group gets 2.
    EXPECT_EQ(0, host.bar->AddItem(5002, "Group", "Other"));
    EXPECT_EQ(0, host.bar->AddItem(5002, "button", "Other"));
    EXPECT_EQ(2, host.bar->AddItem(5003, "group", "Views"));
    EXPECT_EQ(2u, host.bar->GetItemCount());
    EXPECT_EQ(2, host.bar->FindItemByName("Views"));
    EXPECT_EQ(0, host.bar->FindItemByName("views"));
    size_t index = 0;
    // For an id that is not found, the index comes back as the number of items, here 2.
    EXPECT_EQ(nullptr, host.bar->FindItem(7, &index));
    EXPECT_EQ(2u, index);
}

TEST(TaskBar, AtMostOneGroupIsOpen)
{
    Host host;
    host.bar->AddItem(5001, "group", "Tools");
    host.bar->AddItem(5002, "group", "Views");
    host.bar->AddItem(5003, "group", "Help");
    struct Row
    {
        const char* what;
        char op;  // e expand, c collapse
        int item;
        bool result;
        int expanded;
        // The command ids in the order of posting. Opening item 2 while 1 is open gives 5001 for
        // the closing, then 5002 for the opening; opening the open one again gives 5002 twice.
        std::vector<int> commands;
        std::vector<bool> open;
    };
    const Row rows[] = {
        {"expand the first", 'e', 1, true, 1, {5001}, {true, false, false}},
        {"expand another: the first closes", 'e', 2, true, 2, {5001, 5002}, {false, true, false}},
        {"expand the open one again: closed and opened", 'e', 2, true, 2, {5002, 5002}, {false, true, false}},
        {"an unknown item changes nothing", 'e', 9, false, 2, {}, {false, true, false}},
        {"collapse", 'c', 2, true, 0, {5002}, {false, false, false}},
        {"collapse an unknown item", 'c', 0, true, 0, {}, {false, false, false}},
    };
    // Drops whatever adding the groups may have posted, so the first row starts from an empty
    // record.
    host.Commands();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        if (row.op == 'e')
            EXPECT_EQ(row.result, host.bar->ExpandItem(row.item));
        else
            host.bar->CollapseItem(row.item);
        EXPECT_EQ(row.expanded, host.bar->GetExpandedItem());
        EXPECT_EQ(row.commands, host.Commands());
        for (int item = 1; item <= 3; ++item)
            EXPECT_EQ(row.open[item - 1], host.bar->FindItem(item)->IsExpanded()) << "item " << item;
    }
}

TEST(TaskBar, BestSizeOfItems)
{
    Host host;
    struct Probe : kqx::TaskBar
    {
        using kqx::TaskBar::DoGetBestSize;
    };
    const auto best = [&] { return static_cast<Probe*>(host.bar)->DoGetBestSize(); };
    EXPECT_EQ(wxSize(0, 0), best());
    host.bar->AddItem(5001, "group", "Tools");
    host.bar->AddItem(5002, "group", "A much longer group title");
    const wxSize a = host.bar->FindItem(1)->GetBestSize();
    const wxSize b = host.bar->FindItem(2)->GetBestSize();
    // The groups stand one below the other: the widest sets the width and the heights add up.
    EXPECT_EQ(wxSize(std::max(a.x, b.x), a.y + b.y), best());
}

TEST(TaskBar, HeaderAndRowClicksPostMenuCommands)
{
    Host host;
    host.bar->AddItem(5001, "group", "Tools");
    kqx::TaskBarItemGroup* group = host.Group(1);
    const wxBitmap picture = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MENU, wxSize(16, 16));
    group->AddItem(7001, "Read parameters", picture);
    group->AddItem(7002, "Write parameters", picture);
    EXPECT_FALSE(group->RemoveItem(5));
    // The group was added after the sizer was set; the header needs its place before it can be
    // clicked.
    host.frame->Layout();
    ASSERT_TRUE(kqtest::ActivateAndWait(host.frame));
    host.Commands();

    wxGradientButton* header = group->GetHeader();
    kqtest::ClickAt(header->ClientToScreen(wxPoint(header->GetClientSize().x / 2, header->GetClientSize().y / 2)));
    EXPECT_EQ(std::vector<int>{5001}, host.Commands()) << "the header expands the group";
    EXPECT_EQ(1, host.bar->GetExpandedItem());
    // The opened group is taller now, and its rows have their places only after a new layout.
    host.frame->Layout();
    kqtest::FlushEvents();
    // Rows are counted from 0, so 1 is the second one, while FindRowAt() answers with the row's
    // command id, or -1 beside the rows.
    const wxRect row = group->GetRowRect(1);
    ASSERT_FALSE(row.IsEmpty());
    EXPECT_EQ(7002, group->FindRowAt(row.GetTopLeft() + wxPoint(1, 1)));
    EXPECT_EQ(-1, group->FindRowAt(wxPoint(-5, -5)));
    // A click on the row's text, as a user's.
    wxWindow* text = group->FindWindow(7002);
    // The row's text is a window of its own that carries the row's id; a click on it must count as
    // one on the row.
    ASSERT_NE(nullptr, text);
    kqtest::ClickAt(text->GetScreenRect().GetTopLeft() + wxPoint(3, 3));
    EXPECT_EQ(std::vector<int>{7002}, host.Commands());
    EXPECT_TRUE(kqtest::SaveScreenshot(host.frame, "taskbar").size() > 0);
    kqtest::ClickAt(header->ClientToScreen(wxPoint(10, 5)));
    EXPECT_EQ(std::vector<int>{5001}, host.Commands()) << "the header collapses it again";
    EXPECT_EQ(0, host.bar->GetExpandedItem());
}
}
