// The customer's amortisation set-up in the running program: the welcome
// page's customer tool opens the dialog while the customer folder holds its
// choices, and a confirmed choice opens exactly that choice's document with
// the customer's schematic and files and fills the named side bar.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "control/controlitemtext.h"
#include "control/controlitemtimegraph.h"
#include "control/controlitemtool.h"
#include "control/controlitemwithedit.h"
#include "frames/mainpanel.h"
#include "movrix/movrixdocumentprocessor.h"
#include "parameters/tzramortisationdialog.h"
#include "shell/sidebarpanel.h"
#include "support/serialsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace
{
using namespace MainFrameId;

// Searches depth first, the window itself before its children, and returns the first tool with the
// command, or null when the tree holds none. The fixture polls it until the page has been filled.
ControlItemTool* FindTool(wxWindow* window, int commandId)
{
    if (auto* tool = dynamic_cast<ControlItemTool*>(window); tool && tool->GetCommandId() == commandId)
        return tool;
    for (wxWindow* child : window->GetChildren())
        if (ControlItemTool* tool = FindTool(child, commandId))
            return tool;
    return nullptr;
}

// Appends to the list and does not clear it, so the caller passes an empty one. Items not visible
// on screen are left out, since their rectangles say nothing about the page as the user sees it.
template <class Item>
void FindItems(wxWindow* window, std::vector<Item*>& found)
{
    if (auto* item = dynamic_cast<Item*>(window); item && item->IsShownOnScreen())
        found.push_back(item);
    for (wxWindow* child : window->GetChildren())
        FindItems(child, found);
}

// The least gap between a text of the page and the items beside it.
constexpr int ClearGap = 2;

wxString RectText(const wxRect& rect)
{
    return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height);
}

// SetSelection sends no event in wxWidgets, so the event a user's choice would cause is built and
// sent by hand. Without it the dialog's handlers would not learn of the new selection.
void Choose(wxComboBox* box, int index)
{
    box->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
    event.SetInt(index);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

// Starts the program on its welcome page and keeps that frame for the tests. RunTool clicks the
// customer tool there, lets a test fill in the dialog and confirms it.
class AmortisationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.Start());
        // The cast gives null if the first frame is of another class, which the next assertion
        // catches.
        welcome = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
        ASSERT_NE(nullptr, welcome);
        // The page gets its tool only while events run. The tests pass FindTool's result on
        // without a null check, so the wait has to succeed first.
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return FindTool(welcome, Custom1) != nullptr; }))
            << "the welcome page holds the customer tool";
    }
    void TearDown() override
    {
        // The loop runs over a vector apart from the manager's own list, so closing a document
        // does not disturb it. The second argument forces the close.
        for (wxDocument* document : application.App().GetDocManager()->GetDocumentsVector())
            application.App().GetDocManager()->CloseDocument(document, true);
        // Top-level windows are destroyed from the event loop in wxWidgets, so the events run
        // here, while the application still exists.
        kqtest::FlushEvents();
        // The registered processor is shared state outside the fixture. Clearing it keeps one left
        // by a failed test from reaching the next test's documents.
        SetMovrixDocumentProcessor(nullptr);
    }

    // Clicks the welcome page's customer tool and runs the dialog by the
    // step; the documents that the choice opened.
    std::vector<wxDocument*> RunTool(std::function<void(TZRAmortisationDialog&)> step)
    {
        // The documents open before the click. Whatever is in the manager's list afterwards and
        // not in this one was opened by the choice; the comparison is by pointer.
        const wxDocVector before = application.App().GetDocManager()->GetDocumentsVector();
        // The driver is set up before the click that shows the dialog. A failed ASSERT inside the
        // step leaves only the step's own function, so OK is still sent and the dialog does not
        // stay open.
        kqtest::DialogDriver<TZRAmortisationDialog> driver({[&](TZRAmortisationDialog& dialog) {
            step(dialog);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.GetEventHandler()->ProcessEvent(ok);
            return true;
        }});
        kqtest::ClickSettled(FindTool(welcome, Custom1));
        // The driver can finish while the dialog is still on the screen, so the wait asks for
        // both: the step done and the dialog no longer shown.
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() && !dialogShown(); }, 30000));
        EXPECT_FALSE(driver.timedOut);
        // Work that the closing dialog left in the event queue runs before the documents are
        // compared.
        kqtest::FlushEvents();
        std::vector<wxDocument*> opened;
        for (wxDocument* document : application.App().GetDocManager()->GetDocumentsVector())
            if (std::find(before.begin(), before.end(), document) == before.end())
                opened.push_back(document);
        return opened;
    }
    // Only a visible dialog counts: one that is hidden but not yet destroyed is still in the list
    // of top-level windows and must not hold up the wait.
    static bool dialogShown()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<TZRAmortisationDialog*>(window) && window->IsShown())
                return true;
        return false;
    }
    // Gives null for a document without a view and for a view whose frame is of another class, so
    // callers assert on the result before they use it.
    static MainFrame* FrameOf(wxDocument* document)
    {
        wxView* view = document->GetFirstView();
        return view ? wxDynamicCast(view->GetFrame(), MainFrame) : nullptr;
    }

    // The folder comes first so that it outlives the application that runs in it. The welcome
    // pointer below owns nothing; the frame belongs to the program.
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application;
    MainFrame* welcome = nullptr;
};
}

