// The "Parameter" centre pane: the group's picture and name above a grid of
// the group's values, the commissioning button only for a connected drive's
// group 33, the picture's errors, and the pane following the document's group
// list and group names.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parametergrid.h"
#include "parameters/parametermainpanel.h"
#include "parameters/parametermenu.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
class ParameterMainPanelTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        // The program loads every picture kind at its start.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(900, 600));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    void TearDown() override
    {
        frame->Destroy();
        kqtest::FlushEvents();
        simulator.reset();
        file.reset();
    }
    // The simulator's document (bound to the simulated drive) or a copy of
    // its file under another name (a file document without a port).
    MovrixDeviceDocument& Open(bool simulated)
    {
        std::unique_ptr<MovrixDeviceDocument>& document = simulated ? simulator : file;
        if (!document)
            EXPECT_TRUE(OpenSimulator(document, simulated ? SimulatorFile : "drive.mxp"));
        return *document;
    }
    ParameterMainPanel* Show(int group, InverterDocument& document)
    {
        auto* panel = new ParameterMainPanel(group, &document, frame);
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        return panel;
    }

    fake::ScopedAccessLevel access{5};
    std::unique_ptr<MovrixDeviceDocument> simulator;
    std::unique_ptr<MovrixDeviceDocument> file;
    wxFrame* frame = nullptr;
};
}

TEST_F(ParameterMainPanelTest, TheHeadNamesTheGroupAboveAGridOfTheGroupsValues)
{
    MovrixDeviceDocument& document = Open(true);
    std::vector<int32_t> groups;
    document.CollectParameterGroups(groups, false);
    ASSERT_FALSE(groups.empty());
    const int group = groups[0];
    ParameterMainPanel* panel = Show(group, document);
    EXPECT_EQ("panel", panel->GetName());
    EXPECT_EQ(panel, panel->GetPaneWindow()) << "not scrolled";
    EXPECT_EQ(document.GetGroupName(group), panel->GetTitleText()->GetLabel());
    ParameterGrid* grid = panel->GetGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ("ParValue", grid->GetName());
    EXPECT_EQ(group, grid->GetGroupFilter());
    kqx::ValueIdList ids;
    document.CollectParameterIds(ids, group, false, 0);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.size(), grid->GetRowIds().size());
    EXPECT_EQ(panel->GetContentSizer(), grid->GetContainingSizer()) << "the card lies around the grid";
    EXPECT_LT(panel->GetTitleText()->GetRect().GetBottom(), grid->GetPosition().y);
    ASSERT_NE(nullptr, panel->GetParameterMenu());
    EXPECT_EQ(&document, panel->GetParameterMenu()->GetDocument());
    EXPECT_EQ(nullptr, panel->FindWindow("staticBitmap")) << "no picture of this group";
    frame->Show();
    kqtest::ActivateAndWait(frame);
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "parameter_main_panel");
}

TEST_F(ParameterMainPanelTest, OnlyTheConnectedDrivesGroup33OffersTheCommissioning)
{
    struct Case
    {
        bool simulated;
        int group;
        bool button;
    };
    for (const Case c : {Case{true, 33, true}, Case{false, 33, false}, Case{true, 1, false}})
    {
        SCOPED_TRACE(testing::Message() << "simulated " << c.simulated << ", group " << c.group);
        MovrixDeviceDocument& document = Open(c.simulated);
        ASSERT_EQ(c.simulated, document.IsConnected());
        ParameterMainPanel* panel = Show(c.group, document);
        auto* button = wxDynamicCast(panel->FindWindow("button"), wxButton);
        ASSERT_EQ(c.button, button != nullptr);
        if (button)
        {
            EXPECT_EQ(ParameterMainPanel::CommissioningId, button->GetId());
            EXPECT_EQ("Co&mmissioning", button->GetLabel());
            EXPECT_FALSE(button->IsEnabled()) << "no wizard to run";
        }
        panel->Destroy();
        kqtest::FlushEvents();
    }
    // With a wizard the button runs it for the panel's document.
    InverterDocument* ran = nullptr;
    const auto previous = ParameterMainPanel::SetCommissioningRunner(
        [&](InverterDocument* document, wxWindow*) { ran = document; });
    ParameterMainPanel* panel = Show(33, Open(true));
    auto* button = wxDynamicCast(panel->FindWindow("button"), wxButton);
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->IsEnabled());
    wxCommandEvent click(wxEVT_BUTTON, ParameterMainPanel::CommissioningId);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(simulator.get(), ran);
    ParameterMainPanel::SetCommissioningRunner(previous);
}

