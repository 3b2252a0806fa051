// The main frame on the real road: the simulator's file shows the cockpit
// with live values that change; Device > Connect and the port dialog, driven
// by keys and clicks, bring the drive emulator (a pseudo-terminal linked as
// COM5) to the ready state; a link that the emulator drops and gives back
// gets the values modified meanwhile only when the same drive comes back; and
// a file written on an own connection asks for its port in the port dialog.
// Each test closes its documents through their menus and answers the close
// questions with Discard, as the drive's read data is never saved.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "control/controlitem.h"
#include "control/controlitemerror.h"
#include "core/documentdialogs.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "monitoring/errorstateframe.h"
#include "monitoring/errorstatemainpanel.h"
#include "monitoring/errorstatepanel.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "movrix/movrixdevicedocument.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "parameters/accessparameterstestsupport.h"
#include "parameters/readparametersdialog.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "shell/mainframetexts.h"
#include "frames/mainpanel.h"
#include "shell/selectcomportdialog.h"
#include "shell/taskbarpanel.h"
#include "support/documentwait.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/userinput.h"
#include "common.wx/widgets/filedialoghelpers.h"

#include <wx/choice.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace MainFrameId;

const uint32_t AccelerationTimeId = 0x2000A;
const uint32_t SerialNumberId = 0x50006;
const char EmulatorSerial[] = "2331700042318";
const char OtherSerial[] = "9999900000001";
// The emulator's QST drive and the parameter that names the board type.
const char OtherTypeSerial[] = "2402700051187";
const uint32_t BoardTypeId = 0x5000C;
// Connecting and reading a whole drive over the emulated line, on a busy machine.
const int RoadTimeoutMs = 60000;
// The questions before a drive's document closes.
const wxString WriteQuestion = "There are changed parameters. Write changed parameters to device?";
const wxString SaveQuestion = "The parameter data has not been saved yet. Do you want to save it?";

MainFrame* FrameOf(wxDocument* document)
{
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (frame->GetDocument() == document && !frame->IsClosingItself())
            return wxDynamicCast(frame, MainFrame);
    return nullptr;
}

InverterDocument* DocumentOnPort(wxDocManager* manager, const wxString& portName, InverterDocument* except)
{
    for (wxObject* document : manager->GetDocuments())
        if (auto* inverter = wxDynamicCast(document, InverterDocument);
            inverter && inverter != except && inverter->GetDevicePort().GetPortName() == portName)
            return inverter;
    return nullptr;
}

// A connected document asks its frame to read everything (command 6003)
// when its drive has named itself. A command that the frame does not handle
// ends at the application: there the tests read as the frame's command does
// (the parameters in the read dialog, then the rest in the background) for
// as long as the frame has no handler of its own.
void ReadEverythingWhereTheFrameDoesNot(wxEvtHandler& application)
{
    application.Bind(
        wxEVT_MENU,
        [](wxCommandEvent&) {
            for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            {
                auto* document = wxDynamicCast(frame->GetDocument(), InverterDocument);
                if (!document || !document->IsConnected() ||
                    document->GetState() != InverterDocument::StateReading)
                    continue;
                if (ReadParametersDialog::Run(frame, document) == wxID_OK)
                    document->StartReadAll();
                else if (document->GetState() == InverterDocument::StateReading)
                    document->LeaveState(1);
                return;
            }
        },
        ReadAll);
}

// The texts of the items' value fields, top to bottom, as the user reads them.
wxArrayString ShownValues(const std::vector<ControlItem*>& items)
{
    wxArrayString texts;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        if (auto* field = dynamic_cast<kqx::TextWithUnitCtrl*>(window))
            texts.Add(field->GetLabel());
        for (wxWindow* child : window->GetChildren())
            collect(child);
    };
    for (ControlItem* item : items)
        collect(item);
    return texts;
}

// The open window of the class, or null.
template <class T>
T* FindWindowOf()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(window); found && !found->IsBeingDeleted())
            return found;
    return nullptr;
}

// Opens the actual values of the frame's document as the pane (the task
// bar's word) and then as the window (Selection > Actual Values), as a user
// does; each shows the values, and where the drive moves, a value that it
// shows changes from one refresh to the next (the pane's by the main frame's
// refresh, the window's by its own). Leaves a picture of each.
void ExpectActualValuesShown(MainFrame* frame, const wxString& shotName, bool valuesMove)
{
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ActualValuesMainPanel* panel = nullptr;
    ActualValuesFrame* window = nullptr;
    struct Form
    {
        const char* name;
        // Opens the form; the window to take a picture of.
        std::function<wxWindow*()> open;
        std::function<std::vector<ControlItem*>()> items;
    };
    const Form forms[] = {
        {"pane",
         [&]() -> wxWindow* {
             kqxCommandEvent word("actualvaluespanel()");
             frame->ProcessWindowEvent(word);
             panel = wxDynamicCast(frame->GetCentrePanel(), ActualValuesMainPanel);
             return panel ? frame : nullptr;
         },
         [&] { return panel->GetItems(); }},
        {"window",
         [&]() -> wxWindow* {
             EXPECT_TRUE(kqtest::ChooseMenu(frame, {"Selection", "Actual Values"}));
             kqtest::RunEventsUntil([&] { return (window = FindWindowOf<ActualValuesFrame>()) != nullptr; });
             return window;
         },
         [&] { return window->GetItems(); }},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        wxWindow* shot = form.open();
        ASSERT_NE(nullptr, shot);
        const auto shown = [&] { return ShownValues(form.items()); };
        const auto filled = [&] {
            const wxArrayString now = shown();
            return std::count_if(now.begin(), now.end(), [](const wxString& text) { return !text.empty(); });
        };
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return filled() > 10; }, RoadTimeoutMs));
        const wxArrayString first = shown();
        // A value shown before changes: not a field that a first read fills.
        const auto changed = [&] {
            const wxArrayString now = shown();
            for (size_t i = 0; i < first.size() && i < now.size(); ++i)
                if (!first[i].empty() && !now[i].empty() && first[i] != now[i])
                    return true;
            return false;
        };
        if (valuesMove)
        {
            EXPECT_TRUE(kqtest::RunEventsUntil(changed, RoadTimeoutMs)) << wxJoin(first, '\n');
        }
        EXPECT_FALSE(kqtest::SaveScreenshot(shot, shotName + "_" + form.name).empty());
    }
}

// Chooses COM5 in the modal port dialog once the probe has offered it, and
// clicks OK as a user would; cancels a dialog that never offers it.
class PortDialogDriver
{
public:
    explicit PortDialogDriver(const wxString& screenshotName)
        : m_driver({[this](SelectComPortDialog& dialog) { return Offered(dialog); },
                    [this, screenshotName, ticks = 0](SelectComPortDialog& dialog) mutable {
                        // A few ticks more: the window manager has placed the dialog
                        // after its last change of size.
                        if (++ticks < 3)
                            return false;
                        screenshot = kqtest::SaveScreenshot(&dialog, screenshotName);
                        kqtest::Click(dialog.GetOkButton());
                        return true;
                    }})
    {
    }

    // OK clicked, or the dialog cancelled.
    bool Done() const { return m_driver.Finished() || m_driver.timedOut; }

