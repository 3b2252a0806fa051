// The main road as a user walks it through the program's own windows. The
// program starts with a configuration of its own and a ports folder whose
// COM5 is a first-family drive emulator and COM6 a line of second-family
// drives; the user connects through Device > Connect and the port selection,
// watches the drive read and its cockpit's live values, pulls the drive away
// and brings it back, edits a ramp time in a group's parameter grid (written
// to the drive at once, a value beyond its limits refused by the editor), and
// opens the simulator's file from the recent files and watches its motor run.
// The drive's read set is saved through File > Save As, closed, reopened from
// the recent files with every value, and compared with the drive again
// (Parameter > Compare > With File) without a difference. A value goes to My
// Controls through the grid's context menu and stays there when Extra > Access
// Level builds the frame anew. On COM6 the second family's ramp time is edited,
// written and refused beyond its limits the same way. Menus are chosen with the
// keyboard and the dialog's buttons and rows clicked through the X server; the
// file dialogs are answered in the user's place; nothing is asked of a document
// directly but to check the result. Every step leaves a screenshot ("mainroad_*").
// Watching: on the simulator the task bar's Actual Values move from refresh to
// refresh, and its Oscilloscope records two signals, saved as a trace that
// opens again offline from the recent files and exported as a data file; on COM5 an error raised at
// the drive shows in My Controls and the error pane until Reset acknowledges
// it; the trends schematic's time graph moves on the simulator, and My
// Controls with an LED and a choice comes back after a restart. On COM5 the
// task bar's Control group runs the emulated motor under manual control after
// its warning, Device > Commissioning leads its wizard to the last page and
// the identified motor values show in their groups' grids, and at the access
// level "Application" a point of the lookup table, typed and written, reaches
// the drive;
// on COM6 the Control group starts and stops the second family's drive, and a
// fault there stops it and shows its code. Each road is a test of its own, so
// further roads join the suite beside them.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/textvalidator.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "common.wx/widgets/choicepopupwindow.h"
#include "control/controlitemclickable.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlitempushbutton.h"
#include "control/controlmainpanel.h"
#include "control/controlitemerror.h"
#include "control/controlitemtimegraph.h"
#include "control/controlitemwithchoice.h"
#include "control/controlitemwithedit.h"
#include "control/controlitemwithled.h"
#include "control/xygraphwithmeanvalue.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "monitoring/errorstatemainpanel.h"
#include "monitoring/errorstatepanel.h"
#include "monitoring/oscilloscopecontrolpaneloffline.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "parameters/lookuptablemainpanel.h"
#include "parameters/lookuptablepanel.h"
#include "parameters/parametergrid.h"
#include "parameters/parametergridtexts.h"
#include "parameters/parametermainpanel.h"
#include "parameters/selfcommissioning.h"
#include "frames/brandtexts.h"
#include "shell/mainframe.h"
#include "frames/mainpanel.h"
#include "shell/accessleveldialog.h"
#include "shell/schematicdialog.h"
#include "shell/schematicmainpanel.h"
#include "shell/selectcomportdialog.h"
#include "shell/sidebarpanel.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/filefn.h>
#include <wx/ffile.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>
#include <wx/stattext.h>
#include <wx/strconv.h>
#include <wx/textctrl.h>

#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace
{
using PortDriver = kqtest::DialogDriver<SelectComPortDialog>;
using AccessLevelDriver = kqtest::DialogDriver<AccessLevelDialog>;
using namespace kqx::ParamKey;

// "Accel. time 1" of the emulated drive: a ramp time of 0.1 to 3600 s, 5 s as
// the drive comes.
const uint32_t AccelerationTimeId = 0x2000A;
const char AccelerationTimeNumber[] = "10";

// What closing a first-family drive that has been read, with every edit
// written, asks: whether to save the read set (nothing is left to write).
const std::vector<wxString> ReadDriveQuestions = {"The parameter data has not been saved yet. Do you want to save it?"};

// The emulator's own values of a parameter (data sets 1 and 2), "ok 5 5".
std::string DriveValues(kqtest::DriveEmulator& drive, const std::string& number)
{
    return drive.Control("parameter " + number);
}

// "Acceleration time" of the second family's standard-series drive (bus
// address 1, coordinates 4, 0, 0): 1.0 to 360.0 s, 30.0 s as the drive comes.
const uint32_t NubraxoAccelerationTimeId = 0x20004;

// The emulator's own value of that ramp time, "ok 30.0".
std::string NubraxoAccelerationTime(kqtest::NubraxoLine& line)
{
    return line.ParameterValue(kqtest::NubraxoLine::StandardDrive, 4, 0, 0);
}

// A point of the lookup table in the emulated drive's memory (row 0-13,
// column 0-7); 0 when the memory is not there.
float LookupTablePointAt(kqtest::DriveEmulator& drive, int row, int column)
{
    const size_t headerBytes = 32;
    const size_t at = headerBytes + sizeof(float) * static_cast<size_t>(8 * row + column);
    const std::string memory = kqtest::LookupTableMemory(drive);
    float point = 0.0f;
    if (memory.size() >= at + sizeof(point))
        std::memcpy(&point, memory.data() + at, sizeof(point));
    return point;
}

// The parameters' two data sets (ids 0x2xxxx) as a document holds them.
std::map<uint32_t, std::pair<wxString, wxString>> ParameterValues(const InverterDocument& document)
{
    std::map<uint32_t, std::pair<wxString, wxString>> values;
    const InverterParameterObjectVector* parameters = document.GetParameters();
    for (size_t i = 0; parameters && i < parameters->Size(); ++i)
    {
        const uint32_t id = parameters->GetIdAt(i);
        if ((id >> 16) == 2 && document.HasParameterProperty(id, Value))
            values[id] = {document.GetParameterString(id, Value, "?"), document.GetParameterString(id, Value2, "?")};
    }
    return values;
}

// The popup editor of a grid cell while it is open.
kqx::TextEditWithUnitPopupWindow* OpenCellEditor()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* popup = wxDynamicCast(window, kqx::TextEditWithUnitPopupWindow); popup && popup->IsShown())
            return popup;
    return nullptr;
}

// The control pane's item of the kind for the control value.
template <typename Item>
Item* ControlItemOf(MainPanelWithControlItems* pane, uint32_t id)
{
    for (ControlItem* item : pane->GetItems())
        if (auto* found = dynamic_cast<Item*>(item); found && item->GetParamObjId() == id)
            return found;
    return nullptr;
}

