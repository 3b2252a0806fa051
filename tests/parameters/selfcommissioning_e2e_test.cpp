// The self-commissioning wizard against the emulator's drives of both
// families, through its window with clicks: a run to Done after which the
// document and the parameter grid hold the motor values that the drive
// identified, the hint for a missing release input, a run cancelled while
// the drive measures, and a refused start and drive faults that end on the
// Error page with their text. However a run ends, the drive is left as the
// wizard found it: a fresh connect finds it neither under the PC's on/off nor
// running.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "parameters/parametergrid.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "parameters/selfcommissioning.h"
#include "selfcommissioningtestsupport.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Identified = std::vector<std::pair<uint32_t, double>>;

// What the emulator's drive files let the self-commissioning identify.
const Identified MovrixIdentified = {{0x20176, 1.382}, {0x20177, 1.046}, {0x20178, 8.73},
                                     {0x20179, 164.2}, {0x2017A, 3.71},  {0x2017B, 157.0}};
const Identified NubraxoStandardIdentified = {{0x20037, 3.084}, {0x20038, 23.1}, {0x20039, 2.4}};
const Identified NubraxoEIdentified = {{0x60011, 0.796}};

class SelfCommissioningE2e : public testing::Test
{
protected:
    void SetUp() override
    {
        previousInterval = SelfCommissioning::SetPollInterval(100);
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
    }
    void TearDown() override
    {
        if (wizard)
            wizard->Destroy();
        if (frame)
            frame->Destroy();
        kqtest::FlushEvents();
        SelfCommissioning::SetPollInterval(previousInterval);
    }
    void ConnectMovrix() { ConnectMovrix(movrix); }
    void ConnectMovrix(mxtest::TestMovrixDocument& movrixDocument)
    {
        RegisterMovrixFamily();
        ASSERT_TRUE(movrixDocument.OpenDevicePort("serial.spf:COM5"));
        ASSERT_TRUE(aptest::HandleRepliesUntil(movrixDocument, [&] { return movrixDocument.GetState() != 5; }));
        ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &movrixDocument));
        ASSERT_TRUE(aptest::HandleRepliesUntil(movrixDocument, [&] { return movrixDocument.GetState() == 10; }));
        document = &movrixDocument;
        handleQueued = [&movrixDocument] { movrixDocument.HandleQueued(); };
    }
    void ConnectNubraxo(nxtest::TestNubraxoDocument& nubraxo, int address)
    {
        RegisterNubraxoFamily();
        ASSERT_TRUE(line.Emulator().IsRunning());
        ASSERT_TRUE(nubraxo.OpenDevicePort(line.PortText(address)));
        ASSERT_TRUE(aptest::HandleRepliesUntil(nubraxo, [&] { return nubraxo.GetState() != 5; }));
        ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &nubraxo));
        nubraxo.HandleQueued();
        ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &nubraxo));
        ASSERT_TRUE(aptest::HandleRepliesUntil(nubraxo, [&] { return nubraxo.GetState() == 10; }));
        document = &nubraxo;
        handleQueued = [&nubraxo] { nubraxo.HandleQueued(); };
    }
    // Handles the document's replies and the toolkit's events until the condition holds.
    template <typename Condition>
    bool Until(Condition condition, int ms = 20000)
    {
        return kqtest::RunEventsUntil(
            [&] {
                handleQueued();
                return condition();
            },
            ms);
    }
    void Open()
    {
        wizard = new SelfCommissioning(document, nullptr, SelfCommissioning::MakeTitle(document),
                                       SelfCommissioning::LoadSelfComBitmap());
        wizard->ShowPage(wizard->GetIntroPage());
        ASSERT_TRUE(kqtest::ActivateAndWait(wizard));
    }
    wxButton* Button(int id) const { return wxDynamicCast(wizard->FindWindow(id), wxButton); }
    // The user's click on the wizard's button.
    void Click(int id)
    {
        const wxRect rect = Button(id)->GetScreenRect();
        kqtest::ClickAt(rect.GetPosition() + rect.GetSize() / 2);
    }
    // The user's click on Next once the wizard enables it.
    void Next()
    {
        wxWizardPage* before = wizard->GetCurrentPage();
        ASSERT_TRUE(Until([&] { return Button(wxID_FORWARD)->IsEnabled(); }))
            << "the page shown says: " << sctest::PageText(before);
        Click(wxID_FORWARD);
        ASSERT_TRUE(Until([&] { return !wizard || wizard->GetCurrentPage() != before; }, 5000));
    }
    void ExpectPage(wxWizardPage* page)
    {
        EXPECT_TRUE(Until([&] { return wizard->GetCurrentPage() == page; }))
            << "the page shown says: " << sctest::PageText(wizard->GetCurrentPage());
    }
    void Shot(const wxString& name)
    {
        // The wait lets the toolkit's fade of the buttons' state end.
        Until([] { return false; }, 400);
        kqtest::SaveScreenshot(wizard, name);
    }
    // Goes on to the release page while the drive's release input is off: the
    // page asks for it and the wizard goes no further.
    void ExpectReleaseMissing(const wxString& shotName)
    {
        Next();
        ExpectPage(wizard->GetReleasePage());
        const wxString assertRelease = " Please assert the release input! ";
        EXPECT_TRUE(Until([&] { return wizard->GetReleasePage()->GetHint()->GetLabel() == assertRelease; }));
        EXPECT_FALSE(Button(wxID_FORWARD)->IsEnabled());
        Shot(shotName);
    }
    // From the Intro page on to the start of the measurement.
    void OpenAndStartTheMeasurement()
    {
        Open();
        Next();
        Next();
        Next();
        Next();
    }
    // From the Intro page through the measurement to the Done page.
    void RunToDone(const wxString& shotPrefix)
    {
        Open();
        Next();
        ExpectPage(wizard->GetReleasePage());
        Next();
        ExpectPage(wizard->GetStandstillPage());
        Next();
        Next();
        ExpectPage(wizard->GetProcessActivePage());
        Shot(shotPrefix + "_measuring");
        ExpectPage(wizard->GetProcessResetPage());
        ExpectPage(wizard->GetDonePage());
        Shot(shotPrefix + "_done");
    }
    // The values that the Done page read back, in the document and in the
    // parameter grid that shows it.
    void ExpectIdentified(const Identified& values, const wxString& shot)
    {
        for (const auto& [id, value] : values)
            EXPECT_TRUE(Until([&] { return std::abs(document->GetParameterDouble(id, "value", 0.0) - value) < 1e-4; }))
                << std::hex << id << " holds " << document->GetParameterDouble(id, "value", 0.0);
        frame = new wxFrame(nullptr, wxID_ANY, "Parameters", wxPoint(20, 20), wxSize(900, 600));
        auto* grid = new ParameterGrid(frame, "grid");
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->GetSizer()->Add(grid, 1, wxEXPAND);
        std::vector<uint32_t> ids;
        for (const auto& identified : values)
            ids.push_back(identified.first);
        grid->SetupParValueList(document, ids);
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        int column = 0;
        while (column < grid->GetNumberCols() && !grid->IsValueColumn(column))
            ++column;
        ASSERT_LT(column, grid->GetNumberCols());
        for (const auto& [id, value] : values)
        {
            const int row = grid->FindRow(id);
            ASSERT_GE(row, 0) << std::hex << id;
            double shown = 0.0;
            EXPECT_TRUE(grid->GetCellValue(row, column).BeforeFirst(' ').ToCDouble(&shown));
            EXPECT_NEAR(value, shown, 1e-3) << std::hex << id << ": " << grid->GetCellValue(row, column);
            grid->MakeCellVisible(row, column);
        }
        kqtest::SaveScreenshot(frame, shot);
    }

    aptest::ScopedFastTiming timing;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    kqtest::NubraxoLine line{ports, 15};
    mxtest::TestMovrixDocument movrix{[] { return new MovrixComThread; }};
    nxtest::TestNubraxoDocument nubraxo;
    InverterDocument* document = nullptr;
    // Hands the document's queued replies over, as the program's loop does.
    std::function<void()> handleQueued;
    wxWeakRef<SelfCommissioning> wizard;
    wxFrame* frame = nullptr;
    int previousInterval = 0;
};
}