    bool offered = false;
    wxString screenshot;
    wxWindow* parent = nullptr;
    wxString title;
    // The type choice's selection and whether the user may change it; -1 without one.
    int typeIndex = -1;
    bool typeEnabled = false;

private:
    // Once the list offers COM5: notes the dialog's parent, title and type and selects the port.
    bool Offered(SelectComPortDialog& dialog)
    {
        wxListBox* list = dialog.GetPortList();
        if (list->FindString("COM5") == wxNOT_FOUND)
            return false;
        offered = true;
        parent = dialog.GetParent();
        title = dialog.GetTitle();
        if (wxChoice* type = dialog.GetTypeChoice())
        {
            typeIndex = type->GetSelection();
            typeEnabled = type->IsEnabled();
        }
        list->SetStringSelection("COM5");
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(list->GetSelection());
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
        return true;
    }

    kqtest::DialogDriver<SelectComPortDialog> m_driver;
};

class MainFrameRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        logStart = kqx::GetConsoleLog().size();
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        ASSERT_TRUE(application.Start());
        ReadEverythingWhereTheFrameDoesNot(application.App());
    }
    void TearDown() override
    {
        application.Stop();
        if (!emulatorUnplugged)
            EXPECT_EQ(0, emulator.Stop());
    }

    // A line of this test's log (the console's log is the process's) has the text.
    bool LogHas(const wxString& text) const
    {
        const wxArrayString& log = kqx::GetConsoleLog();
        for (size_t i = std::min(logStart, log.size()); i < log.size(); ++i)
            if (log[i].Contains(text))
                return true;
        return false;
    }

    // The frame without a document, else the first one.
    static MainFrame* ConnectingFrame()
    {
        const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
        for (kqx::DocFrame* frame : frames)
            if (!frame->GetDocument())
                return wxDynamicCast(frame, MainFrame);
        return frames.empty() ? nullptr : wxDynamicCast(frames.front(), MainFrame);
    }

    // Device > Connect by keys, COM5 in the port dialog, and the read up to
    // the ready state; the connected document.
    InverterDocument* ConnectThroughThePortDialog()
    {
        MainFrame* frame = ConnectingFrame();
        EXPECT_NE(nullptr, frame);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(kqtest::ActivateAndWait(frame));
        PortDialogDriver driver("mainframe_connect_port_dialog");
        // Alt+D opens "&Device", O chooses "C&onnect".
        kqtest::PressKey('d', wxMOD_ALT);
        kqtest::PressKey('o');
        EXPECT_TRUE(kqtest::RunEventsUntil([&driver] { return driver.Done(); }, RoadTimeoutMs));
        EXPECT_TRUE(driver.offered) << "the port dialog offers the emulator's COM5";
        EXPECT_FALSE(driver.screenshot.empty());
        InverterDocument* document = nullptr;
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] {
                document = DocumentOnPort(application.App().GetDocManager(), "COM5", nullptr);
                return document && document->GetState() == InverterDocument::StateReady && FrameOf(document) &&
                       FrameOf(document)->GetToolBar();
            },
            RoadTimeoutMs))
            << (document ? document->GetState() : -1);
        return document;
    }

    static kqx::StatusBar* StatusBarOf(MainFrame* frame) { return dynamic_cast<kqx::StatusBar*>(frame->GetStatusBar()); }

    // The emulator falls silent until the frame shows the link lost, the user
    // edits a value meanwhile, and the emulator answers again (as the drive
    // with the serial number given, when one is).
    void LoseTheLinkEditAndGiveItBack(InverterDocument* document, const char* serial)
    {
        MainFrame* frame = FrameOf(document);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ("ok", emulator.Control("silence on"));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return StatusBarOf(frame)->GetConnectionState() == 1; },
                                           RoadTimeoutMs));
        before = document->GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0);
        ASSERT_NE(7.5, before);
        ASSERT_EQ(0, document->SetParameterAttribute(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5),
                                                     false, nullptr, -1));
        ASSERT_TRUE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));
        if (serial)
            ASSERT_EQ("ok", emulator.Control(std::string("serial ") + serial));
        ASSERT_EQ("ok", emulator.Control("silence off"));
    }

    // Device > Close (File > Close for a document without a drive) on the
    // document's frame as a user who keeps nothing:
    // each of the program's questions (to write the changes to the drive, to
    // save the data) answered with its Discard button. The drive's data is
    // read but never saved, so the program asks; left to the default button,
    // the close would wait in the file dialog of Save.
    void CloseDocument(InverterDocument* document, const std::vector<wxString>& questions)
    {
        MainFrame* frame = FrameOf(document);
        ASSERT_NE(nullptr, frame);
        kqtest::ExpectMessageBoxes closing;
        for (size_t i = 0; i < questions.size(); ++i)
            closing.Answer(wxID_CLOSE);
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {document->IsConnected() ? "Device" : "File", "Close"}));
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [this, document] {
                for (wxObject* open : application.App().GetDocManager()->GetDocuments())
                    if (open == document)
                        return false;
                return true;
            },
            RoadTimeoutMs));
        wxString asked;
        for (const kqx::MessageBoxRequest& box : closing.Boxes())
            asked << box.message << '\n';
        wxString expected;
        for (const wxString& question : questions)
            expected << question << '\n';
        EXPECT_EQ(expected, asked);
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    // A test that unplugs the emulator has seen it end.
    bool emulatorUnplugged = false;
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application;
    double before = 0.0;
    size_t logStart = 0;
};

// The simulator's file opened from the command line, in its main frame with
// the cockpit, once the simulated drive is read and the frame refreshes.
class MainFrameSimulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [this] {
                auto* document = wxDynamicCast(frame->GetDocument(), InverterDocument);
                return document && document->GetState() == InverterDocument::StateReady && frame->GetToolBar();
            },
            RoadTimeoutMs));
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application{{folder.File("files", "@SIMULATOR@.mxp").ToStdString()}};
    MainFrame* frame = nullptr;
};

TEST_F(MainFrameSimulator, TheCockpitOfTheSimulatorsFileShowsLiveValuesThatChange)
{
    EXPECT_EQ("Schematic", frame->GetCentrePaneName()) << "the cockpit schematic";
    EXPECT_TRUE(frame->GetTitle().Contains("@SIMULATOR@")) << frame->GetTitle();
    // The simulated motor runs up: its values move from one refresh to the next.
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return !frame->GetLiveValueTexts().IsEmpty(); },
                                       RoadTimeoutMs));
    const wxArrayString first = frame->GetLiveValueTexts();
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            const wxArrayString now = frame->GetLiveValueTexts();
            return now.size() == first.size() && now != first;
        },
        RoadTimeoutMs))
        << wxJoin(first, '\n');
    bool outputFrequency = false;
    for (const wxString& text : frame->GetLiveValueTexts())
        outputFrequency = outputFrequency || (text.StartsWith("Output frequency: ") && text.EndsWith(" Hz"));
    EXPECT_TRUE(outputFrequency) << wxJoin(frame->GetLiveValueTexts(), '\n');
    EXPECT_EQ(2, dynamic_cast<kqx::StatusBar*>(frame->GetStatusBar())->GetConnectionState()) << "connected";
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "mainframe_simulator_cockpit").empty());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The simulator's motor runs its cycle: its actual values move in the pane
// and in the window.
TEST_F(MainFrameSimulator, TheActualValuesWindowAndPaneShowTheSimulatorsValuesChangingFromOneRefreshToTheNext)
{
    ASSERT_NO_FATAL_FAILURE(ExpectActualValuesShown(frame, "mainframe_simulator_actual_values", true));
    EXPECT_TRUE(boxes.Boxes().empty()) << (boxes.Boxes().empty() ? wxString() : boxes.Boxes()[0].message);
}

