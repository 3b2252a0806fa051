/*
 * Checks that a tip window sizes itself to its text and finds its place in the frame around an
 * item. Host builds a shown frame with a panel for each test and destroys it at the end. The tests
 * create the tip on the panel, yet expect the frame as its parent, so positions are compared in
 * the frame's client coordinates.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/tipwindow.h"
#include "support/guiwait.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
struct Host
{
    Host()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(50, 50), wxSize(400, 300));
        panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        // A constructor cannot hold ASSERT_TRUE, so the result is kept for a test to assert.
        shown = kqtest::ActivateAndWait(frame);
    }
    ~Host()
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }
    wxFrame* frame;
    wxPanel* panel;
    bool shown = false;
};

TEST(TipWindow, IsAsLargeAsItsLinesAndAFrame)
{
    Host host;
    auto* tip = new kqx::TipWindow(host.panel, "a\nbc", wxRect(10, 10, 20, 20));
    wxClientDC dc(tip);
    dc.SetFont(tip->GetFont());
    const wxSize a = dc.GetTextExtent("a");
    const wxSize bc = dc.GetTextExtent("bc");
    const int lineHeight = std::max(a.GetHeight(), bc.GetHeight());
    // The widest line sets the width and the line count the height, with 8 pixels more in both
    // directions.
    EXPECT_EQ(wxSize(bc.GetWidth() + 8, 2 * lineHeight + 8), tip->GetClientSize());
    ASSERT_EQ(2u, tip->GetLines().size());
    EXPECT_EQ("a", tip->GetLines()[0]);
    EXPECT_EQ("bc", tip->GetLines()[1]);
    EXPECT_EQ(host.frame, tip->GetParent());
    EXPECT_FALSE(tip->IsEnabled());
    tip->Destroy();
}

TEST(TipWindow, PlacesItselfBelowAboveOrLeftOfTheItem)
{
    Host host;
    ASSERT_TRUE(host.shown);
    const wxSize client = host.frame->GetClientSize();
    // The tip lies in the frame's client area; the item is given in the panel's.
    const wxPoint offset = host.panel->ClientToScreen(wxPoint(0, 0)) - host.frame->ClientToScreen(wxPoint(0, 0));
    struct Row
    {
        wxRect item;
        const char* where;
    };
    for (const Row& row : {Row{wxRect(10, 10, 30, 20), "below"}, Row{wxRect(10, client.y - 30, 30, 20), "above"},
                           Row{wxRect(client.x - 40, 10, 30, 20), "left"}})
    {
        auto* tip = new kqx::TipWindow(host.panel, "a tip text", row.item);
        // The item (10, 10, 30, 20) grows to (-10, -10, 70, 60), whose bottom row is 49: the tip
        // starts there. For the "above" item that row would be client.y + 9, outside the client
        // area.
        wxRect grown = wxRect(row.item).Inflate(20);
        grown.Offset(offset);
        const wxRect rect = tip->GetRect();
        if (wxString(row.where) == "below")
            EXPECT_EQ(wxPoint(grown.x, grown.GetBottom()), rect.GetPosition());
        else if (wxString(row.where) == "above")
            EXPECT_EQ(wxPoint(grown.x, grown.y - rect.height), rect.GetPosition());
        else
            EXPECT_EQ(client.x, rect.GetRight() + 1) << "ends at the client area's edge";
        tip->Destroy();
    }
}
}