TEST_F(AmortisationTest, AConfirmedChoiceOpensItsSimulatorWithTheCustomersSchematicFilesAndSideBar)
{
    // Collects the message boxes from here on. The loop after the dialog turns each one into a
    // failure with its text, so an unexpected message is named before the later checks stop the
    // test.
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_TRUE(ControlItemTool::IsCommandOffered(welcome, Custom1));
    kqtest::SaveScreenshot(welcome, "amortisation_welcome");
    const std::vector<wxDocument*> opened = RunTool([](TZRAmortisationDialog& dialog) {
        Choose(dialog.GetLoadBox(), dialog.GetLoadBox()->FindString("Cooling water circuit"));
        // The power entries are counted after the load has been chosen, so they are the ones that
        // go with this load. The count is an assertion because the next line reads entry 0.
        ASSERT_EQ(2u, dialog.GetPowerBox()->GetCount());
        EXPECT_EQ("7.50 kW", dialog.GetPowerBox()->GetString(0));
        EXPECT_EQ("Amortisation set-up", dialog.GetTitle()) << "the customer's texts name the dialog";
        kqtest::SaveScreenshot(&dialog, "amortisation_dialog_choice");
    });
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    ASSERT_EQ(1u, opened.size());
    auto* document = wxDynamicCast(opened[0], InverterDocument);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ("@SIMULATOR@7.5kW.mxp", wxFileName(document->GetFilename()).GetFullName());
    EXPECT_EQ("amortisation.xml", document->GetSchematicFile().GetFullName());
    // The tariff, the load profile and the machine, each from its own file.
    EXPECT_DOUBLE_EQ(0.24, document->GetParameterDouble(0x110001, "value", 0));
    EXPECT_DOUBLE_EQ(7200, document->GetParameterDouble(0x110002, "value", 0));
    EXPECT_DOUBLE_EQ(23070, document->GetParameterDouble(0x110006, "value", 0));
    // The parameter is in watts: 7500 here goes with "7.50 kW" in the dialog and 7.5kW in the file
    // name.
    EXPECT_DOUBLE_EQ(7500, document->GetParameterDouble(0x20147, "value", 0)) << "the 7.5 kW drive";
    // Null shows that no processor is left waiting, which would otherwise be applied to a
    // simulator document opened later.
    EXPECT_EQ(nullptr, TakeMovrixDocumentProcessor());

    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    // The side bar is filled while events run, after the frame already exists. Waiting for eight
    // entries first keeps the comparison of the ids below from seeing a half-filled bar.
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] {
        return frame->GetSideBar() && frame->GetSideBar()->GetItemIds().size() >= 8;
    }));
    EXPECT_EQ("AmortisationSidebar", frame->GetSideBarName());
    EXPECT_EQ(TZRAmortisationDialog::SidebarValueIds(), frame->GetSideBar()->GetItemIds());
    // The screenshot is worth something only once the frame has its final place and size.
    kqtest::WaitUntilPlaced(frame);
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "amortisation_frame");
}

