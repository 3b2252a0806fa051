// The first family's communication thread, not started: its oscilloscope
// poll, the drive-internal scope exchanges and its link accessors, over a
// drive played in memory and a clock that stands still.
#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixthreadsupport.h"
#include "movrix/spfconnection.h"

#include <cstring>

namespace
{
using kqtest::Bytes;
using kqtest::ScopedClock;

// The low byte of the two table ids is the table number that a start request carries: 0x4A is 74
// and 0x98 is 152. The status bit is asked for through table 187 instead.
const uint32_t FloatValue = 0x7004A;    // table 74
const uint32_t StatusBit = 0x80002;     // a bit of the status word
const uint32_t UnsignedValue = 0x70098; // table 152

// Appends the word with its lowest byte first, whatever the byte order of the host: 0x80002
// becomes 02 00 08 00.
void PutWord(Bytes& bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

void PutFloat(Bytes& bytes, float value)
{
    // The bit pattern is copied, not the number converted: 42.5f becomes 0x422A0000 and so the
    // bytes 00 00 2A 42. A cast would send 42.
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof(word));
    PutWord(bytes, word);
}

// With the thread not started, each call runs on the test's own thread, so notes, replies and
// drive calls can be read as soon as it returns.
class MovrixScopeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        thread = mxtest::MakeThread(drive);
        thread->ExchangeReplyHandler(&replies);
        // Channel 1 stays unassigned on purpose. The gap shows that requests and answers are
        // packed without it while the samples keep their channel numbers 0, 2 and 3.
        store->SetChannelAssignment(0, FloatValue);
        store->SetChannelAssignment(2, StatusBit);
        store->SetChannelAssignment(3, UnsignedValue);
        thread->SetScopeObjects(store, notifier);
        ASSERT_EQ(0, thread->Connect("serial.spf:COM5"));
        // The connect has its own exchanges with the drive. Dropping them here lets a test count
        // just the calls it causes.
        drive.calls.clear();
    }
    // The poll answer: the state word, the status word with the status-bit
    // trigger, then the three channels.
    void SetPollAnswer(uint32_t state, bool withStatusWord, uint32_t statusWord = 0)
    {
        // withStatusWord has to match the status-bit trigger given to StartScope: the answer has
        // 16 bytes without the status word and 20 with it, and a poll rejects a length it does not
        // expect.
        Bytes answer;
        PutWord(answer, state);
        if (withStatusWord)
            PutWord(answer, statusWord);
        PutFloat(answer, 42.5f);
        // A bit channel is answered with the whole status word; the thread picks the bit. Here 0x2
        // has the bit of StatusBit set, so the sample is 1.
        PutWord(answer, 0x2);
        // Sent as an integer. Read as a float, these bytes would give a number next to zero, so a
        // mix-up of the channel kinds shows in the sample.
        PutWord(answer, 1234);
        drive.records[{MovrixComThread::ScopeTable, 0}] = answer;
    }
    std::vector<std::string> Notes() { return notifier->log.Events(); }
    void ResetNotes()
    {
        // A new notifier starts with an empty log. Call this before StartScope, or the "started"
        // note goes to the old one.
        notifier = std::make_shared<mxtest::RecordingNotifier>();
        thread->SetScopeObjects(store, notifier);
    }

    ScopedClock clock;
    kqtest::FakeSpfDrive drive;
    fake::ReplyRecorder replies;
    std::shared_ptr<kq::ScopeRawData> store = std::make_shared<kq::ScopeRawData>(100, 4, true);
    std::shared_ptr<mxtest::RecordingNotifier> notifier = std::make_shared<mxtest::RecordingNotifier>();
    // Declared last and so destroyed first: the drive and the reply recorder, which it was given
    // in SetUp, outlive it.
    std::unique_ptr<MovrixComThread> thread;
};
}