TEST_F(MainFrameRoad, DeviceConnectAndThePortDialogBringTheEmulatorToTheReadyState)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(EmulatorSerial, document->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_EQ("Schematic", frame->GetCentrePaneName()) << "the cockpit schematic";
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return StatusBarOf(frame)->GetConnectionState() == 2; }));
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "mainframe_emulator_connected").empty());
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseDocument(document, {SaveQuestion});
}

// A drive read and left alone has nothing to write: its close asks only
// whether to save the data read. After an edit the write question comes and
// lists the edited parameter alone; Write sends it to the drive.
TEST_F(MainFrameRoad, OnlyAnEditedDriveIsAskedToWriteAndTheQuestionListsTheEdit)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    {
        kqtest::ExpectMessageBoxes closing;
        closing.Answer(wxID_ABORT);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !closing.Boxes().empty(); }, RoadTimeoutMs));
        kqtest::FlushEvents();
        ASSERT_EQ(1u, closing.Boxes().size());
        EXPECT_EQ(SaveQuestion, closing.Boxes()[0].message) << "nothing edited, nothing to write";
    }
    ASSERT_EQ(document, DocumentOnPort(application.App().GetDocManager(), "COM5", nullptr)) << "Abort keeps it";
    ASSERT_EQ(0, document->SetParameterAttribute(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5),
                                                 false, nullptr, -1));
    const wxString caption = document->MakeParameterCaption(AccelerationTimeId);
    {
        kqtest::ExpectMessageBoxes closing;
        closing.Answer(wxID_SAVE).Answer(wxID_CLOSE);
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] { return DocumentOnPort(application.App().GetDocManager(), "COM5", nullptr) == nullptr; },
            RoadTimeoutMs));
        ASSERT_EQ(2u, closing.Boxes().size());
        EXPECT_EQ(WriteQuestion, closing.Boxes()[0].message);
        ASSERT_EQ(1u, closing.Boxes()[0].details.size()) << wxJoin(closing.Boxes()[0].details, '\n');
        EXPECT_TRUE(closing.Boxes()[0].details[0].StartsWith(caption + " 7.5")) << closing.Boxes()[0].details[0];
        EXPECT_EQ(SaveQuestion, closing.Boxes()[1].message);
    }
    EXPECT_EQ(0u, emulator.Control("parameter 10").rfind("ok 7.5", 0)) << emulator.Control("parameter 10");
}

TEST_F(MainFrameRoad, ALinkThatComesBackToTheSameDriveGetsTheValuesModifiedMeanwhile)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(document->IsAutoWrite()) << "auto write is on without saved settings";
    LoseTheLinkEditAndGiveItBack(document, nullptr);
    const wxString line = MainFrameText::AutoWriteSameDrive.Format3("COM5", EmulatorSerial, "1");
    // The frame's drive-state reads bring the link back; the write follows.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return LogHas(line); }, RoadTimeoutMs))
        << wxJoin(kqx::GetConsoleLog(), '\n');
    // The drive's answer to the write took the edit's mark.
    EXPECT_FALSE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));
    EXPECT_DOUBLE_EQ(7.5, document->GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0));
    EXPECT_FALSE(LogHas(" answers instead of drive ")) << "the drive is the one read before";
    EXPECT_EQ(2, StatusBarOf(FrameOf(document))->GetConnectionState());
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseDocument(document, {SaveQuestion});
}

// Auto write on: an edit made while the drive is away is tried at once, and
// its write fails with its error. When the drive comes back that edit stays
// marked and unsent; the user writes it again, or drops it.
TEST_F(MainFrameRoad, AnEditWhoseWriteFailedWhileTheDriveWasAwayIsNotSentWhenItComesBack)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(document->IsAutoWrite());
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    const std::string atDrive = emulator.Control("parameter 10");
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return StatusBarOf(frame)->GetConnectionState() == 1; }, RoadTimeoutMs));

    // The write's answer comes to the editor, as to the parameter grid.
    long answer = 0;
    bool answered = false;
    wxEvtHandler editor;
    const int WriteDone = wxWindow::NewControlId();
    editor.Bind(wxEVT_COMMAND_ENTER,
                [&](wxCommandEvent& event) {
                    answered = true;
                    answer = event.GetExtraLong();
                },
                WriteDone);
    ASSERT_EQ(0, document->SetParameterAttribute(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5),
                                                 true, &editor, WriteDone));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return answered; }, RoadTimeoutMs));
    ASSERT_NE(0, answer) << "the write failed";
    ASSERT_TRUE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));

    ASSERT_EQ("ok", emulator.Control("silence off"));
    const wxString none = MainFrameText::AutoWriteSameDrive.Format3("COM5", EmulatorSerial, "0");
    const wxString one = MainFrameText::AutoWriteSameDrive.Format3("COM5", EmulatorSerial, "1");
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return LogHas(none) || LogHas(one); }, RoadTimeoutMs))
        << wxJoin(kqx::GetConsoleLog(), '\n');
    EXPECT_TRUE(LogHas(none)) << wxJoin(kqx::GetConsoleLog(), '\n');
    kqtest::RunEventsUntil([&] { return emulator.Control("parameter 10") != atDrive; }, 1000);
    EXPECT_EQ(atDrive, emulator.Control("parameter 10")) << "the failed edit is not sent unasked";
    EXPECT_TRUE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));

    // The user's own write sends it.
    ASSERT_EQ(5100, document->Transfer(frame, InverterDocument::WriteModifiedValues, nullptr));
    EXPECT_EQ(0u, emulator.Control("parameter 10").rfind("ok 7.5", 0)) << emulator.Control("parameter 10");
    EXPECT_FALSE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));
    CloseDocument(document, {SaveQuestion});
}

TEST_F(MainFrameRoad, AnotherDriveOnThePortGetsNothingAndTheLogSaysSo)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    LoseTheLinkEditAndGiveItBack(document, OtherSerial);
    const wxString line = MainFrameText::AutoWriteOtherDrive.Format3("COM5", OtherSerial, EmulatorSerial);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return LogHas(line); }, RoadTimeoutMs))
        << wxJoin(kqx::GetConsoleLog(), '\n');
    // The other drive opens as a document of its own, read from the drive:
    // it holds its own value, not the edit.
    InverterDocument* other = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            other = DocumentOnPort(application.App().GetDocManager(), "COM5", document);
            return other && other->GetState() == InverterDocument::StateReady;
        },
        RoadTimeoutMs));
    EXPECT_EQ(OtherSerial, other->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_DOUBLE_EQ(before, other->GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0));
    // The first document keeps the edit, unwritten, and no longer talks to the port.
    EXPECT_TRUE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));
    EXPECT_FALSE(document->IsConnected());
    EXPECT_FALSE(LogHas(" modified values written to it"));
    // One box tells the user, with both drives.
    // The window that let go of the port is named after its drive, without the port.
    EXPECT_EQ(application.App().GetDocManager()->MakeFrameTitle(document), FrameOf(document)->GetTitle());
    EXPECT_TRUE(FrameOf(document)->GetTitle().StartsWith(wxString("Serial number ") + EmulatorSerial))
        << FrameOf(document)->GetTitle();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains(OtherSerial)) << boxes.Boxes()[0].message;
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains(EmulatorSerial)) << boxes.Boxes()[0].message;
    CloseDocument(other, {SaveQuestion});
    CloseDocument(document, {wxString("The parameter data of the drive 'Serial number ") + EmulatorSerial +
                             "' has not been saved yet. Do you want to save it?"});
}

