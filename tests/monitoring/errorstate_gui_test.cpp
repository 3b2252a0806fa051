// The error state as a panel, a pane and a window: which pages, columns and
// Delete button exist by family, variant and access level; the rows of the
// chronology and the counters and the refresh that leaves unchanged lists
// alone; the reads of a refresh; the failed replies; the window's history
// switch, its refresh minimum, its exit and the window of a file document.
#include <gtest/gtest.h>

#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "control/controlitem.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "monitoring/errorstateframe.h"
#include "monitoring/errorstatemainpanel.h"
#include "monitoring/errorstatepanel.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "nubraxo/nubraxodevicedocument.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>

namespace
{
// Stands in the requested list for a ReadErrorState call, so that one vector shows where that call
// falls among the single parameter reads.
constexpr uint32_t ReadErrorStateMark = 0xFFFF0001;

// Records the reads and the history deletes; the communication thread's
// presence is the test's to choose.
class ErrorStateDocument : public fake::FakeDocument
{
public:
    using fake::FakeDocument::FakeDocument;
    // Reports success but stores no value, so a panel under test sees only the values the test has
    // set itself.
    bool ReadParameter(uint32_t id) override
    {
        requested.push_back(id);
        return true;
    }
    bool ReadErrorState() override
    {
        requested.push_back(ReadErrorStateMark);
        return true;
    }
    // Keeps the handler so that a test can check who would receive the reply; the history itself
    // stays as it is, and a test that wants it gone has to change the slots.
    bool DeleteErrorHistory(wxEvtHandler* handler) override
    {
        deleteHandlers.push_back(handler);
        return true;
    }
    bool HasComThread() override { return communication; }