// The slider's thumb dragged 60 pixels to the right in steps, as a hand drags it.
void DragRight(wxSlider* slider)
{
    const wxRect rect = slider->GetScreenRect();
    const double share = double(slider->GetValue() - slider->GetMin()) / (slider->GetMax() - slider->GetMin());
    const wxPoint thumb(rect.x + static_cast<int>(rect.width * share), rect.y + rect.height / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(thumb);
    kqtest::FlushEvents();
    mouse.MouseDown();
    for (int step = 1; step <= 12; ++step)
    {
        mouse.MouseMove(thumb + wxPoint(5 * step, 0));
        kqtest::RunEventsUntil([] { return false; }, 100);
    }
    mouse.MouseUp();
    kqtest::FlushEvents();
}

class MainRoad : public testing::Test
{
protected:
    MainRoad()
    {
        EXPECT_TRUE(movrixDrive.IsRunning());
        EXPECT_TRUE(ports.Link("COM5", movrixDrive.Device()));
        // The simulator's file has been opened before: it is in the recent files.
        EXPECT_TRUE(wxCopyFile(kqtest::BuiltProgramDir() + "/files/@SIMULATOR@.mxp", simulatorFile));
        wxFileConfig settings(wxString(), wxString(), application.SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        settings.Write("/LastRun/Files/file1", simulatorFile);
        settings.Flush();
    }

    void SetUp() override
    {
        ASSERT_TRUE(application.Start());
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return FreeFrame() != nullptr; }));
        MainFrame* frame = FreeFrame();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetCentrePaneName() == "Schematic"; }));
        kqtest::Shot(frame, "mainroad_1_started");
    }

    static MainFrame* FreeFrame() { return shelltest::FreeFrame(); }
    // The main frame whose document is the drive on the port, or the file.
    static MainFrame* FrameOf(const wxString& portOrFile)
    {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        {
            auto* document = wxDynamicCast(frame->GetDocument(), InverterDocument);
            if (!document || frame->IsClosingItself())
                continue;
            if (document->GetDevicePort().ToString().Contains(portOrFile) ||
                document->GetFilename() == portOrFile)
                return wxDynamicCast(frame, MainFrame);
        }
        return nullptr;
    }
    static InverterDocument* DocumentOf(MainFrame* frame) { return shelltest::DocumentOf(frame); }
    static kqx::StatusBar* StatusOf(MainFrame* frame) { return wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar); }

    // Device > Connect, the port chosen in the port selection (with the type
    // of device and the first bus address it offers when given), then OK.
    void Connect(MainFrame* frame, const wxString& port, const wxString& deviceType = wxString())
    {
        bool listed = false;
        int rowTicks = 0;
        PortDriver driver({[&](SelectComPortDialog& dialog) {
                               if (!dialog.IsProbingDone())
                                   return false;
                               listed = dialog.GetPortList()->FindString(port) != wxNOT_FOUND;
                               if (dialog.GetPortList()->GetStringSelection() == port)
                                   return true;
                               // A click while the window manager still places the
                               // dialog goes astray: it is made again until the row is chosen.
                               if (rowTicks++ % 5 == 0)
                                   kqtest::ClickRow(dialog.GetPortList(), port);
                               return false;
                           },
                           [&](SelectComPortDialog& dialog) {
                               if (deviceType.empty())
                                   return true;
                               // The type list is worked with the arrow keys, as a user
                               // does once it has the focus.
                               wxChoice* type = dialog.GetTypeChoice();
                               if (!type)
                                   return true;
                               const int wanted = type->FindString(deviceType);
                               if (type->GetSelection() == wanted || wanted == wxNOT_FOUND)
                                   return true;
                               type->SetFocus();
                               kqtest::PressKey(type->GetSelection() < wanted ? WXK_DOWN : WXK_UP);
                               return false;
                           },
                           [&](SelectComPortDialog& dialog) {
                               if (dialog.GetPortList()->GetStringSelection() != port ||
                                   !dialog.GetOkButton()->IsEnabled())
                                   return false;
                               kqtest::Shot(&dialog, "mainroad_port_selection_" + port);
                               return true;
                           },
                           [&](SelectComPortDialog& dialog) {
                               kqtest::Click(dialog.GetOkButton());
                               return true;
                           }});
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Connect"}));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, 40000));
        EXPECT_FALSE(driver.timedOut) << "at step " << driver.StepsDone();
        EXPECT_TRUE(listed) << port << " is offered";
    }

    // Device > Connect on the frame without a document, then the frame of
    // the drive once it has been read; null on a failure.
    MainFrame* ConnectAndRead(const wxString& port)
    {
        Connect(FreeFrame(), port);
        return HasFatalFailure() ? nullptr : WaitUntilRead(port);
    }

    // The frame of the drive once it has been read completely.
    MainFrame* WaitUntilRead(const wxString& port)
    {
        MainFrame* frame = nullptr;
        const bool ready = kqtest::RunEventsUntil(
            [&] {
                frame = FrameOf(port);
                return frame && DocumentOf(frame)->GetState() == InverterDocument::StateReady;
            },
            60000);
        EXPECT_TRUE(ready) << port << " state " << (frame ? DocumentOf(frame)->GetState() : -1);
        return ready ? frame : nullptr;
    }

    // Device > Close as a user closes a drive that has been read: the
    // changes are not written and the read set is not saved ("Discard and close" twice).
    // Each question is asked once.
    void CloseDrive(MainFrame* frame, const std::vector<wxString>& questions)
    {
        CloseDocument(frame, {"Device", "Close"}, questions);
    }
    // The same through the menu command given (File > Close for a file).
    void CloseDocument(MainFrame* frame, const std::vector<wxString>& command, const std::vector<wxString>& questions)
    {
        kqtest::ExpectMessageBoxes boxes;
        for (size_t i = 0; i < questions.size(); ++i)
            boxes.Answer(wxID_CLOSE);
        wxDocument* document = frame->GetDocument();
        ASSERT_TRUE(kqtest::ChooseMenu(frame, command));
        EXPECT_TRUE(kqtest::RunEventsUntil([this, document] {
            for (wxObject* open : application.App().GetDocManager()->GetDocuments())
                if (open == document)
                    return false;
            return true;
        }));
        std::vector<wxString> asked;
        for (const kqx::MessageBoxRequest& box : boxes.Boxes())
            asked.push_back(box.message);
        EXPECT_EQ(questions, asked);
    }

    // The drive's state as the status bar's field writes it.
    static wxString StateFieldText(MainFrame* frame)
    {
        wxTextCtrl* field = StatusOf(frame)->FindTextField(MainFrameId::StatusTextField);
        return field ? field->GetValue() : wxString();
    }

    // The live values that the cockpit has shown until it has shown `count`
    // different sets of them, within the time.
    static std::set<wxString> WatchLiveValues(MainFrame* frame, size_t count, int timeoutMs)
    {
        std::set<wxString> seen;
        kqtest::RunEventsUntil(
            [&] {
                const wxArrayString texts = frame->GetLiveValueTexts();
                if (!texts.empty())
                    seen.insert(wxJoin(texts, '|'));
                return seen.size() >= count;
            },
            timeoutMs);
        return seen;
    }

    // The "Parameter" pane of the group that holds the parameter, opened as a
    // user does: the task bar's Parameter group, then the group's row. The
    // rows are the filter groups, which tell the drive's two controllers apart.
    static ParameterMainPanel* OpenParameterPane(MainFrame* frame, uint32_t id)
    {
        ParameterMainPanel* pane = OpenGroupPane(frame, DocumentOf(frame)->GetParameterLong(id, FilterGroup, -1));
        EXPECT_TRUE(pane && pane->GetGrid()->FindRow(id) >= 0) << "the pane holds the parameter";
        return pane && pane->GetGrid()->FindRow(id) >= 0 ? pane : nullptr;
    }
    // The same for a row of the task bar's Parameter group by its group number.
    static ParameterMainPanel* OpenGroupPane(MainFrame* frame, int group)
    {
        TaskBarPanel* taskBar = frame->GetTaskBar();
        EXPECT_NE(nullptr, taskBar) << "the task bar is shown";
        if (!taskBar)
            return nullptr;
        auto* parameters = wxDynamicCast(
            taskBar->GetTaskBar()->FindItem(taskBar->GetGroupItem(TaskBarId::Parameter)), kqx::TaskBarItemGroup);
        EXPECT_NE(nullptr, parameters);
        if (!parameters)
            return nullptr;
        const std::vector<int>& numbers = taskBar->GetGroupNumbers();
        const auto row = std::find(numbers.begin(), numbers.end(), group);
        EXPECT_NE(numbers.end(), row) << "group " << group << " has a row";
        if (row == numbers.end())
            return nullptr;
        if (taskBar->GetTaskBar()->GetExpandedItem() != taskBar->GetGroupItem(TaskBarId::Parameter))
        {
            kqtest::Click(parameters->GetHeader());
            kqtest::RunEventsUntil([] { return false; }, 500);
        }
        wxWindow* rowText = nullptr;
        for (wxWindow* child : parameters->GetChildren())
            if (child->GetId() == TaskBarId::FirstParameterRow + (row - numbers.begin()) &&
                child->GetName() == "staticText")
                rowText = child;
        EXPECT_NE(nullptr, rowText);
        if (!rowText)
            return nullptr;
        kqtest::WaitUntilPlaced(rowText);
        kqtest::Click(rowText);
        ParameterMainPanel* pane = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] {
            pane = wxDynamicCast(frame->GetCentrePanel(), ParameterMainPanel);
            return pane && pane->GetGroup() == group;
        })) << "the pane of group " << group;
        return pane && pane->GetGroup() == group ? pane : nullptr;
    }

    // The value cell of the parameter in its group's grid, the pane opened as
    // a user opens it; no grid when the pane or the column is missing.
    struct ValueCell
    {
        ParameterGrid* grid = nullptr;
        int row = -1;
        int column = -1;
    };
    static ValueCell OpenValueCell(MainFrame* frame, uint32_t id)
    {
        ParameterMainPanel* pane = OpenParameterPane(frame, id);
        if (!pane)
            return {};
        ParameterGrid* grid = pane->GetGrid();
        const int column = grid->FindColumn(Value);
        EXPECT_GE(column, 0) << "the grid has a value column";
        return column < 0 ? ValueCell() : ValueCell{grid, grid->FindRow(id), column};
    }

    // A click (left or right) in the middle of a grid cell, scrolled into view first.
    static void ClickCell(wxGrid* grid, int row, int column, int button = wxMOUSE_BTN_LEFT)
    {
        grid->MakeCellVisible(row, column);
        kqtest::FlushEvents();
        const wxRect cell = grid->CellToRect(row, column);
        const wxPoint centre = grid->CalcScrolledPosition(cell.GetPosition() + cell.GetSize() / 2);
        wxUIActionSimulator simulator;
        simulator.MouseMove(grid->GetGridWindow()->ClientToScreen(centre));
        kqtest::FlushEvents();
        simulator.MouseClick(button);
        kqtest::FlushEvents();
    }

    // Types a value into the cell as a user does: a click on it, the text
    // (its first key opens the cell's editor), then Enter.
    // A click on the cell that already has the cursor opens the editor
    // itself; the text then waits until the editor stands, or its first key
    // would be lost.
    static void TypeIntoCell(wxGrid* grid, int row, int column, const wxString& text)
    {
        ClickCell(grid, row, column);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return grid->GetGridCursorRow() == row; }));
        wxString rest = text;
        if (!OpenCellEditor())
        {
            kqtest::TypeText(text.Left(1));
            rest = text.Mid(1);
        }
        kqx::TextEditWithUnitPopupWindow* editor = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return (editor = OpenCellEditor()) != nullptr; }))
            << "the editor opens";
        if (editor)
            kqtest::WaitUntilPlaced(editor);
        kqtest::TypeText(rest);
        kqtest::PressKey(WXK_RETURN);
    }

    // A value beyond the cell's upper limit typed in: the editor stays open
    // with its message, and Escape closes it without a change.
    static void TypeRefusedTooLarge(MainFrame* frame, wxGrid* grid, int row, int column, const wxString& text,
                                    const wxString& shot)
    {
        TypeIntoCell(grid, row, column, text);
        kqx::TextEditWithUnitPopupWindow* editor = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] {
            editor = OpenCellEditor();
            return editor && editor->IsMessageShown();
        })) << "the editor shows why";
        ASSERT_NE(nullptr, editor);
        // The reason first, then the limit it passed.
        EXPECT_TRUE(editor->GetMessage().StartsWith(kqx::TextValidator::GetResultText(kqx::ValidationTooLarge)))
            << editor->GetMessage();
        kqtest::Shot(frame, shot);
        kqtest::PressKey(WXK_ESCAPE);
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return OpenCellEditor() == nullptr; }));
        kqtest::RunEventsUntil([] { return false; }, 500);
    }

    // Extra > Access Level: the level chosen in the dialog's list with the
    // arrow keys, then OK. The frame of the drive on COM5 is built anew: the
    // new frame, or null.
    MainFrame* ChooseAccessLevel(MainFrame* frame, int level, const wxString& shot)
    {
        // The list begins with level 2.
        const int wanted = level - 2;
        // The old frame goes (its address may come again for the new one).
        wxWeakRef<wxWindow> old(frame);
        AccessLevelDriver driver({[&](AccessLevelDialog& dialog) {
                                      wxComboBox* list = dialog.GetLevelList();
                                      if (list->GetSelection() == wanted)
                                          return true;
                                      list->SetFocus();
                                      kqtest::PressKey(list->GetSelection() < wanted ? WXK_DOWN : WXK_UP);
                                      return false;
                                  },
                                  [&](AccessLevelDialog& dialog) {
                                      kqtest::Shot(&dialog, shot);
                                      return true;
                                  },
                                  [&](AccessLevelDialog& dialog) {
                                      kqtest::Click(dialog.FindWindow(wxID_OK));
                                      return true;
                                  }});
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"Extra", "Access Level"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, 40000));
        EXPECT_FALSE(driver.timedOut);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxGetApp().GetAccessLevel() == level; }, 10000));
        MainFrame* rebuilt = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] {
            rebuilt = FrameOf("COM5");
            return !old && rebuilt;
        }, 20000)) << "the frame is built anew";
        return old ? nullptr : rebuilt;
    }

    // The simulator's file opened as a user opens it: File > Recent Files,
    // its first entry; its frame once it shows the drive.
    MainFrame* OpenSimulatorFromRecentFiles()
    {
        EXPECT_TRUE(kqtest::ChooseMenu(FreeFrame(), {"File", "Recent Files", "1"}));
        MainFrame* frame = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return (frame = FrameOf(simulatorFile)) != nullptr; }, 20000));
        if (!frame || !kqtest::RunEventsUntil([frame] { return frame->GetTaskBar() != nullptr; }, 20000))
            return nullptr;
        EXPECT_TRUE(kqtest::ActivateAndWait(frame));
        return frame;
    }

    // A group of the task bar opened by a click on its header, as a user
    // opens it; false when the task bar does not offer the group.
    static bool ClickTaskGroup(MainFrame* frame, int groupId)
    {
        TaskBarPanel* taskBar = frame->GetTaskBar();
        auto* group = taskBar ? wxDynamicCast(taskBar->GetTaskBar()->FindItem(taskBar->GetGroupItem(groupId)),
                                              kqx::TaskBarItemGroup)
                              : nullptr;
        if (!group)
            return false;
        kqtest::ClickSettled(group->GetHeader());
        return true;
    }

    // The task bar's Control group clicked: its pane, or null.
    static ControlMainPanel* OpenControlPane(MainFrame* frame)
    {
        EXPECT_TRUE(ClickTaskGroup(frame, TaskBarId::Control)) << "the task bar offers manual control";
        ControlMainPanel* pane = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] {
            pane = wxDynamicCast(frame->GetCentrePanel(), ControlMainPanel);
            return frame->GetCentrePaneName() == "Control" && pane;
        }, 10000)) << "the Control pane";
        return frame->GetCentrePaneName() == "Control" ? pane : nullptr;
    }

    // What a window and its children show as text, in order: the fields'
    // values, the labels and the choices shown.
    static wxString ShownTexts(wxWindow* window)
    {
        wxString texts;
        if (auto* field = wxDynamicCast(window, wxTextCtrl))
            texts = field->GetValue() + "|";
        else if (auto* label = wxDynamicCast(window, wxStaticText))
            texts = label->GetLabel() + "|";
        else if (auto* choice = wxDynamicCast(window, kqx::ChoiceCtrl))
            texts = choice->GetText() + "|";
        else if (auto* value = dynamic_cast<kqx::TextWithUnitCtrl*>(window))
            texts = value->GetLabel() + "|";
        for (wxWindow* child : window->GetChildren())
            texts += ShownTexts(child);
        return texts;
    }

    // The choice popup while it is open.
    static kqx::ChoicePopupWindow* OpenChoicePopup()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* popup = wxDynamicCast(window, kqx::ChoicePopupWindow); popup && popup->IsShown())
                return popup;
        return nullptr;
    }

    // A scope channel's signal chosen as a user chooses it from the keyboard:
    // the focus in the channel's signal field, the first letter of the
    // signal's name (the choice opens on the first signal beginning with it,
    // each further letter goes on to the next one), then Enter. (A click
    // opens the whole list.)
    static void ChooseSignal(OscilloscopeControlPanelOnline* panel, uint32_t channel, const wxString& name)
    {
        kqx::ChoiceCtrl* source = panel->GetChannelControls()[channel].source;
        kqtest::WaitUntilPlaced(source);
        source->SetFocus();
        kqtest::RunEventsUntil([source] { return wxWindow::FindFocus() == source; }, 3000);
        kqx::ChoicePopupWindow* popup = nullptr;
        for (int letters = 0; letters < 40; ++letters)
        {
            kqtest::TypeText(name.Left(1));
            kqtest::RunEventsUntil([&] { return (popup = OpenChoicePopup()) != nullptr; }, 5000);
            if (popup && popup->GetList()->GetStringSelection() == name)
                break;
        }
        ASSERT_NE(nullptr, popup) << "the choice opens";
        EXPECT_EQ(name, popup->GetList()->GetStringSelection());
        kqtest::WaitUntilPlaced(popup);
        // An Enter while the toolkit still hands the keyboard to the popup
        // goes astray: it is pressed again, as a user does.
        bool closed = false;
        for (int enters = 0; enters < 3 && !closed; ++enters)
        {
            kqtest::PressKey(WXK_RETURN);
            closed = kqtest::RunEventsUntil([] { return OpenChoicePopup() == nullptr; }, 3000);
        }
        EXPECT_TRUE(closed) << "Enter takes the choice";
    }

    // The lines of a data file written as UTF-16LE with a byte-order mark,
    // without their ends; none when it is not such a file.
    static wxArrayString ReadUtf16Lines(const wxString& path)
    {
        wxFFile file(path, "rb");
        std::string bytes(file.IsOpened() ? static_cast<size_t>(file.Length()) : 0, '\0');
        if (!file.IsOpened() || file.Read(&bytes[0], bytes.size()) != bytes.size() || bytes.size() < 2 ||
            bytes.compare(0, 2, "\xFF\xFE") != 0)
            return {};
        const wxString text(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2);
        wxArrayString lines = wxSplit(text, '\n', '\0');
        for (wxString& line : lines)
            if (line.EndsWith("\r"))
                line.RemoveLast();
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines;
    }

    // The file's trace shown as a file's trace is: the Scope pane with the
    // offline control panel, all its samples drawn.
    static bool ShowsTraceOffline(MainFrame* frame, size_t samples)
    {
        auto* diagram = frame ? dynamic_cast<OscilloscopeDiagramPanel*>(frame->GetCentrePanel()) : nullptr;
        return diagram && diagram->GetScopeData() && diagram->GetScopeData()->GetSampleCount() == samples &&
               diagram->GetScopeData()->GetPointCount() == samples && frame->GetTaskBar() &&
               dynamic_cast<OscilloscopeControlPanelOffline*>(frame->GetTaskBar()->GetExtraWindow());
    }

    // A right click on the value opens the grid's context menu; its entry
    // adds the value to My Controls. The shot is of the open menu.
    static void AddToMyControls(MainFrame* frame, const ValueCell& cell, const wxString& shot)
    {
        const wxString entry = wxStripMenuCodes(GridText::AddToSideBar.Format1(GridText::LabelValue.GetText()));
        kqtest::PopupMenuChooser chooser(entry, [frame, shot] {
            kqtest::SaveScreenshot(frame->GetScreenRect(), shot);
        });
        ClickCell(cell.grid, cell.row, cell.column, wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return chooser.Done(); }, 20000)) << "the menu opens";
        wxArrayString entries;
        for (const wxString& shown : chooser.Entries())
            entries.push_back(shown);
        EXPECT_TRUE(chooser.Chosen()) << "entries: " << wxJoin(entries, '|');
    }
    static bool HoldsInMyControls(MainFrame* frame, uint32_t id)
    {
        if (!frame || !frame->GetSideBar())
            return false;
        const std::vector<uint32_t> ids = frame->GetSideBar()->GetItemIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator movrixDrive;
    kqtest::NubraxoLine nubraxoLine{ports, 6};
    kqtest::TempDir dir;
    const wxString simulatorFile = dir.File("@SIMULATOR@.mxp");
    shelltest::ScopedApplication application;
};