// The drive goes away and a drive of another type answers on its COM name
// (an exchanged drive on the same adapter), with auto write off: the user is
// told, with both drives' serial numbers and types, and the edit made for the
// first drive does not reach the second.
TEST_F(MainFrameRoad, AnotherDriveTypeOnThePortIsNamedAndGetsNothing)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    document->SetAutoWrite(false);
    ASSERT_EQ("QS", document->GetParameterString(BoardTypeId, kqx::ParamKey::Value, wxString()));
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return StatusBarOf(frame)->GetConnectionState() == 1; }, RoadTimeoutMs));
    ASSERT_EQ(0, document->SetParameterAttribute(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5), false,
                                                 nullptr, -1));
    kqtest::DriveEmulator other({"--drive", (kqtest::BuiltProgramDir() + "/movrix-qst.drive").ToStdString()});
    ASSERT_TRUE(other.IsRunning());
    const std::string before = other.Control("parameter 10");
    ASSERT_EQ(0u, before.rfind("ok ", 0));
    ASSERT_EQ(0, std::remove((ports.Path() + "/COM5").c_str()));
    ASSERT_TRUE(ports.Link("COM5", other.Device()));

    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, RoadTimeoutMs))
        << "the user is told that another drive answers";
    const wxString told = boxes.Boxes().front().message;
    for (const std::string& part : {std::string("COM5: "), "QST with serial number " + std::string(OtherTypeSerial),
                                    "QS with serial number " + std::string(EmulatorSerial)})
        EXPECT_TRUE(told.Contains(part)) << part << " in: " << told;
    // The other drive's values are its own document's; the first one keeps the edit unwritten.
    InverterDocument* second = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            second = DocumentOnPort(application.App().GetDocManager(), "COM5", document);
            return second && second->GetState() == InverterDocument::StateReady;
        },
        RoadTimeoutMs));
    EXPECT_EQ(OtherTypeSerial, second->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_EQ(EmulatorSerial, document->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_FALSE(document->IsConnected());
    EXPECT_TRUE(document->IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));
    kqtest::RunEventsUntil([&] { return other.Control("parameter 10") != before; }, 1000);
    EXPECT_EQ(before, other.Control("parameter 10")) << "nothing edited for the first drive reaches the second";
    EXPECT_EQ(1u, boxes.Boxes().size());
    // The two windows are told apart by their titles.
    EXPECT_NE(FrameOf(second)->GetTitle(), FrameOf(document)->GetTitle()) << FrameOf(document)->GetTitle();
    kqtest::Shot(FrameOf(second), "mainframe_other_drive_type");
    CloseDocument(second, {SaveQuestion});
    CloseDocument(document, {wxString("The parameter data of the drive 'Serial number ") + EmulatorSerial +
                             "' has not been saved yet. Do you want to save it?"});
    EXPECT_EQ(0, other.Stop());
}

// The same for the second family: the standard-series drive at bus address 1
// goes away and an E-series drive answers at that address on the COM name.
TEST(MainFrameSecondFamilyRoad, AnotherDriveTypeAtTheAddressIsNamedAndGetsNothing)
{
    const uint32_t RampTimeId = 0x20004;
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::TempDir dir;
    kqtest::NubraxoLine line(ports, 5);
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    kqtest::ExpectMessageBoxes boxes;
    auto* document = wxDynamicCast(
        application.App().GetDocManager()->CreateDocument(line.PortText(kqtest::NubraxoLine::StandardDrive),
                                                          wxDOC_SILENT),
        InverterDocument);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(kqtest::RunEventsWhileOpen(
        document, [&] { return document->GetState() == InverterDocument::StateReady; }, RoadTimeoutMs))
        << (boxes.Boxes().empty() ? wxString() : boxes.Boxes().front().message);
    const wxString ownSerial = document->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString());
    ASSERT_EQ("NXS-2024-00017", ownSerial);
    document->SetAutoWrite(false);
    // As a file of the drive's set that was connected to it.
    document->SetFilename(dir.File("own.nbx"), true);
    ASSERT_TRUE(FrameOf(document)->GetTitle().StartsWith("COM5[1]|own.nbx")) << FrameOf(document)->GetTitle();
    ASSERT_EQ("ok", line.Emulator().Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document->IsLinkOnline(); }, RoadTimeoutMs));
    ASSERT_EQ(0, document->SetParameterAttribute(RampTimeId, kqx::ParamKey::Value, kq::TypedValue(45.5), false,
                                                 nullptr, -1));

    // The drive file with the E-series drive at address 1.
    std::string drives = kqtest::ReadBytes(kqtest::BuiltProgramDir() + "/nubraxo.drive");
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"[drive 1]", "[drive 9]"}, {"[drive 2]", "[drive 1]"}, {"[drive 9]", "[drive 2]"},
             {"[parameters 1]", "[parameters 9]"}, {"[parameters 2]", "[parameters 1]"},
             {"[parameters 9]", "[parameters 2]"}})
        drives.replace(drives.find(from), from.size(), to);
    const wxString swapped = dir.Write("swapped.drive", drives);
    kqtest::DriveEmulator other(kqtest::NubraxoOptions({"--drive", swapped.ToStdString()}));
    ASSERT_TRUE(other.IsRunning());
    const std::string before = other.Control("parameter 1 0 4 0");
    ASSERT_EQ(0u, before.rfind("ok ", 0)) << before;
    ASSERT_EQ(0, std::remove((ports.Path() + "/COM5").c_str()));
    ASSERT_TRUE(ports.Link("COM5", other.Device()));

    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, RoadTimeoutMs))
        << "the user is told that another drive answers";
    const wxString told = boxes.Boxes().front().message;
    for (const std::string& part : {std::string("COM5[1]: "), std::string("0x11 with serial number NXE-2023-00441"),
                                    std::string("0x0302 with serial number NXS-2024-00017")})
        EXPECT_TRUE(told.Contains(part)) << part << " in: " << told;
    InverterDocument* second = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            second = DocumentOnPort(application.App().GetDocManager(), "COM5", document);
            return second && second->GetState() == InverterDocument::StateReady;
        },
        RoadTimeoutMs));
    EXPECT_EQ("NXE-2023-00441", second->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_EQ(ownSerial, document->GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_FALSE(document->IsConnected());
    EXPECT_TRUE(document->IsParameterPropertyModified(RampTimeId, kqx::ParamKey::Value));
    kqtest::RunEventsUntil([&] { return other.Control("parameter 1 0 4 0") != before; }, 1000);
    EXPECT_EQ(before, other.Control("parameter 1 0 4 0")) << "nothing edited for the first drive reaches the second";
    EXPECT_EQ(1u, boxes.Boxes().size());
    // The window that let go of the port keeps its file's name, without the port.
    EXPECT_EQ(application.App().GetDocManager()->MakeFrameTitle(document), FrameOf(document)->GetTitle());
    EXPECT_TRUE(FrameOf(document)->GetTitle().StartsWith("own.nbx")) << FrameOf(document)->GetTitle();
    kqtest::Shot(FrameOf(second), "mainframe_other_drive_second_family");
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest&) { return int(wxID_CLOSE); });
    application.Stop();
    kqx::SetMessageBoxResponder(previous);
    EXPECT_EQ(0, other.Stop());
}