TEST_F(SelfCommissioningE2e, AFirstFamilyDriveIdentifiesItsMotorAndTheGridShowsTheValues)
{
    kqtest::ExpectMessageBoxes boxes;
    ConnectMovrix();
    ASSERT_EQ("ok", emulator.Control("release off"));
    Open();
    ExpectReleaseMissing("selfcom_e2e_movrix_release_missing");
    ASSERT_EQ("ok", emulator.Control("release on"));
    Next();
    ExpectPage(wizard->GetStandstillPage());
    EXPECT_TRUE(Until([&] {
        return wizard->GetStandstillPage()->GetHint()->GetLabel() == "Please make sure that the motor doesn't rotate.";
    }));
    Next();
    Next();
    ExpectPage(wizard->GetProcessActivePage());
    Shot("selfcom_e2e_movrix_measuring");
    ExpectPage(wizard->GetProcessResetPage());
    ExpectPage(wizard->GetDonePage());
    Shot("selfcom_e2e_movrix_done");
    ExpectIdentified(MovrixIdentified, "selfcom_e2e_movrix_grid");
    Click(wxID_FORWARD);
    EXPECT_TRUE(Until([&] { return !wizard || !wizard->IsShown(); }));
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

// Cancelled while the drive measures (the user confirms that the drive goes
// on): the wizard ends at once, and once the drive is done the document and
// the grid hold the values it identified, not the ones from before.
TEST_F(SelfCommissioningE2e, AFirstFamilyRunCancelledWhileMeasuringReadsTheIdentifiedValuesOnceTheDriveIsDone)
{
    kqtest::ExpectMessageBoxes boxes;
    boxes.Answer(wxID_YES);
    ConnectMovrix();
    ASSERT_EQ("ok", emulator.Control("release on"));
    const auto& [resistanceId, identified] = MovrixIdentified.front();
    ASSERT_GT(std::abs(movrix.GetParameterDouble(resistanceId, "value", 0.0) - identified), 1e-3)
        << "the drive holds another value before it measures";
    OpenAndStartTheMeasurement();
    ExpectPage(wizard->GetProcessActivePage());
    Click(wxID_CANCEL);
    EXPECT_TRUE(Until([&] { return !wizard || !wizard->IsShown(); }, 5000)) << "Cancel ends the wizard";
    ASSERT_EQ(1u, boxes.Boxes().size()) << "Cancel asks whether the drive may go on";
    ExpectIdentified(MovrixIdentified, "selfcom_e2e_movrix_cancelled_grid");
}

namespace
{
// A first-family run that ends on the Error page: the emulator's command in
// the measurement or the initialisation, and the text the page shows (empty:
// the drive's text of error 22).
struct ErrorPath
{
    const char* name;
    const char* before; // an emulator command before the wizard opens
    bool initialising;   // the command comes while the drive initialises, else while it measures
    const char* command;
    const char* text;
};

class SelfCommissioningErrorE2e : public SelfCommissioningE2e, public testing::WithParamInterface<ErrorPath>
{
};
}

TEST_P(SelfCommissioningErrorE2e, EndsOnTheErrorPageWithItsText)
{
    const ErrorPath& path = GetParam();
    ConnectMovrix();
    ASSERT_EQ("ok", emulator.Control("release on"));
    if (*path.before)
    {
        ASSERT_EQ("ok", emulator.Control(path.before));
    }
    OpenAndStartTheMeasurement();
    if (*path.command)
    {
        ExpectPage(path.initialising ? wizard->GetProcessResetPage() : wizard->GetProcessActivePage());
        ASSERT_EQ("ok", emulator.Control(path.command));
    }
    ExpectPage(wizard->GetErrorPage());
    EXPECT_EQ(*path.text ? wxString(path.text) : movrix.GetDeviceErrorText(22), wizard->GetErrorText());
    Shot(wxString("selfcom_e2e_movrix_error_") + path.name);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SelfCommissioningErrorE2e,
    testing::Values(ErrorPath{"start_refused", "fail 121 40", false, "",
                              "ERROR:\nThe Inverter Self Commissioning cannot be activated."},
                    ErrorPath{"fault_measuring", "", false, "selfcom-fault 22", ""},
                    ErrorPath{"fault_initialising", "", true, "selfcom-fault 22", ""}),
    [](const testing::TestParamInfo<ErrorPath>& info) { return std::string(info.param.name); });

TEST_F(SelfCommissioningE2e, SecondFamilyDrivesOfBothSeriesIdentifyTheirMotor)
{
    const struct
    {
        int address;
        const Identified& values;
        const char* name;
    } drives[] = {{kqtest::NubraxoLine::StandardDrive, NubraxoStandardIdentified, "standard"},
                  {kqtest::NubraxoLine::EDrive, NubraxoEIdentified, "eseries"}};
    for (const auto& drive : drives)
    {
        SCOPED_TRACE(drive.name);
        nxtest::TestNubraxoDocument driveDocument;
        ConnectNubraxo(driveDocument, drive.address);
        RunToDone(wxString("selfcom_e2e_nubraxo_") + drive.name);
        ExpectIdentified(drive.values, wxString("selfcom_e2e_nubraxo_grid_") + drive.name);
        wizard->Destroy();
        frame->Destroy();
        frame = nullptr;
        kqtest::FlushEvents();
    }
}

TEST_F(SelfCommissioningE2e, ASecondFamilyDriveAsksForItsReleaseInputAndFaultsDuringTheMeasurement)
{
    ConnectNubraxo(nubraxo, kqtest::NubraxoLine::StandardDrive);
    ASSERT_EQ("ok", line.Emulator().Control("state 1 3"));
    Open();
    ExpectReleaseMissing("selfcom_e2e_nubraxo_release_missing");
    ASSERT_EQ("ok", line.Emulator().Control("state 1 0"));
    Next();
    Next();
    Next();
    ExpectPage(wizard->GetProcessActivePage());
    ASSERT_EQ("ok", line.Emulator().Control("fault 1 5"));
    ExpectPage(wizard->GetErrorPage());
    EXPECT_EQ(nubraxo.GetDeviceErrorText(5), wizard->GetErrorText());
    Shot("selfcom_e2e_nubraxo_fault");
}

namespace
{
enum class RunEnd
{
    Finished,
    Cancelled,
    Failed
};

struct RunOfTheWizard
{
    bool nubraxo;
    RunEnd end;
    const char* name;
};

class SelfCommissioningLeavesTheDrive : public SelfCommissioningE2e, public testing::WithParamInterface<RunOfTheWizard>
{
protected:
    void ConnectFresh(bool nubraxo)
    {
        if (nubraxo)
            ConnectNubraxo(freshNubraxo, kqtest::NubraxoLine::StandardDrive);
        else
            ConnectMovrix(freshMovrix);
    }
    // The emulator's word: the PC neither holds nor runs the drive.
    bool DriveIsItsOwn(bool nubraxo)
    {
        if (nubraxo)
            return line.Emulator().Control("status 1").find(" run 0 ") != std::string::npos;
        const kqtest::EmulatedMotor motor = kqtest::MotorAt(emulator);
        return motor.remote == 0 && motor.run == 0;
    }
    std::string Tell(bool nubraxo) { return nubraxo ? line.Emulator().Control("status 1") : emulator.Control("motor"); }
    // The drive's own on/off and setpoint sources as the emulator holds them:
    // the first family's parameters 7 and 4, the second family's control
    // source (parameter 3 of the standard series).
    std::string Sources(bool nubraxo)
    {
        if (nubraxo)
            return line.ParameterValue(kqtest::NubraxoLine::StandardDrive, 3, 0, 0);
        return emulator.Control("parameter 7") + " " + emulator.Control("parameter 4");
    }

    mxtest::TestMovrixDocument freshMovrix{[] { return new MovrixComThread; }};
    nxtest::TestNubraxoDocument freshNubraxo;
};
}

TEST_P(SelfCommissioningLeavesTheDrive, AsItFoundIt)
{
    const RunOfTheWizard& run = GetParam();
    kqtest::ExpectMessageBoxes boxes;
    if (run.end == RunEnd::Cancelled)
        boxes.Answer(wxID_YES);
    ASSERT_TRUE(DriveIsItsOwn(run.nubraxo)) << Tell(run.nubraxo);
    const std::string sourcesFound = Sources(run.nubraxo);
    if (run.nubraxo)
        ConnectNubraxo(nubraxo, kqtest::NubraxoLine::StandardDrive);
    else
    {
        ConnectMovrix();
        // The technician asserts the drive's release input.
        ASSERT_EQ("ok", emulator.Control("release on"));
    }
    OpenAndStartTheMeasurement();
    ExpectPage(wizard->GetProcessActivePage());
    switch (run.end)
    {
    case RunEnd::Finished:
        ExpectPage(wizard->GetDonePage());
        Click(wxID_FORWARD);
        break;
    case RunEnd::Cancelled:
        Click(wxID_CANCEL);
        break;
    case RunEnd::Failed:
        ASSERT_EQ("ok", run.nubraxo ? line.Emulator().Control("fault 1 5") : emulator.Control("selfcom-fault 22"));
        ExpectPage(wizard->GetErrorPage());
        Click(wxID_CANCEL);
        break;
    }
    EXPECT_TRUE(Until([&] { return !wizard || !wizard->IsShown(); }, 5000)) << "the wizard ends";
    if (run.end == RunEnd::Cancelled)
    {
        // The drive ends its measurement and stands (the second family in
        // state 0, the first released in state 3).
        const uint32_t standing = run.nubraxo ? 0 : 3;
        EXPECT_TRUE(Until([&] { return document->GetParameterULong(SelfComSteps::DriveStateId, "value", 99) == standing; }))
            << "the drive ends its measurement";
    }
    document->StopCommunication();

    ASSERT_NO_FATAL_FAILURE(ConnectFresh(run.nubraxo));
    EXPECT_FALSE(Until([&] { return document->IsManualOverride(); }, 2000)) << "a fresh connect finds no manual control";
    EXPECT_TRUE(DriveIsItsOwn(run.nubraxo)) << Tell(run.nubraxo);
    EXPECT_EQ(sourcesFound, Sources(run.nubraxo));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SelfCommissioningLeavesTheDrive,
    testing::Values(RunOfTheWizard{false, RunEnd::Finished, "FirstFamilyFinished"},
                    RunOfTheWizard{false, RunEnd::Cancelled, "FirstFamilyCancelled"},
                    RunOfTheWizard{false, RunEnd::Failed, "FirstFamilyFailed"},
                    RunOfTheWizard{true, RunEnd::Finished, "SecondFamilyFinished"},
                    RunOfTheWizard{true, RunEnd::Cancelled, "SecondFamilyCancelled"},
                    RunOfTheWizard{true, RunEnd::Failed, "SecondFamilyFailed"}),
    [](const testing::TestParamInfo<RunOfTheWizard>& info) { return std::string(info.param.name); });