    std::vector<uint32_t> requested;
    std::vector<wxEvtHandler*> deleteHandlers;
    bool communication = true;
};

// The document is a member and main is destroyed in TearDown, so the windows built on main can go
// while the document they point to still exists.
class ErrorStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before every test, but the image handlers are registered for the whole
        // process; the check keeps them from being added again.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(900, 600));
        main->SetSizer(new wxBoxSizer(wxVERTICAL));
        document = MakeDocument(true, true);
    }
    void TearDown() override
    {
        main->Destroy();
        // Destroy on a frame only marks it for deletion, which happens later in event processing,
        // so events are run here before the next test starts.
        kqtest::FlushEvents();
    }
    // Clears the modified state of the id after each write, so that preparing a document leaves no
    // parameter marked as changed.
    void Set(ErrorStateDocument& target, uint32_t id, const wxString& key, double value)
    {
        target.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        target.GetParameters()->ClearModified(id);
    }
    // Quoted texts end up here, while literals such as 0 or 1 take the double overload: a standard
    // conversion wins over the user-defined one to wxString.
    void Set(ErrorStateDocument& target, uint32_t id, const wxString& key, const wxString& value)
    {
        target.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        target.GetParameters()->ClearModified(id);
    }
    // A first- or second-family document with the error words, the operating
    // time, the counters and two of the stored drive values (one of them QS only).
    std::unique_ptr<ErrorStateDocument> MakeDocument(bool movrix, bool qs, bool counters = true)
    {
        auto made = std::make_unique<ErrorStateDocument>(drive);
        made->family.movrix = movrix;
        made->family.qs = qs;
        // All four words start at 0; the last test sets bits in two of them.
        for (const uint32_t id : {0x7008Du, 0x70076u, 0x70075u, 0x70077u})
            Set(*made, id, "value", 0.0);
        Set(*made, 0x40001, "value", "1:00:00");
        Set(*made, 0x6004E, "label", "Setpoint");
        Set(*made, 0x6004E, "unit", "Hz");
        Set(*made, 0x6004E, "prec", 1);
        Set(*made, 0x6009E, "label", "Speed");
        Set(*made, 0x6009E, "unit", "rpm");
        Set(*made, 0x6009E, "prec", 0);
        // Without this property the panel gets no counters page, even at level 3.
        if (counters)
            Set(*made, 0x130001, "value", 0.0);
        return made;
    }
    // Writes into the fixture's own document, not into one a test made for itself. The slot gets
    // no customer visibility property, and such a slot is listed like a visible one.
    void SetEntry(uint32_t id, double number, double timeStamp, double activeTime)
    {
        Set(*document, id, "value", number);
        Set(*document, id, "time_stamp", timeStamp);
        Set(*document, id, "drive_active", activeTime);
        // Has one decimal more than the setpoint's precision of 1, so the cell must show the
        // rounded 42.3.
        Set(*document, id, "f_soll", 42.26);
        Set(*document, id, "n_act", 1250.0);
    }
    // ProcessEvent runs the handlers before it returns, so the lists can be checked directly after
    // this call without waiting for events.
    void Notify(ErrorStatePanel* panel)
    {
        wxCommandEvent notified(wxEVT_COMMAND_ENTER, ErrorStatePanel::NotifiedId);
        panel->GetEventHandler()->ProcessEvent(notified);
    }
    static wxString Cell(wxListCtrl* list, long row, int column) { return list->GetItemText(row, column); }
    // Whether the list has rows and its last one lies inside what it shows.
    static bool ShowsEveryRow(wxListCtrl* list)
    {
        // A missing or empty list counts as a failure; otherwise the check would pass with nothing
        // to see.
        if (!list || list->GetItemCount() == 0)
            return false;
        wxRect last;
        // GetBottom is the last pixel row inside the rectangle: with a client height of 200 a
        // bottom of 199 still fits, 200 is cut off.
        return list->GetItemRect(list->GetItemCount() - 1, last) && last.GetBottom() < list->GetClientSize().y;
    }
    // The chronology column of the stored drive value with that heading; -1 for none.
    static int SnapshotColumnOf(ErrorStatePanel* panel, const wxString& heading)
    {
        // The stored drive values take the last columns, so the position is counted from the end
        // and does not depend on how many fixed columns there are. With 7 columns, 2 of them drive
        // values, i = 0 gives 7 - 2 = 5 and i = 1 gives 6.
        const std::vector<SnapshotColumn>& columns = panel->GetSnapshotColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].heading == heading)
                return panel->GetChronologyList()->GetColumnCount() - static_cast<int>(columns.size() - i);
        return -1;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    // Declared before the document that is built on it, so that it is destroyed after that
    // document.
    fake::Drive drive;
    std::unique_ptr<ErrorStateDocument> document;
    wxFrame* main = nullptr;
};
}