// A drive of the same family with another serial number answers on a read
// window's port after the link was lost: the other drive opens in a window of
// its own, and the warning that says so lies above that new window, where the
// user looks, not below it. The box's order counts once the new drive is read
// (its read dialog has gone) and both windows have stayed on the screen.
struct OtherDriveCase
{
    const char* name;
    std::vector<std::string> options;  // the emulator's
    const char* portText;              // the read window's port
    const char* otherSerial;           // the serial command that makes the drive another one
};

void PrintTo(const OtherDriveCase& row, std::ostream* out)
{
    *out << row.name;
}

class OtherDriveWarning : public testing::TestWithParam<OtherDriveCase>
{
};

const OtherDriveCase OtherDriveCases[] = {
    {"FirstFamily", {}, "serial.spf:COM5", "serial 9999900000001"},
    {"SecondFamily", kqtest::NubraxoOptions({}), "serial.drivesupport:COM5[1]", "serial NXS-2024-00099 1"},
    {"SecondFamilyE", kqtest::NubraxoOptions({}), "serial.drivesupport:COM5[2]", "serial NXE-2023-00499 2"},
};

INSTANTIATE_TEST_SUITE_P(Families, OtherDriveWarning, testing::ValuesIn(OtherDriveCases),
                         [](const testing::TestParamInfo<OtherDriveCase>& info) { return info.param.name; });

TEST_P(OtherDriveWarning, LiesAboveTheOtherDrivesNewWindow)
{
    const OtherDriveCase& row = GetParam();
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator(row.options);
    ASSERT_TRUE(emulator.IsRunning());
    ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    // The warning is shown as the program shows it; any other box is recorded
    // and answered with its default button.
    std::vector<wxString> messages;
    const wxString warning = "Another drive answers on this port";
    kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        messages.push_back(box.message);
        return box.message.Contains(warning) ? kqx::ShowMessageDialog(box) : box.DefaultButton();
    });
    auto* document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(row.portText, wxDOC_SILENT),
                                   InverterDocument);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(kqtest::RunEventsWhileOpen(
        document, [&] { return document->GetState() == InverterDocument::StateReady; }, RoadTimeoutMs))
        << (messages.empty() ? wxString() : messages.front());
    ASSERT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document->IsLinkOnline(); }, RoadTimeoutMs));

    InverterDocument* other = nullptr;
    int boxPlace = -1;
    int framePlace = -1;
    int oldFramePlace = -1;
    int bothShown = 0;
    wxString shot;
    kqtest::DialogDriver<kqx::MessageDialog> driver({[&](kqx::MessageDialog& dialog) {
        other = DocumentOnPort(application.App().GetDocManager(), "COM5", document);
        MainFrame* frame = other ? FrameOf(other) : nullptr;
        boxPlace = kqtest::StackingPlace(&dialog);
        framePlace = frame ? kqtest::StackingPlace(frame) : -1;
        oldFramePlace = FrameOf(document) ? kqtest::StackingPlace(FrameOf(document)) : -1;
        if (other && other->GetState() != InverterDocument::StateReady)
            bothShown = 0;
        else if (boxPlace >= 0 && framePlace >= 0)
            ++bothShown;
        if (bothShown < 8)
            return false;
        wxRect boxRect;
        wxRect frameRect;
        if (kqtest::ShownFrameRect(&dialog, boxRect) && kqtest::ShownFrameRect(frame, frameRect))
            shot = kqtest::SaveScreenshot(boxRect.Union(frameRect), wxString("other_drive_warning_") + row.name);
        dialog.EndModal(wxID_OK);
        return true;
    }});
    ASSERT_EQ("ok", emulator.Control(row.otherSerial));
    ASSERT_EQ("ok", emulator.Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished(); }, RoadTimeoutMs));
    kqx::SetMessageBoxResponder(previous);

    ASSERT_EQ(1u, messages.size());
    EXPECT_TRUE(messages.front().Contains(warning)) << messages.front();
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(InverterDocument::StateReady, other->GetState());
    EXPECT_FALSE(driver.timedOut) << "the warning and the new window were both on the screen";
    EXPECT_GT(boxPlace, framePlace) << "the warning lies above the other drive's new window";
    EXPECT_GT(boxPlace, oldFramePlace) << "and above the window that had the port";
    EXPECT_FALSE(shot.empty());
    // Closed, it leaves the user in the other drive's window.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return FrameOf(other) && FrameOf(other)->IsActive(); }, 5000));
    const kqx::MessageBoxResponder closing =
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest&) { return int(wxID_CLOSE); });
    application.Stop();
    kqx::SetMessageBoxResponder(closing);
    EXPECT_EQ(0, emulator.Stop());
}

// The same for the second family: the standard-series drive's own set,
// downloaded from the start page at User level, names nothing; an edited
// value that the level may not change is named alone.
TEST(MainFrameSecondFamilyRoad, TheDrivesOwnSetDownloadedFromTheStartPageNamesOnlyAValueThatDiffers)
{
    const uint32_t MinimumFrequencyId = 0x20002;
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::TempDir dir;
    kqtest::NubraxoLine line(ports, 5);
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    application.App().SetAccessLevel(2);
    kqtest::ExpectMessageBoxes boxes;
    const wxString own = dir.File("own.nbx");
    {
        auto* document = wxDynamicCast(
            application.App().GetDocManager()->CreateDocument(line.PortText(kqtest::NubraxoLine::StandardDrive),
                                                              wxDOC_SILENT),
            InverterDocument);
        ASSERT_NE(nullptr, document);
        ASSERT_TRUE(kqtest::RunEventsWhileOpen(
            document, [&] { return document->GetState() == InverterDocument::StateReady; }, RoadTimeoutMs))
            << (boxes.Boxes().empty() ? wxString() : boxes.Boxes().front().message);
        ASSERT_TRUE(document->SaveDeviceParameterFile(own, MakeNubraxoFileDescription()));
        document->Modify(false);
        ASSERT_TRUE(application.App().GetDocManager()->CloseDocument(document, true));
    }
    MainFrame* frame = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            for (kqx::DocFrame* open : kqx::DocFrame::GetFrameList())
                if (!open->GetDocument() && !open->IsBeingDeleted())
                    frame = wxDynamicCast(open, MainFrame);
            return frame != nullptr && application.App().GetDocManager()->GetDocuments().empty();
        },
        RoadTimeoutMs));
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    const auto download = [&](const wxString& file) {
        PortDialogDriver driver("mainframe_file_download_second_family_port_dialog");
        kqtest::FileDialogAnswer answer(file);
        wxCommandEvent command(wxEVT_MENU, MainFrameId::FileDownload);
        frame->GetEventHandler()->ProcessEvent(command);
        EXPECT_TRUE(driver.offered);
    };
    // Nothing else shows what happened: a box says so.
    download(own);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("The file 'own.nbx' was written to the drive.", boxes.Boxes()[0].message)
        << wxJoin(boxes.Boxes()[0].details, '\n');

    const wxString edited = dir.File("edited.nbx");
    {
        NubraxoParameterObjectVector set;
        NubraxoParameterTemplates templates(nullptr);
        set.SetTemplates(&templates);
        kqxEncodedXMLFile file(MakeNubraxoFileDescription());
        ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(file.Read(own)));
        ASSERT_TRUE(set.LoadFromXml(file.GetRoot()));
        ASSERT_TRUE(set.Has(MinimumFrequencyId));
        const double minimum = set.GetDouble(MinimumFrequencyId, kqx::ParamKey::Value, 0.0);
        set.SetProperty(MinimumFrequencyId, kqx::ParamKey::Value, kq::TypedValue(minimum + 5.0), kq::CreateOrSet,
                        nullptr);
        kqxEncodedXMLFile out(MakeNubraxoFileDescription());
        ASSERT_TRUE(kqx::WriteParameterVectorXml(out.GetRoot(), set, nullptr));
        ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(out.Write(edited)));
    }
    const size_t told = boxes.Boxes().size();
    download(edited);
    ASSERT_EQ(told + 1, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes().back().message.StartsWith("edited.nbx: 1 parameters")) << boxes.Boxes().back().message;
    EXPECT_EQ("Parameter P-02 Minimum frequency: the access level may not change it",
              wxJoin(boxes.Boxes().back().details, '\n'));
}

