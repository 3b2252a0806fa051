// The firmware update procedure on its own communication thread over a drive
// played in memory: the order of its steps, the records it writes, and how a
// refused record ends it.
#include <gtest/gtest.h>

#include "parameters/firmwarerecordreader.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/queuedprocedure.h"
#include "parameters/srecordfile.h"
#include "support/fakespflibrary.h"
#include "support/testsupport.h"
#include "movrix/movrixcomthread.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
wxString Fixture(const char* name)
{
    return kqtest::SourceDir() + "/tests/parameters/data/" + name;
}

// The connection works on the caller's drive, so what the procedure sends can be checked there
// afterwards. Each test declares its drive before the run, which makes the drive outlive it.
MovrixComThread* ThreadOn(kqtest::FakeSpfDrive& drive)
{
    return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive));
}

// The device commands sent (table 3), in order.
std::vector<int> Commands(const kqtest::FakeSpfDrive& drive)
{
    std::vector<int> codes;
    // Calls are kept in the order sent, and one without data is skipped because its first element
    // is read as the code.
    for (const kqtest::FakeSpfCall& call : drive.CallsOf("WR_Table"))
        if (call.table == 3 && !call.data.empty())
            codes.push_back(call.data[0]);
    return codes;
}

// What the file's records put into the flash.
std::map<uint32_t, uint8_t> ImageOf(const wxString& file)
{
    // Keyed by byte address, so record boundaries vanish: three bytes at 0x40 fill 0x40, 0x41 and
    // 0x42. If two records cover the same address, the later one wins.
    std::map<uint32_t, uint8_t> image;
    FirmwareRecordReader reader;
    EXPECT_TRUE(reader.Open(file));
    FlashRecord record;
    while (reader.Next(record) == FirmwareRecordReader::RecordRead)
        for (size_t i = 0; i < record.data.length; ++i)
            image[record.address + static_cast<uint32_t>(i)] = record.data.data[i];
    return image;
}
}

TEST(FirmwareUpdateProcedure, ResetsConnectsFastWritesEveryRecordAndReturnsToNormalMode)
{
    kqtest::FakeSpfDrive drive;
    const wxString file = Fixture("firmware-4.05.rec");
    unsigned lines = 0;
    // The check also fills in the line count, which the run takes as its total.
    ASSERT_TRUE(CheckSRecordFile(file, lines));
    fwtest::QueuedProcedure run(ThreadOn(drive), file, lines);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(5100, run.result);
    EXPECT_TRUE(run.errors.empty());
    // A refused record changes the last code: that run ends in 128 instead of 0.
    EXPECT_EQ((std::vector<int>{128, 4, 0}), Commands(drive));
    EXPECT_EQ(115200, drive.baud) << "programmed at the high rate";
    // No shortened timing is set in this test, so these are the procedure's regular waits.
    EXPECT_EQ((std::vector<int>{2000, 4000, 1500}), run.waits);
    EXPECT_FALSE(run.abortEnabled);
    // Comparing whole maps catches a missing or wrong byte as well as one written outside the
    // file's addresses.
    EXPECT_EQ(ImageOf(file), drive.flash);
    // Each record was read back once it was written.
    EXPECT_EQ(drive.CallsOf("WR_Page").size(), drive.CallsOf("RD_Page").size());
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ(100, run.progress.back());
    // Equal neighbours pass, so progress may repeat a value but must not fall back.
    EXPECT_TRUE(std::is_sorted(run.progress.begin(), run.progress.end()));
    EXPECT_EQ(FirmwareUpdateText::Disconnect.GetText(), run.statuses.back());
}

TEST(FirmwareUpdateProcedure, WithoutVerificationNothingIsReadBack)
{
    kqtest::FakeSpfDrive drive;
    fwtest::QueuedProcedure run(ThreadOn(drive), Fixture("firmware-3.80.rec"), 98, false);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(5100, run.result);
    // Without this check, a run that wrote nothing would also satisfy the next one.
    EXPECT_FALSE(drive.CallsOf("WR_Page").empty());
    EXPECT_TRUE(drive.CallsOf("RD_Page").empty());
}

TEST(FirmwareUpdateProcedure, ARefusedRecordEndsWithItsAddressAndAResetWithoutTheRecordsBehindIt)
{
    kqtest::FakeSpfDrive drive;
    // Set before the run starts, so the first write to 0x40 already meets the refusal.
    drive.failingPages[0x40] = 30;
    fwtest::QueuedProcedure run(ThreadOn(drive), Fixture("firmware-4.05.rec"), 73);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(5101, run.result);
    // Must stop the test on a mismatch, since both entries are indexed below.
    ASSERT_EQ(2u, run.errors.size());
    EXPECT_NE(wxString::npos, run.errors[0].find("Programming at #00000040 failed."));
    EXPECT_EQ(FirmwareUpdateText::Incomplete.GetText(), run.errors[1]) << "programming had begun";
    EXPECT_EQ((std::vector<int>{128, 4, 128}), Commands(drive));
    EXPECT_EQ(3u, drive.CallsOf("WR_Page").size()) << "the two before it and the refused one";
}

TEST(FirmwareUpdateProcedure, WithoutAThreadItEndsAtOnce)
{
    fwtest::QueuedProcedure run(nullptr, Fixture("firmware-4.05.rec"), 73);
    // Capturing has to begin before the run, because the message is written during it.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(run.Run());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("Unable to start communication thread"));
    EXPECT_EQ(5101, run.result);
    EXPECT_EQ(1u, run.errors.size());
}

TEST(FirmwareUpdateProcedure, AFileThatCannotBeOpenedEndsWithE1003)
{
    kqtest::FakeSpfDrive drive;
    fwtest::QueuedProcedure run(ThreadOn(drive), "/nonexistent/firmware.rec", 73);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(5101, run.result);
    // A single error also shows that no message about incomplete firmware follows when programming
    // never began.
    ASSERT_EQ(1u, run.errors.size());
    EXPECT_TRUE(run.errors[0].StartsWith("E1003"));
    EXPECT_TRUE(drive.calls.empty()) << "nothing went to the drive";
}
