// The first family's device document on its file and simulator roads: open,
// the simulated drive answering, the close questions and saving. (The file
// loads show the busy cursor and the simulator runs on the toolkit's timer:
// both need the toolkit's display and event loop.)
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "core/documenttestsupport.h"
#include "core/documenttexts.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixdocumentprocessor.h"
#include "movrix/movrixsimulator.h"
#include "support/manualcontrolids.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace kqx::ParamKey;

const uint32_t MaxFrequencyId = 0x20001;
const uint32_t OutputFrequencyId = 0x60049;
const uint32_t DriveStateId = 0x70058;
const wxChar PortText[] = wxT("serial.spf:COM5");

// Runs the event loop until the condition holds; false after the time-out.
bool RunUntil(const std::function<bool()>& done, long timeoutMs = kqtest::GenerousTimeoutMs)
{
    // The condition is looked at before the time, so one that already holds succeeds at once. It
    // is called once per round, and tests use that to record values and ask for new ones in it.
    wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > timeoutMs)
            return false;
        // Posted events are handled here; the yield then lets the toolkit's timer fire, without
        // which the simulator would not move. The short sleep keeps the loop from taking a whole
        // core.
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(2);
    }
    return true;
}

// Keeps the addresses in the order of the calls. They serve for comparison and do not keep a
// document alive.
class RecordingProcessor : public MovrixDocumentProcessor
{
public:
    void Process(MovrixDocument* document) override { processed.push_back(document); }
    std::vector<MovrixDocument*> processed;
};

class MovrixDeviceDocumentTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(wxFileExists(folder.File("files", "@SIMULATOR@.mxp"))); }
    // A test may have set a processor that lives on its own stack. It is gone by now, so the
    // pointer must not reach the next test.
    void TearDown() override { SetMovrixDocumentProcessor(nullptr); }

    // The simulator's parameter file under another name in the test's folder.
    wxString CopySimulatorFile(const wxString& name)
    {
        // Tests open and save copies, so the program's own simulator file stays as it is. A copy
        // replaces an older one of the same name, which the tests with loops rely on.
        const wxString path = dir.File(name);
        EXPECT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), path));
        return path;
    }
    std::unique_ptr<MovrixDeviceDocument> Open(const wxString& path)
    {
        auto document = std::make_unique<MovrixDeviceDocument>();
        // A failed open is noted but does not end the test; the caller gets the document in either
        // case.
        EXPECT_TRUE(document->OnOpenDocument(path));
        return document;
    }
    // A document read from a file whose drive is online on a serial port.
    std::unique_ptr<MovrixDeviceDocument> OpenOnlinePortDocument()
    {
        std::unique_ptr<MovrixDeviceDocument> document = Open(CopySimulatorFile("drive.mxp"));
        // No connect takes place. The ready state left by the file together with a serial port is
        // enough for the document to count as online, and it lasts until a test changes the state.
        document->SetDevicePort(DevicePort(PortText));
        return document;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    // Collects the message boxes and gives them the answers queued beforehand, so no test waits
    // for a click.
    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel access{5};
};
}