TEST_F(MainFrameRoad, AFileWrittenOnAnOwnConnectionAsksForItsPortInThePortDialog)
{
    // A parameter file of the first family, with one value edited.
    kqtest::TempDir dir;
    const wxString file = dir.File("drive.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    auto* document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT),
                                   InverterDocument);
    ASSERT_NE(nullptr, document);
    ASSERT_FALSE(document->IsConnected());
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_EQ(0, document->SetParameterAttribute(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5),
                                                 false, nullptr, -1));

    // The write that the program's runner does for a document without a port.
    PortDialogDriver driver("mainframe_write_port_dialog");
    kqx::ValueIdList written;
    DocumentDialogs::WriteParametersRequest request;
    request.parent = frame;
    request.document = document;
    request.parameters = document->GetParameters();
    request.ids = {AccelerationTimeId};
    request.accessLevel = 2;
    request.written = &written;
    EXPECT_EQ(wxID_OK, DocumentDialogs::RunWriteParameters(request));
    EXPECT_TRUE(driver.offered);
    EXPECT_EQ(frame, driver.parent);
    EXPECT_EQ("Connect to Device", driver.title);
    if (driver.typeIndex >= 0)
    {
        EXPECT_EQ(1, driver.typeIndex) << "the first family's port type";
        EXPECT_FALSE(driver.typeEnabled);
    }
    EXPECT_EQ(kqx::ValueIdList{AccelerationTimeId}, written);
    EXPECT_FALSE(document->IsConnected()) << "the file stays a file";
    CloseDocument(document, {"File 'drive.mxp' has changed. Do you want to save changes?"});

    // The drive holds the value: a connection reads it from there.
    InverterDocument* drive = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, drive);
    EXPECT_DOUBLE_EQ(7.5, drive->GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0));
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseDocument(drive, {SaveQuestion});
}
// Device > File download to the connected drive, its port gone in the middle
// of the write (an adapter pulled; here the emulator ends once the write has
// had ten answers): the failure is told once, in the write's question,
// answered Abort.
TEST_F(MainFrameRoad, AFileDownloadCutByALostPortIsToldOnce)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::TempDir dir;
    const wxString own = dir.File("own.mxp");
    ASSERT_TRUE(document->SaveDeviceParameterFile(own, MakeMovrixParameterFileDescription()));
    kqtest::ExpectMessageBoxes told;
    told.Answer(wxID_ABORT);
    emulatorUnplugged = true;
    bool armed = false;
    aptest::TransferWatch watch([&](AccessParametersDialog&) {
        if (!armed)
            armed = emulator.UnplugAfter(10);
    });
    {
        kqtest::FileDialogAnswer answer(own);
        wxCommandEvent command(wxEVT_MENU, MainFrameId::FileDownload);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    EXPECT_TRUE(armed) << "the download ran its transfer";
    EXPECT_EQ(0, emulator.WaitForEnd()) << "the port went in the middle of the download";
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document->IsLinkOnline(); }, RoadTimeoutMs));
    ASSERT_FALSE(told.Boxes().empty()) << "the cut download is told";
    EXPECT_TRUE(told.Boxes()[0].message.StartsWith("Writing parameter failed!\n")) << told.Boxes()[0].message;
    for (size_t i = 1; i < told.Boxes().size(); ++i)
        ADD_FAILURE() << "told again: " << told.Boxes()[i].message;
    CloseDocument(document, {SaveQuestion});
}

// Device > File download of the connected drive's own set at the user's
// level: what the level may not change holds the drive's values already, and
// nothing is named; a value of such a parameter that differs is named alone.
TEST_F(MainFrameRoad, TheDrivesOwnSetDownloadedAtUserLevelNamesOnlyAValueThatDiffers)
{
    application.App().SetAccessLevel(2);
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::TempDir dir;
    const wxString own = dir.File("own.mxp");
    ASSERT_TRUE(document->SaveDeviceParameterFile(own, MakeMovrixParameterFileDescription()));
    const auto download = [&](const wxString& file) {
        kqtest::FileDialogAnswer answer(file);
        wxCommandEvent command(wxEVT_MENU, MainFrameId::FileDownload);
        frame->GetEventHandler()->ProcessEvent(command);
    };
    download(own);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().message;

    const wxString edited = dir.File("edited.mxp");
    ASSERT_TRUE(wxCopyFile(own, edited));
    {
        MovrixDeviceDocument set;
        ASSERT_TRUE(set.LoadDocumentFile(edited, MakeMovrixParameterFileDescription()));
        set.GetParameters()->SetProperty(0x20003, kqx::ParamKey::Value, kq::TypedValue(2.0), kq::CreateOrSet,
                                         nullptr);
        ASSERT_TRUE(set.SaveDeviceParameterFile(edited, MakeMovrixParameterFileDescription()));
    }
    download(edited);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("edited.mxp: 1 parameters")) << boxes.Boxes()[0].message;
    EXPECT_EQ("Parameter  1.003 Control mode: the access level may not change it",
              wxJoin(boxes.Boxes()[0].details, '\n'));
    CloseDocument(document, {SaveQuestion});
}