// The page at the frame's first size and on the whole screen: every text
// whole, and each of the page's own texts clear of the chart and of the value
// rows (the chart's caption sat on the chart's top edge).
TEST_F(AmortisationTest, ThePageShowsItsTextsWholeAndClearOfItsChartAtEachSize)
{
    kqtest::ExpectMessageBoxes boxes;
    const std::vector<wxDocument*> opened = RunTool([](TZRAmortisationDialog& dialog) {
        Choose(dialog.GetLoadBox(), dialog.GetLoadBox()->FindString("Cooling water circuit"));
    });
    ASSERT_EQ(1u, opened.size());
    MainFrame* frame = FrameOf(opened[0]);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] {
        return frame->GetSideBar() && frame->GetSideBar()->GetItemIds().size() >= 8;
    }));
    // The client area is the screen without desktop bars, so the larger size is one the window can
    // really take.
    const wxRect area = wxDisplay(frame).GetClientArea();
    // The frame starts large and then shrinks to 1200 by 820, so the second round also shows
    // whether the layout follows a smaller window.
    for (const wxSize size : {area.GetSize(), wxSize(1200, 820)})
    {
        SCOPED_TRACE(wxString::Format("at %dx%d", size.x, size.y).ToStdString());
        frame->SetSize(wxRect(area.GetPosition(), size));
        kqtest::WaitUntilPlaced(frame);
        // The condition is never true, so this simply runs events for the whole second and lets
        // late layout and drawing settle. The result is of no interest.
        kqtest::RunEventsUntil([] { return false; }, 1000);
        kqtest::FlushEvents();
        kqtest::SaveScreenshot(frame, wxString::Format("amortisation_texts_%d", size.x));
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the texts that were cut.
        EXPECT_EQ(std::vector<std::string>(), kqtest::CutTexts(frame));
        std::vector<ControlItemText*> texts;
        std::vector<ControlItemTimeGraph*> charts;
        std::vector<ControlItemWithEdit*> rows;
        FindItems(frame->GetCentrePanel()->GetPaneWindow(), texts);
        FindItems(frame->GetCentrePanel()->GetPaneWindow(), charts);
        FindItems(frame->GetCentrePanel()->GetPaneWindow(), rows);
        // With no text found the loop below would check nothing and pass. The next assertion
        // likewise guards the access to charts[0].
        ASSERT_FALSE(texts.empty());
        ASSERT_EQ(1u, charts.size());
        // Charts and value rows go into one list of plain windows, because a text has to stay
        // clear of both in the same way.
        std::vector<wxWindow*> others(charts.begin(), charts.end());
        others.insert(others.end(), rows.begin(), rows.end());
        const wxRect chart = charts[0]->GetScreenRect();
        for (ControlItemText* text : texts)
        {
            // A text that touches another item's edge reads as part of it.
            const wxRect rect = text->GetScreenRect();
            // The text grows by ClearGap upwards and downwards only, so a neighbour at its side
            // may stand close. With the text's bottom at 100 the grown one ends at 102: an item
            // starting at 102 fails, one starting at 103 passes. Inflate on the constant rectangle
            // returns a copy, so rect itself stays as it was.
            for (wxWindow* other : others)
                EXPECT_FALSE(rect.Inflate(0, ClearGap).Intersects(other->GetScreenRect()))
                    << "'" << text->GetText() << "' at " << RectText(rect) << " on "
                    << other->GetClassInfo()->GetClassName() << " at " << RectText(other->GetScreenRect());
            // The chart's caption, the text just above it, is no wider than the chart.
            const bool caption = rect.GetBottom() < chart.GetTop() &&
                                 rect.GetBottom() + 2 * rect.GetHeight() >= chart.GetTop() &&
                                 rect.GetLeft() < chart.GetRight() && rect.GetRight() > chart.GetLeft();
            // A caption ends above the chart, at most two of its own heights away, and overlaps it
            // sideways. A text 16 high with its bottom at 100 counts for a chart whose top lies
            // from 101 to 132. Other texts may be wider than the chart.
            if (caption)
                EXPECT_TRUE(rect.GetLeft() >= chart.GetLeft() && rect.GetRight() <= chart.GetRight())
                    << "'" << text->GetText() << "' at " << RectText(rect) << " over the chart at "
                    << RectText(chart);
        }
    }
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

