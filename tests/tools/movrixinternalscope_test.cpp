// The emulator drive's oscilloscopes as the program works them over the line:
// the online scope's table 1 sampling the motor model, and the QS board's
// internal oscilloscope (table 197 and its information pages).
#include "movrixdrivetest.h"

#include <cmath>

namespace
{
using kqp::SpfOperation;
using Scope = MovrixInternalScope;

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Table 197 serves both directions: the byte after the table number is 0 to write a configuration
// and 1 to read the state. The state answer supplies the base address that Phase needs for its
// page reads.
class MovrixDriveScope : public MovrixDriveTest
{
protected:
    // Words 0-8 of table 197: run, paused, signals of channels 1-4, threshold, prescaler, trigger.
    uint8_t Configure(uint32_t run, uint32_t paused, std::array<uint32_t, 4> signals, int32_t threshold = 0,
                      float prescaler = 1.0f, uint32_t trigger = 0)
    {
        DriveBytes request{197, 0, 0};
        // The order of this list is the order on the line. Nine words follow the 3 leading bytes,
        // and the cast keeps the bit pattern of a negative threshold.
        for (uint32_t word : {run, paused, signals[0], signals[1], signals[2], signals[3],
                              static_cast<uint32_t>(threshold), FloatBits(prescaler), trigger})
            kqp::AppendUInt32(request, word);
        return Request(SpfOperation::WriteReadTable, request);
    }

    // State words 0-2, then configuration words 0-8.
    std::vector<uint32_t> StateWords()
    {
        // Word 0 is the state, word 1 the base address of the data and word 2 the ring start, so
        // the run flag of the configuration comes back as word 3.
        DriveBytes answer;
        EXPECT_EQ(Request(SpfOperation::WriteReadTable, {197, 0, 1}, &answer), kqp::SpfOk);
        std::vector<uint32_t> words;
        for (size_t at = 0; at + 4 <= answer.size(); at += 4)
            words.push_back(kqp::GetUInt32(&answer[at]));
        return words;
    }

    // The 2000 values of a phase, read as the program does: 125 pages of 16.
    std::vector<float> Phase(uint32_t base, uint32_t phase)
    {
        // A phase is 2000 floats of 4 bytes, thus 8000 bytes or 125 pages of 64. Phase 0 holds the
        // time and phase n channel n; block 124 of phase 1 begins at base + 15936.
        std::vector<float> values;
        for (uint32_t block = 0; block < 125; ++block)
        {
            DriveBytes request{Scope::PageType};
            kqp::AppendUInt32(request, base + 8000 * phase + 64 * block);
            request.push_back(64);
            DriveBytes answer;
            EXPECT_EQ(Request(SpfOperation::ReadPage, request, &answer), kqp::SpfOk);
            for (size_t at = 0; at + 4 <= answer.size(); at += 4)
                values.push_back(FloatAt(answer, at));
        }
        return values;
    }
};

TEST_F(MovrixDriveScope, OnlineScopeAnswersTheRequestedTablesFromTheModel)
{
    // 'X' (table 88, the drive state) leads, then the DC voltage (77) and the frequency (73).
    ASSERT_EQ(Request(SpfOperation::WriteReadTable, {1, 0, 0, 'X', 77, 73, 0, 0, 0, 0, 0}), kqp::SpfOk);
    drive->AdvanceClock(std::chrono::seconds(20));
    DriveBytes answer;
    ASSERT_EQ(Request(SpfOperation::WriteReadTable, {1, 0, 1}, &answer), kqp::SpfOk);
    // Three 4-byte values in the order requested: the state at offset 0, the DC voltage at 4 and
    // the frequency at 8.
    ASSERT_EQ(answer.size(), 12u);
    EXPECT_NEAR(FloatAt(answer, 4), 560.0f, 60.0f);
    EXPECT_GE(FloatAt(answer, 8), 0.0f);
}

// A free run fills the ring from where the last run ended: 200 points before
// the trigger and 1800 after it, the oldest first at the ring start.
TEST_F(MovrixDriveScope, FreeRunRecordsTwoThousandPointsIntoTheRingInOrder)
{
    ASSERT_EQ(Configure(0, 0, {2, 0, 8, 0}), kqp::SpfOk);
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Idle));
    ASSERT_EQ(Configure(1, 0, {2, 0, 8, 0}), kqp::SpfOk);
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Armed));
    // A point every 125 us makes a run of 2000 points last 250 ms: after 100 ms it still records,
    // after 300 ms in all it is complete.
    drive->AdvanceClock(std::chrono::milliseconds(100));
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Recording));
    drive->AdvanceClock(std::chrono::milliseconds(200));
    const std::vector<uint32_t> words = StateWords();
    ASSERT_EQ(words.size(), 12u);
    EXPECT_EQ(words[0], uint32_t(Scope::Complete));
    EXPECT_EQ(words[3], 0u) << "the run flag clears at the end";
    const uint32_t start = words[2];
    EXPECT_NE(start, 0u);
    ASSERT_LT(start, 2000u);
    const std::vector<float> time = Phase(words[1], 0);
    const std::vector<float> current = Phase(words[1], 1);
    const std::vector<float> dc = Phase(words[1], 3);
    ASSERT_EQ(time.size(), 2000u);
    // The time axis counts tenths of a second: a point every 125 us.
    EXPECT_NEAR(time[start], -200 * 1.25e-3, 1e-5);
    // Starts at 1 because the oldest point has the newest one before it in the ring, across the
    // seam. With start 1999, i = 1 gives at = 0 and the point before it at 1999.
    for (uint32_t i = 1; i < 2000; ++i)
    {
        const uint32_t at = (start + i) % 2000;
        ASSERT_NEAR(time[at] - time[(at + 1999) % 2000], 1.25e-3, 1e-5) << at;
        ASSERT_NEAR(dc[at], 560.0f, 60.0f) << at;
        ASSERT_TRUE(std::isfinite(current[at])) << at;
    }
    EXPECT_TRUE(std::isnan(Phase(words[1], 2)[start])) << "channel 2 records nothing";
    // The next run goes on from the end of this one.
    ASSERT_EQ(Configure(1, 0, {2, 0, 8, 0}), kqp::SpfOk);
    // 2000 points are exactly one turn of the ring, so the start comes back to the same index.
    drive->AdvanceClock(std::chrono::milliseconds(300));
    EXPECT_EQ(StateWords()[2], start);
}