TEST_F(MainRoad, TheFirstFamilysDriveIsConnectedReadAndShowsItsLiveValuesAndItsLinkComesAndGoes)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    kqx::StatusBar* status = StatusOf(frame);
    ASSERT_NE(nullptr, status);

    // Ready: the cockpit shows the drive's actual values, refreshed.
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !frame->GetLiveValueTexts().empty(); }, 10000));
    const unsigned refreshes = frame->GetLiveValueRefreshes();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetLiveValueRefreshes() >= refreshes + 3; }, 10000));
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    // The link is up (2), or up and busy (3) while values are read.
    EXPECT_GE(status->GetConnectionState(), 2) << "the lamp shows the link up";
    EXPECT_NE(nullptr, frame->GetToolBar());
    EXPECT_TRUE(frame->GetTitle().Contains("COM5")) << frame->GetTitle();
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !StateFieldText(frame).empty(); }, 5000))
        << "the status bar names the drive's state";
    kqtest::Shot(frame, "mainroad_2_connected_com5");

    // The drive is pulled away: it answers nothing. The lamp and the state
    // field say so.
    ASSERT_EQ("ok", movrixDrive.Control("silence on"));
    wxTextCtrl* stateField = status->FindTextField(MainFrameId::StatusTextField);
    EXPECT_TRUE(kqtest::RunEventsUntil([status] { return status->GetConnectionState() == 1; }, 30000))
        << "lamp " << status->GetConnectionState();
    ASSERT_NE(nullptr, stateField);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [stateField] { return stateField->GetToolTipText() == "Device disconnected"; }, 5000))
        << stateField->GetToolTipText();
    EXPECT_EQ(frame, FrameOf("COM5")) << "the document stays open";
    kqtest::Shot(frame, "mainroad_8_drive_silent");

    // It comes back: the lamp goes green again and the values move on.
    ASSERT_EQ("ok", movrixDrive.Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil([status] { return status->GetConnectionState() == 2; }, 30000))
        << "lamp " << status->GetConnectionState();
    EXPECT_TRUE(kqtest::RunEventsUntil([stateField] { return stateField->GetToolTipText().empty(); }, 10000))
        << stateField->GetToolTipText();
    const unsigned before = frame->GetLiveValueRefreshes();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetLiveValueRefreshes() >= before + 2; }, 10000));
    kqtest::Shot(frame, "mainroad_8_drive_back");
    // A first-family drive that has been read asks whether to write it back.
    CloseDrive(frame, ReadDriveQuestions);
}

TEST_F(MainRoad, TheSecondFamilysDriveIsConnectedThroughItsTypeAndAddressReadAndItsRampTimeWritten)
{
    MainFrame* frame = FreeFrame();
    ASSERT_NO_FATAL_FAILURE(Connect(frame, "COM6", BrandText::Device2.GetText()));
    frame = WaitUntilRead("COM6");
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    EXPECT_TRUE(document->GetDevicePort().ToString().StartsWith("serial.drivesupport:COM6["))
        << document->GetDevicePort().ToString();
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return StatusOf(frame)->GetConnectionState() == 2; }, 10000));
    // The standard series has a cockpit of its own in the centre, and the
    // status bar follows the drive.
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !StateFieldText(frame).empty(); }, 5000))
        << "the status bar names the drive's state";
    kqtest::Shot(frame, "mainroad_6_connected_com6");
    ASSERT_EQ(nubraxoLine.PortText(kqtest::NubraxoLine::StandardDrive), document->GetDevicePort().ToString())
        << "the first address offered";
    ASSERT_EQ("ok 30.0", NubraxoAccelerationTime(nubraxoLine));

    // The ramp time in its group's grid: with auto write (on at first) the
    // edit goes to the drive at once, as for the first family.
    const ValueCell cell = OpenValueCell(frame, NubraxoAccelerationTimeId);
    ParameterGrid* grid = cell.grid;
    const int row = cell.row;
    const int column = cell.column;
    ASSERT_NE(nullptr, grid);
    kqtest::Shot(frame, "mainroad_6_parameter_pane");
    ASSERT_TRUE(document->IsAutoWrite());
    TypeIntoCell(grid, row, column, "45.5");
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return NubraxoAccelerationTime(nubraxoLine) == "ok 45.5"; }, 20000))
        << NubraxoAccelerationTime(nubraxoLine);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        return document->GetParameterDouble(NubraxoAccelerationTimeId, Value, 0.0) == 45.5 &&
               !document->IsParameterPropertyModified(NubraxoAccelerationTimeId, Value);
    })) << "the drive's reply leaves nothing to write";
    kqtest::Shot(frame, "mainroad_6_acceleration_time_written");

    // Beyond its upper limit (360.0 s) the editor refuses the value with its
    // message; Escape leaves the value as it was, here and in the drive.
    ASSERT_NO_FATAL_FAILURE(
        TypeRefusedTooLarge(frame, grid, row, column, "500", "mainroad_6_acceleration_time_refused"));
    EXPECT_EQ(45.5, document->GetParameterDouble(NubraxoAccelerationTimeId, Value, 0.0));
    EXPECT_EQ("ok 45.5", NubraxoAccelerationTime(nubraxoLine));
    // The drive holds what the document shows: a close asks no write
    // question, only whether to save the read set.
    CloseDrive(frame, {"The parameter data has not been saved yet. Do you want to save it?"});
}