TEST_F(MovrixScopeTest, TheStartAsksForTheActiveChannelsInAnEightByteRequest)
{
    // After the 'X' come the tables in channel order, filled up with zeros to eight bytes. With
    // the status-bit trigger 187 comes first and moves the channels back by one, the same order as
    // in the poll answer.
    const struct
    {
        bool statusBitTrigger;
        Bytes request;
    } cases[] = {{false, {'X', 74, 187, 152, 0, 0, 0, 0}}, {true, {'X', 187, 74, 187, 152, 0, 0, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.statusBitTrigger);
        drive.calls.clear();
        EXPECT_EQ(0, thread->StartScope(1000, 2, false, false, c.statusBitTrigger));
        const auto sent = drive.CallsOf("WriteChecked");
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(1u, sent[0].table);
        EXPECT_EQ(c.request, sent[0].data);
    }
    EXPECT_EQ((std::vector<std::string>{"started 0", "started 0"}), Notes());
}

TEST_F(MovrixScopeTest, AStartWithoutAStoreOrRefusedByTheDriveLeavesThePollOff)
{
    // The start request is written to table 1, so this makes the drive refuse it with 30. The code
    // comes back from StartScope and is also the number in the note.
    drive.failingTables[1] = 30;
    EXPECT_EQ(30, thread->StartScope(1000, 2, false, false, false));
    thread->SetScopeObjects(nullptr, notifier);
    EXPECT_EQ(4201, thread->StartScope(1000, 2, false, false, false));
    // The second start returned 4201 but left no note: a missing store is reported to the caller
    // alone.
    EXPECT_EQ((std::vector<std::string>{"started 30"}), Notes());
    // A poll without a store does tell the notifier: first the error, then the end of the
    // recording.
    thread->PollScope();
    EXPECT_EQ((std::vector<std::string>{"started 30", "error 4201", "stopped 0"}), Notes());
}

TEST_F(MovrixScopeTest, APollStoresOneSampleRecordReadByTheKindOfEachChannel)
{
    SetPollAnswer(3, false);
    ASSERT_EQ(0, thread->StartScope(1000, 2, false, false, false));
    thread->PollScope();
    // What a poll delivers waits as input until it is transferred. The count and the indices are
    // asked for after that.
    store->TransferInput();
    ASSERT_EQ(1u, store->GetHeldRecordCount());
    const uint32_t index = store->GetFirstIndex();
    // The -1.0 is no value the drive sends here, so a missing sample cannot pass for a real one.
    EXPECT_EQ(42.5, store->GetSample(0, index, -1.0));
    EXPECT_EQ(1.0, store->GetSample(2, index, -1.0)); // bit 1 of 0x2
    EXPECT_EQ(1234.0, store->GetSample(3, index, -1.0));
    EXPECT_EQ((std::vector<std::string>{"started 0"}), Notes());
}

TEST_F(MovrixScopeTest, APollAnswerOfAnotherLengthStopsTheRecording)
{
    // The full answer has 16 bytes. Cut by 2, the 14 left are no whole number of words and give
    // 4207; cut by 4, the 12 left are whole words but one channel short and give 4202. The uncut
    // case comes last and shows that a new start works after both errors.
    const struct
    {
        size_t cut;
        const char* note;
    } cases[] = {{2, "error 4207"}, {4, "error 4202"}, {0, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cut);
        SetPollAnswer(3, false);
        // A reference into the drive's records, so the resize shortens the very answer that the
        // poll will get.
        Bytes& answer = drive.records[{MovrixComThread::ScopeTable, 0}];
        answer.resize(answer.size() - c.cut);
        ResetNotes();
        ASSERT_EQ(0, thread->StartScope(1000, 2, false, false, false));
        thread->PollScope();
        if (c.note)
            EXPECT_EQ((std::vector<std::string>{"started 0", c.note, "stopped 0"}), Notes());
        else
            EXPECT_EQ((std::vector<std::string>{"started 0"}), Notes());
    }
}

TEST_F(MovrixScopeTest, TheFourthNoAnswerInARowIsReportedTheOthersAreNot)
{
    SetPollAnswer(3, false);
    ASSERT_EQ(0, thread->StartScope(1000, 2, true, false, false));
    // A drive that falls silent: the poll and every reconnect find no answer.
    drive.failingTables[1] = 7;
    // Both settings are needed: if the drive still went online, a reconnect would succeed and the
    // row of missing answers would break.
    drive.onlineResult = 7;
    for (int poll = 0; poll < 3; ++poll)
        thread->PollScope();
    EXPECT_EQ((std::vector<std::string>{"started 0", "link 0"}), Notes());
    // The fourth poll adds the error but no "stopped" note, so silence alone does not end the
    // recording.
    thread->PollScope();
    EXPECT_EQ((std::vector<std::string>{"started 0", "link 0", "error 7"}), Notes());
    // The link was lost on the first of them and posted once.
    ASSERT_EQ(1u, replies.Count());
    EXPECT_EQ(3, mxtest::ReplyAt<MovrixConnectInfoWxEvent>(replies, 0)->GetLinkState());
}

TEST_F(MovrixScopeTest, TheRecordingEndsAfterItsDurationOrEarlierOnATrigger)
{
    // A trigger does not stop at once: it lets the recording run on for 100 ms. State 5 sets off
    // the state trigger and state 3 does not; 0x10 in the status word sets off the other one, even
    // in an endless recording.
    const struct
    {
        const char* name;
        bool endless;
        bool stateTrigger;
        bool statusBitTrigger;
        uint32_t state;
        uint32_t statusWord;
        int64_t stopsAfterMs; // -1: keeps polling
    } cases[] = {
        {"plain", false, false, false, 5, 0, 1000},
        {"endless", true, false, false, 5, 0x10, -1},
        {"state trigger", false, true, false, 5, 0, 100},
        {"state trigger, no error", false, true, false, 3, 0, 1000},
        {"status-bit trigger", true, false, true, 3, 0x10, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetPollAnswer(c.state, c.statusBitTrigger, c.statusWord);
        ResetNotes();
        ASSERT_EQ(0, thread->StartScope(1000, 2, c.endless, c.stateTrigger, c.statusBitTrigger));
        // This poll at time 0 already sees the trigger, so elapsed counts from there: with steps
        // of 50 ms the poll at 50 goes on and the one at 100 stops.
        thread->PollScope();
        int64_t elapsed = 0;
        const int64_t stepMs = 50;
        // The limit of 5000 ms ends the loop for the endless case, five times the duration that it
        // was given and has to ignore.
        while (Notes().back() != "stopped 0" && elapsed < 5000)
        {
            clock.AdvanceMs(stepMs);
            elapsed += stepMs;
            thread->PollScope();
        }
        if (c.stopsAfterMs < 0)
            EXPECT_EQ("started 0", Notes().back());
        else
            EXPECT_EQ(c.stopsAfterMs, elapsed) << "the poll at the end is the last";
        // The endless case is still recording here and must be ended before the next start.
        thread->StopScope();
    }
}

// The panel announces a recording of d at interval p as d / p + 1 samples:
// the first at the start, the last at the end. Polled on time, the thread
// takes exactly those.
TEST_F(MovrixScopeTest, ARecordingTakesTheSamplesItsDurationAndIntervalAnnounce)
{
    // The division drops the remainder: 1000 / 30 is 33, plus the first sample makes 34, and the
    // last one is taken at 990 ms, not at 1000.
    const struct
    {
        int durationMs;
        int periodMs;
        uint32_t samples;
    } cases[] = {{10000, 20, 501}, {1000, 20, 51}, {1000, 30, 34}, {100, 10, 11}};
    // The fixture's store is made for 100 records, but the longest case has to hold 501 at once.
    store = std::make_shared<kq::ScopeRawData>(1000, 4, true);
    store->SetChannelAssignment(0, FloatValue);
    store->SetChannelAssignment(2, StatusBit);
    store->SetChannelAssignment(3, UnsignedValue);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.durationMs) + " ms at " + std::to_string(c.periodMs) + " ms");
        ASSERT_EQ(c.samples, uint32_t(c.durationMs / c.periodMs + 1)) << "as announced";
        SetPollAnswer(3, false);
        ResetNotes();
        ASSERT_EQ(0, thread->StartScope(c.durationMs, c.periodMs, false, false, false));
        // One poll more than the samples is allowed, so a recording that runs too long fails the
        // checks below instead of looping on.
        for (uint32_t poll = 0; poll <= c.samples && Notes().back() != "stopped 0"; ++poll)
        {
            // Poll first, then advance: the first sample belongs to time 0.
            thread->PollScope();
            clock.AdvanceMs(c.periodMs);
        }
        EXPECT_EQ("stopped 0", Notes().back());
        store->TransferInput();
        // The store is shared by the cases, so this count also shows that a start empties it.
        EXPECT_EQ(c.samples, store->GetHeldRecordCount());
        const uint32_t first = store->GetFirstIndex();
        // There is one interval less than there are samples: 34 samples at 30 ms span 33 * 30 =
        // 990 ms. The cast comes first so that the product is formed in 64 bits.
        EXPECT_EQ(int64_t(c.samples - 1) * c.periodMs * ScopedClock::TicksPerMs,
                  store->GetRecordTag(store->GetLastIndex()) - store->GetRecordTag(first))
            << "the samples keep the interval";
    }
}