TEST_F(MovrixDeviceDocumentTest, ASimulatorBaseNameInAnyCaseOpensTheSimulator)
{
    struct Case
    {
        const char* name;
        bool simulation;
    };
    // The base name has to begin with the marker, in upper or lower case; what follows it is free.
    // In the last case the marker stands further back, and the file opens as an ordinary one.
    const Case cases[] = {
        {"@SIMULATOR@.mxp", true},
        {"@simulator@.mxp", true},
        {"@Simulator@ second.mxp", true},
        {"my @SIMULATOR@.mxp", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = CopySimulatorFile(c.name);
        std::unique_ptr<MovrixDeviceDocument> document = Open(path);
        EXPECT_EQ(InverterDocument::StateReady, document->GetState());
        EXPECT_EQ(path, document->GetFilename());
        EXPECT_EQ(c.simulation, document->IsSimulation());
        EXPECT_EQ(c.simulation, document->IsConnected());
        EXPECT_EQ(c.simulation, document->HasComThread());
        EXPECT_EQ(c.simulation, GetMovrixSimulator().IsTimerRunning());
        if (c.simulation)
        {
            EXPECT_EQ(DevicePort::SimulatorSpf, document->GetDevicePort().GetType());
            EXPECT_EQ(wxString(), document->GetDevicePort().GetPortName());
        }
        EXPECT_TRUE(document->HasParameter(MaxFrequencyId));
        EXPECT_FALSE(document->IsModified());
        // Closed inside the loop: the simulator is shared, and a document left open would keep its
        // timer running into the next case.
        document.reset();
        EXPECT_FALSE(GetMovrixSimulator().IsTimerRunning()) << "the closed document let go of the simulator";
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDeviceDocumentTest, ASimulatorDocumentThatWasDisconnectedStillLetsGoOfTheSimulator)
{
    std::unique_ptr<MovrixDeviceDocument> document = Open(CopySimulatorFile("@SIMULATOR@.mxp"));
    // From here on the document no longer calls itself a simulation, although the simulator still
    // runs for it. Letting go on closing therefore must not depend on IsSimulation.
    document->Disconnect();
    EXPECT_FALSE(document->IsSimulation());
    EXPECT_TRUE(GetMovrixSimulator().IsTimerRunning());
    document.reset();
    EXPECT_FALSE(GetMovrixSimulator().IsTimerRunning());
}

TEST_F(MovrixDeviceDocumentTest, TheSimulatedDriveGoesOnlineAndRunsItsDemonstrationCycle)
{
    std::unique_ptr<MovrixDeviceDocument> document = Open(CopySimulatorFile("@SIMULATOR@.mxp"));
    // The link comes up through events and the timer, so it cannot be expected right after the
    // open.
    ASSERT_TRUE(RunUntil([&] { return document->IsLinkOnline(); }));
    EXPECT_EQ(InverterDocument::StateReady, document->GetState());
    // The set-up wrote the values of the cycle's start: the drive stands still.
    EXPECT_EQ(0u, document->GetParameterULong(DriveStateId, Value, 99));
    EXPECT_DOUBLE_EQ(0.0, document->GetParameterDouble(OutputFrequencyId, Value, -1.0));

    // The cycle switches the drive on and ramps it up within seconds.
    std::vector<uint32_t> states;
    // The condition does three things per round: it notes the state if it has changed, asks for
    // fresh values and checks the frequency. The answers arrive while the loop runs, so a round
    // sees what earlier ones asked for.
    ASSERT_TRUE(RunUntil(
        [&] {
            const uint32_t state = document->GetParameterULong(DriveStateId, Value, 99);
            if (states.empty() || states.back() != state)
                states.push_back(state);
            document->ReadParameter(DriveStateId);
            document->ReadParameter(OutputFrequencyId);
            return document->GetParameterDouble(OutputFrequencyId, Value, 0.0) > 1.0;
        },
        3 * kqtest::GenerousTimeoutMs));
    EXPECT_EQ(3u, document->GetParameterULong(DriveStateId, Value, 99)) << "a turning drive runs";
    EXPECT_LE(document->GetParameterDouble(OutputFrequencyId, Value, 0.0), 50.0);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(0u, states.front());
    // Repeated states were left out when recording, so a strict comparison is right: 0 then 3
    // passes, while 0, 3, 0 fails at the last step.
    for (size_t i = 1; i < states.size(); ++i)
        EXPECT_LT(states[i - 1], states[i]) << "ready, then running, never back";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDeviceDocumentTest, ThePCSetpointAndOnOffDriveTheSimulatedMotor)
{
    using namespace kqtest::manualcontrol;
    std::unique_ptr<MovrixDeviceDocument> document = Open(CopySimulatorFile("@SIMULATOR@.mxp"));
    ASSERT_TRUE(RunUntil([&] { return document->IsLinkOnline(); }));
    fake::ScopedControlWarning warning(WarningContinue);
    const auto set = [&](uint32_t id, const wxString& key, const kq::TypedValue& value) {
        // An assertion that fails in here leaves just the lambda, not the test, which then goes on
        // with the next step.
        ASSERT_EQ(0, document->SetParameterAttribute(id, key, value, true, nullptr, -1));
    };
    const auto frequency = [&] {
        // The read is a request, and the value returned is the one known so far. Calling this
        // again and again in RunUntil is what brings the new one in.
        document->ReadParameter(OutputFrequencyId);
        return document->GetParameterDouble(OutputFrequencyId, Value, -1.0);
    };
    // The PC takes over: half of the setpoint's range is half the maximum frequency.
    set(PCSetpointId, ManualOverride, kq::TypedValue(true));
    set(PCSetpointId, Value, kq::TypedValue(25.0));
    set(RemoteOnOffId, ManualOverride, kq::TypedValue(true));
    set(RemoteOnOffId, Value, kq::TypedValue(true));
    // Four attributes were set, but the warning about taking control appeared once.
    EXPECT_EQ(1, warning.shown);
    // The setpoint of 25 is meant as half of its range, so the target follows the file's maximum:
    // with 60 Hz it would be 30 Hz.
    const double half = 0.5 * document->GetParameterDouble(MaxFrequencyId, Value, 0.0);
    // With a target of 0 the wait below would be over at once, with the motor standing still.
    ASSERT_GT(half, 0.0);
    // The ramp nears the target in steps and the value is a floating-point number, so a small
    // distance is accepted. Three times the usual time leaves room for the ramp.
    ASSERT_TRUE(RunUntil([&] { return std::abs(frequency() - half) < 0.01; }, 3 * kqtest::GenerousTimeoutMs))
        << "stays at " << frequency();

    // Off: the motor ramps down to standstill and stays there.
    set(RemoteOnOffId, Value, kq::TypedValue(false));
    ASSERT_TRUE(RunUntil([&] { return frequency() == 0.0; }, 3 * kqtest::GenerousTimeoutMs));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDeviceDocumentTest, ClosingASimulatorAsksOnlyWhetherToSaveItsEdits)
{
    std::unique_ptr<MovrixDeviceDocument> document = Open(CopySimulatorFile("@SIMULATOR@.mxp"));
    EXPECT_TRUE(document->OnSaveModified());
    EXPECT_TRUE(boxes.Boxes().empty()) << "unedited, it closes without a question";

    ASSERT_EQ(0, document->SetParameterAttribute(MaxFrequencyId, Value, kq::TypedValue(45.0), false, nullptr, 0));
    ASSERT_TRUE(document->IsModified());
    // Answers are queued before the call that asks. Abort makes OnSaveModified return false, which
    // keeps the document open.
    boxes.Answer(wxID_ABORT);
    EXPECT_FALSE(document->OnSaveModified());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(DocumentText::WriteQuestion.GetText(), boxes.Boxes()[0].message) << "nothing to write to a simulator";
    EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("@SIMULATOR@")) << "the file question";
}

TEST_F(MovrixDeviceDocumentTest, TheProcessorCustomisesOnlyTheNextSimulatorDocument)
{
    RecordingProcessor processor;
    SetMovrixDocumentProcessor(&processor);
    std::unique_ptr<MovrixDeviceDocument> file = Open(CopySimulatorFile("drive.mxp"));
    EXPECT_TRUE(processor.processed.empty()) << "an ordinary file leaves it waiting";
    // The first document stays open while the second one opens. That also keeps its address from
    // being used again, so the comparison of pointers below is sound.
    std::unique_ptr<MovrixDeviceDocument> first = Open(CopySimulatorFile("@SIMULATOR@.mxp"));
    std::unique_ptr<MovrixDeviceDocument> second = Open(CopySimulatorFile("@SIMULATOR@2.mxp"));
    // The processor is used up by the first simulator document: the second finds none waiting,
    // although nobody took it back.
    ASSERT_EQ(1u, processor.processed.size());
    EXPECT_EQ(first.get(), processor.processed[0]);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDeviceDocumentTest, ClosingAnOnlinePortDocumentAsksToWriteBeforeTheFileQuestion)
{
    struct Case
    {
        const char* name;
        int writeAnswer;
        int32_t writeResult; // of the write dialog; 0: not run
        bool closes;
    };
    // The write dialog's 5100 lets the closing go on and 5101 stops it, so a failed write does not
    // lose the edit. Abort and discard do not open the dialog.
    const Case cases[] = {
        {"abort", wxID_ABORT, 0, false},
        {"discard", wxID_CLOSE, 0, true},
        {"written", wxID_SAVE, 5100, true},
        {"write failed", wxID_SAVE, 5101, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MovrixDeviceDocument> document = OpenOnlinePortDocument();
        ASSERT_EQ(0, document->SetParameterAttribute(MaxFrequencyId, Value, kq::TypedValue(45.0), false, nullptr, 0));
        fake::ScopedWriteDialog writeDialog(c.writeResult);
        // A collector of its own for each case, so the number of questions starts at zero.
        kqtest::ExpectMessageBoxes questions;
        questions.Answer(c.writeAnswer);
        // The second answer is queued just for the cases that get as far as the file question;
        // after an abort or a failed write the closing ends before it.
        if (c.closes)
            questions.Answer(wxID_CLOSE); // the file question: discard
        EXPECT_EQ(c.closes, document->OnSaveModified());

        // Two questions when the document closes, write and file; one when the first already keeps
        // it open.
        ASSERT_EQ(c.closes ? 2u : 1u, questions.Boxes().size());
        const kqx::MessageBoxRequest& write = questions.Boxes()[0];
        EXPECT_EQ(DocumentText::WriteQuestion.GetText(), write.message);
        ASSERT_EQ(3u, write.buttons.size());
        EXPECT_EQ(wxID_SAVE, write.buttons[0].id);
        EXPECT_EQ("&Write and close", write.buttons[0].label);
        EXPECT_EQ(wxID_CLOSE, write.buttons[1].id);
        EXPECT_EQ("&Discard and close", write.buttons[1].label);
        EXPECT_EQ(wxID_ABORT, write.buttons[2].id);
        if (c.closes)
        {
            EXPECT_NE(wxNOT_FOUND, questions.Boxes()[1].message.Find("drive.mxp")) << "then the file question";
        }
        ASSERT_EQ(c.writeResult ? 1u : 0u, writeDialog.requests.size());
        if (c.writeResult)
        {
            // Looks for the edited id among the others, as the copied file may bring edits of its
            // own for the drive.
            const kqx::ValueIdList& ids = writeDialog.requests[0].ids;
            EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), MaxFrequencyId)) << "the edit is written";
        }
    }
}

