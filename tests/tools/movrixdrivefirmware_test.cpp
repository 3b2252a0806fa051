// The first-family emulator drive's firmware as an update leaves it: once
// programming has begun, the drive runs only its loader until an image with
// its information block is finished by the normal-mode command. The loader
// tells the missing firmware by the erased version word of table 89 and takes
// nothing but the identification, its commands and the flash.
#include "movrixdrivetest.h"

namespace
{
using kqp::SpfOperation;

const uint8_t RebootCommand = 0x80;
const uint8_t StartProgrammingCommand = 4;
const uint8_t NormalModeCommand = 0;
const uint8_t FlashPage = 128;

class MovrixDriveFirmware : public MovrixDriveTest
{
protected:
    uint8_t Command(uint8_t code) { return Request(SpfOperation::WriteTable, {3, 0, code}); }

    // Restarts the session as a program does after the drive's reboot.
    void LogInAgain()
    {
        ASSERT_EQ(Request(SpfOperation::Online, {}), kqp::SpfOk);
        ASSERT_EQ(Request(SpfOperation::Login, {'V', 'E', 'V', 'O', 'D', 'E'}), kqp::SpfOk);
    }

    uint8_t WriteFlash(uint32_t address, const DriveBytes& data)
    {
        DriveBytes request{FlashPage};
        kqp::AppendUInt32(request, address);
        request.insert(request.end(), data.begin(), data.end());
        return Request(SpfOperation::WritePage, request);
    }

    // 16 bytes at 0x100: the information block of the version word, then 0xFF.
    static DriveBytes InformationBlock(uint16_t word)
    {
        DriveBytes block{'M', 'V', 'X', 'F', uint8_t(word), uint8_t(word >> 8)};
        block.resize(16, 0xFF);
        return block;
    }

    uint8_t ReadTable(uint16_t table, DriveBytes* answer = nullptr)
    {
        return Request(SpfOperation::ReadTable, {uint8_t(table), uint8_t(table >> 8), 0}, answer);
    }

    uint16_t VersionWord()
    {
        DriveBytes answer;
        EXPECT_EQ(ReadTable(89, &answer), kqp::SpfOk);
        return answer.size() >= 2 ? kqp::GetUInt16(answer.data()) : 0;
    }

    // What a running firmware answers and the loader refuses: the drive state,
    // a parameter and a memory page.
    void ExpectNormalOperation(bool answered)
    {
        const uint8_t expected = answered ? kqp::SpfOk : kqp::SpfUnknownTable;
        EXPECT_EQ(ReadTable(88), expected);
        EXPECT_EQ(Request(SpfOperation::WriteReadTable, {9, 0, 1, 1, 0}), expected);
        DriveBytes page{0};
        kqp::AppendUInt32(page, 0x1007300);
        page.push_back(2);
        EXPECT_EQ(Request(SpfOperation::ReadPage, page), answered ? kqp::SpfOk : kqp::SpfAddressInvalid);
    }
};
}

TEST_F(MovrixDriveFirmware, AnUpdateCutAfterProgrammingBeganLeavesTheDriveInItsLoader)
{
    ASSERT_TRUE(drive->HasCompleteFirmware());
    ASSERT_EQ(0x0392, VersionWord());
    ASSERT_EQ(Command(StartProgrammingCommand), kqp::SpfOk);
    // A third of the image, the information block among it, then the update ends with the reset.
    ASSERT_EQ(WriteFlash(0x0, DriveBytes(16, 0x11)), kqp::SpfOk);
    ASSERT_EQ(WriteFlash(0x100, InformationBlock(0x0405)), kqp::SpfOk);
    ASSERT_EQ(Command(RebootCommand), kqp::SpfOk);
    ASSERT_NO_FATAL_FAILURE(LogInAgain());

    EXPECT_FALSE(drive->HasCompleteFirmware());
    EXPECT_EQ(0xFFFF, VersionWord()) << "the erased information block";
    EXPECT_EQ(ReadTable(2), kqp::SpfOk) << "the identification stays";
    ExpectNormalOperation(false);

    // Programmed anew and finished: the drive runs the new version.
    ASSERT_EQ(Command(StartProgrammingCommand), kqp::SpfOk);
    ASSERT_EQ(WriteFlash(0x100, InformationBlock(0x0405)), kqp::SpfOk);
    ASSERT_EQ(Command(NormalModeCommand), kqp::SpfOk);
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    EXPECT_TRUE(drive->HasCompleteFirmware());
    EXPECT_EQ(0x0405, VersionWord());
    ExpectNormalOperation(true);
}

TEST_F(MovrixDriveFirmware, AnImageWithoutItsInformationBlockIsNoFirmware)
{
    ASSERT_EQ(Command(StartProgrammingCommand), kqp::SpfOk);
    ASSERT_EQ(WriteFlash(0x0, DriveBytes(16, 0x11)), kqp::SpfOk);
    ASSERT_EQ(Command(NormalModeCommand), kqp::SpfOk);
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    EXPECT_FALSE(drive->HasCompleteFirmware());
    EXPECT_EQ(0xFFFF, VersionWord());
    ExpectNormalOperation(false);
}

TEST_F(MovrixDriveFirmware, AResetBeforeProgrammingKeepsTheFirmware)
{
    ASSERT_EQ(Command(RebootCommand), kqp::SpfOk);
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    EXPECT_TRUE(drive->HasCompleteFirmware());
    EXPECT_EQ(0x0392, VersionWord());
    ExpectNormalOperation(true);
}
