// The second-family emulator drive's status as the program reads it: the
// status bits as the drive's texts name them ("Ready", "Running", "Fault",
// and "Remote control" while the PC's run command holds) through run, stop,
// fault, reset and refused run and stop commands, and the output current,
// which is none at standstill.
#include "nubraxodrive.h"
#include "platform/spfframe.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Op = kqp::DriveSupportOperation;

const uint32_t Ready = 0x1;
const uint32_t Running = 0x2;
const uint32_t Fault = 0x8;
// Of the further status word.
const uint32_t RemoteControl = 0x1;

class NubraxoDriveStatus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<NubraxoDriveDescription> drives;
        std::string error;
        const wxString file = kqtest::SourceDir() + "/tools/drive-emulator/nubraxo.drive";
        ASSERT_TRUE(LoadNubraxoDrives(file.utf8_string(), drives, error)) << error;
        ASSERT_FALSE(drives.empty());
        drive = std::make_unique<NubraxoDrive>(drives.front());
    }

    uint8_t Request(Op operation, std::vector<uint8_t> payload = {0})
    {
        std::vector<uint8_t> answer;
        return drive->Handle(operation, payload, answer);
    }

    // The status word, or at offset 12 the further one.
    uint32_t StatusBits(size_t offset = 8)
    {
        std::vector<uint8_t> answer;
        EXPECT_EQ(kqp::DsOk, drive->Handle(Op::ReadStatus, {0}, answer));
        return answer.size() >= offset + 4 ? kqp::GetUInt32(answer.data() + offset) : 0xFFFFFFFFu;
    }

    // The raw word of actual value n as the drive answers it.
    int32_t ActualValue(uint8_t n)
    {
        std::vector<uint8_t> answer;
        const std::vector<uint8_t> coordinates = {0, 0, 0, 0, n, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(kqp::DsOk, drive->Handle(Op::ReadParameter, coordinates, answer));
        return answer.size() >= 4 ? static_cast<int32_t>(kqp::GetUInt32(answer.data())) : -1;
    }

    std::unique_ptr<NubraxoDrive> drive;
};
}

TEST_F(NubraxoDriveStatus, TheStatusBitsFollowTheDrivesTextsThroughRunStopFaultAndReset)
{
    struct Step
    {
        const char* what;
        std::function<void(NubraxoDrive&)> act;
        uint32_t bits; // of Ready, Running and Fault
        uint32_t further; // RemoteControl or 0
    };
    const Step steps[] = {
        {"at power-up", [](NubraxoDrive&) {}, Ready, 0},
        {"run", [&](NubraxoDrive&) { EXPECT_EQ(kqp::DsOk, Request(Op::Run)); }, Ready | Running, RemoteControl},
        {"fault while running", [](NubraxoDrive& d) { d.SetFault(5); }, Fault, RemoteControl},
        {"reset with the run command held", [&](NubraxoDrive&) { EXPECT_EQ(kqp::DsOk, Request(Op::Reset)); },
         Ready | Running, RemoteControl},
        {"stop", [&](NubraxoDrive&) { EXPECT_EQ(kqp::DsOk, Request(Op::Stop)); }, Ready, 0},
        {"fault while stopped", [](NubraxoDrive& d) { d.SetFault(3); }, Fault, 0},
        {"reset", [](NubraxoDrive& d) { d.SetFault(0); }, Ready, 0},
        {"run refused",
         [&](NubraxoDrive& d) {
             d.RefuseRun(kqp::DsNoAnswer);
             EXPECT_EQ(kqp::DsNoAnswer, Request(Op::Run));
         },
         Ready, 0},
        {"run taken again",
         [&](NubraxoDrive& d) {
             d.RefuseRun(0);
             EXPECT_EQ(kqp::DsOk, Request(Op::Run));
         },
         Ready | Running, RemoteControl},
        {"stop refused",
         [&](NubraxoDrive& d) {
             d.RefuseStop(kqp::DsDriveFault);
             EXPECT_EQ(kqp::DsDriveFault, Request(Op::Stop));
         },
         Ready | Running, RemoteControl},
        {"stop taken again",
         [&](NubraxoDrive& d) {
             d.RefuseStop(0);
             EXPECT_EQ(kqp::DsOk, Request(Op::Stop));
         },
         Ready, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act(*drive);
        EXPECT_EQ(step.bits, StatusBits() & (Ready | Running | Fault));
        EXPECT_EQ(step.further, StatusBits(12) & RemoteControl);
    }
}

// The values that a technician watches while the motor turns move with it:
// none at standstill, those of a 2.2 kW motor on 400 V at 50 Hz.
TEST_F(NubraxoDriveStatus, TheRunningValuesAreNoneAtStandstillAndFollowTheSpeed)
{
    struct Row
    {
        const char* name;
        uint8_t n;
        int32_t at50Hz;
    };
    const Row rows[] = {
        {"output current, 5.00 A in steps of 512/125 of a hundredth", 1, 500 * 512 / 125},
        {"motor current, the same", 2, 500 * 512 / 125},
        {"output frequency, 50 Hz in steps of 1/60 Hz", 3, 3000},
        {"output voltage, 400 V", 5, 400},
        {"output power, 1.80 kW", 8, 180},
    };
    const auto expect = [&](bool turning) {
        for (const Row& row : rows)
            EXPECT_EQ(turning ? row.at50Hz : 0, ActualValue(row.n)) << row.name;
    };
    expect(false);
    std::vector<uint8_t> answer;
    ASSERT_EQ(kqp::DsOk, drive->Handle(Op::SetSpeed, {0, 0xB8, 0x0B, 0, 0}, answer)); // 3000 steps: 50 Hz
    ASSERT_EQ(kqp::DsOk, Request(Op::Run));
    for (int tick = 0; tick < 6; ++tick)
        drive->Tick();
    {
        SCOPED_TRACE("at 50 Hz");
        expect(true);
    }
    ASSERT_EQ(kqp::DsOk, Request(Op::Stop));
    for (int tick = 0; tick < 6; ++tick)
        drive->Tick();
    SCOPED_TRACE("stopped again");
    expect(false);
}
