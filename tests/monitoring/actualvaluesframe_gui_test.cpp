// The actual values as a window and as a pane: the fixed columns and the
// document's columns, the reads of a refresh cycle closed by the cycle's end,
// the status bar's flash, the copy to the side bar, the window of a file
// document, and both forms on the simulator.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/statusbar.h"
#include "control/controlitem.h"
#include "control/controlitemerror.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "movrix/movrixdevicedocument.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"
#include "support/valuefields.h"

#include <wx/display.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>

namespace
{
kqx::ValueIdList Ids(size_t count)
{
    kqx::ValueIdList ids;
    for (size_t i = 0; i < count; ++i)
        ids.push_back(0x70000u + static_cast<uint32_t>(i));
    return ids;
}

std::vector<size_t> Sizes(const std::vector<kqx::ValueIdList>& columns)
{
    std::vector<size_t> sizes;
    for (const kqx::ValueIdList& column : columns)
        sizes.push_back(column.size());
    return sizes;
}

// The ids of the columns joined again, to see that none is lost or repeated.
kqx::ValueIdList Joined(const std::vector<kqx::ValueIdList>& columns)
{
    kqx::ValueIdList ids;
    for (const kqx::ValueIdList& column : columns)
        ids.insert(ids.end(), column.begin(), column.end());
    return ids;
}
}

TEST(ActualValuesColumns, TheDocumentsIdsSplitIntoTwoOrThreeColumnsInTheWindowAndColumnsOf500InThePane)
{
    struct Case
    {
        size_t ids;
        std::vector<size_t> frame;
        std::vector<size_t> pane;
    };
    const Case cases[] = {
        {0, {0, 0}, {}},
        {1, {1, 0}, {1}},
        {30, {15, 15}, {30}},
        {31, {11, 11, 9}, {31}},
        {32, {11, 11, 10}, {32}},
        {500, {167, 167, 166}, {500}},
        {501, {167, 167, 167}, {500, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ids);
        const kqx::ValueIdList ids = Ids(c.ids);
        const std::vector<kqx::ValueIdList> frame = ActualValuesFrame::SplitDocumentColumns(ids);
        const std::vector<kqx::ValueIdList> pane = ActualValuesMainPanel::SplitDocumentColumns(ids);
        EXPECT_EQ(c.frame, Sizes(frame));
        EXPECT_EQ(c.pane, Sizes(pane));
        EXPECT_EQ(ids, Joined(frame));
        EXPECT_EQ(ids, Joined(pane));
    }
}

// The pane's columns go into rows no wider than the pane shows, in order; a
// column wider than the pane has a row of its own.
TEST(ActualValuesColumns, ThePanesColumnsFillRowsNoWiderThanThePane)
{
    struct Case
    {
        std::vector<int> widths;
        int available;
        std::vector<size_t> rows;
    };
    const Case cases[] = {
        {{}, 500, {}},
        {{240, 240, 300}, 900, {3}},
        {{240, 240, 300}, 780, {3}},
        {{240, 240, 300}, 779, {2, 1}},
        {{240, 240, 300}, 581, {2, 1}},
        {{240, 240, 300}, 479, {1, 1, 1}},
        {{600, 100}, 500, {1, 1}},
        {{100, 600, 100}, 500, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.available);
        EXPECT_EQ(c.rows, ActualValuesMainPanel::ColumnsPerRow(c.widths, c.available));
    }
}

namespace
{
// Records the reads that the items and the window ask for.
class ReadRecordingDocument : public fake::FakeDocument
{
public:
    using fake::FakeDocument::FakeDocument;
    bool ReadParameter(uint32_t id) override
    {
        requested.push_back(id);
        return true;
    }
    bool IsLinkOnline() const override { return busy; }

    std::vector<uint32_t> requested;
    bool busy = false;
};

// A view for the window: the refresh runs only for a window with one.
class BareView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

class ActualValuesFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 300));
        // Two of the fixed values, one of them in the second column; the rest
        // of the fixed ids have no parameter and so no item.
        Set(0x30005, 1500.0);
        Set(0x90001, 48.5);
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
    }
    void Set(uint32_t id, double value)
    {
        document.GetParameters()->CreateAndSetProperty(id, "value", value, kq::CreateOrSet, nullptr);
        document.GetParameters()->ClearModified(id);
    }
    ActualValuesFrame* Open(wxView* withView = nullptr)
    {
        return new ActualValuesFrame(&document, withView, main, "Actual Values");
    }
    static std::vector<uint32_t> ItemIds(const std::vector<ControlItem*>& items)
    {
        std::vector<uint32_t> ids;
        for (const ControlItem* item : items)
            ids.push_back(item->GetParamObjId());
        return ids;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    fake::Drive drive;
    ReadRecordingDocument document{drive};
    wxFrame* main = nullptr;
};
}