// A number typed into a parameter's field with more decimals than the field
// shows: the drive gets the number as the field shows it, and the field's
// editor opens again on the number the parameter holds. The fields: the
// parameter's cell in its group's grid, and its value in the side bar.
struct ShownDecimalsCase
{
    const char* name;
    // COM5: the first family's drive; COM6: the second family's standard-series drive.
    const char* port;
    bool sideBar;
    uint32_t id;
    const char* typed;
    // The value as the cell shows it, and as the editor opens on it.
    double shown;
    const char* cellText;
    const char* fieldText;
    const char* editorText;
};

void PrintTo(const ShownDecimalsCase& c, std::ostream* out)
{
    *out << c.name;
}

// A parameter's value as either family's drive holds it.
class FamilyValues : public MainRoad
{
protected:
    // COM5: the first family's drive; COM6: the second family's standard-series drive.
    static bool IsFirstFamily(const char* port) { return std::string(port) == "COM5"; }

    // The drive's own value of the parameter; NaN while it gives none.
    double DriveValue(const char* port, uint32_t id)
    {
        const std::string reply =
            IsFirstFamily(port)
                ? DriveValues(movrixDrive, std::to_string(id & 0xFFFF))
                : nubraxoLine.ParameterValue(kqtest::NubraxoLine::StandardDrive, static_cast<int>(id & 0xFFFF), 0, 0);
        std::istringstream words(reply);
        std::string ok;
        double value = NAN;
        words >> ok >> value;
        return ok == "ok" ? value : NAN;
    }
    // The first family's drive holds single-precision numbers.
    static bool SameAtTheDrive(const char* port, double drive, double value)
    {
        return IsFirstFamily(port) ? static_cast<float>(drive) == static_cast<float>(value) : drive == value;
    }
};

class ShownDecimals : public FamilyValues, public testing::WithParamInterface<ShownDecimalsCase>
{
protected:
    static bool IsFirstFamily(const ShownDecimalsCase& c) { return FamilyValues::IsFirstFamily(c.port); }
    double DriveValue(const ShownDecimalsCase& c) { return FamilyValues::DriveValue(c.port, c.id); }
    static bool SameAtTheDrive(const ShownDecimalsCase& c, double drive)
    {
        return FamilyValues::SameAtTheDrive(c.port, drive, c.shown);
    }

    // The field's editor opened again as a user opens it, without typing: a
    // click on the cell that has the cursor, or F2 on the field that has the
    // keyboard; its text, and closed with Escape.
    static wxString ReopenedEditorText(wxGrid* grid, int row, int column)
    {
        ClickCell(grid, row, column);
        kqx::TextEditWithUnitPopupWindow* editor = nullptr;
        if (!kqtest::RunEventsUntil([&] { return (editor = OpenCellEditor()) != nullptr; }, 1500))
            kqtest::PressKey(WXK_F2);
        return EditorTextAndEscape();
    }
    static wxString ReopenedEditorText(wxWindow* field)
    {
        field->SetFocus();
        EXPECT_TRUE(kqtest::RunEventsUntil([field] { return field->HasFocus(); }));
        kqtest::PressKey(WXK_F2);
        return EditorTextAndEscape();
    }
    static wxString EditorTextAndEscape()
    {
        kqx::TextEditWithUnitPopupWindow* editor = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return (editor = OpenCellEditor()) != nullptr; }))
            << "the editor opens";
        if (!editor)
            return "(no editor)";
        kqtest::WaitUntilPlaced(editor);
        const wxString text = editor->GetTextCtrl()->GetValue();
        kqtest::PressKey(WXK_ESCAPE);
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return OpenCellEditor() == nullptr; }));
        return text;
    }
};

TEST_P(ShownDecimals, AValueTypedWithMoreDecimalsThanShownGoesToTheDriveAsShownAndTheEditorOpensOnIt)
{
    const ShownDecimalsCase& c = GetParam();
    MainFrame* frame = nullptr;
    if (IsFirstFamily(c))
        frame = ConnectAndRead(c.port);
    else
    {
        ASSERT_NO_FATAL_FAILURE(Connect(FreeFrame(), c.port, BrandText::Device2.GetText()));
        frame = WaitUntilRead(c.port);
    }
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    ASSERT_TRUE(document->IsAutoWrite());
    ValueCell cell;
    wxWindow* field = nullptr;
    if (c.sideBar)
    {
        ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetSideBar() != nullptr; }));
        frame->AddToSideBar(static_cast<int>(c.id));
        auto* item = dynamic_cast<ControlItemWithEdit*>(frame->GetSideBar()->GetItems().back());
        ASSERT_NE(nullptr, item);
        field = item->GetValueCtrl();
        kqtest::WaitUntilPlaced(field);
        EXPECT_TRUE(kqtest::TypeAheadInto(field, c.typed)) << "the editor closes with the Enter";
    }
    else
    {
        cell = OpenValueCell(frame, c.id);
        ASSERT_NE(nullptr, cell.grid);
        TypeIntoCell(cell.grid, cell.row, cell.column, c.typed);
    }
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            return SameAtTheDrive(c, DriveValue(c)) && !document->IsParameterPropertyModified(c.id, Value);
        },
        20000))
        << "the drive holds " << DriveValue(c) << ", the document " << document->GetParameterDouble(c.id, Value, NAN);
    if (field)
    {
        EXPECT_EQ(c.fieldText, field->GetLabel());
        EXPECT_EQ(c.editorText, ReopenedEditorText(field));
    }
    else
    {
        EXPECT_EQ(c.cellText, cell.grid->GetCellText(cell.row, cell.column));
        EXPECT_EQ(c.editorText, ReopenedEditorText(cell.grid, cell.row, cell.column));
    }
    kqtest::Shot(frame, wxString("mainroad_shown_decimals_") + c.name);
    // Opening and leaving the editor wrote nothing else.
    EXPECT_TRUE(SameAtTheDrive(c, DriveValue(c))) << DriveValue(c);
    CloseDrive(frame, {"The parameter data has not been saved yet. Do you want to save it?"});
}

// 1.001 Max. frequency of the first family and P-05 Deceleration time of the
// second, both shown with one decimal.
INSTANTIATE_TEST_SUITE_P(
    BothFamilies, ShownDecimals,
    testing::Values(
        ShownDecimalsCase{"first_family_grid", "COM5", false, 0x20001, "45.123456", 45.1, "45.1 [Hz]", "", "45.1"},
        ShownDecimalsCase{"first_family_side_bar", "COM5", true, 0x20001, "45.123456", 45.1, "", "45.1", "45.1"},
        ShownDecimalsCase{"second_family_grid", "COM6", false, 0x20005, "3.5111213", 3.5, "3.5 [s]", "", "3.5"},
        ShownDecimalsCase{"second_family_grid_rounded_up", "COM6", false, 0x20005, "12.36", 12.4, "12.4 [s]", "",
                          "12.4"},
        ShownDecimalsCase{"second_family_side_bar", "COM6", true, 0x20005, "3.5111213", 3.5, "", "3.5", "3.5"}),
    [](const testing::TestParamInfo<ShownDecimalsCase>& info) { return info.param.name; });

struct SecondClickCase
{
    const char* name;
    // COM5: the first family's drive; COM6: the second family's standard-series drive.
    const char* port;
    uint32_t id;
    // The value the cell holds before each gesture, and the one typed after it.
    const char* held;
    const char* typed;
};

void PrintTo(const SecondClickCase& c, std::ostream* out)
{
    *out << c.name;
}

class SecondClick : public FamilyValues, public testing::WithParamInterface<SecondClickCase>
{
};

// The value cell holding a value, selected: click it, click again a moment
// later (with the program at leisure, busy for most of the gap, or still
// bringing the editor up), type the new value and Enter. The drive gets the
// typed value every time, never the old digits with the typed ones behind
// them, and no edit is lost.
TEST_P(SecondClick, TypingAfterASecondClickOnAValueCellWritesTheTypedValueWhateverTheGap)
{
    const SecondClickCase& c = GetParam();
    MainFrame* frame = nullptr;
    if (IsFirstFamily(c.port))
        frame = ConnectAndRead(c.port);
    else
    {
        ASSERT_NO_FATAL_FAILURE(Connect(FreeFrame(), c.port, BrandText::Device2.GetText()));
        frame = WaitUntilRead(c.port);
    }
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    ASSERT_TRUE(document->IsAutoWrite());
    const ValueCell cell = OpenValueCell(frame, c.id);
    ASSERT_NE(nullptr, cell.grid);
    const auto driveHolds = [&](const wxString& text) {
        double value = NAN;
        text.ToCDouble(&value);
        return kqtest::RunEventsUntil(
            [&] {
                return SameAtTheDrive(c.port, DriveValue(c.port, c.id), value) &&
                       !document->IsParameterPropertyModified(c.id, Value);
            },
            20000);
    };
    TypeIntoCell(cell.grid, cell.row, cell.column, c.held);
    ASSERT_TRUE(driveHolds(c.held)) << "the drive holds " << DriveValue(c.port, c.id);
    kqtest::RunEventsUntil([] { return false; }, 600);

    cell.grid->MakeCellVisible(cell.row, cell.column);
    kqtest::FlushEvents();
    const wxRect rect = cell.grid->CellToRect(cell.row, cell.column);
    const wxPoint centre = cell.grid->GetGridWindow()->ClientToScreen(
        cell.grid->CalcScrolledPosition(rect.GetPosition() + rect.GetSize() / 2));
    struct Try
    {
        int gapMs;
        int busyMs;
        // The second click this long after the busy program has shown the
        // editor, while it is being put on the screen; none: at the gap.
        std::optional<int> afterShownMs;
    };
    const Try tries[] = {Try{100, 0},       Try{250, 0},       Try{400, 0},       Try{600, 0},
                         Try{100, 80},      Try{250, 230},     Try{400, 380},     Try{600, 580},
                         Try{250, 250, 0},  Try{600, 600, 2},  Try{400, 400, 5},  Try{100, 100, 8}};
    bool typedNext = true;
    for (const Try& each : tries)
    {
        const wxString value = typedNext ? c.typed : c.held;
        SCOPED_TRACE(testing::Message() << "gap " << each.gapMs << " ms, busy " << each.busyMs << " ms"
                                        << (each.afterShownMs ? ", the second click " : "")
                                        << (each.afterShownMs ? std::to_string(*each.afterShownMs) : "")
                                        << (each.afterShownMs ? " ms after the editor was shown" : "")
                                        << ", typed " << value);
        // The cell has the cursor and the grid the keyboard, as after the last edit.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            return OpenCellEditor() == nullptr && !cell.grid->IsCellEditControlEnabled() &&
                   cell.grid->GetGridCursorRow() == cell.row && frame->IsActive();
        })) << "the grid is ready for the gesture";
        if (each.afterShownMs)
            EXPECT_TRUE(kqtest::ClickTwiceAsAWindowAppears(
                centre, each.gapMs,
                [](wxWindow* window) { return window->GetName() == "kqxTextEditWithUnitPopupWindow"; },
                *each.afterShownMs));
        else
            kqtest::ClickTwiceWithAGap(centre, each.gapMs, each.busyMs);
        kqtest::TypeAhead(value + "\n");
        kqtest::FlushEvents();
        const bool written = driveHolds(value);
        kqx::TextEditWithUnitPopupWindow* editor = OpenCellEditor();
        EXPECT_TRUE(written) << "the drive holds " << DriveValue(c.port, c.id) << ", the cell shows "
                             << cell.grid->GetCellValue(cell.row, cell.column) << ", the editor "
                             << (editor ? "open on " + editor->GetTextCtrl()->GetValue() : wxString("closed"));
        if (editor)
        {
            kqtest::Shot(frame, wxString("mainroad_second_click_") + c.name);
            editor->Cancel();
        }
        if (written)
            typedNext = !typedNext;
        // Apart from the next try by more than a double click's time.
        kqtest::RunEventsUntil([] { return false; }, 600);
    }
    CloseDrive(frame, {"The parameter data has not been saved yet. Do you want to save it?"});
}

