// The task pane as a user sees it: its groups per document and access level,
// the commands its groups and parameter rows send to the main window when
// they are clicked, the rows that follow the document's parameter groups, the
// window below the groups, and the reports of missing or damaged pictures.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "frames/brandtexts.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <memory>

namespace
{
using fake::FakeDocument;
using namespace kqx::ParamKey;

// Fixture that shows a TaskBarPanel in a real frame. A test makes a fake document, opens the panel
// on it, clicks or notifies, and reads back the group headers, the row texts and the command texts
// the frame received. Open and Close can be repeated within one test, while documents and message
// boxes pile up until its end.
class TaskBarPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The handlers are global to the process, so they are added only if an earlier test has
        // not done it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "tasks", wxPoint(20, 20), wxSize(260, 640));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        // Command events rise from the panel to its parent, so the frame sees them as the main
        // window would. Their texts are kept in order of arrival.
        frame->Bind(kqxEVT_COMMAND, [this](wxCommandEvent& event) { commands.push_back(event.GetString()); });
        frame->Show();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }
    // The panel goes first, while its document still exists. Destroy() on a frame only schedules
    // the deletion, so events run until no top-level window is left. The vendor text is global and
    // is reset so that the next test does not inherit an edition.
    void TearDown() override
    {
        Close();
        frame->Hide();
        frame->Destroy();
        kqtest::RunEventsUntil([] { return wxTopLevelWindows.empty(); }, 3000);
        BrandText::Vendor.SetTranslation(wxString());
    }

    // A document with parameters in the groups, actual values, the error
    // state and control values; bound to a port when asked.
    // The fixture keeps it beyond the panel's life.
    FakeDocument* MakeDocument(bool bound, const std::vector<int>& groups = {1, 2, 4})
    {
        documents.push_back(std::make_unique<FakeDocument>(drive));
        FakeDocument* document = documents.back().get();
        // Each group gets one parameter with an id of its own, counted up from here: the default
        // groups 1, 2 and 4 belong to 0x20001, 0x20002 and 0x20003. Tests use these ids later to
        // move a parameter to another group.
        uint32_t id = 0x20001;
        for (const int group : groups)
            SetProperty(*document, id++, FilterGroup, group);
        for (const uint32_t other : {0x60001u, 0xB0000u, 0xD0001u})
            SetProperty(*document, other, Value, 0);
        if (bound)
            document->SetDevicePort(DevicePort("serial.spf:COM1"));
        return document;
    }
    // Creates the property or overwrites the one that is there, so a second call with the same id
    // and key changes the value.
    static void SetProperty(FakeDocument& document, uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }

    // The cast is unchecked and relies on a FakeDocument holding FakeTemplates. The list is
    // replaced as a whole, so a caller has to repeat the names it wants to keep.
    static void NameGroups(FakeDocument& document, const InverterParameterTemplates::KeyedTextList& names)
    {
        static_cast<fake::FakeTemplates*>(document.GetTemplates())->keyedTexts = names;
    }
    static wxArrayString Texts(const std::vector<const char*>& texts)
    {
        wxArrayString list;
        for (const char* text : texts)
            list.Add(text);
        return list;
    }

    // The document may be null and is not taken over. Only one panel is tracked, so Close comes
    // before the next Open.
    TaskBarPanel* Open(InverterDocument* document)
    {
        panel = new TaskBarPanel(document, frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->Layout();
        kqtest::FlushEvents();
        return panel;
    }
    // Does nothing without a panel, so TearDown can call it after a test has closed its own. It
    // does not touch the document, which can be opened again.
    void Close()
    {
        if (!panel)
            return;
        frame->GetSizer()->Detach(panel);
        panel->Destroy();
        panel = nullptr;
        kqtest::FlushEvents();
    }

    // Gives null if the group is not offered, and the callers use the result unchecked, so a test
    // asks only for groups that its document and level bring.
    kqx::TaskBarItemGroup* Group(int windowId) const
    {
        return wxDynamicCast(panel->GetTaskBar()->FindItem(panel->GetGroupItem(windowId)), kqx::TaskBarItemGroup);
    }
    // The group headers from top to bottom.
    wxString Headers() const
    {
        wxString text;
        for (size_t i = 0; i < panel->GetTaskBar()->GetItemCount(); ++i)
        {
            int cookie = static_cast<int>(i);
            // The first item comes from GetFirstItem; for a later one the cookie is set to the
            // index before it and GetNextItem steps on. For the third header i is 2, so the cookie
            // starts at 1. An empty bar gives an empty text.
            const int item = i == 0 ? panel->GetTaskBar()->GetFirstItem(cookie) : [&] {
                cookie = static_cast<int>(i) - 1;
                return panel->GetTaskBar()->GetNextItem(cookie);
            }();
            auto* group = wxDynamicCast(panel->GetTaskBar()->FindItem(item), kqx::TaskBarItemGroup);
            text += (text.empty() ? "" : ", ") + group->GetHeader()->GetLabel();
        }
        return text;
    }
    // The texts of the Parameter group's rows.
    wxArrayString RowTexts() const
    {
        wxArrayString texts;
        kqx::TaskBarItemGroup* group = Group(TaskBarId::Parameter);
        for (wxWindow* child : group->GetChildren())
            if (child->GetName() == "staticText")
                texts.Add(child->GetLabel());
        return texts;
    }
    // A user's click in the middle of a window once it has stopped moving,
    // and a moment for what the click does.
    void Click(wxWindow* window)
    {
        kqtest::ClickSettled(window);
        // The condition is never true, so events run for the whole time. A second, unwanted
        // command would thus arrive before the test looks at the list.
        kqtest::RunEventsUntil([] { return false; }, 300);
    }
    // Swapping empties the record, so each check sees just the commands sent since the previous
    // one.
    std::vector<wxString> TakeCommands()
    {
        std::vector<wxString> taken;
        taken.swap(commands);
        return taken;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    // Declared before the documents, which are built on it, so that it is destroyed after them.
    fake::Drive drive;
    std::vector<std::unique_ptr<FakeDocument>> documents;
    wxFrame* frame = nullptr;
    TaskBarPanel* panel = nullptr;
    std::vector<wxString> commands;
};

// The panel is opened anew for each case, because level, vendor and document have to be in place
// when it is built. The vendor is written in mixed case on purpose of the comparison: "Tirnel" at
// level 2 loses the Control group just as an upper-case spelling does.
TEST_F(TaskBarPanelTest, TheGroupsFollowTheDocumentTheAccessLevelAndTheEdition)
{
    struct Case
    {
        const char* what;
        bool document;
        bool bound;
        int level;
        const char* vendor;  // empty: the edition's own
        bool lookupTable;
        const char* headers;
    };
    const Case cases[] = {
        {"no document", false, false, 2, "", false, ""},
        {"a file at level 2", true, false, 2, "", false, "Parameter, Actual Values, Error"},
        {"a file with a lookup table at level 2", true, false, 2, "", true, "Parameter, Actual Values, Error"},
        {"a file with a lookup table at level 5", true, false, 5, "", true,
         "Parameter, Lookup Table, Actual Values, Error"},
        {"a drive at level 2", true, true, 2, "", false,
         "Cockpit, Parameter, Actual Values, Error, Control, Oscilloscope"},
        {"the tirnel edition at level 2", true, true, 2, "Tirnel", false,
         "Cockpit, Parameter, Actual Values, Error, Oscilloscope"},
        {"the tirnel edition at level 3", true, true, 3, "tIRNEL", false,
         "Cockpit, Parameter, Actual Values, Error, Control, Oscilloscope"},
        {"a QS drive with a lookup table at level 3", true, true, 3, "", true,
         "Cockpit, Parameter, Actual Values, Error, Control, Oscilloscope"},
        {"a QS drive with a lookup table at level 4", true, true, 4, "", true,
         "Cockpit, Parameter, Lookup Table, Actual Values, Error, Control, Oscilloscope"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fake::ScopedAccessLevel level(c.level);
        BrandText::Vendor.SetTranslation(c.vendor);
        FakeDocument* document = c.document ? MakeDocument(c.bound) : nullptr;
        if (document && c.lookupTable)
        {
            // A lookup table takes these two values and the QS family together; the access level
            // then decides whether the group appears, from level 4 on.
            SetProperty(*document, 0x180001, Value, 0);
            SetProperty(*document, 0x190001, Value, 0);
            document->family.qs = true;
        }
        Open(document);
        EXPECT_EQ(wxString(c.headers), Headers());
        // Only the last case has level 4, and it is the one in which the seven groups appear
        // together.
        if (c.level == 4)
            kqtest::SaveScreenshot(frame, "taskbarpanel_groups");
        Close();
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Follows one panel through a chain of clicks in which each depends on what is open at that
// moment. Comparing whole lists also proves that no extra command was sent.
TEST_F(TaskBarPanelTest, ClickedGroupsAndRowsAskTheMainWindowForTheirPane)
{
    fake::ScopedAccessLevel level(2);
    FakeDocument* document = MakeDocument(true);
    Open(document);

    Click(Group(TaskBarId::ActualValues)->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"actualvaluespanel()"}, TakeCommands());
    Click(Group(TaskBarId::Error)->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"errorpanel()"}, TakeCommands()) << "the other group closes without a command";
    Click(Group(TaskBarId::Cockpit)->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"cockpit()"}, TakeCommands());
    Click(Group(TaskBarId::Control)->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"controlpanel()"}, TakeCommands());
    // The same header a second time: the group is open now, so the click closes it and the main
    // window is asked for the empty pane.
    Click(Group(TaskBarId::Control)->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"emptypanel()"}, TakeCommands()) << "collapsing the open group";

    kqx::TaskBarItemGroup* parameter = Group(TaskBarId::Parameter);
    Click(parameter->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"emptypanel()"}, TakeCommands());
    // One row for all parameters and one each for groups 1, 2 and 4.
    ASSERT_EQ(4u, parameter->GetRowCount());
    // The third row: group 2, on its text and on its picture alike.
    wxWindow* rowText = nullptr;
    wxWindow* rowPicture = nullptr;
    // The row id counts positions, not group numbers: offset 0 is the row for all parameters, 1 is
    // group 1 and 2 is group 2, while group 4 sits at offset 3. Text and picture share the id and
    // are told apart by the window name.
    for (wxWindow* child : parameter->GetChildren())
        if (child->GetId() == TaskBarId::FirstParameterRow + 2)
            (child->GetName() == "staticText" ? rowText : rowPicture) = child;
    ASSERT_NE(nullptr, rowText);
    ASSERT_NE(nullptr, rowPicture);
    kqtest::SaveScreenshot(frame, "taskbarpanel_parameter_rows");
    Click(rowText);
    Click(rowPicture);
    EXPECT_EQ((std::vector<wxString>{"parameterpanel(2)", "parameterpanel(2)"}), TakeCommands());

    Click(Group(TaskBarId::Oscilloscope)->GetHeader());
    EXPECT_EQ(std::vector<wxString>{"scopepanel()"}, TakeCommands());
    // The frame shows the parameter pane itself: no second command follows.
    panel->ExpandParameterGroup();
    // Waits before checking for silence, since a command that came late would otherwise go
    // unnoticed.
    kqtest::RunEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(TakeCommands().empty());
    EXPECT_EQ(panel->GetGroupItem(TaskBarId::Parameter), panel->GetTaskBar()->GetExpandedItem());
    panel->ExpandScopeGroup(true);
    kqtest::RunEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(TakeCommands().empty());
    // Closing the group from code does send a command, unlike opening it above.
    panel->ExpandScopeGroup(false);
    kqtest::RunEventsUntil([] { return false; }, 200);
    EXPECT_EQ(std::vector<wxString>{"emptypanel()"}, TakeCommands());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TaskBarPanelTest, TheParameterRowsFollowTheDocumentsGroups)
{
    fake::ScopedAccessLevel level(2);
    // The groups are given in reverse on purpose of the order check: 0x20001 is in group 3 and
    // 0x20002 in group 1, yet the rows come out as 1, 3.
    FakeDocument* document = MakeDocument(false, {3, 1});
    NameGroups(*document, {{1, "Motor"}, {3, "Ramps"}});
    Open(document);
    EXPECT_EQ((std::vector<int>{-1, 1, 3}), panel->GetGroupNumbers()) << "in the order of the group table";
    EXPECT_EQ(Texts({"All Parameters", "Motor", "Ramps"}), RowTexts());

    // A renamed group and one more: the rows follow the notification.
    NameGroups(*document, {{1, "Motor data"}, {2, "Inputs"}, {3, "Ramps"}});
    SetProperty(*document, 0x20010, FilterGroup, 2);
    document->NotifyKey(0x1000A);
    // The rows are rebuilt while events run, so the test waits for the new number: all parameters
    // and groups 1, 2 and 3.
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return panel->GetGroupNumbers().size() == 4; }));
    EXPECT_EQ((std::vector<int>{-1, 1, 2, 3}), panel->GetGroupNumbers());
    EXPECT_EQ(Texts({"All Parameters", "Motor data", "Inputs", "Ramps"}), RowTexts());

    // Fewer groups after a data-set change: the rows beyond go.
    SetProperty(*document, 0x20010, FilterGroup, 1);
    SetProperty(*document, 0x20001, FilterGroup, 1);
    document->NotifyKey(0x10009);
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return panel->GetGroupNumbers().size() == 2; }));
    EXPECT_EQ((std::vector<int>{-1, 1}), panel->GetGroupNumbers());
    EXPECT_EQ(Texts({"All Parameters", "Motor data"}), RowTexts());
    EXPECT_EQ(2u, Group(TaskBarId::Parameter)->GetRowCount());
    EXPECT_TRUE(boxes.Boxes().empty()) << "group pictures that do not exist are silent";

    // Leaving the document: no more notifications reach the panel.
    panel->DetachDocument();
    EXPECT_EQ(0u, document->NotifyKey(0x1000A));
}