// Two equal power entries, the second chosen: only its own document opens,
// once; it is no simulator document, and the dialog's processor is no longer
// registered for the next simulator document.
TEST_F(AmortisationTest, TheChosenEntryAppliesOnlyItsOwnChoice)
{
    // The copy has the simulator file's contents under an ordinary name, so the name is what sets
    // it apart from the first choice's document.
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), folder.File("custom1", "plain.mxp")));
    // Load, type and power are the same in both entries and only the file differs. The text in the
    // power box cannot tell them apart, so the right document opens only if the dialog goes by the
    // index.
    folder.Write("custom1", "choices.xml",
                 "<Amortisation><Choices>"
                 "<choice load=\"A\" type=\"Pump\" power=\"4\" file=\"@SIMULATOR@4kW.mxp\"/>"
                 "<choice load=\"A\" type=\"Pump\" power=\"4\" file=\"plain.mxp\"/>"
                 "</Choices></Amortisation>");
    kqtest::ExpectMessageBoxes boxes;
    const std::vector<wxDocument*> opened = RunTool([](TZRAmortisationDialog& dialog) {
        ASSERT_EQ(2u, dialog.GetPowerBox()->GetCount());
        // Index 1 is the second entry, plain.mxp. Looking it up by text would find the first one.
        Choose(dialog.GetPowerBox(), 1);
    });
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("plain.mxp", wxFileName(opened[0]->GetFilename()).GetFullName());
    EXPECT_EQ(nullptr, TakeMovrixDocumentProcessor());
    EXPECT_NE("amortisation.xml", wxDynamicCast(opened[0], InverterDocument)->GetSchematicFile().GetFullName());
}

