// The firmware update against the drive emulator, which keeps the image it is
// written, checks each record, answers the verification from the image and
// reboots into the version of the new image.
#include <gtest/gtest.h>

#include "core/applicationbatchmode.h"
#include "core/inverterdocument.h"
#include "movrix/movrixcomthread.h"
#include "movrix/spfdatatypes.h"
#include "parameters/firmwareupdate.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/firmwaretestsupport.h"
#include "support/guiwait.h"
#include "common.wx/ui/kqxconsole.h"

#include <wx/button.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

namespace
{
using fwtest::Drive;
using fwtest::Fixture;
using fwtest::RunUpdate;

const uint32_t OldVersion = FirmwareVersionFromWord(0x0392);
const uint32_t NewerVersion = FirmwareVersionFromWord(0x0405);
const uint32_t OlderVersion = FirmwareVersionFromWord(0x0380);

class FirmwareUpdateWithEmulator : public testing::Test
{
protected:
    fwtest::ScopedFastTiming timing;
};

// The message of a failed step as the update shows it.
wxString StepError(const wxString& context, int linkCode)
{
    return InverterDocument::GetErrorText(InverterDocument::ConvertSpfErrorCode(linkCode), context);
}
}

TEST_F(FirmwareUpdateWithEmulator, WritesTheNewerAndThenTheOlderVersion)
{
    Drive drive;
    ASSERT_EQ(OldVersion, drive.ReportedVersion());
    std::vector<wxString> statuses;
    auto watch = [&](FirmwareUpdateDialog& dialog) {
        if (statuses.empty() || statuses.back() != dialog.GetStatusText())
            statuses.push_back(dialog.GetStatusText());
    };
    const size_t logged = kqx::GetConsoleLog().size();
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec"), watch));
    EXPECT_EQ("ok 0405", drive.emulator.Control("firmware"));
    // A finished update says so.
    const wxArrayString& log = kqx::GetConsoleLog();
    EXPECT_NE(log.end(), std::find(log.begin() + std::min(logged, log.size()), log.end(),
                                   FirmwareUpdateText::Complete.GetText()))
        << wxJoin(log, '\n');
    EXPECT_EQ(NewerVersion, drive.ReportedVersion());
    EXPECT_NE(statuses.end(), std::find(statuses.begin(), statuses.end(), "Firmware update in progress"));

    // Without verification (access level 5), and in S1 records.
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-3.80.rec"), {}, -1, false));
    EXPECT_EQ(OlderVersion, drive.ReportedVersion());
}

TEST_F(FirmwareUpdateWithEmulator, DataBehindTheEndRecordNeverReachesTheFlash)
{
    Drive drive;
    EXPECT_EQ(5100, RunUpdate(Fixture("data-after-end.rec")));
    // The line behind the end record would have given the image version 9.99.
    EXPECT_EQ("ok 0405", drive.emulator.Control("firmware"));
}

TEST_F(FirmwareUpdateWithEmulator, ProgressStaysWithinTheGaugeWhateverTheLineTotal)
{
    Drive drive;
    int highest = 0;
    auto watch = [&](FirmwareUpdateDialog& dialog) { highest = std::max(highest, dialog.GetGauge()->GetValue()); };
    // Fewer lines than the file has, and none at all.
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec"), watch, 10));
    EXPECT_EQ(100, highest);
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec"), watch, 0));
    EXPECT_EQ(NewerVersion, drive.ReportedVersion());
}

