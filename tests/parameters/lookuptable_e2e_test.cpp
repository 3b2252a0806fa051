// The lookup-table editor against the drive emulator: Read shows the drive's
// table, an edited table written is what the drive's memory then holds byte
// for byte, and a write to a drive that fell silent is reported.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "movrix/movrixcomthread.h"
#include "frames/displayconstants.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "parameters/documentlink.h"
#include "parameters/lookuptablepanel.h"
#include "parameters/lookuptablevalues.h"
#include "parameters/readparametersdialog.h"
#include "shell/emulatorstats.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
using namespace LookupTableValues;

const char PortText[] = "serial.spf:COM5";

class LookupTableE2e : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMovrixFamily();
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        ASSERT_TRUE(document.OpenDevicePort(PortText));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() != 5; }));
        ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &document));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() == 10; }));
        frame = new wxFrame(nullptr, wxID_ANY, "Lookup table", wxPoint(20, 20), wxSize(900, 700));
        panel = new LookupTablePanel(&document, frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        kqtest::FlushEvents();
    }
    // Handles the document's replies and the toolkit's events until the condition holds.
    template <typename Condition>
    bool Until(Condition condition)
    {
        return kqtest::RunEventsUntil(
            [&] {
                document.HandleQueued();
                return condition();
            },
            20000);
    }
    void Press(wxButton* button)
    {
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        const wxRect rect = button->GetScreenRect();
        kqtest::ClickAt(rect.GetPosition() + rect.GetSize() / 2);
    }
    void ReadTable()
    {
        Press(panel->GetReadButton());
        ASSERT_TRUE(Until([&] { return panel->GetHeaderGrid()->GetCellValue(4, 0) == "Pump curve P3"; }));
    }

    aptest::ScopedFastTiming timing;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    mxtest::TestMovrixDocument document{[] { return new MovrixComThread; }};
    wxFrame* frame = nullptr;
    LookupTablePanel* panel = nullptr;
};
}

TEST_F(LookupTableE2e, ReadShowsTheDrivesTableAndWriteLeavesExactlyItInTheDrive)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadTable();
    EXPECT_EQ("112", panel->GetHeaderGrid()->GetCellValue(0, 0));
    EXPECT_EQ(wxString::Format("%f", 4.2f), panel->GetPointGrid()->GetCellValue(13, 0));
    kqtest::SaveScreenshot(frame, "lookuptable_read_from_drive");

    // The user's edit, typed with a decimal comma, then Write.
    wxGrid* grid = panel->GetPointGrid();
    grid->SetGridCursor(0, 0);
    grid->EnableCellEditControl();
    wxGridCellEditor* editor = grid->GetCellEditor(0, 0);
    wxDynamicCast(editor->GetControl(), wxTextCtrl)->SetValue("0,375");
    editor->DecRef();
    grid->DisableCellEditControl();
    kqtest::FlushEvents();
    EXPECT_DOUBLE_EQ(0.375, document.GetParameterDouble(PointId(0, 0), "value", 0.0));

    InverterDocument::LookupTablePoints points{};
    InverterDocument::LookupTableHeader header{};
    int missing = 0;
    ASSERT_EQ(RecordResult::Built, BuildRecord(document, points, header, missing));
    Press(panel->GetWriteButton());
    const std::string expected = std::string(header.begin(), header.end()) + std::string(points.begin(), points.end());
    EXPECT_TRUE(Until([&] { return kqtest::LookupTableMemory(emulator) == expected; }));
    EXPECT_TRUE(Until([&] { return panel->GetPointGrid()->GetCellTextColour(0, 0) != GetModifiedColour(); }))
        << "the drive holds the written point";
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

TEST_F(LookupTableE2e, AWriteToASilentDriveIsReported)
{
    ReadTable();
    ASSERT_EQ("ok", emulator.Control("silence on"));
    kqtest::ExpectMessageBoxes boxes;
    Press(panel->GetWriteButton());
    EXPECT_TRUE(Until([&] { return !boxes.Boxes().empty(); }));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("The lookup table was not written to the drive.", boxes.Boxes()[0].message);
    EXPECT_EQ(1u, boxes.Boxes()[0].details.size());
}