// In these cases the Delete button needs QS, level 3 and a communication thread, but no counters.
// The second page needs level 3 and the counters, but no communication thread.
TEST_F(ErrorStateTest, PagesColumnsAndTheDeleteButtonByFamilyVariantAndAccessLevel)
{
    struct Case
    {
        const char* what;
        bool movrix;
        bool qs;
        bool counters;
        bool communication;
        int level;
        size_t pages;
        std::vector<wxString> fixedHeadings;
        bool setpoint;
        bool speed;
        bool deleteButton;
    };
    const std::vector<wxString> qsHeadings = {" ", "Time", "Active Time", "Number", "Message"};
    // Without the Active Time column the number and the message move one to the left, from columns
    // 3 and 4 to 2 and 3.
    const std::vector<wxString> headings = {" ", "Time", "Number", "Message"};
    const Case cases[] = {
        {"QS at level 3", true, true, true, true, 3, 2, qsHeadings, true, true, true},
        {"QS at level 2: no counters, no Delete", true, true, true, true, 2, 1, qsHeadings, true, true, false},
        {"QS without a communication thread", true, true, true, false, 3, 2, qsHeadings, true, true, false},
        {"QS without counters at the drive", true, true, false, true, 3, 1, qsHeadings, true, true, true},
        {"standard series", true, false, true, true, 5, 2, headings, true, false, false},
        {"second family", false, false, true, true, 5, 2, headings, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must be in place before the panel is built: pages, columns and button are checked
        // straight after construction, with no event in between that could adapt them.
        fake::ScopedAccessLevel access{c.level};
        std::unique_ptr<ErrorStateDocument> made = MakeDocument(c.movrix, c.qs, c.counters);
        made->communication = c.communication;
        auto* panel = new ErrorStatePanel(made.get(), main);
        EXPECT_EQ(c.pages, panel->GetNotebook()->GetPageCount());
        std::vector<wxString> shown;
        wxListCtrl* list = panel->GetChronologyList();
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, item);
            shown.push_back(item.GetText());
        }
        // The fixed columns, then one per stored drive value.
        ASSERT_EQ(c.fixedHeadings.size() + panel->GetSnapshotColumns().size(), shown.size());
        EXPECT_EQ(c.fixedHeadings, std::vector<wxString>(shown.begin(), shown.begin() + c.fixedHeadings.size()));
        // Comparing with exactly 1 also fails a case that expects the column but gets it twice.
        EXPECT_EQ(c.setpoint, std::count(shown.begin(), shown.end(), "Setpoint") == 1);
        EXPECT_EQ(c.speed, std::count(shown.begin(), shown.end(), "Speed") == 1);
        EXPECT_EQ(c.deleteButton, panel->GetDeleteButton() != nullptr);
        EXPECT_NE(nullptr, panel->GetCurrentErrorItem());
        EXPECT_EQ("ErrorHistoryList", list->GetName());
        if (panel->GetCountersList())
        {
            EXPECT_EQ("ErrorCounterList", panel->GetCountersList()->GetName());
        }
        // A child window is deleted at once by Destroy, so the panel is gone before its document
        // leaves the scope of this pass.
        panel->Destroy();
    }
}

// Goes through one life of the history: empty, filled, notified without a change, one counter
// changed, deleted. Each list is judged on its own, so a changed counter must not rebuild the
// chronology.
TEST_F(ErrorStateTest, TheListsShowTheEntriesAndRebuildOnlyWhenTheyChanged)
{
    // Level 3 is needed here for both the counters page and the Delete button.
    fake::ScopedAccessLevel access{3};
    auto* panel = new ErrorStatePanel(document.get(), main);
    wxListCtrl* chronology = panel->GetChronologyList();
    wxListCtrl* counters = panel->GetCountersList();
    ASSERT_NE(nullptr, counters);
    // An empty history still has one row, the placeholder, so the count alone does not tell it
    // from a single real entry; the text does.
    ASSERT_EQ(1, chronology->GetItemCount());
    EXPECT_EQ("No error", Cell(chronology, 0, 2));
    EXPECT_EQ("No error", Cell(counters, 0, 1));
    EXPECT_FALSE(panel->GetDeleteButton()->IsEnabled());

    // Slot 0 is the older entry and has to end up in row 1. Its 3725 s are 1 h, 2 min and 5 s,
    // shown as 1:02:05, and the 600 s of active time become 0:10:00.
    SetEntry(0xB0000, 4, 3725, 600);
    SetEntry(0xB0001, 7, 360000, 3600);
    Set(*document, 0x130003, "value", 7);
    Set(*document, 0x130003, "count", 3);
    Notify(panel);
    ASSERT_EQ(2, chronology->GetItemCount());
    EXPECT_EQ("100:00:00", Cell(chronology, 0, 1));
    EXPECT_EQ("1:00:00", Cell(chronology, 0, 2));
    EXPECT_EQ("7", Cell(chronology, 0, 3));
    EXPECT_EQ(document->GetDeviceErrorText(7), Cell(chronology, 0, 4));
    // The column is looked up by its heading, since its index depends on the fixed columns and on
    // which drive values are present.
    EXPECT_EQ("42.3 Hz", Cell(chronology, 0, SnapshotColumnOf(panel, "Setpoint")));
    EXPECT_EQ("1250 rpm", Cell(chronology, 0, SnapshotColumnOf(panel, "Speed")));
    EXPECT_EQ("1:02:05", Cell(chronology, 1, 1));
    EXPECT_EQ("0:10:00", Cell(chronology, 1, 2));
    EXPECT_TRUE(panel->GetDeleteButton()->IsEnabled());
    ASSERT_EQ(1, counters->GetItemCount());
    EXPECT_EQ("7", Cell(counters, 0, 1));
    EXPECT_EQ("3", Cell(counters, 0, 3));

    // The counts so far are the base for the comparisons below, so it does not matter how often
    // the lists were built while the panel was set up and filled.
    const int chronologyRebuilds = panel->GetChronologyRebuilds();
    const int counterRebuilds = panel->GetCounterRebuilds();
    Notify(panel);
    EXPECT_EQ(chronologyRebuilds, panel->GetChronologyRebuilds()) << "nothing changed";
    EXPECT_EQ(counterRebuilds, panel->GetCounterRebuilds());
    Set(*document, 0x130003, "count", 4);
    Notify(panel);
    EXPECT_EQ(chronologyRebuilds, panel->GetChronologyRebuilds());
    EXPECT_EQ(counterRebuilds + 1, panel->GetCounterRebuilds());
    EXPECT_EQ("4", Cell(counters, 0, 3));

    // Deleted at the drive: the lists fall back to their "No error" rows.
    for (const uint32_t id : {0xB0000u, 0xB0001u})
        Set(*document, id, "value", static_cast<double>(0xFFFFFFFFu));
    // The counter keeps its value of 7; a count of 0 is enough to drop the row.
    Set(*document, 0x130003, "count", 0);
    Notify(panel);
    ASSERT_EQ(1, chronology->GetItemCount());
    EXPECT_EQ("No error", Cell(chronology, 0, 2));
    EXPECT_EQ("No error", Cell(counters, 0, 1));
    EXPECT_FALSE(panel->GetDeleteButton()->IsEnabled());
}