// The same from the start page, with no drive window open: the port is
// chosen in the port dialog, and the drive there is asked for its values.
TEST_F(MainFrameRoad, TheDrivesOwnSetDownloadedFromTheStartPageNamesOnlyAValueThatDiffers)
{
    application.App().SetAccessLevel(2);
    MainFrame* frame = ConnectingFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(nullptr, frame->GetDocument());
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::TempDir dir;
    // The simulator's set holds the emulated drive's values.
    const wxString own = dir.File("own7.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), own));
    const auto download = [&](const wxString& file) {
        PortDialogDriver driver("mainframe_file_download_port_dialog");
        kqtest::FileDialogAnswer answer(file);
        wxCommandEvent command(wxEVT_MENU, MainFrameId::FileDownload);
        frame->GetEventHandler()->ProcessEvent(command);
        EXPECT_TRUE(driver.offered);
    };
    // Nothing else shows what happened: a box says so.
    download(own);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("The file 'own7.mxp' was written to the drive.", boxes.Boxes()[0].message)
        << wxJoin(boxes.Boxes()[0].details, '\n');

    const wxString edited = dir.File("edited.mxp");
    ASSERT_TRUE(wxCopyFile(own, edited));
    {
        MovrixDeviceDocument set;
        ASSERT_TRUE(set.LoadDocumentFile(edited, MakeMovrixParameterFileDescription()));
        set.GetParameters()->SetProperty(0x20003, kqx::ParamKey::Value, kq::TypedValue(2.0), kq::CreateOrSet,
                                         nullptr);
        ASSERT_TRUE(set.SaveDeviceParameterFile(edited, MakeMovrixParameterFileDescription()));
    }
    const size_t told = boxes.Boxes().size();
    download(edited);
    ASSERT_EQ(told + 1, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes().back().message.StartsWith("edited.mxp: 1 parameters")) << boxes.Boxes().back().message;
    EXPECT_EQ("Parameter  1.003 Control mode: the access level may not change it",
              wxJoin(boxes.Boxes().back().details, '\n'));
    EXPECT_NE("ok 2", emulator.Control("parameter 3").substr(0, 4));
}

// The simulator's set holds the emulated drive's values. Edited in one value
// that the user may write and in one that the user's level may not change, it
// is written with Device > Write values at User level: the first reaches the
// drive; of all the parameters above the level only the edited one is named,
// the others hold the drive's values already.
TEST_F(MainFrameRoad, AFileWrittenAtUserLevelNamesWhatItLeftOutAndIsNotSavedOverWithTheDrivesValues)
{
    kqtest::TempDir dir;
    const wxString file = dir.File("set1.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    const std::string controlMode = emulator.Control("parameter 3");
    ASSERT_EQ(0u, controlMode.rfind("ok ", 0)) << controlMode;
    ASSERT_NE("ok 2", controlMode.substr(0, 4)) << controlMode;
    ASSERT_NE(0u, emulator.Control("parameter 10").rfind("ok 7.5", 0));
    {
        MovrixDeviceDocument set;
        ASSERT_TRUE(set.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
        set.GetParameters()->SetProperty(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5),
                                         kq::CreateOrSet, nullptr);
        set.GetParameters()->SetProperty(0x20003, kqx::ParamKey::Value, kq::TypedValue(2.0), kq::CreateOrSet,
                                         nullptr);
        ASSERT_TRUE(set.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
    }
    const std::string saved = kqtest::ReadBytes(file);
    ASSERT_FALSE(saved.empty());
    application.App().SetAccessLevel(2);
    auto* document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT),
                                   InverterDocument);
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));

    // Device > Write values: the port dialog, the write, and the file becomes the drive's document.
    PortDialogDriver driver("mainframe_write_values_port_dialog");
    wxCommandEvent write(wxEVT_MENU, WriteValues);
    frame->GetEventHandler()->ProcessEvent(write);
    ASSERT_TRUE(driver.offered);
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return document->IsConnected() && document->GetState() == InverterDocument::StateReady; },
        RoadTimeoutMs));
    EXPECT_EQ(0u, emulator.Control("parameter 10").rfind("ok 7.5", 0)) << emulator.Control("parameter 10");
    // Control mode may be written from level 3 on: the user is told that it was left out.
    EXPECT_EQ(controlMode, emulator.Control("parameter 3"));
    ASSERT_EQ(1u, boxes.Boxes().size());
    const kqx::MessageBoxRequest& told = boxes.Boxes().front();
    EXPECT_TRUE(told.message.StartsWith("set1.mxp: 1 parameters")) << told.message;
    EXPECT_EQ("Parameter  1.003 Control mode: the access level may not change it", wxJoin(told.details, '\n'));
    EXPECT_TRUE(LogHas("Control mode"));

    // Closing with the default answers: the drive's values do not go into the file.
    wxString offeredName = "(no file dialog)";
    const kqx::FileDialogResponder previous =
        kqx::SetFileDialogResponder([&offeredName, &dir](wxFileDialog& dialog, wxString& path) {
            // What the dialog's name field shows.
            offeredName = wxFileName(dialog.GetFilename()).GetFullName();
            if (offeredName.empty())
                return static_cast<int>(wxID_CANCEL);
            path = wxFileName(dialog.GetDirectory().empty() ? dir.Path() : dialog.GetDirectory(), offeredName)
                       .GetFullPath();
            return static_cast<int>(wxID_OK);
        });
    {
        kqtest::ExpectMessageBoxes closing;
        closing.Answer(wxID_SAVE);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        kqtest::RunEventsUntil([&] { return closing.Boxes().size() >= 1; }, RoadTimeoutMs);
        ASSERT_EQ(1u, closing.Boxes().size()) << "nothing edited: no write question";
        EXPECT_EQ(SaveQuestion, closing.Boxes()[0].message) << "the drive's data were never saved";
    }
    kqx::SetFileDialogResponder(previous);
    EXPECT_NE("set1.mxp", offeredName);
    EXPECT_TRUE(saved == kqtest::ReadBytes(file)) << "the file keeps its own values";
    if (FrameOf(document))
        CloseDocument(document, {SaveQuestion});
}
}

// A window whose set has no file of its own (as the one left when another
// drive took its port, named after its drive's serial number) is written with
// Device > Write values at User level: what was left out is reported for the
// port written to, and the window's name is not taken for a file's.
TEST_F(MainFrameRoad, ASetWithoutAFileWrittenAtUserLevelIsNotCalledAFile)
{
    kqtest::TempDir dir;
    const wxString file = dir.File("set1.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    const std::string controlMode = emulator.Control("parameter 3");
    ASSERT_NE("ok 2", controlMode.substr(0, 4)) << controlMode;
    {
        MovrixDeviceDocument set;
        ASSERT_TRUE(set.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
        set.GetParameters()->SetProperty(0x20003, kqx::ParamKey::Value, kq::TypedValue(2.0), kq::CreateOrSet,
                                         nullptr);
        ASSERT_TRUE(set.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
    }
    application.App().SetAccessLevel(2);
    auto* document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT),
                                   InverterDocument);
    ASSERT_NE(nullptr, document);
    document->SetFilename(wxString("Serial number ") + EmulatorSerial, true);
    document->SetDocumentSaved(false);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));

    PortDialogDriver driver("mainframe_write_values_no_file");
    wxCommandEvent write(wxEVT_MENU, WriteValues);
    frame->GetEventHandler()->ProcessEvent(write);
    ASSERT_TRUE(driver.offered);
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return document->IsConnected() && document->GetState() == InverterDocument::StateReady; },
        RoadTimeoutMs));
    EXPECT_EQ(controlMode, emulator.Control("parameter 3"));
    ASSERT_EQ(1u, boxes.Boxes().size());
    const wxString told = boxes.Boxes().front().message;
    EXPECT_TRUE(told.StartsWith("COM5: 1 parameters were not written to the drive")) << told;
    EXPECT_FALSE(told.Contains("file")) << told;
    EXPECT_EQ("Parameter  1.003 Control mode: the access level may not change it",
              wxJoin(boxes.Boxes().front().details, '\n'));
    CloseDocument(document, {SaveQuestion});
}