TEST_F(MovrixScopeTest, TheInternalScopeConfigurationGoesToTheStoreAndTheDrive)
{
    EXPECT_EQ(0, thread->WriteScopeConfig(nullptr, 1, 0, 12.6, 0.5f, 9));
    // Nine words: the two ids, the four channels with 0 for the unassigned one, 12.6 rounded to
    // 13, the bits of the float 0.5, and the last argument. These same 36 bytes go to table 197.
    const kq::ScopeConfig config = store->GetScopeConfig();
    EXPECT_EQ(1u, config[0]);
    EXPECT_EQ(0u, config[1]);
    EXPECT_EQ(FloatValue, config[2]);
    EXPECT_EQ(0u, config[3]);
    EXPECT_EQ(StatusBit, config[4]);
    EXPECT_EQ(UnsignedValue, config[5]);
    EXPECT_EQ(13u, config[6]);
    float sampleTime = 0.0f;
    std::memcpy(&sampleTime, &config[7], sizeof(sampleTime));
    EXPECT_EQ(0.5f, sampleTime);
    EXPECT_EQ(9u, config[8]);
    const auto sent = drive.CallsOf("WriteChecked");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(197u, sent[0].table);
    ASSERT_EQ(36u, sent[0].data.size());
    EXPECT_EQ(0, std::memcmp(config.data(), sent[0].data.data(), 36));

    // Both ids 0 stop it; a listener of its own hears instead of the document.
    auto listener = std::make_shared<mxtest::RecordingNotifier>();
    EXPECT_EQ(0, thread->WriteScopeConfig(listener.get(), 0, 0, 0.0, 0.0f, 0));
    EXPECT_EQ((std::vector<std::string>{"started 0"}), Notes());
    EXPECT_EQ((std::vector<std::string>{"stopped 0"}), listener->log.Events());
}