// 1.001 Max. frequency of the first family and P-05 Deceleration time of the second.
INSTANTIATE_TEST_SUITE_P(BothFamilies, SecondClick,
                         testing::Values(SecondClickCase{"first_family", "COM5", 0x20001, "45", "33.5"},
                                         SecondClickCase{"second_family", "COM6", 0x20005, "22", "9.5"}),
                         [](const testing::TestParamInfo<SecondClickCase>& info) { return info.param.name; });

TEST_F(MainRoad, TheSimulatorsFileOpensFromTheRecentFilesAndItsMotorRunsItsCycle)
{
    MainFrame* frame = FreeFrame();
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"File", "Recent Files", "1"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return FrameOf(simulatorFile) != nullptr; }, 20000));
    frame = FrameOf(simulatorFile);
    EXPECT_EQ(InverterDocument::StateReady, DocumentOf(frame)->GetState());
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    // The motor's cycle moves the values the cockpit shows.
    const std::set<wxString> seen = WatchLiveValues(frame, 4, 20000);
    EXPECT_GE(seen.size(), 4u) << "the live values move";
    EXPECT_TRUE(frame->GetTitle().Contains("@SIMULATOR@")) << frame->GetTitle();
    // The drive's state is named in the cockpit and in the status bar alike.
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !StateFieldText(frame).empty(); }, 5000));
    const wxWindow* cockpitState = frame->GetCentrePanel() ? frame->GetCentrePanel()->FindWindow("text") : nullptr;
    ASSERT_NE(nullptr, wxDynamicCast(cockpitState, wxTextCtrl));
    EXPECT_EQ(StateFieldText(frame), wxDynamicCast(cockpitState, wxTextCtrl)->GetValue());
    EXPECT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::Shot(frame, "mainroad_7_simulator", "mainframe-simulator");
}

TEST_F(MainRoad, ARampTimeEditedInTheParameterGridIsWrittenToTheDriveAndAValueBeyondItsLimitsIsRefused)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    ASSERT_EQ("ok 5 5", DriveValues(movrixDrive, AccelerationTimeNumber));
    const ValueCell cell = OpenValueCell(frame, AccelerationTimeId);
    ParameterGrid* grid = cell.grid;
    const int row = cell.row;
    const int column = cell.column;
    ASSERT_NE(nullptr, grid);

    // With auto write (on at first) the new ramp time goes to the drive at once.
    ASSERT_TRUE(document->IsAutoWrite());
    TypeIntoCell(grid, row, column, "7.5");
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return document->GetParameterDouble(AccelerationTimeId, Value, 0.0) == 7.5; }))
        << document->GetParameterDouble(AccelerationTimeId, Value, 0.0);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return DriveValues(movrixDrive, AccelerationTimeNumber).rfind("ok 7.5 ", 0) == 0; }, 20000))
        << DriveValues(movrixDrive, AccelerationTimeNumber);
    kqtest::Shot(frame, "mainroad_3_ramp_time_written", "parameter-grid");

    // Beyond its upper limit (3600 s) the editor refuses the value with its
    // message and stays open; Escape leaves the value as it was.
    ASSERT_NO_FATAL_FAILURE(TypeRefusedTooLarge(frame, grid, row, column, "5000", "mainroad_3_ramp_time_refused"));
    EXPECT_EQ(7.5, document->GetParameterDouble(AccelerationTimeId, Value, 0.0));
    EXPECT_EQ(0u, DriveValues(movrixDrive, AccelerationTimeNumber).rfind("ok 7.5 ", 0));
    CloseDrive(frame, ReadDriveQuestions);
}

TEST_F(MainRoad, TheDrivesReadSetIsSavedAsAFileThatReopensWithEveryValueAndComparesWithTheDriveWithoutDifferences)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    const std::map<uint32_t, std::pair<wxString, wxString>> driveValues = ParameterValues(*DocumentOf(frame));
    ASSERT_GT(driveValues.size(), 50u);
    ASSERT_EQ(1u, driveValues.count(AccelerationTimeId));

    // File > Save As: the program's save dialog, answered with a name
    // without extension; the parameter file gets its own.
    const wxString savedFile = dir.File("drive.mxp");
    {
        kqtest::FileDialogAnswer answer(dir.File("drive"));
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"File", "Save As"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return DocumentOf(frame)->GetFilename() == savedFile; }, 20000))
            << DocumentOf(frame)->GetFilename();
        EXPECT_EQ(std::vector<wxString>{"Save as"}, answer.captions);
    }
    ASSERT_TRUE(wxFileExists(savedFile));
    EXPECT_EQ(frame, FrameOf("COM5")) << "the drive stays connected";
    kqtest::Shot(frame, "mainroad_4_saved_as_file");
    // The drive is read on after the save, and when that has marked the
    // document changed by the time it closes, the file question names the
    // saved file.
    {
        std::vector<wxString> asked;
        const kqx::MessageBoxResponder previous =
            kqx::SetMessageBoxResponder([&asked](const kqx::MessageBoxRequest& box) {
                asked.push_back(box.message);
                return wxID_CLOSE;
            });
        wxDocument* closing = frame->GetDocument();
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([this, closing] {
            return !application.App().GetDocManager()->GetDocuments().Member(closing);
        }));
        kqx::SetMessageBoxResponder(previous);
        // Nothing was edited: no question to write to the drive.
        if (!asked.empty())
        {
            EXPECT_EQ(std::vector<wxString>{"File 'drive.mxp' has changed. Do you want to save changes?"}, asked);
        }
    }

    // The file comes first in the recent files; it opens without a drive and
    // holds every value of the drive.
    frame = FreeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"File", "Recent Files", "1"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return FrameOf(savedFile) != nullptr; }, 20000));
    frame = FrameOf(savedFile);
    InverterDocument* file = DocumentOf(frame);
    EXPECT_TRUE(kqtest::RunEventsUntil([file] { return file->GetState() == InverterDocument::StateReady; }));
    EXPECT_FALSE(file->IsConnected());
    EXPECT_TRUE(frame->GetTitle().Contains("drive.mxp")) << frame->GetTitle();
    const std::map<uint32_t, std::pair<wxString, wxString>> fileValues = ParameterValues(*file);
    size_t different = 0;
    for (const auto& [id, values] : driveValues)
    {
        const auto found = fileValues.find(id);
        if (found == fileValues.end() || found->second != values)
        {
            ++different;
            ADD_FAILURE() << wxString::Format("0x%X", id) << " drive " << values.first << "/" << values.second
                          << (found == fileValues.end() ? wxString(" missing in the file")
                                                        : " file " + found->second.first + "/" + found->second.second);
        }
    }
    EXPECT_EQ(0u, different);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::Shot(frame, "mainroad_4_file_reopened");
    CloseDocument(frame, {"File", "Close"}, {});

    // The drive again: Parameter > Compare > With File in a group's grid puts
    // the file's values beside the drive's, and none differs.
    frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    ParameterMainPanel* pane = OpenParameterPane(frame, AccelerationTimeId);
    ASSERT_NE(nullptr, pane);
    {
        kqtest::FileDialogAnswer answer(savedFile);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Parameter", "Compare", "With File"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([document] { return document->HasCompareValues(); }, 20000));
        EXPECT_EQ(std::vector<wxString>{"Select compare file"}, answer.captions);
    }
    ParameterGrid* grid = pane->GetGrid();
    EXPECT_TRUE(kqtest::RunEventsUntil([grid] { return grid->FindColumn(CompareValue) >= 0; }))
        << "the grid shows the file's values";
    const int row = grid->FindRow(AccelerationTimeId);
    if (grid->FindColumn(CompareValue) >= 0 && row >= 0)
    {
        EXPECT_EQ(grid->GetCellValue(row, grid->FindColumn(Value)),
                  grid->GetCellValue(row, grid->FindColumn(CompareValue)));
    }
    size_t compared = 0;
    for (const auto& [id, values] : driveValues)
    {
        if (!document->HasParameterProperty(id, CompareValue))
            continue;
        ++compared;
        EXPECT_TRUE(document->ArePropertiesEqual(id, Value, CompareValue) &&
                    document->ArePropertiesEqual(id, Value2, CompareValue2))
            << wxString::Format("0x%X", id) << " differs from the file";
    }
    EXPECT_EQ(driveValues.size(), compared) << "every parameter is compared";
    // The task bar's "Values Different" row lists no parameter.
    const int valuesDifferent = -2;
    ParameterMainPanel* differentPane = OpenGroupPane(frame, valuesDifferent);
    ASSERT_NE(nullptr, differentPane);
    kqtest::RunEventsUntil([] { return false; }, 500);
    EXPECT_EQ(0, differentPane->GetGrid()->GetNumberRows()) << "no value differs from the file";
    kqtest::Shot(frame, "mainroad_4_compared_with_file");
    CloseDrive(frame, ReadDriveQuestions);
}

TEST_F(MainRoad, AValueAddedToMyControlsFromTheGridsContextMenuStaysWhenTheAccessLevelRebuildsTheFrame)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    const ValueCell cell = OpenValueCell(frame, AccelerationTimeId);
    ASSERT_NE(nullptr, cell.grid);
    ASSERT_NE(nullptr, frame->GetSideBar()) << "My Controls is shown";
    const std::vector<uint32_t> before = frame->GetSideBar()->GetItemIds();
    ASSERT_EQ(before.end(), std::find(before.begin(), before.end(), AccelerationTimeId));

    AddToMyControls(frame, cell, "mainroad_5_grid_context_menu");
    auto holdsTheValue = [](MainFrame* shown) { return HoldsInMyControls(shown, AccelerationTimeId); };
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return holdsTheValue(frame); }, 10000)) << "My Controls holds the value";
    kqtest::Shot(frame, "mainroad_5_added_to_my_controls");

    // The next access level: the frame is built anew for the drive.
    MainFrame* rebuilt = ChooseAccessLevel(frame, wxGetApp().GetAccessLevel() + 1, "mainroad_5_access_level");
    ASSERT_NE(nullptr, rebuilt);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return holdsTheValue(rebuilt); }, 10000))
        << "My Controls still holds the value";
    ASSERT_TRUE(kqtest::ActivateAndWait(rebuilt));
    kqtest::Shot(rebuilt, "mainroad_5_my_controls_after_access_level");
    CloseDrive(rebuilt, ReadDriveQuestions);
}