// Two errors raised at the drive: the error pane (the task bar's word) and
// the error window (Selection > Error) list them with the values stored with
// them and their counters; the window's Reset acknowledges them at the drive,
// and both show the drive free of errors at their next refresh.
TEST_F(MainFrameRoad, RaisedErrorsShowInTheErrorWindowAndPaneAndTheirResetReachesTheDrive)
{
    // The service level, at which the counters show.
    application.App().SetAccessLevel(3);
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ("ok", emulator.Control("raise 3"));
    ASSERT_EQ("ok", emulator.Control("raise 40"));

    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ErrorStateMainPanel* pane = nullptr;
    ErrorStateFrame* window = nullptr;
    struct Form
    {
        const char* name;
        // Opens the form as the user does; the window to take a picture of.
        std::function<wxWindow*()> open;
        std::function<ErrorStatePanel*()> panel;
    };
    const Form forms[] = {
        // The task bar's group posts the word for the pane.
        {"pane",
         [&]() -> wxWindow* {
             kqxCommandEvent word("errorpanel()");
             frame->ProcessWindowEvent(word);
             pane = wxDynamicCast(frame->GetCentrePanel(), ErrorStateMainPanel);
             return pane ? frame : nullptr;
         },
         [&] { return pane->GetErrorPanel(); }},
        {"window",
         [&]() -> wxWindow* {
             EXPECT_TRUE(kqtest::ChooseMenu(frame, {"Selection", "Error"}));
             kqtest::RunEventsUntil([&] { return (window = FindWindowOf<ErrorStateFrame>()) != nullptr; });
             return window;
         },
         [&] { return window->GetErrorPanel(); }},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        wxWindow* shot = form.open();
        ASSERT_NE(nullptr, shot);
        ErrorStatePanel* panel = form.panel();
        auto* item = dynamic_cast<ControlItemError*>(panel->GetCurrentErrorItem());
        ASSERT_NE(nullptr, item);
        wxListCtrl* chronology = panel->GetChronologyList();
        wxListCtrl* counters = panel->GetCountersList();
        ASSERT_NE(nullptr, counters);
        // Column 3 of the chronology is the number (a QS drive has the active time);
        // the first snapshot column, the set frequency, follows the message.
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [&] {
                return item->GetErrorCount() == 2 && kqtest::RowWithText(chronology, 3, "40") != -1 &&
                       kqtest::RowWithText(counters, 1, "40") != -1;
            },
            RoadTimeoutMs))
            << item->GetErrorCount();
        EXPECT_NE(-1, kqtest::RowWithText(item->GetList(), 1, "3"));
        EXPECT_NE(-1, kqtest::RowWithText(item->GetList(), 1, "40"));
        const long row = kqtest::RowWithText(chronology, 3, "3");
        ASSERT_NE(-1, row);
        EXPECT_TRUE(chronology->GetItemText(row, 5).EndsWith(" Hz")) << chronology->GetItemText(row, 5);
        EXPECT_EQ("1", counters->GetItemText(kqtest::RowWithText(counters, 1, "40"), 3));
        // The generic list lays out rows added since its last idle time only when asked.
        for (wxListCtrl* list : {item->GetList(), chronology, counters})
            list->Update();
        EXPECT_FALSE(kqtest::SaveScreenshot(shot, wxString("mainframe_emulator_errors_") + form.name).empty());
    }

    // The window, opened last, lies over the pane: its Reset is the one at hand.
    wxButton* reset = dynamic_cast<ControlItemError*>(window->GetErrorPanel()->GetCurrentErrorItem())->GetResetButton();
    ASSERT_NE(nullptr, reset);
    ASSERT_TRUE(reset->IsEnabled());
    ASSERT_TRUE(kqtest::ActivateAndWait(window));
    kqtest::ClickSettled(reset);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return emulator.Control("errors") == "ok 0"; }, RoadTimeoutMs));
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        auto* item = dynamic_cast<ControlItemError*>(form.panel()->GetCurrentErrorItem());
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return item->GetErrorCount() == 0; }, RoadTimeoutMs));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseDocument(document, {SaveQuestion});
}

// The drive connected through the port dialog: its actual values show in the
// pane and in the window.
TEST_F(MainFrameRoad, TheDrivesActualValuesShowInTheirPaneAndWindow)
{
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    ASSERT_NO_FATAL_FAILURE(ExpectActualValuesShown(FrameOf(document), "mainframe_emulator_actual_values", false));
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseDocument(document, {SaveQuestion});
}

// At the developer's level the Scope pane holds ramp output, motor current
// and torque; the internal oscilloscope is ticked and takes the channels
// over; a visit to the Error pane ends the mode with the pane's panel, and
// back in the Scope pane the three channels are there again, in the panel
// and in the recording.
TEST_F(MainFrameRoad, AVisitToTheInternalOscilloscopeKeepsTheScopesChannels)
{
    application.App().SetAccessLevel(4);
    InverterDocument* document = ConnectThroughThePortDialog();
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    const auto showPane = [&](const char* word) {
        kqxCommandEvent event(word);
        frame->ProcessWindowEvent(event);
        kqtest::FlushEvents();
    };
    const auto scopeControls = [&] {
        return dynamic_cast<OscilloscopeControlPanelOnline*>(frame->GetTaskBar()->GetExtraWindow());
    };
    showPane("scopepanel()");
    OscilloscopeControlPanelOnline* controls = scopeControls();
    ASSERT_NE(nullptr, controls);
    const uint32_t channels[] = {0x60068, 0x6004B, 0x60065, 0};
    for (uint32_t channel = 0; channel < 4; ++channel)
        controls->ApplyChannelSource(channel, channels[channel]);
    kqx::ScopeData* scope = document->GetScopeData();
    ASSERT_NE(nullptr, scope);
    ASSERT_EQ(3u, scope->GetActiveChannelCount());
    ASSERT_TRUE(controls->GetInternalScopeBox()->IsShown());
    controls->GetInternalScopeBox()->SetValue(true);
    controls->OnInternalScopeToggled();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return controls->IsInternalModeEntered(); }, RoadTimeoutMs));

    showPane("errorpanel()");
    ASSERT_NE(nullptr, wxDynamicCast(frame->GetCentrePanel(), ErrorStateMainPanel));
    showPane("scopepanel()");
    controls = scopeControls();
    ASSERT_NE(nullptr, controls);
    EXPECT_FALSE(controls->IsInternalModeEntered());
    for (uint32_t channel = 0; channel < 4; ++channel)
    {
        SCOPED_TRACE(testing::Message() << "channel " << channel + 1);
        const int shown = controls->GetChannelControls()[channel].source->GetValue();
        ASSERT_GE(shown, 0);
        EXPECT_EQ(channels[channel], controls->GetChannelSources()[size_t(shown)].id);
        EXPECT_EQ(channels[channel] != 0, scope->IsChannelActive(channel));
        if (channels[channel] != 0)
            EXPECT_EQ(int32_t(channels[channel]), scope->GetChannelAssignment(channel));
    }
    kqtest::FlushEvents();
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "mainframe_emulator_scope_after_internal").empty());
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseDocument(document, {SaveQuestion});
}
