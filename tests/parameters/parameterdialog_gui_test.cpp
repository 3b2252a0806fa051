// The parameter dialog on the simulator's parameters: one control item per
// parameter of the group in the group's order, the position kept per group,
// the title, the copy of an item to the side bar through its context menu, and
// the schematic command that opens it.
#include <gtest/gtest.h>
#include <algorithm>

#include "common.wx/ui/kqxcommandevent.h"
#include "control/controlitem.h"
#include "core/documenttestsupport.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parameterdialog.h"
#include "shell/schematicdialog.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

namespace
{
// Chooses the first item of the context menu that opens next with the
// keyboard, as a user would; gives up with Escape.
class MenuChooser : public wxTimer
{
public:
    MenuChooser() { Start(400, wxTIMER_ONE_SHOT); }
    void Notify() override
    {
        kqtest::PressKey(WXK_DOWN);
        kqtest::PressKey(WXK_RETURN);
    }
};

class ParameterDialogTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 300));
        std::vector<int32_t> groups;
        document->CollectParameterGroups(groups, false);
        ASSERT_GE(groups.size(), 2u);
        first = groups[0];
        second = groups[1];
    }
    void TearDown() override
    {
        frame->Destroy();
        kqtest::FlushEvents();
        document.reset();
    }
    kqx::ValueIdList GroupIds(int group)
    {
        kqx::ValueIdList ids;
        document->CollectParameterIds(ids, group, false, 0);
        return ids;
    }

    fake::ScopedAccessLevel access{5};
    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* frame = nullptr;
    int first = 0;
    int second = 0;
};
}

TEST_F(ParameterDialogTest, TheDialogListsTheGroupsParametersAsItemsOneBelowTheOtherInTheGroupsOrder)
{
    auto* dialog = new ParameterDialog(document.get(), first, frame);
    EXPECT_EQ(document->GetGroupName(first), dialog->GetName()) << "each group keeps its own position";
    EXPECT_EQ(document->GetUserReadableName() + " - " + document->GetGroupName(first) + " : " +
                  wxTheApp->GetAppName(),
              dialog->GetTitle());
    EXPECT_EQ(ParameterDialog::DialogStyle, dialog->GetWindowStyleFlag() & ParameterDialog::DialogStyle);
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));

    const kqx::ValueIdList ids = GroupIds(first);
    EXPECT_EQ(ids, dialog->GetValueIds());
    ASSERT_FALSE(dialog->GetItems().empty());
    // Every item in the group's order (an id that no item fits is left out), one below the other.
    size_t next = 0;
    int bottom = 0;
    for (ControlItem* item : dialog->GetItems())
    {
        while (next < ids.size() && ids[next] != item->GetParamObjId())
            ++next;
        ASSERT_LT(next, ids.size()) << "item " << item->GetParamObjId() << " out of order";
        ++next;
        EXPECT_EQ(dialog->GetItemPanel(), item->GetParent());
        EXPECT_EQ("sidebar", item->GetPropertyMap().GetString("layout", wxString()));
        EXPECT_GE(item->GetPosition().y, bottom);
        bottom = item->GetRect().GetBottom();
    }
    EXPECT_LE(dialog->GetItemPanel()->GetRect().GetBottom(), dialog->GetClientSize().GetHeight())
        << "the dialog fits its items";
    dialog->Show();
    kqtest::ActivateAndWait(dialog);
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(dialog, "parameter_dialog");
    dialog->Destroy();
}

TEST_F(ParameterDialogTest, EachGroupRemembersItsPositionAndACallersNameAndTitleStay)
{
    {
        ParameterDialog a(document.get(), first, frame);
        a.Move(110, 130);
        ParameterDialog b(document.get(), second, frame);
        b.Move(310, 230);
    }
    // A dialog comes back where it was, as far as it then lies wholly on the
    // screen: a long group's dialog is as high as the screen.
    const auto storedOnScreen = [](const wxWindow& dialog, wxPoint stored) {
        const wxRect area = wxGetClientDisplayRect();
        stored.y = std::max(area.y, std::min(stored.y, area.GetBottom() + 1 - dialog.GetSize().y));
        return stored;
    };
    ParameterDialog a(document.get(), first, frame);
    EXPECT_EQ(storedOnScreen(a, wxPoint(110, 130)), a.GetPosition());
    ParameterDialog b(document.get(), second, frame);
    EXPECT_EQ(storedOnScreen(b, wxPoint(310, 230)), b.GetPosition());

    ParameterDialog named(document.get(), first, frame, wxID_ANY, "My parameters", wxDefaultPosition,
                          wxDefaultSize, 0, "mine");
    EXPECT_EQ("mine", named.GetName());
    EXPECT_EQ("My parameters", named.GetTitle());

    // A group without parameters gives an empty dialog.
    ParameterDialog empty(document.get(), 999, frame);
    EXPECT_TRUE(empty.GetItems().empty());
    EXPECT_TRUE(empty.GetValueIds().empty());
}

TEST_F(ParameterDialogTest, TheContextMenuOfAnItemPostsItsValueIdToTheSideBarAndNothingBetweenItems)
{
    std::vector<wxString> commands;
    frame->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { commands.push_back(event.GetString()); });
    frame->Show();
    auto* dialog = new ParameterDialog(document.get(), first, frame);
    dialog->Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(dialog));
    ASSERT_GE(dialog->GetItems().size(), 2u);
    wxPanel* panel = dialog->GetItemPanel();

    // Beside the items (the panel's bottom right corner below the last) nothing.
    const wxRect last = dialog->GetItems().back()->GetRect();
    const wxPoint below(panel->GetClientSize().GetWidth() - 1, last.GetBottom() + 1);
    if (below.y < panel->GetClientSize().GetHeight())
    {
        EXPECT_FALSE(dialog->ShowContextMenu(panel->ClientToScreen(below)));
        EXPECT_EQ(-1, dialog->GetContextItem());
    }

    ControlItem* item = dialog->GetItems()[1];
    const wxPoint inside = item->GetRect().GetPosition() + wxPoint(3, 3);
    EXPECT_EQ(1, dialog->FindItemAt(inside));
    {
        MenuChooser chooser;
        EXPECT_TRUE(dialog->ShowContextMenu(panel->ClientToScreen(inside)));
    }
    EXPECT_EQ(1, dialog->GetContextItem());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !commands.empty(); }, 3000));
    EXPECT_EQ(wxString::Format("add2sidebar(%d)", static_cast<int>(item->GetParamObjId())), commands[0]);
    dialog->Destroy();
}

TEST_F(ParameterDialogTest, TheSchematicCommandOpensTheDialogOfTheGroupUnderTheGroupsName)
{
    std::vector<wxDialog*> opened;
    std::vector<int> groups;
    const auto previous = SchematicDialog::SetDialogRunner([&](wxDialog* dialog) {
        if (auto* parameters = wxDynamicCast(dialog, ParameterDialog))
        {
            opened.push_back(dialog);
            groups.push_back(parameters->GetGroup());
            EXPECT_EQ(document->GetGroupName(parameters->GetGroup()), dialog->GetName());
        }
        dialog->Destroy();
    });
    {
        SchematicDialog schematic(document.get(), "cockpit.xml", frame);
        kqxCommandEvent event(wxString::Format("parameter(%d)", second));
        schematic.GetEventHandler()->ProcessEvent(event);
    }
    SchematicDialog::SetDialogRunner(previous);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(second, groups[0]);
}