// Watching the simulated drive: the task bar's Actual Values group shows the
// drive's actual values, which move from one refresh to the next; its
// Oscilloscope group records two signals for a few seconds, and the trace is
// saved, exported as a data file, and reopened from the recent files as a
// file of its own.
TEST_F(MainRoad, TheSimulatorsActualValuesMoveAndItsTraceIsRecordedSavedReopenedAndExported)
{
    // Nothing on the way asks or complains.
    kqtest::ExpectMessageBoxes boxes;
    MainFrame* frame = OpenSimulatorFromRecentFiles();
    ASSERT_NE(nullptr, frame);

    ASSERT_TRUE(ClickTaskGroup(frame, TaskBarId::ActualValues)) << "the task bar offers the actual values";
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetCentrePaneName() == "ActualValues"; }, 10000));
    wxWindow* values = frame->GetCentrePanel();
    ASSERT_NE(nullptr, wxDynamicCast(values, ActualValuesMainPanel));
    // Two refreshes of the pane apart, the values it shows differ.
    unsigned refreshes = frame->GetLiveValueRefreshes();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetLiveValueRefreshes() > refreshes; }, 10000));
    wxString shown = ShownTexts(values);
    bool moved = false;
    for (int i = 0; i < 20 && !moved; ++i)
    {
        refreshes = frame->GetLiveValueRefreshes();
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetLiveValueRefreshes() > refreshes; }, 10000));
        kqtest::FlushEvents();
        moved = ShownTexts(values) != shown;
    }
    EXPECT_TRUE(moved) << "the actual values move: " << shown;
    // The picture shows the drive at work, not the first seconds of its cycle
    // when it still initialises and every value is 0.
    // Each value comes before its label in the shown texts.
    const auto turning = [](const wxString& texts) {
        const int at = texts.Find("|Output frequency|");
        const wxString frequency = at == wxNOT_FOUND ? wxString() : texts.Left(at).AfterLast('|');
        double hz = 0.0;
        return texts.Contains("3: Running") && frequency.ToDouble(&hz) && hz != 0.0;
    };
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return turning(ShownTexts(values)); }, 15000))
        << "the simulated motor turns: " << ShownTexts(values);
    kqtest::Shot(frame, "mainroad_watch_actual_values", "actual-values");

    // The oscilloscope: its pane with the control panel in the task bar.
    ASSERT_TRUE(ClickTaskGroup(frame, TaskBarId::Oscilloscope)) << "the task bar offers the oscilloscope";
    OscilloscopeControlPanelOnline* panel = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        panel = frame->GetTaskBar() ? dynamic_cast<OscilloscopeControlPanelOnline*>(frame->GetTaskBar()->GetExtraWindow())
                                    : nullptr;
        return frame->GetCentrePaneName() == "Scope" && panel;
    }, 10000)) << "the Scope pane with its control panel";
    EXPECT_GE(frame->GetTaskBar()->GetClientSize().x, panel->GetBestSize().x)
        << "the Tasks pane widens to the oscilloscope's controls";
    kqx::ScopeData* scope = panel->GetScopeData();
    ASSERT_NE(nullptr, scope);
    // The output frequency on channel 1, the motor current on channel 2.
    std::vector<OscilloscopeControlPanelOnline::ChannelSource> signals;
    for (const wxString name : {"Output frequency", "Motor current"})
    {
        const auto& sources = panel->GetChannelSources();
        const auto found = std::find_if(sources.begin(), sources.end(), [&](const auto& source) {
            return source.name == name;
        });
        ASSERT_NE(sources.end(), found) << name << " can be recorded";
        signals.push_back(*found);
    }
    for (uint32_t channel = 0; channel < 2; ++channel)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseSignal(panel, channel, signals[channel].name));
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] { return scope->GetChannelAssignment(channel) == static_cast<int32_t>(signals[channel].id); }, 5000))
            << "channel " << channel << " records " << signals[channel].name;
    }
    kqtest::Shot(frame, "mainroad_watch_scope_signals");

    // Start (below the signals: Tab goes on to it, and the task bar scrolls
    // it into view); a few seconds of samples; Stop.
    wxButton* start = panel->GetStartButton();
    for (int tabs = 0; tabs < 60 && wxWindow::FindFocus() != start; ++tabs)
    {
        kqtest::PressKey(WXK_TAB);
        kqtest::FlushEvents();
    }
    ASSERT_EQ(start, wxWindow::FindFocus()) << "Tab reaches Start";
    EXPECT_EQ("Start", start->GetLabelText());
    kqtest::PressKey(WXK_SPACE);
    EXPECT_TRUE(kqtest::RunEventsUntil([scope] { return scope->GetState() == kqx::ScopeData::StateSampling; }, 10000))
        << "state " << scope->GetState();
    EXPECT_TRUE(kqtest::RunEventsUntil([scope] { return scope->GetSampleCount() >= 150; }, 30000))
        << scope->GetSampleCount() << " samples";
    kqtest::Shot(frame, "mainroad_watch_scope_recording");
    EXPECT_EQ("Stop", start->GetLabelText());
    kqtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(kqtest::RunEventsUntil([scope] { return scope->GetState() == kqx::ScopeData::StateStopped; }, 10000))
        << "state " << scope->GetState();
    const size_t samples = scope->GetSampleCount();
    ASSERT_GE(samples, 150u);
    kqtest::RunEventsUntil([scope, samples] { return scope->GetPointCount() == samples; }, 10000);
    kqtest::Shot(frame, "mainroad_watch_scope_stopped");

    // Oscilloscope > Save oscilloscope data, and the samples exported as a data file.
    const wxString traceFile = dir.File("cycle.mxs");
    {
        kqtest::FileDialogAnswer answer(traceFile);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Oscilloscope", "Save oscilloscope data"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxFileExists(traceFile); }, 20000));
        EXPECT_EQ(1u, answer.captions.size());
    }
    const wxString dataFile = dir.File("cycle.txt");
    {
        kqtest::FileDialogAnswer answer(dataFile);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Oscilloscope", "Export data file"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxFileExists(dataFile); }, 20000));
    }
    // The data file: the start and the comment, the column heads (the time
    // and the two signals with their units), then one line a sample.
    const wxArrayString lines = ReadUtf16Lines(dataFile);
    ASSERT_EQ(samples + 2, lines.size()) << "a line a sample below two lines of heads";
    const wxArrayString heads = wxSplit(lines[1], '\t', '\0');
    ASSERT_EQ(3u, heads.size()) << lines[1];
    for (uint32_t channel = 0; channel < 2; ++channel)
        EXPECT_TRUE(heads[channel + 1].StartsWith(signals[channel].name)) << heads[channel + 1];
    for (size_t line = 2; line < lines.size(); ++line)
    {
        const wxArrayString fields = wxSplit(lines[line], '\t', '\0');
        double number = 0.0;
        ASSERT_TRUE(fields.size() == 3 && fields[1].ToCDouble(&number) && fields[2].ToCDouble(&number))
            << "line " << line << ": " << lines[line];
    }

    // The simulator's file closes without a question; the saved trace, first
    // in the recent files, opens from there as a file of its own and shows offline.
    CloseDocument(frame, {"File", "Close"}, {});
    ASSERT_TRUE(kqtest::ChooseMenu(FreeFrame(), {"File", "Recent Files", "1"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return FrameOf(traceFile) != nullptr; }, 20000));
    frame = FrameOf(traceFile);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ShowsTraceOffline(frame, samples); }, 20000))
        << "the trace with its " << samples << " samples, offline";
    auto* diagram = dynamic_cast<OscilloscopeDiagramPanel*>(frame->GetCentrePanel());
    ASSERT_NE(nullptr, diagram);
    for (uint32_t channel = 0; channel < 2; ++channel)
        EXPECT_EQ(static_cast<int32_t>(signals[channel].id), diagram->GetScopeData()->GetChannelAssignment(channel));
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::Shot(frame, "mainroad_watch_trace_reopened");
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "box: " << box.message;
}

// An error at the drive: the error list item of My Controls and the task
// bar's Error group show it, and the pane's Reset acknowledges it at the drive.
TEST_F(MainRoad, AnErrorAtTheDriveShowsInMyControlsAndInTheErrorPaneAndResetAcknowledgesIt)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->GetSideBar()) << "My Controls is shown";
    auto* sideBarErrors = dynamic_cast<ControlItemError*>(frame->GetSideBar()->GetErrorItem());
    ASSERT_NE(nullptr, sideBarErrors) << "My Controls ends with the error list item";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return sideBarErrors->GetErrorCount() == 0; }, 10000))
        << "no error is pending at first";

    // Error 5 at the drive.
    ASSERT_EQ("ok", movrixDrive.Control("raise 5"));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return sideBarErrors->GetErrorCount() == 1; }, 20000))
        << "My Controls shows the error";
    kqtest::Shot(frame, "mainroad_error_in_my_controls");
    ASSERT_TRUE(ClickTaskGroup(frame, TaskBarId::Error)) << "the task bar offers the error state";
    ErrorStateMainPanel* pane = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        pane = wxDynamicCast(frame->GetCentrePanel(), ErrorStateMainPanel);
        return frame->GetCentrePaneName() == "ErrorState" && pane;
    }, 10000));
    auto* errors = dynamic_cast<ControlItemError*>(pane->GetErrorPanel()->GetCurrentErrorItem());
    ASSERT_NE(nullptr, errors);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return errors->GetErrorCount() == 1; }, 20000))
        << "the error pane shows the error";
    wxListCtrl* list = errors->GetList();
    ASSERT_NE(nullptr, list);
    auto rowShowsNumber = [list] {
        bool shown = false;
        for (int column = 0; list->GetItemCount() == 1 && column < list->GetColumnCount(); ++column)
            shown = shown || list->GetItemText(0, column).Strip(wxString::both) == "5";
        return shown;
    };
    EXPECT_TRUE(kqtest::RunEventsUntil(rowShowsNumber, 10000)) << list->GetItemCount() << " rows";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return errors->GetResetButton()->IsEnabled(); }, 10000));
    kqtest::Shot(frame, "mainroad_error_shown", "error-pane");

    // Reset: the drive's error is acknowledged, and both lists empty again.
    kqtest::Click(errors->GetResetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return movrixDrive.Control("errors") == "ok 0"; }, 20000))
        << "the drive holds " << movrixDrive.Control("errors");
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return errors->GetErrorCount() == 0 && sideBarErrors->GetErrorCount() == 0; }, 20000))
        << "the lists show no error";
    kqtest::Shot(frame, "mainroad_error_reset");
    CloseDrive(frame, ReadDriveQuestions);
}

