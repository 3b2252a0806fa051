// The side bar on the simulated drive: values dropped from the parameter
// grid, sorted and removed, dragged out onto nothing, the items kept per
// device type and per name, and the CSV log of a run read back by the
// project's CSV reader.
#include <gtest/gtest.h>

#include "common.wx/files/csvtextfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "control/controlitem.h"
#include "core/dataobjectspfnativeid.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parametergrid.h"
#include "shell/sidebarpanel.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>

namespace
{
using Ids = std::vector<uint32_t>;
// The tests compare this list with GetItemIds() as a whole, so the order counts as much as the
// ids. OutputFrequencyId is the third entry, which is why adding it again is refused;
// MaxFrequencyId is not in the list, so the tests can add it as a new last item.
const Ids FirstFamilyDefaults = {0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};
const uint32_t OutputFrequencyId = 0x60049;
const uint32_t MaxFrequencyId = 0x20001;

// Answers the log's file dialog with a path and a type index.
class ScopedLogFileAnswer
{
public:
    // The path and the type index are copied into the responder, but the title is written through
    // this, so the object has to stay alive while a dialog can open. An empty path plays a user
    // who cancels.
    ScopedLogFileAnswer(const wxString& path, int typeIndex)
    {
        m_previous = kqx::SetFileDialogResponder([path, typeIndex, this](wxFileDialog& dialog, wxString& chosen) {
            title = dialog.GetMessage();
            dialog.SetFilterIndex(typeIndex);
            chosen = path;
            return path.empty() ? wxID_CANCEL : wxID_OK;
        });
    }
    // Puts back the responder that was in force before, so nested answers have to end in the
    // reverse order of their creation.
    ~ScopedLogFileAnswer() { kqx::SetFileDialogResponder(m_previous); }
    // Stays empty until the responder runs, so comparing it with the expected text also proves
    // that the dialog was asked for.
    wxString title;

private:
    kqx::FileDialogResponder m_previous;
};

// Fixture with a simulated drive's document and a plain frame as host. Tests create the side bar
// with MakeSideBar, drive it through its public calls or posted events, and compare its ids with
// an expected list. The raw pointers are released in TearDown, where the side bar goes before the
// document it was given.
class SideBarPanelTest : public kqtest::SimulatorTest
{
protected:
    // If the simulator does not open, the assertion leaves here with frame still null. GoogleTest
    // then skips the test body but still runs TearDown, which copes with null pointers.
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        frame = new wxFrame(nullptr, wxID_ANY, "My Controls", wxPoint(40, 40), wxSize(320, 640));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    // The order matters: first the side bar, which works on the document, then its frame, then the
    // events still queued, and the document last.
    void TearDown() override
    {
        DestroySideBar();
        delete frame;
        kqtest::FlushEvents();
        document.reset();
    }

