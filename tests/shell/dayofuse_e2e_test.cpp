// A day of use in one run of the program, as a technician spends it: the
// simulator's file open, the access level changed to Developer and back to
// User again and again, after each change every window of the drive opened
// anew (a value of the parameter window begun and left, its list scrolled),
// the recording oscilloscope and the language selection, then a
// second drive connected through Device > Connect in a second main frame and
// its windows opened as well. The toolkit writes no critical and no warning on
// standard error at any point, and the language selection ends at its
// buttons' margin.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/toolkitfunction.h"
#include "core/inverterdocument.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "parameters/parametergrid.h"
#include "shell/inverterview.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "shell/selectcomportdialog.h"
#include "support/capturedstandarderror.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace MainFrameId;

const int RoadTimeoutMs = 20000;
const char EmulatorSerial[] = "2331700042318";
const uint32_t SerialNumberId = 0x50006;

InverterDocument* DocumentOnPort(wxDocManager* manager, const wxString& portName)
{
    for (wxObject* document : manager->GetDocuments())
        if (auto* inverter = wxDynamicCast(document, InverterDocument);
            inverter && inverter->GetDevicePort().GetPortName() == portName)
            return inverter;
    return nullptr;
}

MainFrame* FrameOf(wxDocument* document)
{
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (frame->GetDocument() == document && !frame->IsClosingItself())
            return wxDynamicCast(frame, MainFrame);
    return nullptr;
}

// The document's windows besides its main frame.
std::vector<wxWindow*> OwnWindows(wxDocument* document, wxWindow* main)
{
    std::vector<wxWindow*> windows;
    for (wxView* view : document->GetViewsVector())
        if (wxWindow* frame = view->GetFrame(); frame && frame != main && !frame->IsBeingDeleted())
            windows.push_back(frame);
    return windows;
}

// The shown parameter grids among the window and its children.
void FindParameterGrids(wxWindow* window, std::vector<ParameterGrid*>& grids)
{
    if (auto* grid = wxDynamicCast(window, ParameterGrid); grid && grid->IsShownOnScreen())
        grids.push_back(grid);
    for (wxWindow* child : window->GetChildren())
        FindParameterGrids(child, grids);
}

class DayOfUse : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
    }

    void TearDown() override
    {
        for (const auto& box : boxes.Boxes())
            ADD_FAILURE() << box.message;
    }

    // Every window of the drive from the frame's menu, then the recording
    // oscilloscope from the tool bar; each is closed again, so that the next
    // round opens it anew.
    void OpenEveryWindow(MainFrame* frame, const wxString& when)
    {
        SCOPED_TRACE(when.utf8_string());
        wxDocument* document = frame->GetDocument();
        ASSERT_NE(nullptr, document);
        for (const int id : {ActualValues, Parameters, DeviceInfo, ErrorState, LookupTable})
        {
            wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
            if (!item || !item->IsEnabled())
                continue;
            wxCommandEvent command(wxEVT_MENU, id);
            frame->GetEventHandler()->ProcessEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 300);
        }
        // A value of the parameter window begun and left, then its list
        // scrolled down, as a user goes through it.
        std::vector<ParameterGrid*> grids;
        for (wxWindow* window : OwnWindows(document, frame))
            FindParameterGrids(window, grids);
        EXPECT_FALSE(grids.empty()) << "the parameter window is open";
        for (ParameterGrid* grid : grids)
        {
            const int column = grid->FindColumn(kqx::ParamKey::Value);
            for (int row = 0; column >= 0 && row < grid->GetNumberRows(); ++row)
                if (!grid->IsReadOnly(row, column))
                {
                    grid->SetGridCursor(row, column);
                    grid->EnableCellEditControl();
                    kqtest::FlushEvents();
                    grid->DisableCellEditControl();
                    kqtest::FlushEvents();
                    break;
                }
            grid->Scroll(-1, 3);
            kqtest::FlushEvents();
        }
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [&] {
                wxToolBar* tools = frame->GetToolBar();
                return tools && tools->FindById(Oscilloscope) && tools->GetToolEnabled(Oscilloscope);
            },
            RoadTimeoutMs));
        wxCommandEvent tool(wxEVT_TOOL, Oscilloscope);
        tool.SetEventObject(frame->GetToolBar());
        frame->GetToolBar()->GetEventHandler()->ProcessEvent(tool);
        OscilloscopeFrameOnline* scope = nullptr;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            for (wxWindow* window : OwnWindows(document, frame))
                if ((scope = wxDynamicCast(window, OscilloscopeFrameOnline)) != nullptr)
                    return true;
            return false;
        }));
        kqtest::WaitUntilPlaced(scope);
        kqtest::RunEventsUntil([] { return false; }, 300);
        for (wxWindow* window : OwnWindows(document, frame))
            window->Close(true);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return OwnWindows(document, frame).empty(); }));
        kqtest::FlushEvents();
    }

    // Extra > Language as a user opens it; the dialog is cancelled. Its
    // window ends at its buttons' margin: no strip below them.
    void OpenTheLanguageSelection(MainFrame* frame, const wxString& shot)
    {
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        int below = -1;
        kqtest::DialogDriver<wxSingleChoiceDialog> driver({[&, ticks = 0](wxSingleChoiceDialog& dialog) mutable {
            if (++ticks < 4)
                return false;
            kqtest::SaveScreenshot(&dialog, shot);
            // The toolkit's own idea of the window's height, against the
            // bottom of its lowest button and the sizer's border below it.
            using HeightOf = int (*)(void*);
            const auto allocatedHeight = kqx::ToolkitFunction<HeightOf>("gtk_widget_get_allocated_height");
            int lowest = 0;
            for (wxWindow* child : dialog.GetChildren())
                if (wxDynamicCast(child, wxButton))
                    lowest = std::max(lowest, child->GetRect().GetBottom() + 1);
            if (allocatedHeight && lowest > 0)
                below = allocatedHeight(dialog.GetHandle()) - lowest;
            dialog.EndModal(wxID_CANCEL);
            return true;
        }});
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Extra", "Language"}));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, RoadTimeoutMs));
        ASSERT_FALSE(driver.timedOut);
        // The dialog's buttons sit in a sizer with the standard border below them.
        EXPECT_GE(below, 0);
        EXPECT_LE(below, 15) << "a strip of " << below << " pixels below the buttons (" << shot << ")";
        kqtest::FlushEvents();
    }

    // Device > Connect on the frame, COM5 in the port dialog and OK; the
    // connected document in its main frame, once read.
    InverterDocument* ConnectTheEmulator(MainFrame* frame, wxDocManager* manager)
    {
        EXPECT_TRUE(kqtest::ActivateAndWait(frame));
        bool offered = false;
        kqtest::DialogDriver<SelectComPortDialog> driver(
            {[&](SelectComPortDialog& dialog) {
                 wxListBox* list = dialog.GetPortList();
                 if (list->FindString("COM5") == wxNOT_FOUND)
                     return false;
                 offered = true;
                 list->SetStringSelection("COM5");
                 wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
                 event.SetInt(list->GetSelection());
                 event.SetEventObject(list);
                 list->GetEventHandler()->ProcessEvent(event);
                 return true;
             },
             [](SelectComPortDialog& dialog) {
                 kqtest::Click(dialog.GetOkButton());
                 return true;
             }});
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Connect"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, RoadTimeoutMs));
        EXPECT_TRUE(offered) << "the port dialog offers the emulator's COM5";
        InverterDocument* document = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] {
                document = DocumentOnPort(manager, "COM5");
                return document && document->GetState() == InverterDocument::StateReady && FrameOf(document) &&
                       FrameOf(document)->GetToolBar();
            },
            RoadTimeoutMs));
        return document;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    kqtest::ExpectMessageBoxes boxes;
};
}

