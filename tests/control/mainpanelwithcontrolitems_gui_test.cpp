// The pane of control items: an item for every value that an item type fits,
// values requested on every refresh tick (the second family's actual values
// once), the hit test of the context menu and the copy to the side bar.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxcommandevent.h"
#include "control/controlitem.h"
#include "core/fakedocument.h"
#include "control/mainpanelwithcontrolitems.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

namespace
{
// Records the values the panel's items ask for; answers as either family.
class RecordingDocument : public fake::FakeDocument
{
public:
    using fake::FakeDocument::FakeDocument;
    // Ids are kept in call order with repeats, so the size of the list counts the requests and its
    // first entry tells which item asked first.
    bool ReadParameter(uint32_t id) override
    {
        requested.push_back(id);
        return true;
    }
    bool IsNubraxoDocument() override { return nubraxo; }

    std::vector<uint32_t> requested;
    // Read at each call, so a test can switch the family between panels that share the one
    // document.
    bool nubraxo = false;
};

// Stands in for the actual-value pane, which reads the second family's values once.
class ActualValuesLikePanel : public MainPanelWithControlItems
{
public:
    using MainPanelWithControlItems::MainPanelWithControlItems;

protected:
    // This alone changes nothing: the panel stops after its first requests only when the document
    // also answers as the second family.
    bool RequestsOnce() const override { return true; }
};

class MainPanelWithControlItemsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Image handlers are global to the process, so they are registered only if an earlier test
        // has not done so.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "Control values", wxPoint(30, 30), wxSize(600, 400));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        // Two actual values (read from the drive) and a parameter that no item type fits.
        Set(0x60049, "value", 12.5);
        Set(0x6004A, "value", 230.0);
        Set(0x20005, "value", kq::TypedValue(static_cast<short>(3)));  // no item type fits
    }
    void TearDown() override
    {
        // Destroying a top-level window is deferred to the event loop. The flush lets it happen
        // here, while the document that the panel points to still exists.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        // Setting a property can leave the value marked as modified; clearing the mark makes it
        // look like one read from the drive.
        document.GetParameters()->ClearModified(id);
    }
    template <typename Panel>
    Panel* MakePanel()
    {
        auto* panel = new Panel(&document, frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The checks are EXPECT and not ASSERT because this function returns a value, and a fatal
        // assertion can only be used in a function returning void.
        EXPECT_NE(nullptr, panel->AddControlItem(sizer, 0x60049));
        // The refused value sits between two that fit, which shows that a refusal leaves no gap:
        // the accepted items get indexes 0 and 1.
        EXPECT_EQ(nullptr, panel->AddControlItem(sizer, 0x20005));
        EXPECT_NE(nullptr, panel->AddControlItem(sizer, 0x6004A));
        panel->SetSizer(sizer);
        sizer->SetSizeHints(panel);
        // The frame lays out the pane window, which is the scrolled wrapper around the panel, not
        // the panel itself.
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        return panel;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    fake::Drive drive;
    // Declared after the drive, because it is constructed from it and must be destroyed before it.
    RecordingDocument document{drive};
    wxFrame* frame = nullptr;
};

TEST_F(MainPanelWithControlItemsTest, AnItemIsAddedForEachValueThatAnItemTypeFitsInsideTheScrolledWrapper)
{
    auto* panel = MakePanel<MainPanelWithControlItems>();
    // Fatal on a mismatch, since the lines below index both items.
    ASSERT_EQ(2u, panel->GetItems().size());
    EXPECT_EQ(0x60049u, panel->GetItems()[0]->GetParamObjId());
    EXPECT_EQ(0x6004Au, panel->GetItems()[1]->GetParamObjId());
    EXPECT_EQ("ControlItem", panel->GetItems()[0]->GetName());
    EXPECT_EQ(panel, panel->GetItems()[0]->GetParent());
    EXPECT_NE(panel, panel->GetPaneWindow()) << "the scrolled wrapper";
    EXPECT_FALSE(panel->HasActiveItems());
    EXPECT_EQ(-1, panel->GetContextItem());
    frame->Show();
    kqtest::ActivateAndWait(frame);
    // Let the new window paint before it is captured.
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "control_items_pane");
}