// The trends schematic, opened from the simulator's cockpit: its time graph
// moves, and its means, the program's own values, leave the simulator's
// document unmodified.
TEST_F(MainRoad, TheTrendsTimeGraphMovesOnTheSimulator)
{
    MainFrame* frame = OpenSimulatorFromRecentFiles();
    ASSERT_NE(nullptr, frame);
    ASSERT_FALSE(DocumentOf(frame)->IsModified());
    auto* cockpit = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
    ASSERT_NE(nullptr, cockpit) << frame->GetCentrePaneName();
    ControlItemClickable* trendsLink = nullptr;
    for (ControlItem* item : cockpit->GetItems())
        if (auto* clickable = dynamic_cast<ControlItemClickable*>(item);
            clickable && clickable->GetCommand() == "schematic(trends.xml)")
            trendsLink = clickable;
    ASSERT_NE(nullptr, trendsLink) << "the cockpit links to the trends";

    // The trends open over the cockpit; their time graph draws more of the
    // drive's values from one look to the next; Alt+F4 closes them.
    size_t firstCount = 0;
    size_t laterCount = 0;
    ControlItemTimeGraph* graph = nullptr;
    kqtest::DialogDriver<SchematicDialog> trends(
        {[&](SchematicDialog& dialog) {
             for (ControlItem* item : dialog.GetPanel()->GetItems())
                 if (!graph)
                     graph = dynamic_cast<ControlItemTimeGraph*>(item);
             if (!graph || graph->GetGraph()->GetCurve(0).GetCount() < 5)
                 return false;
             firstCount = graph->GetGraph()->GetCurve(0).GetCount();
             return true;
         },
         [&](SchematicDialog&) {
             laterCount = graph->GetGraph()->GetCurve(0).GetCount();
             return laterCount >= firstCount + 20;
         },
         [&](SchematicDialog& dialog) {
             kqtest::Shot(&dialog, "mainroad_trends_moving");
             return true;
         },
         [&](SchematicDialog&) {
             kqtest::PressKey(WXK_F4, wxMOD_ALT);
             return true;
         }});
    kqtest::ClickSettled(trendsLink);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return trends.Finished() || trends.timedOut; }, 60000));
    EXPECT_GE(laterCount, firstCount + 20) << "the time graph moves";
    EXPECT_TRUE(kqtest::RunEventsUntil([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (wxDynamicCast(window, SchematicDialog))
                return false;
        return true;
    }, 10000)) << "Alt+F4 closes the trends";
    EXPECT_FALSE(trends.timedOut) << "at step " << trends.StepsDone();
    EXPECT_FALSE(DocumentOf(frame)->IsModified()) << "nobody changed the simulator's values";
    // Closing asks nothing.
    CloseDocument(frame, {"File", "Close"}, {});
}

// My Controls of the first family's drive shows LED items at first; a value
// with a choice is added through the grid's context menu, and both come back
// when the program has been restarted and the drive connected again.
TEST_F(MainRoad, MyControlsWithAnLedAndAChoiceComeBackAfterARestart)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    auto itemsOfKind = [](MainFrame* shown, auto* kind) {
        size_t count = 0;
        for (ControlItem* item : shown->GetSideBar()->GetItems())
            count += dynamic_cast<decltype(kind)>(item) != nullptr;
        return count;
    };
    ASSERT_NE(nullptr, frame->GetSideBar());
    ASSERT_GT(itemsOfKind(frame, static_cast<ControlItemWithLed*>(nullptr)), 0u) << "an LED in My Controls";
    uint32_t choiceId = 0;
    const InverterParameterObjectVector* parameters = document->GetParameters();
    for (size_t i = 0; parameters && i < parameters->Size() && !choiceId; ++i)
    {
        const uint32_t id = parameters->GetIdAt(i);
        if ((id >> 16) == 2 && document->HasParameterProperty(id, kqx::ParamKey::ValueTable) &&
            !HoldsInMyControls(frame, id))
            choiceId = id;
    }
    ASSERT_NE(0u, choiceId) << "a parameter with a choice";
    const ValueCell cell = OpenValueCell(frame, choiceId);
    ASSERT_NE(nullptr, cell.grid);
    AddToMyControls(frame, cell, "mainroad_my_controls_context_menu");
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return HoldsInMyControls(frame, choiceId); }, 10000));
    const size_t leds = itemsOfKind(frame, static_cast<ControlItemWithLed*>(nullptr));
    EXPECT_EQ(1u, itemsOfKind(frame, static_cast<ControlItemWithChoice*>(nullptr)));
    const std::vector<uint32_t> stored = frame->GetSideBar()->GetItemIds();
    kqtest::Shot(frame, "mainroad_my_controls_before_restart");
    CloseDrive(frame, ReadDriveQuestions);

    // The program ends and starts again with its settings; the drive is
    // connected again and shows the same My Controls.
    application.Stop();
    shelltest::ScopedApplication restarted;
    ASSERT_TRUE(wxCopyFile(application.SettingsFile(), restarted.SettingsFile()));
    ASSERT_TRUE(restarted.Start());
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return FreeFrame() != nullptr; }));
    ASSERT_TRUE(kqtest::ActivateAndWait(FreeFrame()));
    frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->GetSideBar());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetSideBar()->GetItemIds() == stored; }, 10000));
    EXPECT_EQ(leds, itemsOfKind(frame, static_cast<ControlItemWithLed*>(nullptr)));
    EXPECT_EQ(1u, itemsOfKind(frame, static_cast<ControlItemWithChoice*>(nullptr)));
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::Shot(frame, "mainroad_my_controls_after_restart");
    // The restarted program ends with the drive open: it asks what it asks at a close.
    std::vector<wxString> asked;
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&asked](const kqx::MessageBoxRequest& box) {
        asked.push_back(box.message);
        return wxID_CLOSE;
    });
    restarted.Stop();
    kqx::SetMessageBoxResponder(previous);
    EXPECT_EQ(ReadDriveQuestions, asked);
}

// Manual control of the first family's drive: the task bar's Control group,
// the warning before the first override answered with "Continue" once its
// box is ticked; start runs the emulated motor, a typed and a dragged
// setpoint reach it, stop stops it; the status bar says "Manual" while a
// value is overridden, and "all off" gives the drive its own sources back.
TEST_F(MainRoad, ManualControlRunsTheEmulatedMotorAfterTheWarningAndAllOffGivesTheDriveBack)
{
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    ControlMainPanel* pane = OpenControlPane(frame);
    ASSERT_NE(nullptr, pane);
    auto* onOff = ControlItemOf<ControlItemPCOnOff>(pane, 0xD005E);
    auto* setpoint = ControlItemOf<ControlItemPCSetpoint>(pane, 0xD005D);
    auto* allOff = ControlItemOf<ControlItemPushButton>(pane, 0xD005C);
    ASSERT_TRUE(onOff && setpoint && allOff) << "on/off, setpoint and all off";
    kqx::StatusBar* status = StatusOf(frame);
    auto manualShown = [status] {
        wxTextCtrl* field = status->FindTextField(MainFrameId::StateField);
        return field ? field->GetValue() : wxString();
    };
    EXPECT_EQ("", manualShown());
    EXPECT_EQ(0, kqtest::MotorAt(movrixDrive).remote);
    kqtest::Shot(frame, "mainroad_control_pane");

    // The first override asks: "Continue" is offered once the box is ticked.
    bool continueDisabledAtFirst = false;
    kqtest::DialogDriver<wxDialog> warning({[&](wxDialog& dialog) {
                                                kqtest::WaitUntilPlaced(&dialog);
                                                continueDisabledAtFirst = !dialog.FindWindow(wxID_FORWARD)->IsEnabled();
                                                kqtest::Click(dialog.FindWindow("check"));
                                                return true;
                                            },
                                            [&](wxDialog& dialog) {
                                                return wxDynamicCast(dialog.FindWindow("check"), wxCheckBox)->GetValue() &&
                                                       dialog.FindWindow(wxID_FORWARD)->IsEnabled();
                                            },
                                            [&](wxDialog& dialog) {
                                                kqtest::Shot(&dialog, "mainroad_control_warning", "control-warning");
                                                return true;
                                            },
                                            [&](wxDialog& dialog) {
                                                kqtest::Click(dialog.FindWindow(wxID_FORWARD));
                                                return true;
                                            }});
    kqtest::Click(onOff->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return warning.Finished() || warning.timedOut; }, 40000));
    EXPECT_FALSE(warning.timedOut) << "at step " << warning.StepsDone();
    EXPECT_TRUE(continueDisabledAtFirst) << "Continue waits for the tick";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return kqtest::MotorAt(movrixDrive).remote == 1; }, 20000))
        << "the PC controls the drive";
    // The second override asks no more.
    kqtest::Click(setpoint->GetManualOverrideBox());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return setpoint->GetManualOverrideBox()->GetValue(); }, 10000));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return manualShown() == "Manual"; }, 10000)) << manualShown();

    // A typed setpoint reaches the drive as a share of the setpoint's range.
    const double range = DocumentOf(frame)->GetParameterDouble(0xD005D, "limit_hi", 0.0);
    ASSERT_GT(range, 20.0);
    kqx::DoubleWithUnitCtrl* field = setpoint->GetValueCtrl();
    kqtest::Click(field);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return field->HasFocus(); }));
    kqtest::TypeText("2");
    kqx::TextEditWithUnitPopupWindow* editor = nullptr;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return (editor = OpenCellEditor()) != nullptr; })) << "the editor opens";
    if (editor)
        kqtest::WaitUntilPlaced(editor);
    kqtest::TypeText("0");
    kqtest::PressKey(WXK_RETURN);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return std::abs(kqtest::MotorAt(movrixDrive).setpoint - 2000.0 / range) < 0.01; }, 20000))
        << "the drive has " << kqtest::MotorAt(movrixDrive).setpoint;
    EXPECT_EQ(0, kqtest::MotorAt(movrixDrive).run) << "a setpoint alone does not start the motor";

    // Start: the motor runs up.
    kqtest::Click(onOff->GetStartButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        const kqtest::EmulatedMotor motor = kqtest::MotorAt(movrixDrive);
        return motor.run == 1 && motor.state == 3 && motor.frequency > 5.0;
    }, 20000)) << "the motor runs";
    kqtest::Shot(frame, "mainroad_control_running", "manual-control");

    // The slider's thumb dragged to the right: the drive ends with what it shows.
    DragRight(setpoint->GetSlider());
    const double dragged = setpoint->GetCurrentSetpoint();
    EXPECT_GT(dragged, 20.0) << "the drag moved the setpoint";
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return std::abs(kqtest::MotorAt(movrixDrive).setpoint - dragged * 100.0 / range) < 0.01; }, 20000))
        << "the drive has " << kqtest::MotorAt(movrixDrive).setpoint << ", the slider " << dragged;
    kqtest::Shot(frame, "mainroad_control_dragged");

    // Stop: the motor runs down and stands.
    kqtest::Click(onOff->GetStopButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        const kqtest::EmulatedMotor motor = kqtest::MotorAt(movrixDrive);
        return motor.run == 0 && motor.state == 2;
    }, 30000)) << "the motor stands";

    // All off: the drive has its own sources back and "Manual" goes.
    kqtest::Click(allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return kqtest::MotorAt(movrixDrive).remote == 0; }, 20000));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return manualShown().empty(); }, 10000)) << manualShown();
    EXPECT_FALSE(onOff->GetManualOverrideBox()->GetValue());
    EXPECT_FALSE(setpoint->GetManualOverrideBox()->GetValue());
    kqtest::Shot(frame, "mainroad_control_all_off");
    CloseDrive(frame, ReadDriveQuestions);
}