TEST_F(MovrixScopeTest, TheInternalScopeStateAndInformationAreReadIntoTheStore)
{
    // Twelve different words, 0x11 to 0xCC, so a shifted one shows. The first two form a 64-bit
    // value, low word first, the third is the state word and the last nine are the configuration.
    Bytes state;
    for (uint32_t word = 1; word <= 12; ++word)
        PutWord(state, word * 0x11);
    drive.records[{197, 0}] = state;
    EXPECT_EQ(0, thread->ReadScopeState(nullptr));
    EXPECT_EQ(0x2200000011u, store->GetScopeState().value);
    EXPECT_EQ(0x33u, store->GetScopeState().word);
    EXPECT_EQ(0x44u, store->GetScopeConfig()[0]);
    EXPECT_EQ(0xCCu, store->GetScopeConfig()[8]);

    Bytes info;
    for (int i = 0; i < 16; ++i)
        PutFloat(info, 1.5f * i);
    // The address is built from the arguments of the read: 300 + 2 * 64 + 1 * 8000 = 8428.
    drive.SetMemory(300 + 64 * 2 + 8000 * 1, info);
    EXPECT_EQ(0, thread->ReadScopeInfo(nullptr, 300, 1, 2));
    const auto read = drive.CallsOf("RD_Page");
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(64u, read[0].table);
    EXPECT_EQ(0, std::memcmp(info.data(), store->GetScopeInfo().data(), 64));
    EXPECT_EQ((std::vector<std::string>{"state", "info"}), Notes());

    // A failed state query stores zeros; a failed page read stores nothing.
    drive.failingTables[197] = 41;
    drive.failingPages[300] = 30;
    EXPECT_EQ(41, thread->ReadScopeState(nullptr));
    EXPECT_EQ(0u, store->GetScopeState().word);
    // Both numbers are 0 here, which makes the address exactly the page 300 that was set to fail.
    EXPECT_EQ(30, thread->ReadScopeInfo(nullptr, 300, 0, 0));
    EXPECT_EQ(0, std::memcmp(info.data(), store->GetScopeInfo().data(), 64));
    // The failed state query is still announced, as it changed the store; the failed page read is
    // not.
    EXPECT_EQ((std::vector<std::string>{"state", "info", "state"}), Notes());
}

TEST(MovrixComThread, TellsItsDriveAndBaudRate)
{
    kqtest::FakeSpfDrive drive;
    const struct
    {
        const char* port;
        bool fast;
    } cases[] = {{"serial.spf:COM5", true}, {"serial.spf:COM5|115200", true}, {"serial.spf:COM5|38400", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.port);
        auto thread = mxtest::MakeThread(drive);
        ASSERT_EQ(0, thread->Connect(c.port));
        EXPECT_EQ(c.fast, thread->IsBaud115200());
        EXPECT_EQ("2331700042318", thread->GetIdentityText());
        EXPECT_EQ("Pump P3", thread->GetDriveName());
        EXPECT_EQ(0x3005Cu, thread->GetFirmwareVersion());
    }

    // Without identification the connect ends after the login.
    auto thread = mxtest::MakeThread(drive);
    // This has to come before the connect, which is where the identification would be read.
    thread->ClearReadDeviceDataFlag();
    // The connects in the loop above did read tables from this same drive, so their calls must go
    // first.
    drive.calls.clear();
    ASSERT_EQ(0, thread->Connect("serial.spf:COM5"));
    EXPECT_TRUE(drive.CallsOf("RD_Table").empty());
}