TEST_F(ErrorStateTest, BelowLevel2TheHistoryStaysHiddenAndItsListsEmpty)
{
    fake::ScopedAccessLevel access{1};
    // There is an entry that could be listed, so an empty list below comes from the access level
    // and not from a lack of data.
    SetEntry(0xB0000, 4, 3725, 600);
    auto* panel = new ErrorStatePanel(document.get(), main);
    // Even an explicit request to show the history has no effect at this level.
    panel->ShowHistory(true);
    EXPECT_FALSE(panel->IsHistoryShown());
    Notify(panel);
    EXPECT_EQ(0, panel->GetChronologyList()->GetItemCount());
    panel->RequestErrorState();
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((std::vector<uint32_t>{0x7008D, 0x70076, 0x70075, 0x70077, 0x10003}), document->requested)
        << "no history reads without the history";
}

TEST_F(ErrorStateTest, ARefreshReadsTheWordsThenTheHistoryAndEndsWithTheErrorStatesEnd)
{
    auto* panel = new ErrorStatePanel(document.get(), main);
    // The whole sequence is compared, so an additional, missing or reordered read fails. The
    // history adds 0x130000, the error state and 0x40001 between the four words and 0x10003, which
    // comes last either way.
    panel->RequestErrorState();
    EXPECT_EQ((std::vector<uint32_t>{0x7008D, 0x70076, 0x70075, 0x70077, 0x130000, ReadErrorStateMark, 0x40001,
                                     0x10003}),
              document->requested);
    // Drops the reads of the first refresh, so that the next comparison sees the second one alone.
    document->requested.clear();
    panel->ShowHistory(false);
    panel->RequestErrorState();
    EXPECT_EQ((std::vector<uint32_t>{0x7008D, 0x70076, 0x70075, 0x70077, 0x10003}), document->requested);
}