// With the row for all parameters, 101 groups would need 102 rows. Group 101 is the one left over:
// it is reported in a single box, and the rows before it stay usable.
TEST_F(TaskBarPanelTest, MoreThan101RowsReportTheFirstGroupThatDoesNotFit)
{
    fake::ScopedAccessLevel level(2);
    std::vector<int> groups;
    for (int group = 1; group <= 101; ++group)
        groups.push_back(group);
    FakeDocument* document = MakeDocument(false, groups);
    Open(document);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E1201 Parameter group 101 too high!", boxes.Boxes()[0].message)
        << "All Parameters and groups 1 to 100 take the 101 rows";
    EXPECT_EQ(101u, panel->GetGroupNumbers().size());
    EXPECT_EQ(100, panel->GetGroupNumbers().back());
    EXPECT_EQ(101u, Group(TaskBarId::Parameter)->GetRowCount());
}

TEST_F(TaskBarPanelTest, MissingAndDamagedPicturesAreReported)
{
    fake::ScopedAccessLevel level(2);
    FakeDocument* document = MakeDocument(false, {1});
    // Written before the panel opens, because the pictures are loaded while the rows are built.
    folder.Write("resources", "group1.png", "not a picture");
    Open(document);
    ASSERT_EQ(1u, boxes.Boxes().size()) << "a damaged group picture";
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E1102 Tool 'group1' ("));
    EXPECT_TRUE(boxes.Boxes()[0].message.EndsWith("group1.png'!"));
    EXPECT_EQ(2u, Group(TaskBarId::Parameter)->GetRowCount()) << "the row keeps the default picture";
    Close();

    // Needs the Close above: the next panel loads its pictures afresh. The boxes keep counting, so
    // the one from the first panel and two new ones make three, with the default picture's report
    // ahead of the group's.
    ASSERT_TRUE(wxRemoveFile(folder.File("resources", "parameter.png")));
    Open(document);
    ASSERT_EQ(3u, boxes.Boxes().size()) << "the default picture, once, and the damaged one again";
    EXPECT_TRUE(boxes.Boxes()[1].message.StartsWith("E1101 Tool 'parameter' (")) << boxes.Boxes()[1].message;
    EXPECT_TRUE(boxes.Boxes()[2].message.StartsWith("E1102"));
    EXPECT_EQ(2u, Group(TaskBarId::Parameter)->GetRowCount()) << "rows without a picture";
    EXPECT_FALSE(panel->LoadBitmap("missing.png", false).IsOk());
    EXPECT_EQ(3u, boxes.Boxes().size()) << "silent when not asked to report";
}

TEST_F(TaskBarPanelTest, AWindowBelowTheGroupsAddsToTheBestSize)
{
    fake::ScopedAccessLevel level(2);
    FakeDocument* document = MakeDocument(true);
    Open(document);
    // The best width includes room for a vertical scroll bar next to the groups.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, panel);
    const wxSize bar = panel->GetTaskBar()->GetBestSize();
    EXPECT_EQ(wxSize(bar.x + scrollBar, bar.y), panel->GetBestSize());

    auto* extra = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(400, 120));
    extra->SetMinSize(wxSize(400, 120));
    EXPECT_TRUE(panel->SetExtraWindow(extra));
    auto* second = new wxPanel(panel);
    EXPECT_FALSE(panel->SetExtraWindow(second)) << "one window at a time";
    // A refused window is not taken over, so the test has to remove it itself.
    second->Destroy();
    // wxWidgets caches the best size, so the old value is dropped before asking again.
    panel->InvalidateBestSize();
    // The wider part sets the width and the heights add up. With a bar of 200 by 300 and a scroll
    // bar of 17, the result would be 417 by 420.
    EXPECT_EQ(wxSize(400 + scrollBar, bar.y + 120), panel->GetBestSize());
    kqtest::FlushEvents();
    EXPECT_GE(extra->GetPosition().y, panel->GetTaskBar()->GetRect().GetBottom() + 10) << "below the groups";
    EXPECT_EQ(10, extra->GetPosition().x);

    // The first call finds the window and removes it; the second finds none and says so. After
    // that the place is free for another window.
    EXPECT_TRUE(panel->RemoveExtraWindow(true));
    EXPECT_FALSE(panel->RemoveExtraWindow(true));
    EXPECT_EQ(nullptr, panel->GetExtraWindow());
    // Leaving the document takes a placed window with it.
    EXPECT_TRUE(panel->SetExtraWindow(new wxPanel(panel)));
    panel->DetachDocument();
    EXPECT_EQ(nullptr, panel->GetExtraWindow());
}
}