TEST_F(MovrixDriveScope, PrescalerSpacesThePoints)
{
    // A prescaler of 10 spaces the points 1.25 ms apart, 0.0125 on the time axis, and stretches
    // the run to 2.5 s: still recording after 2000 ms, complete after 2550 ms.
    ASSERT_EQ(Configure(1, 0, {8, 0, 0, 0}, 0, 10.0f), kqp::SpfOk);
    drive->AdvanceClock(std::chrono::milliseconds(2000));
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Recording));
    drive->AdvanceClock(std::chrono::milliseconds(550));
    const std::vector<uint32_t> words = StateWords();
    ASSERT_EQ(words[0], uint32_t(Scope::Complete));
    const std::vector<float> time = Phase(words[1], 0);
    EXPECT_NEAR(time[(words[2] + 1) % 2000] - time[words[2]], 1.25e-2, 1e-5);
}

// The trigger (word 8) against the threshold (word 6): a condition not met
// keeps the oscilloscope armed.
TEST_F(MovrixDriveScope, TriggerConditionsHoldTheRunArmed)
{
    struct Case
    {
        uint32_t trigger;
        int32_t threshold;
        bool raiseError;
        uint32_t state;
    };
    const Case cases[] = {
        {0, 0, false, Scope::Complete},   {1, 0, false, Scope::Armed},   {1, 0, true, Scope::Complete},
        {2, 1000, false, Scope::Armed},   {3, 400, false, Scope::Complete}, {3, 800, false, Scope::Armed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << " threshold " << c.threshold);
        // A fresh drive for each case, so that neither the run nor the raised error of one case
        // reaches the next.
        SetUp();
        if (c.raiseError)
        {
            ASSERT_TRUE(drive->RaiseError(12, MovrixDrive::ErrorKind::Error));
        }
        ASSERT_EQ(Configure(1, 0, {9, 0, 0, 0}, c.threshold, 1.0f, c.trigger), kqp::SpfOk);
        // Longer than the 250 ms of a full run, so a case still armed here was held by its
        // trigger.
        drive->AdvanceClock(std::chrono::milliseconds(400));
        EXPECT_EQ(StateWords()[0], c.state);
    }
}

TEST_F(MovrixDriveScope, PauseResumeStopAndConfigureChangeTheState)
{
    ASSERT_EQ(Configure(1, 0, {1, 0, 0, 0}), kqp::SpfOk);
    drive->AdvanceClock(std::chrono::milliseconds(50));
    ASSERT_EQ(Configure(1, 1, {1, 0, 0, 0}), kqp::SpfOk);
    const std::vector<uint32_t> paused = StateWords();
    EXPECT_EQ(paused[0], uint32_t(Scope::Paused));
    drive->AdvanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(StateWords()[2], paused[2]) << "a paused run records nothing";
    ASSERT_EQ(Configure(1, 0, {1, 0, 0, 0}), kqp::SpfOk);
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Recording));
    // Clearing the run flag takes two steps: the first write stops the recording, the same write
    // again makes the oscilloscope idle.
    ASSERT_EQ(Configure(0, 0, {1, 0, 0, 0}), kqp::SpfOk);
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Stopped));
    ASSERT_EQ(Configure(0, 0, {1, 0, 0, 0}), kqp::SpfOk);
    EXPECT_EQ(StateWords()[0], uint32_t(Scope::Idle));
}

TEST_F(MovrixDriveScope, AFailedReadIsTheNextDataReadOnlyAndBadPagesAreRefused)
{
    const uint32_t base = StateWords()[1];
    drive->InternalScope()->FailNextRead(kqp::SpfNoRecord);
    const auto read = [&](uint32_t address, uint8_t length) {
        DriveBytes request{Scope::PageType};
        kqp::AppendUInt32(request, address);
        request.push_back(length);
        return Request(SpfOperation::ReadPage, request);
    };
    EXPECT_EQ(read(base, 64), kqp::SpfNoRecord);
    EXPECT_EQ(read(base, 64), kqp::SpfOk);
    // Phases 0 to 4 take 5 * 8000 bytes, so this is the first address behind them. The next read
    // starts inside phase 0 but would run 32 bytes into phase 1, and the last begins ahead of the
    // data.
    EXPECT_EQ(read(base + 5 * 8000, 64), kqp::SpfAddressInvalid);
    EXPECT_EQ(read(base + 8000 - 32, 64), kqp::SpfAddressInvalid);
    EXPECT_EQ(read(base - 64, 64), kqp::SpfAddressInvalid);
}
}