TEST_F(ErrorStateTest, FailedRepliesAreReportedAndDeleteAsksNothing)
{
    fake::ScopedAccessLevel access{3};
    auto* panel = new ErrorStatePanel(document.get(), main);
    // Must exist before the first event is sent, since the boxes raised by the replies are read
    // from it.
    kqtest::ExpectMessageBoxes boxes;
    // The acknowledge is sent by the current-error item: its reply climbs to the panel.
    MovrixErrorAckReplyWxEvent ackFailed(4);
    panel->GetCurrentErrorItem()->GetEventHandler()->ProcessEvent(ackFailed);
    // A reply code of 0 means success and raises no box, so the three replies must give two boxes.
    MovrixErrorAckReplyWxEvent ackDone(0);
    panel->GetCurrentErrorItem()->GetEventHandler()->ProcessEvent(ackDone);
    MovrixDeleteErrorHistoryReplyWxEvent deleteFailed(3);
    panel->GetEventHandler()->ProcessEvent(deleteFailed);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("E260 Sending error acknowledge failed!", boxes.Boxes()[0].message);
    EXPECT_EQ("E261 Sending delete error history failed!", boxes.Boxes()[1].message);
    EXPECT_EQ(0x20400u, boxes.Boxes()[1].style);

    // The request must be recorded as soon as the press has been handled. The panel names itself
    // as the handler, which is also where the failed delete reply was sent above.
    wxCommandEvent press(wxEVT_BUTTON, ErrorStatePanel::DeleteId);
    panel->GetDeleteButton()->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(std::vector<wxEvtHandler*>{panel}, document->deleteHandlers);
}

TEST_F(ErrorStateTest, ThePaneHasActiveItemsSoTheMainFrameKeepsRefreshingIt)
{
    auto* pane = new ErrorStateMainPanel(document.get(), main);
    EXPECT_TRUE(pane->HasActiveItems());
    pane->UpdateItems();
    // This id ends a refresh, so finding it last shows that UpdateItems ran the whole sequence.
    EXPECT_EQ(0x10003u, document->requested.back());
    document->requested.clear();
    // A pane without a document must take an update quietly and request nothing.
    pane->SetDocument(nullptr);
    pane->UpdateItems();
    EXPECT_TRUE(document->requested.empty());
}

TEST_F(ErrorStateTest, HistoryHalvesAndDoublesTheHeightAndIsKeptForTheNextOpening)
{
    auto* frame = new ErrorStateFrame(document.get(), nullptr, main, "Error");
    ASSERT_TRUE(frame->GetMenuBar()->IsChecked(ErrorStateFrame::HistoryId));
    EXPECT_EQ(1u, frame->GetMenuBar()->GetMenuCount()) << "no manuals, no help menu";
    const wxSize full = frame->GetSize();
    // Check on a menu bar sets the mark but sends no event, so the test sends the menu event
    // itself; a click by the user does both.
    frame->GetMenuBar()->Check(ErrorStateFrame::HistoryId, false);
    wxCommandEvent toggle(wxEVT_MENU, ErrorStateFrame::HistoryId);
    frame->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_FALSE(frame->IsHistoryShown());
    EXPECT_FALSE(frame->GetErrorPanel()->IsHistoryShown());
    EXPECT_EQ(wxSize(full.x, full.y / 2), frame->GetSize());
    // Deletes the window at once instead of through Destroy, so that it is gone before the next
    // one opens and reads the kept setting.
    delete frame;

    frame = new ErrorStateFrame(document.get(), nullptr, main, "Error");
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ErrorStateFrame::HistoryId)) << "kept from the last opening";
    EXPECT_FALSE(frame->GetErrorPanel()->IsHistoryShown());
    const wxSize half = frame->GetSize();
    frame->GetMenuBar()->Check(ErrorStateFrame::HistoryId, true);
    frame->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_TRUE(frame->GetErrorPanel()->IsHistoryShown());
    // Compared with twice the halved height and not with the first one, because the halving is an
    // integer division: 601 would become 300 and then 600.
    EXPECT_EQ(wxSize(half.x, half.y * 2), frame->GetSize());
    delete frame;
}