    // The document is not taken over and may be null. The pointer to an earlier side bar is
    // overwritten, so a test that wants a second one calls DestroySideBar first.
    SideBarPanel* MakeSideBar(InverterDocument* doc)
    {
        sideBar = new SideBarPanel(doc, frame);
        frame->GetSizer()->Add(sideBar, 1, wxEXPAND);
        frame->Layout();
        return sideBar;
    }
    // Deletes at once and clears the pointer, so TearDown can call it again after a test has
    // already done so. The sizer lets go of the window before it is deleted.
    void DestroySideBar()
    {
        if (!sideBar)
            return;
        frame->GetSizer()->Detach(sideBar);
        delete sideBar;
        sideBar = nullptr;
    }
    // The middle of the item at the index, in the side bar's client coordinates.
    wxPoint PointOnItem(size_t index) const
    {
        // The rectangle is read at the time of the call, and items shift while a drag is over the
        // bar, so a point is only good for the layout it was taken from. The index has to be below
        // the number of items.
        const wxRect rect = sideBar->GetItems()[index]->GetRect();
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    unsigned long StoredCount(const wxString& key)
    {
        unsigned long count = 0;
        // 9999 stands for a key that is not stored, which keeps it apart from a stored count of 0.
        // The lookup goes through the side bar window, so one has to exist.
        return kqx::ReadWindowConfigULong(sideBar, key, count) ? count : 9999;
    }

    kqtest::ExpectMessageBoxes boxes;
    // As a member it is in force before SetUp opens the document and lasts until the fixture is
    // destroyed, so the side bar is built at level 5.
    fake::ScopedAccessLevel level{5};
    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* frame = nullptr;
    SideBarPanel* sideBar = nullptr;
};
}

// A null document is a valid state: the bar has no items, no log button and no error item, and it
// refuses even an id that is among the defaults.
TEST_F(SideBarPanelTest, WithoutADocumentTheSideBarIsEmpty)
{
    MakeSideBar(nullptr);
    EXPECT_EQ("SideBar", sideBar->GetName());
    EXPECT_TRUE(sideBar->GetItems().empty());
    EXPECT_EQ(nullptr, sideBar->GetLogButton());
    EXPECT_EQ(nullptr, sideBar->GetErrorItem());
    EXPECT_FALSE(sideBar->AddParameter(OutputFrequencyId));
}

// One list, expected, is carried through the whole test and changed alongside the side bar, so
// each step starts from the result of the one before. The message count runs on too: the single
// box comes from the foreign value.
TEST_F(SideBarPanelTest, ItemsComeByCommandAndByADropFromTheParameterGridAndLeaveByADragOntoNothing)
{
    MakeSideBar(document.get());
    EXPECT_EQ(FirstFamilyDefaults, sideBar->GetItemIds()) << "the first family's defaults";
    ASSERT_NE(nullptr, sideBar->GetLogButton()) << "a connected drive at level 5";
    EXPECT_TRUE(sideBar->GetLogButton()->IsEnabled());
    for (const ControlItem* item : sideBar->GetItems())
        EXPECT_EQ("sidebar", item->GetPropertyMap().GetText("layout", wxString()));

    // By command: an id already there and id 0 change nothing.
    EXPECT_FALSE(sideBar->AddParameter(OutputFrequencyId));
    EXPECT_FALSE(sideBar->AddParameter(0));
    EXPECT_TRUE(sideBar->AddParameter(MaxFrequencyId));
    Ids expected = FirstFamilyDefaults;
    expected.push_back(MaxFrequencyId);
    EXPECT_EQ(expected, sideBar->GetItemIds());

    // A row of the parameter grid dragged over the second item and dropped there.
    auto* grid = new ParameterGrid(frame, "grid");
    frame->GetSizer()->Add(grid, 1, wxEXPAND);
    grid->SetupParValue(document.get(), -1);
    uint32_t dragged = 0;
    // Looks for a row whose value is not yet in the side bar and which the grid lets go. The
    // counter lives outside the loop so that reaching the row count afterwards means that no such
    // row was found.
    int row = 0;
    for (; row < static_cast<int>(grid->GetRowIds().size()); ++row)
    {
        dragged = grid->GetRowIds()[static_cast<size_t>(row)];
        if (std::find(expected.begin(), expected.end(), dragged) == expected.end() &&
            grid->CanAddToSideBar(row, grid->FindColumn(kqx::ParamKey::Value)))
            break;
    }
    ASSERT_LT(row, static_cast<int>(grid->GetRowIds().size()));
    {
        // The block keeps the data object alive through the hover and the drop, because the id of
        // the running drag is published by it.
        std::unique_ptr<wxDataObject> data(grid->MakeRowDragData(row, grid->FindColumn(kqx::ParamKey::Value)));
        ASSERT_TRUE(data);
        const wxDataFormat native(DataObjectSPFNativeID::FormatName);
        uint32_t carried = 0;
        // The size has to match before GetDataHere copies into the four bytes of carried.
        ASSERT_EQ(sizeof(carried), data->GetDataSize(native));
        data->GetDataHere(native, &carried);
        ASSERT_EQ(dragged, carried);
        ASSERT_EQ(dragged, DataObjectSPFNativeID::GetCurrent()) << "published while the drag runs";

        // Taken before the hover, because the placeholder then shifts the items. With five
        // defaults and the maximum frequency there are 6 items, and the placeholder makes 7.
        const wxPoint over = PointOnItem(1);
        sideBar->DragOver(over, wxDragCopy);
        EXPECT_EQ(1, sideBar->GetDropIndex()) << "a placeholder stands where the value will go";
        EXPECT_EQ(expected.size() + 1, sideBar->GetItems().size());
        EXPECT_EQ(wxDragCopy, sideBar->Drop(carried, over, wxDragCopy));
    }
    expected.insert(expected.begin() + 1, dragged);
    EXPECT_EQ(expected, sideBar->GetItemIds()) << "the placeholder gave its place to the value";
    EXPECT_EQ(-1, sideBar->GetDropIndex());

    // A value the drive does not have: E302, nothing changes.
    {
        DataObjectSPFNativeID foreign(0x2FFF0);
        sideBar->DragOver(PointOnItem(0), wxDragCopy);
        EXPECT_EQ(wxDragNone, sideBar->Drop(0x2FFF0, PointOnItem(0), wxDragCopy));
    }
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E302")) << boxes.Boxes()[0].message;
    EXPECT_EQ(expected, sideBar->GetItemIds());

    // A drag that leaves the side bar puts a moved item back.
    {
        // The first item is hovered over its own place and then over the fourth. The check for a
        // changed order is needed, since otherwise the restored order after EndDrag(true) would
        // prove nothing.
        DataObjectSPFNativeID own(expected[0]);
        sideBar->DragOver(PointOnItem(0), wxDragMove);
        sideBar->DragOver(PointOnItem(3), wxDragMove);
        EXPECT_NE(expected, sideBar->GetItemIds()) << "the item follows the pointer";
        sideBar->EndDrag(true);
    }
    EXPECT_EQ(expected, sideBar->GetItemIds());

    // An item dragged out and dropped where nothing takes it is removed.
    wxCommandEvent notDropped(EVT_CONTROLITEM_NOT_DROPPED, static_cast<int>(MaxFrequencyId));
    wxPostEvent(sideBar, notDropped);
    kqtest::FlushEvents();
    expected.erase(std::find(expected.begin(), expected.end(), MaxFrequencyId));
    EXPECT_EQ(expected, sideBar->GetItemIds());
    EXPECT_EQ(1u, boxes.Boxes().size());
}

// Sorting starts under a name with nothing stored, so the bar is empty and the order is exactly
// the one added here: four real items and one placeholder at the end.
TEST_F(SideBarPanelTest, TheContextMenuMovesOverPlaceholdersAndRemoves)
{
    MakeSideBar(document.get());
    sideBar->SetName("Sorting");
    const uint32_t a = 0x60049, b = 0x6004A, c = 0x6004B, d = MaxFrequencyId;
    // A value without an item type stands as a placeholder that is not real.
    const uint32_t p = 0x2FFF1;
    for (const uint32_t id : {a, b, c, d, p})
        ASSERT_TRUE(sideBar->AddParameter(id)) << id;
    for (size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(sideBar->GetItems()[i]->IsRealItem()) << i;
    ASSERT_FALSE(sideBar->GetItems().back()->IsRealItem());
    // The index refers to the list as the previous step left it, and after is the complete order
    // that results. Steps therefore cannot be reordered or dropped without working out the later
    // ones again.
    struct Step
    {
        int command;
        size_t index;
        Ids after;
    };
    // Starting from a, b, c, d, p: Top on 4 brings p to the front, and Down on 0 moves it one
    // place. Up on 2 then takes b past p and a, since a real item does not stop next to a
    // placeholder but goes on to the place of the next real one.
    const Step steps[] = {
        {SideBarPanel::TopId, 4, {p, a, b, c, d}},
        {SideBarPanel::DownId, 0, {a, p, b, c, d}},
        {SideBarPanel::UpId, 2, {b, a, p, c, d}},    // over the placeholder to the top
        {SideBarPanel::DownId, 1, {b, p, c, a, d}},  // over the placeholder to the next real item
        {SideBarPanel::BottomId, 1, {b, c, a, d, p}},
        {SideBarPanel::UpId, 1, {c, b, a, d, p}},
        {SideBarPanel::DownId, 3, {c, b, a, p, d}},  // a placeholder at the foot is no stop
        {SideBarPanel::RemoveId, 3, {c, b, a, d}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.command << " on " << step.index);
        sideBar->RunMenuCommand(step.command, static_cast<int>(step.index));
        EXPECT_EQ(step.after, sideBar->GetItemIds());
    }
    // Up and Top are off for the top real item even below a placeholder.
    ASSERT_TRUE(sideBar->AddParameter(p));
    // The placeholder was appended at index 4 and now goes to the front. Index 1 is then c with
    // nothing but p above it, and index 4 is d with nothing below, which gives the four answers
    // that follow.
    sideBar->RunMenuCommand(SideBarPanel::TopId, 4);
    EXPECT_EQ((Ids{p, c, b, a, d}), sideBar->GetItemIds());
    EXPECT_FALSE(sideBar->HasRealItemAbove(1));
    EXPECT_TRUE(sideBar->HasRealItemBelow(1));
    EXPECT_TRUE(sideBar->HasRealItemAbove(4));
    EXPECT_FALSE(sideBar->HasRealItemBelow(4));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// SetName stores the items under the old name and then loads those of the new one. The defaults
// are used for the initial name but not for a new one, so the bar is empty after the first rename
// and its log button is off.
TEST_F(SideBarPanelTest, RenamingKeepsTheItemsOfTheOldName)
{
    MakeSideBar(document.get());
    ASSERT_TRUE(sideBar->AddParameter(MaxFrequencyId));
    Ids mine = FirstFamilyDefaults;
    mine.push_back(MaxFrequencyId);

    sideBar->SetName("AmortisationSidebar");
    EXPECT_TRUE(sideBar->GetItems().empty()) << "nothing stored under the new name, and no defaults";
    EXPECT_FALSE(sideBar->GetLogButton()->IsEnabled());
    ASSERT_TRUE(sideBar->AddParameter(OutputFrequencyId));

    sideBar->SetName("SideBar");
    EXPECT_EQ(mine, sideBar->GetItemIds()) << "stored under the old name before the rename";
    sideBar->SetName("AmortisationSidebar");
    EXPECT_EQ(Ids{OutputFrequencyId}, sideBar->GetItemIds());
}

// The document's text at 0x50020 becomes a prefix of the stored key: "NX 200" and
// "NumberOfParameterControls" join to one key. Both families can thus keep lists under the same
// side bar name.
TEST_F(SideBarPanelTest, TheSecondFamilyKeepsItsItemsUnderTheDeviceName)
{
    fake::Drive drive;
    fake::FakeDocument other(drive);
    const auto set = [&](uint32_t id, const kq::TypedValue& value) {
        other.GetParameters()->CreateAndSetProperty(id, kqx::ParamKey::Value, value, kq::CreateOrSet, nullptr);
    };
    set(0x50020, kq::TypedValue(wxString("NX 200")));
    set(MaxFrequencyId, kq::TypedValue(50.0));
    MakeSideBar(&other);
    EXPECT_TRUE(sideBar->GetItems().empty()) << "no defaults for an unknown series";
    ASSERT_TRUE(sideBar->AddParameter(MaxFrequencyId));
    sideBar->SaveSettings();
    EXPECT_EQ(1u, StoredCount("NX 200NumberOfParameterControls"));
    EXPECT_EQ(9999u, StoredCount("NumberOfParameterControls")) << "the first family's keys are untouched";
    // The fake document and its drive are locals and end before TearDown runs, so the side bar has
    // to leave the document and be destroyed within the test.
    sideBar->DetachDocument();
    DestroySideBar();

    MakeSideBar(document.get());
    EXPECT_EQ(FirstFamilyDefaults, sideBar->GetItemIds());
}

// Runs a log from the button click to the stop, then checks the file twice: as raw bytes for its
// mark and line ends, and through CsvTextFile for its columns and values.
TEST_F(SideBarPanelTest, TheLogOfASimulatedRunIsReadBackWithRisingValues)
{
    MakeSideBar(document.get());
    frame->Show();
    kqtest::ActivateAndWait(frame);
    const wxString path = dir.File("run.csv");
    {
        ScopedLogFileAnswer answer(path, 0);
        // The event is processed directly rather than queued, so the dialog is answered while the
        // scoped answer still exists.
        wxCommandEvent click(wxEVT_BUTTON, SideBarPanel::LogButtonId);
        click.SetEventObject(sideBar->GetLogButton());
        sideBar->GetLogButton()->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ("Open log file", answer.title);
    }
    ASSERT_TRUE(sideBar->IsLogging());
    EXPECT_EQ("Stop log", sideBar->GetLogButton()->GetLabel());
    EXPECT_EQ(nullptr, sideBar->GetDropTarget()) << "no drops while logging";
    EXPECT_FALSE(sideBar->AddParameter(MaxFrequencyId));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E300"));

    // The frame's refresh ticks while the simulated motor ramps up.
    wxStopWatch watch;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            // Asks for new values about every 150 ms, and Start() sets the watch back to zero. The
            // wait ends once the output frequency is above 20, so the log covers a real part of
            // the ramp.
            if (watch.Time() > 150)
            {
                sideBar->RequestValues();
                watch.Start();
            }
            return document->GetParameterDouble(OutputFrequencyId, kqx::ParamKey::Value, 0.0) > 20.0;
        },
        30000));
    sideBar->RequestValues();
    // The condition is never true, so events run for the full time and the last requested values
    // can arrive before the log stops.
    kqtest::RunEventsUntil([] { return false; }, 400);
    kqtest::SaveScreenshot(frame, "sidebar_live_values");
    sideBar->StopLog();
    EXPECT_FALSE(sideBar->IsLogging());
    EXPECT_EQ("Start log", sideBar->GetLogButton()->GetLabel());
    EXPECT_NE(nullptr, sideBar->GetDropTarget());
    EXPECT_EQ(1u, boxes.Boxes().size()) << "the log was written without a failure";