TEST_F(MainPanelWithControlItemsTest, EveryTickRequestsEveryItemExceptTheSecondFamilysActualValuesAfterTheFirst)
{
    struct Case
    {
        bool nubraxo;
        bool once;
        // Two items over three ticks make 2 * 3 = 6 requests; when both flags are set only the
        // first tick asks, which leaves 2.
        size_t requestsAfterThreeTicks;
    };
    for (const Case c : {Case{false, false, 6}, Case{false, true, 6}, Case{true, false, 6}, Case{true, true, 2}})
    {
        SCOPED_TRACE(testing::Message() << "second family " << c.nubraxo << ", read once " << c.once);
        document.nubraxo = c.nubraxo;
        document.requested.clear();
        MainPanelWithControlItems* panel = c.once ? MakePanel<ActualValuesLikePanel>()
                                                  : MakePanel<MainPanelWithControlItems>();
        // Drops whatever was requested while the panel was built, so that only the three ticks
        // count.
        document.requested.clear();
        for (int tick = 0; tick < 3; ++tick)
            panel->UpdateItems();
        EXPECT_EQ(c.requestsAfterThreeTicks, document.requested.size());
        if (!document.requested.empty())
            EXPECT_EQ(0x60049u, document.requested[0]);
        panel->SetDocument(nullptr);
        // The document still exists and would record a request, so an empty list after the next
        // tick proves that the panel asked nothing.
        document.requested.clear();
        panel->UpdateItems();
        EXPECT_TRUE(document.requested.empty()) << "nothing without a document";
        panel->Destroy();
        kqtest::FlushEvents();
    }
}

TEST_F(MainPanelWithControlItemsTest, TheHitTestFindsTheItemUnderThePointAndTheCopyPostsItsValueIdToTheOutermostWindow)
{
    auto* panel = MakePanel<MainPanelWithControlItems>();
    frame->Show();
    kqtest::FlushEvents();
    // The rectangle is relative to the item's parent, the panel, and the hit test takes its points
    // in the same coordinates.
    const wxRect second = panel->GetItems()[1]->GetRect();
    EXPECT_EQ(1, panel->HitTest(second.GetPosition() + wxPoint(2, 2)));
    EXPECT_EQ(0, panel->HitTest(panel->GetItems()[0]->GetRect().GetPosition() + wxPoint(1, 1)));
    EXPECT_EQ(-1, panel->HitTest(wxPoint(second.GetRight() + 50, second.GetBottom() + 50)));

    // A right click beside the items shows no menu and remembers no item.
    wxContextMenuEvent outside(wxEVT_CONTEXT_MENU, panel->GetId(),
                               panel->ClientToScreen(wxPoint(second.GetRight() + 50, second.GetBottom() + 50)));
    // Handled synchronously, so the remembered item can be checked on the next line without
    // running the event loop.
    panel->GetEventHandler()->ProcessEvent(outside);
    EXPECT_EQ(-1, panel->GetContextItem());

    std::vector<wxString> commands;
    frame->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { commands.push_back(event.GetString()); });
    panel->AddItemToSideBar(1);
    // With two items the valid indexes are 0 and 1; -1 and 2 lie just outside on either side and
    // must post nothing.
    panel->AddItemToSideBar(-1);
    panel->AddItemToSideBar(2);
    // The commands are posted, not handled at once; the flush delivers them, including any wrongly
    // posted for the two bad indexes, before they are counted.
    kqtest::FlushEvents();
    ASSERT_EQ(1u, commands.size());
    // The id is written in decimal: 0x6004A gives "add2sidebar(393290)".
    EXPECT_EQ(wxString::Format("add2sidebar(%d)", 0x6004A), commands[0]) << "the value id of the second item";
}
}