TEST_F(ActualValuesFrameTest, AFileDocumentsWindowHasItsItemsButNoToolBarAndNoConnection)
{
    ActualValuesFrame* frame = Open();
    EXPECT_EQ((std::vector<uint32_t>{0x30005, 0x90001}), ItemIds(frame->GetItems()));
    EXPECT_EQ(nullptr, frame->GetToolBar());
    EXPECT_EQ(0, frame->GetFrameStatusBar()->GetConnectionState());
    EXPECT_EQ(nullptr, frame->FindWindow("tip")) << "the tip is the second family's, when connected";
    // Fixed column A, fixed column B and two (empty) document columns.
    EXPECT_EQ(4u, frame->GetColumnRow()->GetItemCount());
    EXPECT_EQ(wxSize(400, 300), frame->GetMinSize());
    frame->Destroy();
}

TEST_F(ActualValuesFrameTest, ARefreshQueuesTheItemsReadsThenTheCycleEndWhoseNotificationFlashesTheStatusBar)
{
    BareView view;
    ActualValuesFrame* frame = Open(&view);
    frame->RunRefreshCycle();
    EXPECT_EQ((std::vector<uint32_t>{0x30005, 0x90001, ActualValuesFrame::CycleEndId}), document.requested);
    // Ticks before the cycle's end queue nothing behind it, and a cycle whose
    // end never comes holds back only a few ticks.
    wxCommandEvent notified(wxEVT_COMMAND_ENTER, ActualValuesFrame::NotifiedId);
    int ticks = 1;
    for (; ticks < 100 && document.requested.size() == 3u; ++ticks)
        frame->RunRefreshCycle();
    EXPECT_GT(ticks, 2);
    EXPECT_LT(ticks, 30);
    EXPECT_EQ(6u, document.requested.size());
    frame->GetEventHandler()->ProcessEvent(notified);
    frame->RunRefreshCycle();
    EXPECT_EQ(9u, document.requested.size()) << "the next tick after the cycle's end reads again";
    frame->GetEventHandler()->ProcessEvent(notified);

    // The first idle time runs one cycle of its own, and only one.
    document.requested.clear();
    frame->Show();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document.requested.empty(); }, 3000));
    kqtest::FlushEvents();
    EXPECT_EQ(3u, document.requested.size());

    // The cycle's end flashes "active" only while the link is busy: a status
    // bar that is shown a drive connected.
    kqx::StatusBar* status = frame->GetFrameStatusBar();
    status->SetConnectionState(2);
    frame->GetEventHandler()->ProcessEvent(notified);
    EXPECT_EQ(2, status->GetShownConnectionState()) << "no flash while the link is idle";
    document.busy = true;
    frame->GetEventHandler()->ProcessEvent(notified);
    EXPECT_EQ(3, status->GetShownConnectionState());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return status->GetShownConnectionState() == 2; }, 3000))
        << "the flash ends by itself";

    frame->SetView(nullptr);
    document.requested.clear();
    frame->RunRefreshCycle();
    EXPECT_TRUE(document.requested.empty()) << "nothing without a view";
    frame->Destroy();
}

TEST_F(ActualValuesFrameTest, TheContextMenusCopyPostsTheItemsValueIdToTheOutermostWindow)
{
    std::vector<wxString> commands;
    main->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { commands.push_back(event.GetString()); });
    ActualValuesFrame* frame = Open();
    frame->AddItemToSideBar(0);
    frame->AddItemToSideBar(7);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !commands.empty(); }, 3000));
    kqtest::FlushEvents();
    EXPECT_EQ(std::vector<wxString>{"add2sidebar(196613)"}, commands);
    frame->Destroy();
}

