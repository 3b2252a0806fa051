// The first-family emulator drive's errors as the program reads them over the
// line: raised errors, their records, words and counters, acknowledgement and
// deletion of the history.
#include "movrixdrivetest.h"

namespace
{
using kqp::SpfOperation;

class MovrixDriveErrors : public MovrixDriveTest
{
protected:
    uint32_t Word(uint16_t table)
    {
        DriveBytes answer;
        EXPECT_EQ(Request(SpfOperation::ReadTable, {uint8_t(table), uint8_t(table >> 8), 0}, &answer), kqp::SpfOk);
        return answer.size() >= 4 ? kqp::GetUInt32(answer.data()) : 0xDEADBEEF;
    }

    // The current-error record in the slot, as table 116 answers it.
    DriveBytes Record(uint8_t slot)
    {
        DriveBytes answer;
        EXPECT_EQ(Request(SpfOperation::WriteReadTable, {116, 0, 1, slot}, &answer), kqp::SpfOk);
        return answer;
    }

    // The error counter from the error-history memory page, where the first
    // value is unused and error N is counted in value N + 1.
    uint16_t Counter(unsigned number)
    {
        DriveBytes request{0};
        kqp::AppendUInt32(request, 0x1007300 + 2 * (number + 1));
        request.push_back(2);
        DriveBytes answer;
        EXPECT_EQ(Request(SpfOperation::ReadPage, request, &answer), kqp::SpfOk);
        return answer.size() == 2 ? kqp::GetUInt16(answer.data()) : 0xFFFF;
    }

