// The schematics the program ships, as a user sees them: the welcome page
// without a document and the cockpit on the simulated drive while it runs.
// Both load without a single message box; the screenshots are kept in
// build/screenshots/ to be looked at.
#include <gtest/gtest.h>

#include "control/controlitem.h"
#include "control/controlitembargraph.h"
#include "control/controlitemgauge.h"
#include "control/controlitemstatus.h"
#include "core/documenttestsupport.h"
#include "movrix/movrixdevicedocument.h"
#include "shell/schematicmainpanel.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
class ShippedSchematicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "schematic", wxPoint(10, 10), wxSize(1200, 780));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }
    void TearDown() override
    {
        if (panel)
        {
            frame->GetSizer()->Detach(panel->GetPaneWindow());
            panel->SetDocument(nullptr);
            panel->Destroy();
        }
        // Off the screen at once, so that the next test's screenshot shows its own window.
        frame->Hide();
        frame->Destroy();
        kqtest::RunEventsUntil([] { return wxTopLevelWindows.empty(); }, 3000);
    }
    void Show(const wxString& file, InverterDocument* document)
    {
        panel = new SchematicMainPanel(file, document, frame);
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        kqtest::RunEventsUntil([] { return wxTopLevelWindows.empty(); }, 3000);
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel level{2};
    wxFrame* frame = nullptr;
    SchematicMainPanel* panel = nullptr;
};
}

TEST_F(ShippedSchematicTest, TheWelcomePageShowsWithoutADocumentAndWithoutAMessage)
{
    Show("schematics/welcome.xml", nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    EXPECT_EQ("Welcome", panel->GetName());
    EXPECT_TRUE(panel->GetImage().IsOk());
    EXPECT_EQ(12u, panel->GetItems().size());
    EXPECT_FALSE(panel->HasActiveItems());
    EXPECT_GT(panel->GetScale(), 1.0) << "the page grows to the pane";
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "schematic_welcome").empty());
}

TEST_F(ShippedSchematicTest, TheCockpitShowsTheSimulatedDriveRunning)
{
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), dir.File("@SIMULATOR@.mxp")));
    auto document = std::make_unique<MovrixDeviceDocument>();
    ASSERT_TRUE(document->OnOpenDocument(dir.File("@SIMULATOR@.mxp")));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return document->IsLinkOnline(); }, 15000));
    ASSERT_EQ("schematics/cockpit.xml", document->GetSchematicFile().GetFullPath(wxPATH_UNIX));

    Show(document->GetSchematicFile().GetFullPath(), document.get());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    EXPECT_EQ("Cockpit", panel->GetName());
    EXPECT_EQ(20u, panel->GetItems().size()) << "every item of the cockpit was built";
    EXPECT_TRUE(panel->HasActiveItems());

    // The frame's refresh ticks, until the motor turns well.
    wxStopWatch watch;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            if (watch.Time() > 200)
            {
                panel->UpdateItems();
                watch.Start();
            }
            return document->GetParameterDouble(0x60049, "value", 0.0) > 20.0;
        },
        30000));
    kqtest::RunEventsUntil([] { return false; }, 1500);
    panel->UpdateItems();
    kqtest::RunEventsUntil([] { return false; }, 600);

    int gauges = 0;
    for (ControlItem* item : panel->GetItems())
    {
        if (auto* status = dynamic_cast<ControlItemStatus*>(item))
            EXPECT_FALSE(status->GetTextCtrl()->GetValue().empty());
        if (auto* gauge = dynamic_cast<ControlItemGauge*>(item))
            gauges += gauge->GetMeter() != nullptr;
    }
    EXPECT_EQ(4, gauges);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "schematic_cockpit_simulator").empty());
    panel->SetDocument(nullptr);
}