// Device > Commissioning on the first family's drive with its release input
// on: the wizard is led with Next through the drive's measurement to its last
// page, which reads back the motor values that the drive identified; the
// grids of their groups show them.
TEST_F(MainRoad, TheCommissioningWizardRunsToItsLastPageAndTheIdentifiedMotorValuesAreReadBack)
{
    // What the emulated drive identifies of its motor, as its grid shows it.
    const std::vector<std::pair<uint32_t, wxString>> identified = {
        {0x20176, "1.382 [Ohm]"}, {0x20177, "1.046 [Ohm]"}, {0x20178, "8.73 [mH]"},
        {0x20179, "164.2 [mH]"},  {0x2017A, "3.71 [A]"},    {0x2017B, "157 [ms]"}};
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ("ok", movrixDrive.Control("release on"));
    kqtest::ExpectMessageBoxes boxes;

    // Next on each page as soon as it offers it, up to the measurement; the
    // drive measures and initialises by itself; Finish on the last page.
    wxWizardPage* clicked = nullptr;
    std::vector<wxWizardPage*> pages;
    auto next = [](SelfCommissioning& wizard) { kqtest::Click(wizard.FindWindow(wxID_FORWARD)); };
    kqtest::DialogDriver<SelfCommissioning> wizard(
        {[&](SelfCommissioning& shown) {
             wxWizardPage* page = shown.GetCurrentPage();
             if (pages.empty() || pages.back() != page)
                 pages.push_back(page);
             if (page == shown.GetProcessActivePage() || page == shown.GetErrorPage())
                 return true;
             if (page != clicked && shown.FindWindow(wxID_FORWARD)->IsEnabled())
             {
                 kqtest::WaitUntilPlaced(&shown);
                 clicked = page;
                 next(shown);
             }
             return false;
         },
         [&](SelfCommissioning& shown) {
             kqtest::Shot(&shown, "mainroad_commissioning_measuring");
             return true;
         },
         [&](SelfCommissioning& shown) {
             wxWizardPage* page = shown.GetCurrentPage();
             if (pages.back() != page)
                 pages.push_back(page);
             return page == shown.GetDonePage() || page == shown.GetErrorPage();
         },
         [&](SelfCommissioning& shown) {
             kqtest::Shot(&shown, "mainroad_commissioning_done", "commissioning-wizard");
             return true;
         },
         [&](SelfCommissioning& shown) {
             next(shown);
             return true;
         }});
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Commissioning"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wizard.Finished() || wizard.timedOut; }, 60000));
    EXPECT_FALSE(wizard.timedOut) << "at step " << wizard.StepsDone() << " on page " << pages.size();
    EXPECT_TRUE(kqtest::RunEventsUntil([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (wxDynamicCast(window, SelfCommissioning))
                return false;
        return true;
    }, 10000)) << "Finish closes the wizard";
    ASSERT_EQ(7u, pages.size()) << "intro, release, standstill, start, measuring, initialising, done";

    // The values that the drive identified, read back by the last page and
    // shown in the grids of their groups, opened from the task bar.
    for (const auto& [id, text] : identified)
    {
        const double value = std::stod(text.ToStdString());
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] { return std::abs(DocumentOf(frame)->GetParameterDouble(id, Value, 0.0) - value) < 1e-3; }, 10000))
            << std::hex << id << " holds " << DocumentOf(frame)->GetParameterDouble(id, Value, 0.0);
    }
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ParameterMainPanel* pane = nullptr;
    std::vector<wxString> groupTitles;
    for (const auto& [id, text] : identified)
    {
        if (!pane || pane->GetGrid()->FindRow(id) < 0)
        {
            pane = OpenParameterPane(frame, id);
            ASSERT_NE(nullptr, pane);
            groupTitles.push_back(pane->GetTitleText()->GetLabel());
            // A click on the first value brings the column into view, as a user looks at it.
            ClickCell(pane->GetGrid(), pane->GetGrid()->FindRow(id), pane->GetGrid()->FindColumn(Value));
            kqtest::Shot(frame, wxString::Format("mainroad_commissioning_identified_group_%d", pane->GetGroup()));
        }
        ParameterGrid* grid = pane->GetGrid();
        EXPECT_EQ(text, grid->GetCellValue(grid->FindRow(id), grid->FindColumn(Value))) << std::hex << id;
    }
    EXPECT_EQ((std::vector<wxString>{"Motor model", "Motor magnetization"}), groupTitles);
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "box: " << box.message;
    CloseDrive(frame, ReadDriveQuestions);
}

// The first family's lookup table, which the task bar offers once Extra >
// Access Level has "4 : Application": Read shows the drive's table, one point
// is typed anew, and after Write the drive holds it.
TEST_F(MainRoad, TheLookupTableIsReadAPointTypedAndWrittenAndTheDriveHoldsIt)
{
    kqtest::ExpectMessageBoxes boxes;
    MainFrame* frame = ConnectAndRead("COM5");
    ASSERT_NE(nullptr, frame);
    frame = ChooseAccessLevel(frame, 4, "mainroad_lookup_table_access_level");
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_TRUE(ClickTaskGroup(frame, TaskBarId::LookupTable)) << "the task bar offers the lookup table";
    LookupTableMainPanel* pane = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return (pane = wxDynamicCast(frame->GetCentrePanel(), LookupTableMainPanel)) != nullptr; }, 10000));
    LookupTablePanel* table = pane->GetPanel();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return table->GetReadButton()->IsEnabled(); }, 10000));
    kqtest::Click(table->GetReadButton());
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return table->GetHeaderGrid()->GetCellValue(4, 0) == "Pump curve P3"; }, 20000));
    // The pump's head at the highest speed and no flow.
    const int row = 13;
    const int column = 0;
    wxGrid* points = table->GetPointGrid();
    EXPECT_EQ(wxString::Format("%f", 4.2f), points->GetCellValue(row, column));
    kqtest::Shot(frame, "mainroad_lookup_table_read");

    // Typed into its cell: the first key opens the cell's editor, Enter takes it.
    ClickCell(points, row, column);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return points->GetGridCursorRow() == row && points->GetGridCursorCol() == column; }));
    kqtest::TypeText("4.35");
    kqtest::PressKey(WXK_RETURN);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !points->IsCellEditControlShown(); }, 10000));
    kqtest::Click(table->GetWriteButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return LookupTablePointAt(movrixDrive, row, column) == 4.35f; }, 20000))
        << "the drive holds " << LookupTablePointAt(movrixDrive, row, column);
    kqtest::Shot(frame, "mainroad_lookup_table_written");
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "box: " << box.message;
    CloseDrive(frame, ReadDriveQuestions);
}

// Manual control of the second family's standard-series drive on COM6: the
// control pane starts and stops its drive; a fault at the drive stops the
// motor, and the error pane shows the fault's code row.
TEST_F(MainRoad, TheSecondFamilysDriveStartsAndStopsUnderManualControlAndAFaultStopsItAndShowsItsCode)
{
    MainFrame* frame = FreeFrame();
    ASSERT_NO_FATAL_FAILURE(Connect(frame, "COM6", BrandText::Device2.GetText()));
    frame = WaitUntilRead("COM6");
    ASSERT_NE(nullptr, frame);
    const int address = kqtest::NubraxoLine::StandardDrive;
    auto runs = [&](char run) {
        return nubraxoLine.Emulator().Control("status " + std::to_string(address)).find(std::string("run ") + run) !=
               std::string::npos;
    };
    // The drive's speed as its status tells it.
    auto speed = [&] {
        std::istringstream words(nubraxoLine.Emulator().Control("status " + std::to_string(address)));
        std::string word;
        double value = -1.0;
        while (words >> word)
            if (word == "speed")
                words >> value;
        return value;
    };
    ASSERT_TRUE(runs('0'));
    ControlMainPanel* pane = OpenControlPane(frame);
    ASSERT_NE(nullptr, pane);
    auto* onOff = ControlItemOf<ControlItemPCOnOff>(pane, 0xD005E);
    auto* setpoint = ControlItemOf<ControlItemPCSetpoint>(pane, 0xD005D);
    ASSERT_TRUE(onOff && setpoint) << "the drive's on/off and setpoint";

    // The warning answered with Continue once ticked, then start.
    kqtest::DialogDriver<wxDialog> warning({[&](wxDialog& dialog) {
                                                kqtest::WaitUntilPlaced(&dialog);
                                                kqtest::Click(dialog.FindWindow("check"));
                                                return true;
                                            },
                                            [&](wxDialog& dialog) {
                                                if (!dialog.FindWindow(wxID_FORWARD)->IsEnabled())
                                                    return false;
                                                kqtest::Click(dialog.FindWindow(wxID_FORWARD));
                                                return true;
                                            }});
    kqtest::Click(onOff->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return warning.Finished() || warning.timedOut; }, 40000));
    ASSERT_FALSE(warning.timedOut) << "at step " << warning.StepsDone();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetManualOverrideBox()->GetValue(); }, 10000));
    // A setpoint dragged up from nought, so that the motor turns.
    kqtest::Click(setpoint->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return setpoint->GetManualOverrideBox()->GetValue(); }, 10000));
    DragRight(setpoint->GetSlider());
    EXPECT_GT(setpoint->GetCurrentSetpoint(), 0.0);
    kqtest::Click(onOff->GetStartButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return runs('1'); }, 20000))
        << nubraxoLine.Emulator().Control("status 1");
    kqtest::Shot(frame, "mainroad_com6_control_running");
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetStopButton()->IsEnabled(); }, 10000));
    kqtest::Click(onOff->GetStopButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return runs('0'); }, 20000))
        << nubraxoLine.Emulator().Control("status 1");

    // Started again, the drive faults: its motor stops, and the error pane
    // shows the fault's code.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetStartButton()->IsEnabled(); }, 10000));
    kqtest::Click(onOff->GetStartButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return runs('1') && speed() > 0.0; }, 20000))
        << nubraxoLine.Emulator().Control("status 1");
    ASSERT_EQ("ok", nubraxoLine.Emulator().Control("fault 1 9"));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return speed() == 0.0; }, 20000))
        << nubraxoLine.Emulator().Control("status 1");
    ASSERT_TRUE(ClickTaskGroup(frame, TaskBarId::Error)) << "the task bar offers the error state";
    ErrorStateMainPanel* errorPane = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        errorPane = wxDynamicCast(frame->GetCentrePanel(), ErrorStateMainPanel);
        return frame->GetCentrePaneName() == "ErrorState" && errorPane;
    }, 10000));
    auto* errors = dynamic_cast<ControlItemError*>(errorPane->GetErrorPanel()->GetCurrentErrorItem());
    ASSERT_NE(nullptr, errors);
    wxListCtrl* list = errors->GetList();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        return errors->GetErrorCount() == 1 && list->GetItemCount() == 1 && list->GetItemText(0, 1) == "9";
    }, 20000)) << list->GetItemCount() << " rows";
    EXPECT_EQ(DocumentOf(frame)->GetDeviceErrorText(9), list->GetItemText(0, 2));
    kqtest::Shot(frame, "mainroad_com6_fault");
    std::vector<wxString> asked;
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&asked](const kqx::MessageBoxRequest& box) {
        asked.push_back(box.message);
        return wxID_CLOSE;
    });
    wxDocument* closing = frame->GetDocument();
    EXPECT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [this, closing] { return !application.App().GetDocManager()->GetDocuments().Member(closing); }));
    kqx::SetMessageBoxResponder(previous);
}
}