    // One line end throughout: every line feed follows a carriage return.
    const std::string bytes = kqtest::ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    size_t lineEnds = 0;
    // The text is UTF-16 with the low byte first, so the loop starts behind the two-byte mark and
    // moves in steps of two. For "A\r\n" the line feed is at byte 6 and the carriage return at
    // byte 4. A line feed at byte 2 would have only the mark before it, hence the check for at
    // least 4.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    {
        if (bytes[i] == '\n' && bytes[i + 1] == 0)
        {
            ++lineEnds;
            ASSERT_GE(i, 4u);
            EXPECT_EQ('\r', bytes[i - 2]) << "a bare line feed at byte " << i;
        }
    }

    kqx::CsvTextFile reader(path);
    ASSERT_TRUE(reader.Open());
    EXPECT_EQ("\t", reader.GetSeparator());
    wxArrayString header;
    reader.ReadFields(header);
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ("Timestamp", header[0]);
    // Column 0 is the timestamp, so the search starts at 1 and -1 remains if nothing matches. The
    // label is compared as a prefix because a unit in brackets may follow it.
    int frequencyColumn = -1;
    const wxString frequencyLabel = document->GetLabel(OutputFrequencyId);
    for (size_t i = 1; i < header.size(); ++i)
        if (header[i].StartsWith(frequencyLabel))
            frequencyColumn = static_cast<int>(i);
    ASSERT_GT(frequencyColumn, 0) << "the output frequency's column";
    const wxString unit = document->GetDisplayUnit(OutputFrequencyId, kqx::ParamKey::Value);
    if (!unit.empty())
    {
        EXPECT_TRUE(header[static_cast<size_t>(frequencyColumn)].EndsWith(" [" + unit + "]"));
    }

    std::vector<double> frequencies;
    size_t records = 0;
    // ReadFields fills the array first and the loop then tests it; an empty array ends the
    // reading. The header was consumed before, so records counts data lines only.
    for (wxArrayString fields; reader.ReadFields(fields), !fields.empty(); ++records)
    {
        // Has to be an assertion that stops the test, because the frequency column found in the
        // header is used as an index into this record.
        ASSERT_EQ(header.size(), fields.size()) << records;
        EXPECT_FALSE(fields[0].empty());
        double value = 0;
        wxString text = fields[static_cast<size_t>(frequencyColumn)];
        // ToCDouble accepts only a decimal point, so a value logged as "12,5" is turned into
        // "12.5" first.
        text.Replace(",", ".");
        ASSERT_TRUE(text.ToCDouble(&value)) << text;
        frequencies.push_back(value);
    }
    // The header line ends with a line feed as well: three records make four line ends.
    EXPECT_EQ(records + 1, lineEnds);
    ASSERT_GE(frequencies.size(), 3u);
    for (size_t i = 1; i < frequencies.size(); ++i)
        EXPECT_LE(frequencies[i - 1], frequencies[i]) << "the motor ramps up";
    // The loop above accepts equal neighbours, so a flat line would pass it. This check demands a
    // real rise.
    EXPECT_GT(frequencies.back(), frequencies.front());
}