    void Write(uint16_t table)
    {
        ASSERT_EQ(Request(SpfOperation::WriteTable, {uint8_t(table), uint8_t(table >> 8), 1}), kqp::SpfOk);
    }

};


// The error and active words of the document's ids 0x70075, 0x7008D, 0x70077
// and 0x70076 after raising errors of each kind.
TEST_F(MovrixDriveErrors, RaisedErrorsSetTheirBitsByKind)
{
    struct Case
    {
        unsigned number;
        MovrixDrive::ErrorKind kind;
        uint32_t error1, active1, error2, active2;
    };
    using K = MovrixDrive::ErrorKind;
    const Case cases[] = {
        {1, K::Error, 0x1, 0, 0, 0},
        {31, K::StillPresent, 0x40000000, 0x40000000, 0, 0},
        {32, K::Error, 0, 0, 0x1, 0},
        {62, K::Warning, 0, 0, 0, 0x40000000},
        {5, K::Warning, 0, 0x10, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        SetUp();
        ASSERT_TRUE(drive->RaiseError(c.number, c.kind));
        EXPECT_EQ(Word(117), c.error1);
        EXPECT_EQ(Word(141), c.active1);
        EXPECT_EQ(Word(119), c.error2);
        EXPECT_EQ(Word(118), c.active2);
    }
    EXPECT_FALSE(drive->RaiseError(0, K::Error));
    EXPECT_FALSE(drive->RaiseError(63, K::Error));
}

TEST_F(MovrixDriveErrors, AnErrorKeepsTheOperatingTimeAndTheMotorValuesAndCountsOnce)
{
    const size_t before = drive->HistoryRecordCount();
    const uint16_t counted = Counter(12);
    drive->AdvanceClock(std::chrono::seconds(30));
    DriveBytes times;
    ASSERT_EQ(Request(SpfOperation::ReadTable, {85, 0, 0}, &times), kqp::SpfOk);
    const size_t current = drive->CurrentErrorCount();
    ASSERT_TRUE(drive->RaiseError(12, MovrixDrive::ErrorKind::Error));
    ASSERT_EQ(drive->HistoryRecordCount(), before + 1);
    EXPECT_EQ(drive->CurrentErrorCount(), current + 1);
    const DriveBytes record = Record(static_cast<uint8_t>(before));
    ASSERT_EQ(record.size(), 64u);
    EXPECT_EQ(kqp::GetUInt32(&record[0]), 12u);
    // Thirty seconds after the start, on from the time the description gives.
    EXPECT_EQ(kqp::GetUInt32(&record[4]), 3517265u + 30u);
    EXPECT_EQ(kqp::GetUInt32(&times[0]), 3517265u + 30u);
    // DC-link and mains voltage as the motor model holds them: near 560 V and 400 V.
    EXPECT_NEAR(FloatAt(record, 24), 560.0f, 60.0f);
    EXPECT_NEAR(FloatAt(record, 28), 400.0f, 40.0f);
    EXPECT_EQ(kqp::GetUInt32(&record[60]), 1u);
    EXPECT_EQ(Counter(12), counted + 1);
    // A warning is neither recorded nor counted.
    ASSERT_TRUE(drive->RaiseError(12, MovrixDrive::ErrorKind::Warning));
    EXPECT_EQ(drive->HistoryRecordCount(), before + 1);
    EXPECT_EQ(Counter(12), counted + 1);
}

TEST_F(MovrixDriveErrors, TheOldestRecordGivesWayToTheTwentyFirst)
{
    for (unsigned n = 1; n <= 21; ++n)
        ASSERT_TRUE(drive->RaiseError(n, MovrixDrive::ErrorKind::Error));
    EXPECT_EQ(drive->HistoryRecordCount(), 20u);
    EXPECT_EQ(kqp::GetUInt32(&Record(19)[0]), 21u);
    EXPECT_EQ(kqp::GetUInt32(&Record(0)[0]), 21u - 19u);
}

// An acknowledgement clears the errors whose cause has ended, keeps those still
// present, and leaves warnings and the history (records and counters) alone;
// deleting the history empties records and counters and leaves the current errors.
TEST_F(MovrixDriveErrors, AcknowledgementKeepsWhatIsStillPresentAndDeletionOnlyTheCounters)
{
    using K = MovrixDrive::ErrorKind;
    ASSERT_TRUE(drive->RaiseError(3, K::Error));
    ASSERT_TRUE(drive->RaiseError(40, K::StillPresent));
    ASSERT_TRUE(drive->RaiseError(7, K::Warning));
    const uint16_t counted = Counter(3);
    const size_t records = drive->HistoryRecordCount();
    ASSERT_GE(records, 2u);
    Write(133);
    EXPECT_EQ(Word(117), 0u);
    EXPECT_EQ(Word(141), 0x40u);
    EXPECT_EQ(Word(119), 0x100u);
    EXPECT_EQ(Word(118), 0x100u);
    ASSERT_EQ(drive->CurrentErrorCount(), 1u);
    ASSERT_EQ(drive->HistoryRecordCount(), records);
    EXPECT_EQ(kqp::GetUInt32(&Record(static_cast<uint8_t>(records - 2))[0]), 3u);
    EXPECT_EQ(kqp::GetUInt32(&Record(static_cast<uint8_t>(records - 1))[0]), 40u);
    EXPECT_EQ(Counter(3), counted);

    ASSERT_TRUE(drive->EndErrorCause(40));
    ASSERT_TRUE(drive->EndErrorCause(7));
    Write(133);
    EXPECT_EQ(Word(119), 0u);
    EXPECT_EQ(Word(141), 0u);
    EXPECT_EQ(drive->CurrentErrorCount(), 0u);

    ASSERT_TRUE(drive->RaiseError(3, K::Error));
    Write(196);
    for (unsigned n : {1u, 3u, 12u, 40u})
        EXPECT_EQ(Counter(n), 0u) << n;
    EXPECT_EQ(drive->HistoryRecordCount(), 0u);
    EXPECT_EQ(drive->CurrentErrorCount(), 1u);
    EXPECT_EQ(Word(117), 0x4u);
}

// The QST drive beside the QS one: board 3, with its own pending error.
TEST(MovrixDriveDescriptions, TheQstDriveIsBoardThreeWithItsPendingError)
{
    DriveDescription description;
    std::string error;
    const wxString file = kqtest::SourceDir() + "/tools/drive-emulator/movrix-qst.drive";
    ASSERT_TRUE(LoadDriveDescription(file.utf8_string(), description, error)) << error;
    EXPECT_EQ(description.BoardType(), 3);
    ASSERT_EQ(description.errors.size(), 1u);
    EXPECT_EQ(kqp::GetUInt32(description.errors.at(0).data()), 9u);
    EXPECT_EQ(kqp::GetUInt32(description.actualValues.at(117).data()), 1u << 8);
}
}

namespace
{
// The self-commissioning as the program drives it: the release input, the
// start by table 121, the drive state of table 88 through the measurement and
// the parameter initialisation, the identified values, and a fault.
class MovrixDriveSelfCommissioning : public MovrixDriveErrors
{
protected:
    uint8_t Start() { return Request(SpfOperation::WriteReadTable, {121, 0, 0, 0xAA}); }
    float Speed()
    {
        DriveBytes answer;
        EXPECT_EQ(Request(SpfOperation::ReadTable, {74, 0, 0}, &answer), kqp::SpfOk);
        float value = -1.0f;
        std::memcpy(&value, answer.data(), sizeof(value));
        return value;
    }
    float Parameter(uint16_t number)
    {
        float value = 0.0f, value2 = 0.0f;
        EXPECT_TRUE(drive->ParameterValues(number, value, value2));
        return value;
    }
};
}

TEST_F(MovrixDriveSelfCommissioning, MeasuresInState4ThenInitialisesAndHoldsTheIdentifiedValues)
{
    EXPECT_EQ(kqp::SpfAccessDenied, Start()) << "a drive in its demonstration cycle does not measure";
    drive->SetReleaseInput(false);
    drive->AdvanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(2u, Word(88));
    EXPECT_EQ(0.0f, Speed());
    EXPECT_EQ(kqp::SpfAccessDenied, Start());
    drive->SetReleaseInput(true);
    EXPECT_EQ(3u, Word(88));
    EXPECT_EQ(kqp::SpfBadRequest, Request(SpfOperation::WriteReadTable, {121, 0, 0, 0x55}));

    ASSERT_EQ(kqp::SpfOk, Start());
    EXPECT_EQ(4u, Word(88));
    EXPECT_FLOAT_EQ(1.45f, Parameter(374));
    drive->AdvanceClock(MovrixDrive::MeasuringTime);
    EXPECT_EQ(0u, Word(88));
    EXPECT_FLOAT_EQ(1.382f, Parameter(374));
    EXPECT_FLOAT_EQ(157.0f, Parameter(379));
    drive->AdvanceClock(MovrixDrive::InitialisingTime);
    EXPECT_EQ(3u, Word(88));
    EXPECT_EQ(0.0f, Speed());
}

// The release input is the technician's, not the PC's: a program that
// connects finds the drive under its own sources, and one that gives the
// drive back (all off) leaves it standing.
TEST_F(MovrixDriveSelfCommissioning, TheReleaseInputStandsTheMotorWithoutGivingItToThePC)
{
    drive->SetReleaseInput(true);
    EXPECT_FALSE(drive->Motor().remote);
    EXPECT_EQ(0u, Word(186)) << "the remote on/off read at connect";
    ASSERT_EQ(kqp::SpfOk, Request(SpfOperation::WriteTable, {186, 0, 0, 0, 0, 0}));
    drive->AdvanceClock(std::chrono::milliseconds(5000));
    EXPECT_EQ(0.0, drive->Motor().frequency);
    EXPECT_EQ(3u, Word(88));
}

TEST_F(MovrixDriveSelfCommissioning, AFaultDuringItShowsState5AndItsNumberUntilAcknowledged)
{
    drive->SetReleaseInput(true);
    EXPECT_FALSE(drive->FailSelfCommissioning(22)) << "no measurement runs";
    ASSERT_EQ(kqp::SpfOk, Start());
    ASSERT_TRUE(drive->FailSelfCommissioning(22));
    EXPECT_EQ(5u, Word(88));
    EXPECT_EQ(22u, Word(119));
    drive->AdvanceClock(MovrixDrive::MeasuringTime + MovrixDrive::InitialisingTime);
    EXPECT_EQ(5u, Word(88)) << "a fault ends the measurement";
    EXPECT_FLOAT_EQ(1.45f, Parameter(374));
    ASSERT_EQ(kqp::SpfOk, Request(SpfOperation::WriteTable, {133, 0}));
    EXPECT_EQ(3u, Word(88));
    EXPECT_EQ(0u, Word(119));
}

// The names that the name dialogs read from the drives: the Bluetooth name as
// the user name of parameter 189, the station name from the labels in memory;
// the QST drive has the PROFINET option (table 179 = 21).
TEST(MovrixDriveDescriptions, TheDrivesKeepTheirBluetoothAndStationNames)
{
    const struct
    {
        const char* file;
        const char* bluetooth;
        const char* station;
        unsigned feature;
    } cases[] = {{"movrix.drive", "MVX Pump P3", "plant-north.hall-2.pump-3", 0},
                 {"movrix-qst.drive", "MVX Conveyor C2", "plant-south.line-1.conveyor-2", 21}};
    for (const auto& c : cases)
    {
        DriveDescription description;
        std::string error;
        const wxString file = kqtest::SourceDir() + "/tools/drive-emulator/" + c.file;
        ASSERT_TRUE(LoadDriveDescription(file.utf8_string(), description, error)) << error;
        EXPECT_EQ(c.feature, description.feature) << c.file;
        MovrixDrive drive(description, std::chrono::milliseconds(0), true);
        std::string name;
        ASSERT_TRUE(drive.ParameterUserName(189, name)) << c.file;
        EXPECT_EQ(c.bluetooth, name);
        EXPECT_EQ(c.station, drive.StationName());
    }
}

namespace
{
// The motor under the PC's remote control: its run command by table 186, its
// setpoint by table 108, and what the "motor" command tells of it.
class MovrixDriveRemoteControl : public MovrixDriveErrors
{
protected:
    uint8_t RemoteOnOff(uint32_t word)
    {
        DriveBytes request{186, 0};
        kqp::AppendUInt32(request, word);
        return Request(SpfOperation::WriteTable, request);
    }
    uint8_t Setpoint(float percent)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &percent, sizeof(bits));
        DriveBytes request{108, 0};
        kqp::AppendUInt32(request, bits);
        return Request(SpfOperation::WriteTable, request);
    }
    // Runs the motor at half its maximum frequency under remote control.
    void RunRemotely()
    {
        ASSERT_EQ(kqp::SpfOk, Setpoint(50.0f));
        ASSERT_EQ(kqp::SpfOk, RemoteOnOff(1119));
        drive->AdvanceClock(std::chrono::milliseconds(20000));
        const MovrixDrive::MotorState motor = drive->Motor();
        ASSERT_TRUE(motor.running && motor.remote);
        ASSERT_EQ(3u, motor.state);
        ASSERT_GT(motor.frequency, 5.0);
    }
};