// The drive refuses the n-th page of the write. The points go before the
// header, so a refusal leaves the drive's header and name as they were; the
// panel says whether any of the table reached the drive and shows the table
// the drive holds now.
TEST_F(LookupTableE2e, AWriteTheDriveRefusesPartWayIsReportedAsSuchAndReadBack)
{
    const struct
    {
        int failingPage;  // 1-7 the blocks of points, 8 the header
        const char* message;
        bool firstBlockWritten;
        bool lastBlockWritten;
    } cases[] = {
        {1, "The lookup table was not written to the drive.", false, false},
        {3, "The lookup table was partly written to the drive. The table shows what the drive holds now.", true,
         false},
        {8, "The lookup table was partly written to the drive. The table shows what the drive holds now.", true,
         true},
    };
    ReadTable();
    const wxString oldName = panel->GetHeaderGrid()->GetCellValue(4, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.failingPage);
        ReadTable();
        const std::string before = kqtest::LookupTableMemory(emulator);
        const double oldFirst = document.GetParameterDouble(PointId(0, 0), "value", 0.0);
        const double oldLast = document.GetParameterDouble(PointId(13, 7), "value", 0.0);
        ASSERT_EQ(0, document.SetParameterAttribute(PointId(0, 0), "value", kq::TypedValue(oldFirst + 1.0), false,
                                                    nullptr, -1));
        ASSERT_EQ(0, document.SetParameterAttribute(PointId(13, 7), "value", kq::TypedValue(oldLast + 1.0), false,
                                                    nullptr, -1));
        ASSERT_EQ(0, document.SetParameterAttribute(NameId, "value", kq::TypedValue(wxString("Other curve")), false,
                                                    nullptr, -1));
        ASSERT_EQ("ok", emulator.Control("fail-page-write " + std::to_string(c.failingPage)));
        kqtest::ExpectMessageBoxes boxes;
        Press(panel->GetWriteButton());
        ASSERT_TRUE(Until([&] { return !boxes.Boxes().empty(); }));
        EXPECT_EQ(c.message, boxes.Boxes()[0].message);
        const std::string after = kqtest::LookupTableMemory(emulator);
        EXPECT_EQ(before.substr(0, 32), after.substr(0, 32)) << "the header is written last";
        // Read back: the panel shows the drive's table.
        const auto holds = [&](uint32_t id, double value) {
            return static_cast<float>(document.GetParameterDouble(id, "value", 0.0)) == static_cast<float>(value);
        };
        EXPECT_TRUE(Until([&] {
            return panel->GetHeaderGrid()->GetCellValue(4, 0) == oldName &&
                   document.GetParameterString(NameId, "value", wxString()) == oldName &&
                   holds(PointId(0, 0), c.firstBlockWritten ? oldFirst + 1.0 : oldFirst) &&
                   holds(PointId(13, 7), c.lastBlockWritten ? oldLast + 1.0 : oldLast);
        })) << panel->GetHeaderGrid()->GetCellValue(4, 0);
        ASSERT_EQ(1u, boxes.Boxes().size());
    }
}

// The drive's port goes in the middle of a write (an adapter pulled; here the
// emulator ends when the write's third page comes): the write is told once,
// and the window shows the edited points as values the drive does not hold,
// as the parameter grid shows an unwritten edit.
TEST_F(LookupTableE2e, AWriteCutByALostPortIsToldOnceAndItsPointsShowNotWritten)
{
    // Nothing else talks to the drive meanwhile, nor reads the table over the
    // edits: the read's 14 rows and its header have been answered.
    ASSERT_TRUE(Until([&] { return !document.IsBackgroundReadRunning(); }));
    const unsigned long long answered = shelltest::AnswersOf(emulator);
    ReadTable();
    ASSERT_TRUE(Until([&] { return shelltest::AnswersOf(emulator) >= answered + 15; }));
    kqtest::FlushEvents();
    document.HandleQueued();
    const double oldFirst = document.GetParameterDouble(PointId(0, 0), "value", 0.0);
    const double oldLast = document.GetParameterDouble(PointId(13, 7), "value", 0.0);
    ASSERT_EQ(0, document.SetParameterAttribute(PointId(0, 0), "value", kq::TypedValue(oldFirst + 1.0), false,
                                                nullptr, -1));
    ASSERT_EQ(0, document.SetParameterAttribute(PointId(13, 7), "value", kq::TypedValue(oldLast + 1.0), false,
                                                nullptr, -1));
    panel->ShowDocumentValues();
    EXPECT_EQ(GetModifiedColour(), panel->GetPointGrid()->GetCellTextColour(0, 0)) << "an edit not yet written";
    EXPECT_NE(GetModifiedColour(), panel->GetPointGrid()->GetCellTextColour(0, 1));
    // Two of the table's eight pages reach the drive.
    ASSERT_TRUE(emulator.UnplugAfter(2));
    kqtest::ExpectMessageBoxes boxes;
    // Write, as its button sends it.
    ASSERT_TRUE(panel->GetWriteButton()->IsEnabled());
    wxCommandEvent write(wxEVT_BUTTON, LookupTablePanel::WriteId);
    write.SetEventObject(panel->GetWriteButton());
    panel->GetWriteButton()->ProcessWindowEvent(write);
    EXPECT_EQ(0, emulator.WaitForEnd()) << "the emulator ended at the write's third page";
    ASSERT_TRUE(Until([&] { return !boxes.Boxes().empty(); })) << "the cut write is told";
    // Two of its pages reached the drive.
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("The lookup table was partly written to the drive."))
        << boxes.Boxes()[0].message;
    // The document learns that its link is gone; nothing more is said.
    ASSERT_TRUE(Until([&] { return !IsDocumentLinkUp(&document) && !panel->GetWriteButton()->IsEnabled(); }));
    EXPECT_EQ(1u, boxes.Boxes().size()) << aptest::BoxTexts(boxes);
    EXPECT_EQ(wxString::Format("%f", oldFirst + 1.0), panel->GetPointGrid()->GetCellValue(0, 0));
    EXPECT_EQ(GetModifiedColour(), panel->GetPointGrid()->GetCellTextColour(0, 0)) << "the drive does not hold it";
    EXPECT_EQ(GetModifiedColour(), panel->GetPointGrid()->GetCellTextColour(13, 7)) << "the drive does not hold it";
    kqtest::SaveScreenshot(frame, "lookuptable_write_cut");
}