// StartLogFile is called directly, which leaves out the file dialog. Two failures are told apart
// by their moment: at the start, where logging does not begin, and at the stop, after the folder
// has gone.
TEST_F(SideBarPanelTest, ALogFileThatCannotBeCreatedOrWrittenSaysSo)
{
    MakeSideBar(document.get());
    // A folder that does not exist: the log does not start, and says why.
    const wxString missing = dir.File("missing/run.csv");
    EXPECT_FALSE(sideBar->StartLogFile(missing, 1));
    EXPECT_FALSE(sideBar->IsLogging());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E303")) << boxes.Boxes()[0].message;
    EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find(missing));

    // The folder goes while the log runs: the stop reports the lost file.
    const wxString folderPath = dir.File("logs");
    ASSERT_TRUE(wxMkdir(folderPath));
    const wxString path = wxFileName(folderPath, "run.csv").GetFullPath();
    ASSERT_TRUE(sideBar->StartLogFile(path, 1));
    sideBar->RequestValues();
    kqtest::RunEventsUntil([] { return false; }, 300);
    // The removal has to succeed, otherwise the stop could write its file and there would be no
    // failure to report. The message at index 1 is the new one, as the first attempt left its own
    // at index 0.
    ASSERT_TRUE(wxFileName::Rmdir(folderPath, wxPATH_RMDIR_RECURSIVE));
    sideBar->StopLog();
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[1].message.StartsWith("E303")) << boxes.Boxes()[1].message;
    EXPECT_FALSE(wxFileExists(path));
}