class MovrixFanDriveRemoteControl : public MovrixDriveRemoteControl
{
protected:
    const char* DriveFile() const override { return "movrix-fan.drive"; }
};
}

// A warning leaves the motor running; an error trips the drive: the motor
// stops at once, the drive state is the fault state until the acknowledgement,
// and the acknowledgement does not start it again.
TEST_F(MovrixDriveRemoteControl, AnErrorTripsTheRunningMotorAndAWarningDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(RunRemotely());
    ASSERT_TRUE(drive->RaiseError(7, MovrixDrive::ErrorKind::Warning));
    drive->AdvanceClock(std::chrono::milliseconds(500));
    EXPECT_TRUE(drive->Motor().running);
    EXPECT_EQ(3u, Word(88));

    ASSERT_TRUE(drive->RaiseError(12, MovrixDrive::ErrorKind::Error));
    MovrixDrive::MotorState motor = drive->Motor();
    EXPECT_FALSE(motor.running);
    EXPECT_EQ(5u, motor.state);
    EXPECT_EQ(0.0, motor.frequency);
    EXPECT_EQ(5u, Word(88));
    EXPECT_EQ(0u, Word(74)) << "the output frequency reads 0";

    Write(133);
    drive->AdvanceClock(std::chrono::milliseconds(20000));
    motor = drive->Motor();
    EXPECT_FALSE(motor.running);
    EXPECT_EQ(2u, motor.state);
    EXPECT_EQ(0.0, motor.frequency);
    EXPECT_EQ(2u, Word(88));
}

// A drive whose on/off does not come from the PC runs on the PC's setpoint;
// table 186 takes it only to give the drive its own sources back.
TEST_F(MovrixFanDriveRemoteControl, RemoteOffGivesTheDriveBackAndNothingElseOfTable186IsTaken)
{
    ASSERT_EQ(kqp::SpfOk, Setpoint(50.0f));
    drive->AdvanceClock(std::chrono::milliseconds(20000));
    ASSERT_TRUE(drive->Motor().remote && drive->Motor().running);
    EXPECT_EQ(kqp::SpfUnknownTable, RemoteOnOff(1119));
    EXPECT_EQ(kqp::SpfOk, RemoteOnOff(0));
    const MovrixDrive::MotorState motor = drive->Motor();
    EXPECT_FALSE(motor.remote);
    EXPECT_FALSE(motor.running);
}