// An online document with nothing changed has nothing to write: closing it
// asks nothing and closes.
TEST_F(MovrixDeviceDocumentTest, CloseWithNothingModifiedAsksNothing)
{
    std::unique_ptr<MovrixDeviceDocument> document = OpenOnlinePortDocument();
    // The simulator's file keeps edits for the drive: none here.
    document->GetParameters()->ClearModifiedInList(nullptr);
    ASSERT_FALSE(document->IsModified());
    // With this result a write dialog would keep the document open, so a needless write would also
    // show in the return value below.
    fake::ScopedWriteDialog writeDialog(5101);
    kqtest::ExpectMessageBoxes questions;
    EXPECT_TRUE(document->OnSaveModified());
    EXPECT_TRUE(questions.Boxes().empty()) << "no write question, no file question";
    EXPECT_TRUE(writeDialog.requests.empty()) << "nothing to write, no write dialog";
}

TEST_F(MovrixDeviceDocumentTest, OnlyAnOnlineDocumentWithADriveAsksToWrite)
{
    // A file document asks the file question alone.
    std::unique_ptr<MovrixDeviceDocument> file = Open(CopySimulatorFile("drive.mxp"));
    // Marks the document as changed without touching a parameter, which is enough for the file
    // question.
    file->Modify(true);
    boxes.Answer(wxID_ABORT);
    EXPECT_FALSE(file->OnSaveModified());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(DocumentText::WriteQuestion.GetText(), boxes.Boxes()[0].message);

    // A port document that is not online closes without a question.
    std::unique_ptr<MovrixDeviceDocument> offline = OpenOnlinePortDocument();
    // The port stays set and the state alone changes. That takes away the write question, and the
    // file question with it, in spite of the changes.
    offline->SetState(InverterDocument::StateNotConnected);
    offline->Modify(true);
    EXPECT_TRUE(offline->OnSaveModified());
    // Still the one box from the file document above: the collector runs through the whole test.
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST_F(MovrixDeviceDocumentTest, SavingKeepsTheEditsForTheDriveOnlyWhileConnected)
{
    // Both rounds make the same edit and save it; they differ in whether the document has a
    // drive's port.
    for (bool connected : {false, true})
    {
        SCOPED_TRACE(connected ? "connected" : "file only");
        std::unique_ptr<MovrixDeviceDocument> document =
            connected ? OpenOnlinePortDocument() : Open(CopySimulatorFile("drive.mxp"));
        ASSERT_EQ(0, document->SetParameterAttribute(MaxFrequencyId, Value, kq::TypedValue(45.0), false, nullptr, 0));
        const wxString path = dir.File("saved.mxp");
        ASSERT_TRUE(document->OnSaveDocument(path));
        EXPECT_FALSE(document->IsModified());
        // Saving settles the document's own mark in both rounds. The parameter's mark stays while
        // there is a drive, because the file now has the 45 but the drive does not.
        EXPECT_EQ(connected, document->IsParameterPropertyModified(MaxFrequencyId, Value));

        std::unique_ptr<MovrixDeviceDocument> reopened = Open(path);
        EXPECT_DOUBLE_EQ(45.0, reopened->GetParameterDouble(MaxFrequencyId, Value, 0.0));
        // The file brings back the value, not the connection, even if it was saved from a
        // connected document.
        EXPECT_FALSE(reopened->IsConnected());
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDeviceDocumentTest, SaveAsAsksThroughTheProgramsDialogAndNamesTheDocumentAfterTheFile)
{
    // Declared before the document, so it is destroyed after it.
    kqx::DocManager manager;
    manager.SetSaveAsDialogTitle("Parameter set speichern");
    // The template registers with the manager, which deletes it in its destructor; the test must
    // not delete it.
    auto* docTemplate = new wxDocTemplate(&manager, "Parameter files", "*.mxp", wxString(), "mxp", "Device",
                                          "Device view", CLASSINFO(MovrixDeviceDocument), nullptr);
    std::unique_ptr<MovrixDeviceDocument> document = OpenOnlinePortDocument();
    document->SetDocumentTemplate(docTemplate);
    ASSERT_EQ(0, document->SetParameterAttribute(MaxFrequencyId, Value, kq::TypedValue(45.0), false, nullptr, 0));

    wxString caption;
    wxString wildcard;
    const kqx::FileDialogResponder previous =
        kqx::SetFileDialogResponder([&](wxFileDialog& dialog, wxString& chosen) {
            caption = dialog.GetMessage();
            wildcard = dialog.GetWildcard();
            chosen = dir.File("saved");
            return wxID_OK;
        });
    const bool saved = document->SaveAs();
    // The responder refers to local variables of this test. It is taken out before the assertion,
    // which could otherwise leave the test with the responder still in place.
    kqx::SetFileDialogResponder(previous);
    ASSERT_TRUE(saved);
    // The dialog speaks the program's language and offers the template's files;
    // a name without extension gets the template's.
    EXPECT_EQ("Parameter set speichern", caption);
    EXPECT_EQ("Parameter files (*.mxp)|*.mxp", wildcard);
    const wxString path = dir.File("saved.mxp");
    EXPECT_EQ(path, document->GetFilename());
    EXPECT_EQ("saved.mxp", document->GetTitle());
    // A save under a new name also enters the file into the history of recent files.
    ASSERT_EQ(1u, manager.GetHistoryFilesCount());
    EXPECT_EQ(path, manager.GetHistoryFile(0));
    EXPECT_DOUBLE_EQ(45.0, Open(path)->GetParameterDouble(MaxFrequencyId, Value, 0.0));
    document->SetDocumentTemplate(nullptr);
}

// A name that ends in a date or a version has no extension of a file type:
// the file gets the template's, whether the dialog offers the template's
// files or all files.
TEST_F(MovrixDeviceDocumentTest, SaveAsGivesANameEndingInADateOrVersionTheTemplatesExtension)
{
    struct Case
    {
        const char* filter;
        const char* name;
        const char* saved;
    };
    // What follows the last dot, "2026" or "2", is not taken for an extension, so the template's
    // is added to the full name. The last case shows that an extension already there is not
    // doubled.
    const Case cases[] = {{"*.mxp", "pump 16.12.2026", "pump 16.12.2026.mxp"},
                          {"*.mxp", "motor v1.2", "motor v1.2.mxp"},
                          {"", "motor v1.2", "motor v1.2.mxp"},
                          {"", "set.mxp", "set.mxp"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " filter " << c.filter);
        kqx::DocManager manager;
        auto* docTemplate = new wxDocTemplate(&manager, "Parameter files", c.filter, wxString(), "mxp", "Device",
                                              "Device view", CLASSINFO(MovrixDeviceDocument), nullptr);
        std::unique_ptr<MovrixDeviceDocument> document = OpenOnlinePortDocument();
        document->SetDocumentTemplate(docTemplate);
        const kqx::FileDialogResponder previous =
            kqx::SetFileDialogResponder([&](wxFileDialog&, wxString& chosen) {
                chosen = dir.File(c.name);
                return wxID_OK;
            });
        // An expectation and not an assertion, so that the previous responder is put back in the
        // next line even if the save fails.
        EXPECT_TRUE(document->SaveAs());
        kqx::SetFileDialogResponder(previous);
        EXPECT_EQ(dir.File(c.saved).ToStdString(), document->GetFilename().ToStdString());
        // The name in the document and the file on disk could differ, so both are checked.
        EXPECT_TRUE(wxFileExists(dir.File(c.saved)));
        document->SetDocumentTemplate(nullptr);
    }
}

TEST_F(MovrixDeviceDocumentTest, SaveAsOffersADrivesDocumentWithoutAFileTheDrivesNameInTheLastFolder)
{
    kqx::DocManager manager;
    auto* docTemplate = new wxDocTemplate(&manager, "Parameter files", "*.mxp", wxString(), "mxp", "Device",
                                          "Device view", CLASSINFO(MovrixDeviceDocument), nullptr);
    std::unique_ptr<MovrixDeviceDocument> document = OpenOnlinePortDocument();
    document->SetDocumentTemplate(docTemplate);
    // As a connect leaves it: no file, titled after the drive's port.
    document->SetFilename(wxString());
    // The title is what the offered name is made from: "COM5" with the template's extension gives
    // "COM5.mxp".
    document->SetTitle(DevicePort(PortText).GetDisplayName());
    const wxString lastFolder = dir.File("files");
    ASSERT_TRUE(wxFileName::Mkdir(lastFolder));
    manager.SetLastDirectory(lastFolder);

    wxString offeredFolder;
    wxString offeredName;
    const kqx::FileDialogResponder previous =
        kqx::SetFileDialogResponder([&](wxFileDialog& dialog, wxString&) {
            // The dialog is looked at here, while it exists. The cancel then makes SaveAs return
            // false, so nothing is written.
            offeredFolder = dialog.GetDirectory();
            offeredName = dialog.GetFilename();
            return wxID_CANCEL;
        });
    EXPECT_FALSE(document->SaveAs());
    kqx::SetFileDialogResponder(previous);
    // Without a remembered folder of the dialog's own the whole path is preset.
    const wxFileName offered(offeredFolder.empty() ? offeredName : offeredFolder + wxFILE_SEP_PATH + offeredName);
    EXPECT_EQ("COM5.mxp", offered.GetFullName());
    // The folder comes from the manager's last directory, since a document without a file has none
    // of its own.
    EXPECT_EQ(lastFolder, offered.GetPath());
    document->SetDocumentTemplate(nullptr);
}

TEST_F(MovrixDeviceDocumentTest, AnUnreadableFileFailsToOpenAndClosesWithoutAQuestion)
{
    const wxString path = dir.Write("broken.mxp", "not a parameter file");
    // Opened directly and not through Open, which expects success.
    auto document = std::make_unique<MovrixDeviceDocument>();
    EXPECT_FALSE(document->OnOpenDocument(path));
    ASSERT_EQ(1u, boxes.Boxes().size());
    // A failed load leaves the document in the opening state; it does not become ready.
    EXPECT_EQ(InverterDocument::StateOpening, document->GetState());
    EXPECT_FALSE(document->IsConnected());
    // Even marked as changed it closes without asking: nothing was loaded, so there is nothing to
    // save. The one box is still the message about the failed open.
    document->Modify(true);
    EXPECT_TRUE(document->OnSaveModified());
    EXPECT_EQ(1u, boxes.Boxes().size());
}