TEST_F(DayOfUse, LevelChangesEveryWindowAgainAndASecondFrameWriteNothingFromTheToolkit)
{
    kqtest::CapturedStandardError standardError;
    {
        shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
        ASSERT_TRUE(application.Start());
        MainFrame* frame = nullptr;
        ASSERT_TRUE(shelltest::WaitForReadyFrame(frame, nullptr));
        kqtest::WaitUntilPlaced(frame);
        ASSERT_NO_FATAL_FAILURE(OpenEveryWindow(frame, "at the start"));
        int round = 0;
        for (const int level : {5, 2, 5, 2, 5})
        {
            SCOPED_TRACE(testing::Message() << "level change " << ++round << " to " << level);
            ASSERT_NO_FATAL_FAILURE(shelltest::ChangeLevelAsAUser(frame, level));
            ASSERT_NO_FATAL_FAILURE(OpenEveryWindow(frame, "after the level change"));
            ASSERT_NO_FATAL_FAILURE(
                OpenTheLanguageSelection(frame, wxString::Format("dayofuse_language_after_change_%d", round)));
        }
        ASSERT_EQ(5, application.App().GetAccessLevel());

        // A second drive, in a frame of its own, beside the simulator's.
        InverterDocument* drive = ConnectTheEmulator(frame, application.App().GetDocManager());
        ASSERT_NE(nullptr, drive);
        MainFrame* second = FrameOf(drive);
        ASSERT_NE(frame, second);
        kqtest::WaitUntilPlaced(second);
        EXPECT_EQ(EmulatorSerial, drive->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
        ASSERT_NO_FATAL_FAILURE(OpenEveryWindow(second, "in the second frame"));
        ASSERT_NO_FATAL_FAILURE(OpenTheLanguageSelection(second, "dayofuse_language_second_frame"));
        // Both frames are built anew at the next change.
        ASSERT_NO_FATAL_FAILURE(shelltest::ChangeLevelAsAUser(second, 2));
        ASSERT_NO_FATAL_FAILURE(OpenEveryWindow(second, "in the second frame after a level change"));
        kqtest::SaveScreenshot(second, "dayofuse_second_frame");
        shelltest::StopDiscarding(application);
    }
    EXPECT_EQ(std::vector<std::string>(), standardError.ToolkitMessages());
}