// The program's own waits against the emulator's own reboot time.
TEST(FirmwareUpdateWithTheEmulatorsDefaults, Completes)
{
    Drive drive({}, false);
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec")));
    EXPECT_EQ("ok 0405", drive.emulator.Control("firmware"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace
{
struct FailureCase
{
    const char* name;
    const char* fault;    // the control command that makes the drive fail
    const char* repair;   // the one that makes it work again
    // The first message of the failed update.
    std::function<wxString()> message;
    // Programming had begun: the drive's firmware is then incomplete, which one message says.
    bool programmingBegun;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class InjectedFailure : public FirmwareUpdateWithEmulator, public testing::WithParamInterface<FailureCase>
{
};
}

TEST_P(InjectedFailure, EndsWithItsErrorAndTheDriveCanBeFlashedAgain)
{
    const FailureCase& c = GetParam();
    Drive drive;
    ASSERT_EQ("ok", drive.emulator.Control(c.fault));
    {
        kqtest::ExpectMessageBoxes boxes;
        EXPECT_EQ(5101, RunUpdate(Fixture("firmware-4.05.rec")));
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(c.message(), boxes.Boxes().front().message);
        const auto incomplete = std::count_if(boxes.Boxes().begin(), boxes.Boxes().end(), [](const auto& box) {
            return box.message == FirmwareUpdateText::Incomplete.GetText();
        });
        EXPECT_EQ(c.programmingBegun ? 1 : 0, incomplete);
    }
    ASSERT_EQ("ok", drive.emulator.Control(c.repair));
    // Once programming began the old firmware is gone: the drive runs its loader.
    EXPECT_EQ(c.programmingBegun ? "ok incomplete" : "ok 0392", drive.emulator.Control("firmware"));
    EXPECT_EQ(c.programmingBegun ? 0xFFFFFFFFu : OldVersion, drive.ReportedVersion());
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec")));
    EXPECT_EQ(NewerVersion, drive.ReportedVersion());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFailure,
    testing::Values(
        // The third record of the fixture (at 0x40) is refused with 30.
        FailureCase{"RefusedRecord", "refuse-record 3", "refuse-record off",
                    [] { return StepError(FirmwareUpdateText::RecordFailed.Format1("00000040"), 30); }, true},
        // The sixth record (at 0x94) goes unanswered.
        FailureCase{"SilentMidFlash", "silent-after 5", "silence off",
                    [] { return StepError(FirmwareUpdateText::RecordFailed.Format1("00000094"), 7); }, true},
        // Nothing answers at 115200 baud: the start of programming finds no drive.
        FailureCase{"RefusedBaudChange", "refuse-baud on", "refuse-baud off",
                    [] { return StepError(FirmwareUpdateText::CommandFailed.GetText(), 7); }, false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FirmwareUpdateWithEmulator, InBatchModeAFailureGoesToTheConsoleWithoutABox)
{
    Drive drive;
    ASSERT_EQ("ok", drive.emulator.Control("refuse-record 2"));
    SetApplicationBatchMode(true);
    testing::internal::CaptureStderr();
    // Any box would fail the test (the isolation's responder).
    const int result = RunUpdate(Fixture("firmware-4.05.rec"));
    const std::string console = testing::internal::GetCapturedStderr();
    SetApplicationBatchMode(false);
    EXPECT_EQ(5101, result);
    EXPECT_NE(std::string::npos, console.find("Programming at #00000020 failed."));
}

TEST_F(FirmwareUpdateWithEmulator, ClosingIsRefusedWhileProgrammingAndTheUpdateEndsAsUsual)
{
    Drive drive;
    kqtest::ExpectMessageBoxes boxes;
    bool closed = false;
    bool abortEnabled = true;
    auto watch = [&](FirmwareUpdateDialog& dialog) {
        if (!closed && dialog.GetProcedure().GetState() == FirmwareUpdateState::Writing &&
            dialog.GetGauge()->GetValue() > 20)
        {
            closed = true;
            abortEnabled = dialog.FindWindow(FirmwareUpdateDialog::AbortButtonId)->IsEnabled();
            EXPECT_FALSE(dialog.Close());
        }
    };
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec"), watch));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(abortEnabled) << "programming cannot be interrupted";
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(FirmwareUpdateText::CloseRefused.GetText(), boxes.Boxes()[0].message);
    EXPECT_EQ(NewerVersion, drive.ReportedVersion());
}

TEST_F(FirmwareUpdateWithEmulator, ClosingBeforeProgrammingEndsCleanly)
{
    Drive drive;
    // A connect to a drive that answers lasts a few milliseconds, less than
    // the watch may take to see it: the drive holds each connect up by not
    // answering it (silent, or silent at 115200 baud) while the window closes.
    struct Closing
    {
        FirmwareUpdateState state;
        const char* hold;
        const char* release;
    };
    for (const Closing& c : {Closing{FirmwareUpdateState::Connect38400, "silence on", "silence off"},
                             Closing{FirmwareUpdateState::WaitAfterReset, nullptr, nullptr},
                             Closing{FirmwareUpdateState::Connect115200, "refuse-baud on", "refuse-baud off"}})
    {
        if (c.hold)
            ASSERT_EQ("ok", drive.emulator.Control(c.hold));
        bool closed = false;
        bool programming = false;
        auto watch = [&](FirmwareUpdateDialog& dialog) {
            const FirmwareUpdateState now = dialog.GetProcedure().GetState();
            programming = programming || now == FirmwareUpdateState::StartSent || now == FirmwareUpdateState::Writing;
            if (!closed && now == c.state)
            {
                closed = true;
                dialog.Close();
            }
        };
        EXPECT_EQ(5101, RunUpdate(Fixture("firmware-4.05.rec"), watch)) << static_cast<int>(c.state);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(programming) << static_cast<int>(c.state);
        if (c.release)
            ASSERT_EQ("ok", drive.emulator.Control(c.release));
    }
    // The drive was never programmed and takes the next update.
    EXPECT_EQ("ok 0392", drive.emulator.Control("firmware"));
    EXPECT_EQ(5100, RunUpdate(Fixture("firmware-4.05.rec")));
    EXPECT_EQ(NewerVersion, drive.ReportedVersion());
}

namespace
{
// A host without a window; it records how the procedure ended.
class QuietHost : public FirmwareUpdateProcedure::Host
{
public:
    void ShowStatus(const wxString&) override {}
    void SetProgress(int) override {}
    void EnableAbort(bool) override {}
    void ShowError(const wxString&) override {}
    void ShowNoThread(const wxString&, const wxString&) override {}
    void StartTimer(int) override {}
    void StopTimer() override {}
    void End(int result) override { ended = result; }
    int ended = 0;
};
}

TEST_F(FirmwareUpdateWithEmulator, AThreadThatMissesItsStopWindowIsReapedAndLetsGoOfThePort)
{
    Drive drive;
    FirmwareUpdateTiming timing = FirmwareUpdateTiming::Get();
    timing.stopTries = 1;
    timing.stopIntervalMs = 1;
    FirmwareUpdateTiming::Set(timing);
    ASSERT_EQ("ok", drive.emulator.Control("silence on"));
    {
        QuietHost host;
        MovrixComThread* thread = CreateMovrixComThread();
        ASSERT_NE(nullptr, thread);
        FirmwareUpdateProcedure procedure(host, thread, Drive::PortText, Fixture("firmware-4.05.rec"), true);
        procedure.Start();
        // The connect waits for a drive that does not answer while the procedure ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ("ok", drive.emulator.Control("silence off"));
    // Once the connect has given up, the thread ends and closes the port.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    uint32_t version = 0;
    while ((version = drive.ReportedVersion()) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(OldVersion, version);
}

TEST_F(FirmwareUpdateWithEmulator, TheRoutineRejectsADamagedFileBeforeItTouchesThePort)
{
    Drive drive;
    int selections = 0;
    auto select = [&](wxString& port) {
        ++selections;
        port = Drive::PortText;
        return 5100;
    };
    {
        kqtest::ExpectMessageBoxes boxes;
        EXPECT_EQ(5101, RunFirmwareUpdate(nullptr, nullptr, Fixture("bad-checksum.rec"), select));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(FirmwareUpdateText::NotAnSRecordFile.Format1(Fixture("bad-checksum.rec")),
                  boxes.Boxes()[0].message);
    }
    EXPECT_EQ(0, selections);
    EXPECT_EQ("ok 0392", drive.emulator.Control("firmware"));

    // A good file goes to the port that the selection gives.
    EXPECT_EQ(5100, RunFirmwareUpdate(nullptr, nullptr, Fixture("firmware-4.05.rec"), select));
    EXPECT_EQ(1, selections);
    EXPECT_EQ(NewerVersion, drive.ReportedVersion());
}