TEST_F(ActualValuesFrameTest, ThePaneAnswersThatItHasActiveItemsAndReadsItsItemsOnEveryTick)
{
    auto* panel = new ActualValuesMainPanel(&document, main);
    EXPECT_TRUE(panel->HasActiveItems());
    EXPECT_EQ((std::vector<uint32_t>{0x30005, 0x90001}), ItemIds(panel->GetItems()));
    // Two fixed columns; no document column without ids.
    size_t columns = 0;
    for (wxSizerItem* row : panel->GetColumnRows()->GetChildren())
        columns += row->GetSizer()->GetItemCount();
    EXPECT_EQ(2u, columns);
    // The shown pane knows the whole content, so its scroll bars reach every value.
    panel->Show();
    const wxSize content = panel->GetPaneWindow()->GetVirtualSize();
    EXPECT_GE(content.x, panel->GetMinSize().x);
    EXPECT_GE(content.y, panel->GetMinSize().y);
    wxWindow* pane = panel->GetPaneWindow();
    pane->SetSize(150, 100);
    pane->Show();
    kqtest::FlushEvents();
    for (const int orientation : {wxHORIZONTAL, wxVERTICAL})
        EXPECT_GT(pane->GetScrollRange(orientation), pane->GetScrollThumb(orientation)) << orientation;
    panel->UpdateItems();
    panel->UpdateItems();
    EXPECT_EQ((std::vector<uint32_t>{0x30005, 0x90001, 0x30005, 0x90001}), document.requested)
        << "no cycle end in the pane";
    auto* empty = new ActualValuesMainPanel(nullptr, main);
    EXPECT_TRUE(empty->GetItems().empty());
    EXPECT_EQ(nullptr, empty->GetColumnRows());
}

namespace
{
class ActualValuesSimulatorTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(1100, 800));
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
        document.reset();
    }

    static int ErrorItems(const std::vector<ControlItem*>& items)
    {
        return static_cast<int>(std::count_if(items.begin(), items.end(), [](ControlItem* item) {
            return dynamic_cast<ControlItemError*>(item) != nullptr;
        }));
    }

    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* main = nullptr;
};
}

TEST_F(ActualValuesSimulatorTest, TheWindowAndThePaneShowTheSimulatorsValues)
{
    fake::ScopedAccessLevel access{5};
    BareView view;
    auto* frame = new ActualValuesFrame(document.get(), &view, main, "Actual Values");
    ASSERT_NE(nullptr, frame->GetToolBar()) << "a connected drive's window refreshes";
    EXPECT_NE(nullptr, frame->GetToolBar()->FindWindow("control"));
    EXPECT_GT(frame->GetItems().size(), 10u);
    EXPECT_NE(0, frame->GetFrameStatusBar()->GetConnectionState());
    EXPECT_EQ(1, ErrorItems(frame->GetItems())) << "one error list shows all four error words";
    const wxRect screen = wxDisplay(frame).GetClientArea();
    EXPECT_LE(frame->GetSize().GetWidth(), screen.width) << "the window fits on the screen; the rest scrolls";
    EXPECT_LE(frame->GetSize().GetHeight(), screen.height);
    frame->Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::RunEventsUntil([] { return false; }, 1000);
    // Every value shows whole, the drive state's text among them.
    EXPECT_EQ(std::vector<std::string>(), kqtest::CutValueTexts(frame->GetItems()));
    kqtest::SaveScreenshot(frame, "actual_values_frame");
    frame->SetView(nullptr);
    frame->Destroy();
    kqtest::FlushEvents();

    auto* panel = new ActualValuesMainPanel(document.get(), main);
    EXPECT_EQ(1, ErrorItems(panel->GetItems()));
    main->SetSizer(new wxBoxSizer(wxVERTICAL));
    main->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
    panel->Show();
    main->Show();
    main->Layout();
    ASSERT_TRUE(kqtest::ActivateAndWait(main));
    panel->UpdateItems();
    kqtest::RunEventsUntil([] { return false; }, 1000);
    kqtest::SaveScreenshot(main, "actual_values_pane");
}

// A place kept from a smaller window, low on the screen: the window takes its
// size from its values after the place, and the whole of it, not only the
// window it started as, opens on the work area.
TEST_F(ActualValuesSimulatorTest, AStoredPlaceLowOnTheScreenKeepsTheWindowWhollyOnTheWorkArea)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    config.Config().Write("/LastRun/WndActualValuesFrame/XPosition", area.x + 240);
    config.Config().Write("/LastRun/WndActualValuesFrame/YPosition", area.GetBottom() - 200);
    BareView view;
    auto* frame = new ActualValuesFrame(document.get(), &view, main, "Actual Values");
    const wxRect rect = frame->GetRect();
    EXPECT_TRUE(area.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                     << ", bottom at " << rect.GetBottom() + 1;
    frame->SetView(nullptr);
    frame->Destroy();
    kqtest::FlushEvents();
}