TEST_F(ParameterMainPanelTest, TheGroupsPictureStandsBesideTheTitleAndABrokenOneIsReported)
{
    MovrixDeviceDocument& document = Open(false);
    ASSERT_TRUE(wxCopyFile(folder.File("resources", "parameter.png"), folder.File("resources", "group1.png")));
    const wxString broken = folder.Write("resources", "group2.png", "not a picture");
    ParameterMainPanel* pictured = Show(1, document);
    wxWindow* picture = pictured->FindWindow("staticBitmap");
    ASSERT_NE(nullptr, picture);
    EXPECT_LT(picture->GetPosition().x, pictured->GetTitleText()->GetPosition().x);

    kqtest::ExpectMessageBoxes boxes;
    ParameterMainPanel* panel = Show(2, document);
    EXPECT_EQ(nullptr, panel->FindWindow("staticBitmap"));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E1102 Tool 'group2.png' ('') invalid bitmap file '" + broken + "'!", boxes.Boxes()[0].message);
    EXPECT_EQ(nullptr, panel->LoadGroupImage("group3.png", false));
    EXPECT_EQ(1u, boxes.Boxes().size()) << "a missing picture is no error";
    EXPECT_EQ(nullptr, panel->LoadGroupImage("group3.png", true));
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[1].message.StartsWith("E1101 Tool 'group3.png'")) << boxes.Boxes()[1].message;
}

TEST_F(ParameterMainPanelTest, APaneOfDifferingValuesFallsBackToAllParametersWhenTheCompareValuesGo)
{
    MovrixDeviceDocument& document = Open(false);
    kqx::ValueIdList all;
    document.CollectParameterIds(all, -1, false, 0);
    ASSERT_GT(all.size(), 2u);
    // One parameter differs from its compare value.
    document.GetParameters()->SetProperty(all[1], kqx::ParamKey::CompareValue, kq::TypedValue(-12345.0),
                                          kq::CreateOrSet, nullptr);
    ASSERT_TRUE(document.HasCompareValues());
    ParameterMainPanel* panel = Show(-2, document);
    EXPECT_EQ(document.GetGroupName(-2), panel->GetTitleText()->GetLabel());
    EXPECT_EQ(1u, panel->GetGrid()->GetRowIds().size());

    // A change of the group names retitles the pane and keeps its rows.
    document.NotifyKey(ParameterMainPanel::KeyGroupNames);
    kqtest::FlushEvents();
    EXPECT_EQ(-2, panel->GetGroup());
    EXPECT_EQ(1u, panel->GetGrid()->GetRowIds().size());

    document.ClearCompareValues();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetGroup() == -1; }, 3000));
    EXPECT_EQ(document.GetGroupName(-1), panel->GetTitleText()->GetLabel());
    EXPECT_EQ(all.size(), panel->GetGrid()->GetRowIds().size());
    EXPECT_EQ(-1, panel->GetGrid()->GetGroupFilter());

    // Without a document the pane no longer follows it.
    panel->SetDocument(nullptr);
    EXPECT_EQ(nullptr, panel->GetGrid()->GetDocument());
    EXPECT_EQ(nullptr, panel->GetParameterMenu()->GetDocument());
}