TEST_F(ErrorStateTest, AFileDocumentsWindowHasNoToolBarNoConnectionAndNoDriveState)
{
    auto* frame = new ErrorStateFrame(document.get(), nullptr, main, "Error");
    EXPECT_EQ(nullptr, frame->GetToolBar());
    EXPECT_EQ(0, frame->GetFrameStatusBar()->GetConnectionState());
    // The field must be absent altogether, not just empty.
    EXPECT_EQ(nullptr, frame->GetFrameStatusBar()->FindTextField(ErrorStateFrame::DriveStateFieldId));
    // The minimum is asked from a static function that needs only the document, so no window has
    // to be opened for the second family below.
    EXPECT_DOUBLE_EQ(1.0, ErrorStateFrame::GetMinimumRefreshInterval(document.get()));
    NubraxoDeviceDocument second;
    EXPECT_DOUBLE_EQ(2.0, ErrorStateFrame::GetMinimumRefreshInterval(&second)) << "the second family's link is slower";
    delete frame;
}

TEST_F(ErrorStateTest, ExitLeavesTheDocumentBeforeTheWindowCloses)
{
    auto* frame = new ErrorStateFrame(document.get(), nullptr, main, "Error");
    ControlItem* operatingTime = frame->GetErrorPanel()->GetOperatingTimeItem();
    ASSERT_NE(nullptr, operatingTime);
    bool closing = false;
    bool itemsLeft = false;
    // Starts as the real document, so that a null pointer afterwards can only come from the close
    // handler.
    wxDocument* documentWhenClosing = document.get();
    // Handlers added with Bind run before those of the class's event table, so this one sees the
    // window before its own close handling; Skip then lets that handling go on.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        closing = true;
        documentWhenClosing = frame->GetDocument();
        // Both items too: a document closed before the window would leave them a stale one.
        itemsLeft = !operatingTime->GetDocument() && !frame->GetErrorPanel()->GetCurrentErrorItem()->GetDocument();
        event.Skip();
    });
    wxCommandEvent exit(wxEVT_MENU, ErrorStateFrame::ExitId);
    frame->GetEventHandler()->ProcessEvent(exit);
    EXPECT_TRUE(closing);
    EXPECT_EQ(nullptr, documentWhenClosing);
    EXPECT_TRUE(itemsLeft);
    // Lets the pending deletion of the window finish while the local variables its close handler
    // refers to still exist.
    kqtest::FlushEvents();
}

TEST_F(ErrorStateTest, TheWindowAndThePaneWithErrors)
{
    fake::ScopedAccessLevel access{3};
    SetEntry(0xB0000, 4, 3725, 600);
    SetEntry(0xB0001, 7, 7290, 1200);
    Set(*document, 0x130003, "value", 7);
    Set(*document, 0x130003, "count", 3);
    Set(*document, 0x70075, "value", static_cast<double>(1u << 3));
    // Bit 3 is set in both words and bit 6 in this one alone: 8 in 0x70075 and 8 + 64 = 72 here.
    Set(*document, 0x7008D, "value", static_cast<double>((1u << 3) | (1u << 6)));
    auto* frame = new ErrorStateFrame(document.get(), nullptr, main, "Error");
    frame->Show();
    // Row positions and the screenshot need a window that is really on the screen, so the test
    // ends here if it does not become active.
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::FlushEvents();
    // At its first size the window shows the rows of both lists, not only their headings.
    ErrorStatePanel* panel = frame->GetErrorPanel();
    // The cast gives null when no such child is found or it is not a list, and ShowsEveryRow turns
    // that into a failure.
    EXPECT_TRUE(ShowsEveryRow(wxDynamicCast(panel->GetCurrentErrorItem()->FindWindow("ErrorStateList"), wxListCtrl)));
    EXPECT_TRUE(ShowsEveryRow(panel->GetChronologyList()));
    kqtest::SaveScreenshot(frame, "error_state_frame");
    delete frame;

    auto* pane = new ErrorStateMainPanel(document.get(), main);
    main->GetSizer()->Add(pane->GetPaneWindow(), 1, wxEXPAND);
    pane->Show();
    main->Show();
    // Adding a window to a sizer does not place it; Layout gives the pane its area before the
    // screenshot.
    main->Layout();
    ASSERT_TRUE(kqtest::ActivateAndWait(main));
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(main, "error_state_pane");
}