// The page's chart draws the motor's power input under speed control and the
// power the machine draws with a throttle on one scale, which holds either
// from zero to full load over at least a third of its height, for every
// choice the customer offers.
TEST_F(AmortisationTest, TheChartsPowerCurvesShareAScaleThatHoldsEachMachinesPower)
{
    const uint32_t SpeedControlPower = 0x60064;
    const uint32_t ThrottlePower = 0x110004;
    // The choices are read from the same customer file the dialog uses, so an entry added there is
    // tested without a change here. The assertion below keeps an empty list from passing
    // unchecked.
    const std::vector<AmortisationChoice> choices =
        AmortisationChoices::Load(AmortisationChoices::CustomerFile("choices.xml"), nullptr);
    ASSERT_FALSE(choices.empty());
    for (const AmortisationChoice& choice : choices)
    {
        SCOPED_TRACE((choice.load + ", " + choice.machineType + ", " + choice.powerText).utf8_string());
        kqtest::ExpectMessageBoxes boxes;
        const std::vector<wxDocument*> opened = RunTool([&](TZRAmortisationDialog& dialog) {
            // Each index is looked up only after the box before it has been set, because a choice
            // can change what the following boxes offer.
            Choose(dialog.GetLoadBox(), dialog.GetLoadBox()->FindString(choice.load));
            Choose(dialog.GetMachineBox(), dialog.GetMachineBox()->FindString(choice.machineType));
            Choose(dialog.GetPowerBox(), dialog.GetPowerBox()->FindString(choice.powerText));
        });
        ASSERT_EQ(1u, opened.size());
        auto* document = wxDynamicCast(opened[0], InverterDocument);
        ASSERT_NE(nullptr, document);
        // The simulated drive runs a while: its rules keep the scale.
        kqtest::RunEventsUntil([] { return false; }, 1000);
        // Both ends of the scale must be exactly equal for the two curves; otherwise the same
        // height in the chart would mean different powers.
        const double low = document->GetParameterDouble(SpeedControlPower, "scale_lo", 0.0);
        const double high = document->GetParameterDouble(SpeedControlPower, "scale_hi", 0.0);
        EXPECT_EQ(low, document->GetParameterDouble(ThrottlePower, "scale_lo", 0.0));
        EXPECT_EQ(high, document->GetParameterDouble(ThrottlePower, "scale_hi", 0.0));
        // The drive's rated power is held in watts and the chart's scale is in kilowatts: 7500
        // becomes 7.5.
        const double ratedKw = document->GetParameterDouble(0x20147, "value", 0.0) / 1000.0;
        for (const double power : {ratedKw, document->GetParameterDouble(ThrottlePower, "value", 0.0)})
        {
            EXPECT_LE(low, 0.0);
            EXPECT_LE(power, high);
            // The power must reach a third of the scale's span. For 7.5 kW the span may be up to
            // 22.5, so a scale from 0 to 20 passes and one from 0 to 25 fails.
            EXPECT_GE(power * 3.0, high - low) << power << " kW on " << low << " to " << high;
        }
        for (const auto& box : boxes.Boxes())
            ADD_FAILURE() << box.message;
        // Closed in each round, so that the simulated drives of earlier choices do not go on
        // running beside the next one.
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }
}

// Help opens the customer's help page in the desktop's browser; without one a
// box says so and names the page.
TEST_F(AmortisationTest, WithoutABrowserHelpSaysSoAndWhereThePageIs)
{
    for (const bool opener : {true, false})
    {
        SCOPED_TRACE(opener ? "the opener finds no browser" : "no opener");
        kqtest::TempDir bin;
        if (opener)
            ASSERT_EQ(0, chmod(bin.Write("xdg-open", "#!/bin/sh\nexit 3\n").fn_str(), 0755));
        // The search path holds only this directory, so an opener installed on the machine cannot
        // be found. The script above still runs, as its shell is named by a full path.
        kqtest::ScopedEnv path("PATH", bin.Path().ToStdString().c_str());
        kqtest::ExpectMessageBoxes boxes;
        kqtest::DialogDriver<TZRAmortisationDialog> driver({[&](TZRAmortisationDialog& dialog) {
            wxCommandEvent help(wxEVT_BUTTON, TZRAmortisationDialog::HelpId);
            dialog.GetEventHandler()->ProcessEvent(help);
            // The wait happens while the dialog is open, since the message may come only after the
            // opener has ended.
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, 10000)) << "nothing was said";
            // The dialog is left by Cancel, so no document opens. RunTool is not used in this test
            // because it confirms with OK.
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            dialog.GetEventHandler()->ProcessEvent(cancel);
            return true;
        }});
        kqtest::ClickSettled(FindTool(welcome, Custom1));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() && !dialogShown(); }, 30000));
        // An assertion, because the checks after it read the first box.
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains("help page")) << boxes.Boxes()[0].message;
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains(folder.File("custom1", "help") + "/amortisation.en.html"))
            << boxes.Boxes()[0].message;
    }
}

TEST_F(AmortisationTest, WithoutChoicesTheFrameDoesNotOfferTheCustomerTool)
{
    // The file goes after the program has started and the tool is already on the page, so both
    // checks below show that the command looks at the folder anew when it is asked for.
    ASSERT_TRUE(wxRemoveFile(folder.File("custom1", "choices.xml")));
    EXPECT_FALSE(ControlItemTool::IsCommandOffered(welcome, Custom1));
    EXPECT_FALSE(FindTool(welcome, Custom1)->RunCommand());
}
