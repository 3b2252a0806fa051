// The first family's command objects run on a thread that is not started:
// the exchanges each one makes on the link, the one reply it posts and where
// that reply goes.
#include <gtest/gtest.h>

#include "movrix/movrixcommandreplywxevent.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixerrorackcommand.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixoscilloscopewxevent.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixreadvaluecommand.h"
#include "movrix/movrixrebootcommand.h"
#include "movrix/movrixsendcommandcommand.h"
#include "movrix/movrixsendsetpointcommand.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixsetnamecommand.h"
#include "movrix/movrixsetparametercommand.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/movrixwriteflashrecordcommand.h"
#include "movrix/movrixwriteflashrecordreplywxevent.h"
#include "movrix/movrixwriteiostimulationcommand.h"
#include "movrix/movrixthreadsupport.h"
#include "movrix/spfconnection.h"

#include <cstring>

namespace
{
using kqtest::Bytes;
using mxtest::ReplyAt;

const wxString DrivePort = "serial.spf:COM5";

// Gives a test a connected thread over a fake drive and an empty call list. The thread's own loop
// does not run, so a test drives it by hand, through Run or ExecuteNextCommand.
class MovrixCommandsTest : public testing::Test
{
protected:
    // The calls that Connect makes are dropped, so a test sees only the exchanges of its own
    // commands. The replies are not cleared: tests count them from index 0, which holds only as
    // long as Connect itself posts none.
    void SetUp() override
    {
        thread = mxtest::MakeThread(drive);
        thread->ExchangeReplyHandler(&replies);
        ASSERT_EQ(0, thread->Connect(DrivePort));
        drive.calls.clear();
    }
    // Runs the command as the thread would; its result.
    int Run(MovrixCommandProcessor&& command)
    {
        // Runs in the test's own thread, so the replies are already recorded on return and can be
        // checked without waiting.
        command.Run(thread.get());
        return command.GetResult();
    }
    // The tables stand in call order with repeats kept, so comparing the list checks the number
    // and order of the exchanges too.
    std::vector<unsigned> TablesOf(const std::string& call) const
    {
        std::vector<unsigned> tables;
        for (const kqtest::FakeSpfCall& c : drive.CallsOf(call))
            tables.push_back(c.table);
        return tables;
    }

    kqtest::FakeSpfDrive drive;
    fake::ReplyRecorder replies;
    // Declared last and so destroyed first: the drive and the recorder it was given outlive it.
    std::unique_ptr<MovrixComThread> thread;
};
}

TEST_F(MovrixCommandsTest, AReadAnswersWithTheBlockIdOrTheIdAndReadsTheTableOfItsKind)
{
    drive.tables[88] = {3, 0, 0, 0};
    drive.tables[115] = Bytes(16, 1);
    drive.tables[74] = {0, 0, 0x28, 0x42};
    drive.tables[66] = Bytes(24, 0);
    struct Case
    {
        uint32_t id;
        // The id the reply carries. Its low 16 bits are cleared when the value comes as part of a
        // block: 0x90003 is answered as 0x90000.
        uint32_t reported;
        int result;
        // The tables read, in order. Empty means that no table was read, which is no error by
        // itself: 0x10005 gives result 0 without a read.
        std::vector<unsigned> tables;
    };
    // The upper half of an id selects the kind. For kinds 6 and 7 the lower half is the table
    // number: 0x7004A reads table 0x4A = 74, and 0x70063 reads table 99, which is not filled here
    // and gives 41. Kinds 0, 0xD, 0xF, 0x12, 0x17 and 0x1A give 8 before any table is read.
    const Case cases[] = {
        {0x10002, 0x10002, 0, {88}},    {0x10005, 0x10005, 0, {}},      {0x90003, 0x90000, 0, {115}},
        {0x30004, 0x30000, 0, {66}},    {0x7004A, 0x7004A, 0, {74}},    {0x6004A, 0x6004A, 0, {74}},
        {0x50002, 0x50000, 0, {2}},     {0x0, 0x0, 8, {}},              {0xD0001, 0xD0001, 8, {}},
        {0xF0001, 0xF0001, 8, {}},      {0x120001, 0x120001, 8, {}},   {0x170001, 0x170001, 8, {}},
        {0x1A0000, 0x1A0000, 8, {}},    {0x70063, 0x70063, 41, {99}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        drive.calls.clear();
        // The recorder keeps the replies of the earlier cases, so this count is also the index of
        // the reply to come. A failed read must add exactly one as well.
        const size_t before = replies.Count();
        EXPECT_EQ(c.result, Run(MovrixReadValueCommand(c.id)));
        EXPECT_EQ(c.tables, TablesOf("RD_Table"));
        ASSERT_EQ(before + 1, replies.Count());
        const auto* value = ReplyAt<MovrixValueWxEvent>(replies, before);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(c.reported, value->GetValueId());
        EXPECT_EQ(c.result, value->GetResult());
    }
}

TEST_F(MovrixCommandsTest, StatusBitsComeFromTable114BeforeFirmware370AndFromTable187Since)
{
    drive.tables[114] = {1, 0, 0, 0};
    drive.tables[187] = {0x11, 0, 0, 0};
    const struct
    {
        // The version's decimal digits stand as hex digits: 0x0369 is 369, the last before the
        // change, and 0x0370 the first after it.
        uint16_t firmwareWord;
        unsigned table;
    } cases[] = {{0x0369, 114}, {0x0370, 187}, {0x0392, 187}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firmwareWord);
        drive.SetFirmwareWord(c.firmwareWord);
        // Closed and opened again so that each case reads over a connection made with its own
        // firmware word.
        thread->GetLink().Close();
        ASSERT_EQ(0, thread->GetLink().ConnectIfClosed());
        // Drops what the reopening exchanged; otherwise its table reads could show up among those
        // of the value.
        drive.calls.clear();
        EXPECT_EQ(0, Run(MovrixReadValueCommand(0x80003)));
        EXPECT_EQ(std::vector<unsigned>{c.table}, TablesOf("RD_Table"));
    }
}

TEST_F(MovrixCommandsTest, AReplyGoesToTheCommandsHandlerElseToTheThreadsElseNowhere)
{
    // Queued and taken from the list as the thread does.
    fake::ReplyRecorder own;
    ASSERT_TRUE(PostMovrixErrorAck(thread.get(), &own));
    ASSERT_TRUE(PostMovrixErrorAck(thread.get(), nullptr));
    // Each call takes one command, in the order posted: first the one with its own handler, then
    // the one that falls back to the thread's.
    EXPECT_TRUE(thread->ExecuteNextCommand());
    EXPECT_TRUE(thread->ExecuteNextCommand());
    EXPECT_EQ(1u, own.Count());
    EXPECT_EQ(1u, replies.Count());
    EXPECT_EQ(thread.get(), replies.At(0).GetEventObject());

    thread->ExchangeReplyHandler(nullptr);
    ASSERT_TRUE(PostMovrixErrorAck(thread.get(), nullptr));
    EXPECT_TRUE(thread->ExecuteNextCommand());
    EXPECT_EQ(1u, replies.Count());
    EXPECT_EQ(1u, own.Count());
    // The third write shows that a command with nowhere to send its reply is still carried out.
    EXPECT_EQ(std::vector<unsigned>({133, 133, 133}), TablesOf("WR_Table"));
}

TEST_F(MovrixCommandsTest, ARunWithoutAMovrixThreadLeavesResult1AndPostsNothing)
{
    // The recorder is given as the command's own handler, so a reply would have a place to go even
    // without a thread.
    MovrixErrorAckCommand command(&replies);
    command.Run(nullptr);
    EXPECT_EQ(1, command.GetResult());
    EXPECT_EQ(0u, replies.Count());
    EXPECT_TRUE(drive.calls.empty());
}

TEST_F(MovrixCommandsTest, PostingWithoutAThreadGivesFalse)
{
    EXPECT_FALSE(PostMovrixErrorAck(nullptr, &replies));
    EXPECT_FALSE(PostMovrixReboot(nullptr, 1, &replies));
    EXPECT_FALSE(PostMovrixSetName(nullptr, 0x20001, "name"));
    EXPECT_FALSE(PostMovrixScopeStop(nullptr));
    EXPECT_FALSE(RequestMovrixValue(nullptr, 0x10002));
    EXPECT_FALSE(RequestAllMovrixParameters(nullptr));
}

TEST_F(MovrixCommandsTest, WritesAnswerWithTheirOptionTheIdWrittenAndTheRecord)
{
    SpfParameterRecord parameter{};
    // Only the 17 returns in the reply's id: 0x20000 + 0x11 = 0x20011. The 0x0400 bit is not part
    // of it.
    parameter.header.word = 0x0400 | 17;
    parameter.value = 12.5f;
    // The 3 goes to the drive as the last of the 61 bytes written, at index 60; the 2 comes back
    // as the reply's option.
    EXPECT_EQ(0, Run(MovrixSetParameterCommand(parameter, 3, 2)));
    const auto* set = ReplyAt<MovrixParameterSetWxEvent>(replies, 0);
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(2, set->GetOption());
    EXPECT_EQ(0x20011u, set->GetValueId());
    EXPECT_EQ(0, set->GetResult());
    EXPECT_EQ(12.5f, set->GetAnswer().Load<SpfParameterRecord>().value);
    const auto written = drive.CallsOf("WriteChecked");
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(9u, written[0].table);
    EXPECT_EQ(61u, written[0].data.size());
    EXPECT_EQ(3, written[0].data[60]);

    // A write the drive refuses with 30 is still answered, with that number as the result.
    drive.failingTables[154] = 30;
    EXPECT_EQ(30, Run(MovrixWriteIOStimulationCommand(0xFF, {}, {}, nullptr)));
    const auto* stimulation = ReplyAt<MovrixParameterSetWxEvent>(replies, 1);
    ASSERT_NE(nullptr, stimulation);
    EXPECT_EQ(0xD0000u, stimulation->GetValueId());
    EXPECT_EQ(30, stimulation->GetResult());
    EXPECT_EQ(0, stimulation->GetOption());
}

TEST_F(MovrixCommandsTest, ANameOfAKindWithoutNamesAnswers8WithoutAnExchange)
{
    // Kind 7 takes no names. The refusal comes before the link is used, yet the reply still
    // carries option 3 and the full id.
    EXPECT_EQ(8, Run(MovrixSetNameCommand(0x70010, "Pump")));
    EXPECT_TRUE(drive.calls.empty());
    const auto* set = ReplyAt<MovrixParameterSetWxEvent>(replies, 0);
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(3, set->GetOption());
    EXPECT_EQ(0x70010u, set->GetValueId());
    EXPECT_EQ(8, set->GetResult());

    // Kind 2 does take names, but this one of 19 characters is refused with 4200.
    EXPECT_EQ(4200, Run(MovrixSetNameCommand(0x20005, "A name far too long")));
    EXPECT_EQ(4200, ReplyAt<MovrixParameterSetWxEvent>(replies, 1)->GetResult());
}

TEST_F(MovrixCommandsTest, TheScopeCommandTellsWhatItDid)
{
    const struct
    {
        int32_t kind;
        // What the reply reports: 1 for a start, 2 for a stop, and 0 for a kind that is neither,
        // which still ends with result 0.
        int32_t action;
    } cases[] = {{MovrixOscilloscopeCommand::Stop, 2}, {7, 0}, {-1, 0}};
    // The index also picks the reply, as each run posts one. The start below is therefore reply 3.
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].kind);
        EXPECT_EQ(0, Run(MovrixOscilloscopeCommand(cases[i].kind, 100, 2, false, false, false)));
        const auto* scope = ReplyAt<MovrixOscilloscopeWxEvent>(replies, i);
        ASSERT_NE(nullptr, scope);
        EXPECT_EQ(cases[i].action, scope->GetAction());
        EXPECT_EQ(0, scope->GetResult());
    }
    // Started without a scope store: refused, and still answered.
    EXPECT_EQ(4201, Run(MovrixOscilloscopeCommand(MovrixOscilloscopeCommand::Start, 100, 2, false, false, false)));
    EXPECT_EQ(1, ReplyAt<MovrixOscilloscopeWxEvent>(replies, 3)->GetAction());
    EXPECT_EQ(4201, ReplyAt<MovrixOscilloscopeWxEvent>(replies, 3)->GetResult());
}

TEST_F(MovrixCommandsTest, CommandsEchoTheirTagAddressAndSetpoint)
{
    EXPECT_EQ(0, Run(MovrixSendCommandCommand(5, 0xBEEF)));
    const auto* reply = ReplyAt<MovrixCommandReplyWxEvent>(replies, 0);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(0xBEEFu, reply->GetTag());
    EXPECT_EQ(5u, reply->GetCode());

    SpfDataBuffer record;
    record.data[0] = 0x12;
    record.data[1] = 0x34;
    // With the flash reads spoiled the command ends in 9, although the page write has gone out
    // with the two bytes asked for.
    drive.spoilFlashReads = true;
    EXPECT_EQ(9, Run(MovrixWriteFlashRecordCommand(0x4000, record, 2)));
    const auto* flash = ReplyAt<MovrixWriteFlashRecordReplyWxEvent>(replies, 1);
    ASSERT_NE(nullptr, flash);
    EXPECT_EQ(0x4000u, flash->GetAddress());
    EXPECT_EQ(9, flash->GetResult());
    EXPECT_EQ((Bytes{0x12, 0x34}), drive.CallsOf("WR_Page").at(0).data);

    // The setpoint is given as a double and sent as a 4-byte float. 37.25 is exact in both, so the
    // comparison needs no tolerance.
    EXPECT_EQ(0, Run(MovrixSendSetpointCommand(nullptr, 37.25)));
    float sent = 0.0f;
    const Bytes setpoint = drive.CallsOf("WR_Table").back().data;
    ASSERT_EQ(4u, setpoint.size());
    std::memcpy(&sent, setpoint.data(), sizeof(sent));
    EXPECT_EQ(37.25f, sent);
    EXPECT_EQ(108u, drive.CallsOf("WR_Table").back().table);
}

TEST_F(MovrixCommandsTest, AConnectToThePortInUseAnswers0WithoutTouchingTheLink)
{
    // SetUp has already connected this port, so the command only reports link state 0.
    EXPECT_EQ(0, Run(MovrixConnectCommand(DrivePort, nullptr)));
    EXPECT_TRUE(drive.calls.empty());
    const auto* info = ReplyAt<MovrixConnectInfoWxEvent>(replies, 0);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(0, info->GetLinkState());

    // Another port: the link is closed and opened on it; a failure is the answer.
    drive.onlineResult = 3;
    EXPECT_EQ(3, Run(MovrixConnectCommand("serial.spf:COM6", nullptr)));
    // The new port was tried before the failure. The old connection is not restored, so the link
    // stays closed.
    EXPECT_EQ(6, drive.port);
    EXPECT_EQ(3, ReplyAt<MovrixConnectInfoWxEvent>(replies, 1)->GetLinkState());
    EXPECT_FALSE(thread->GetConnection().IsOpen());
}

TEST_F(MovrixCommandsTest, ARebootReportsTheLinkLostAtOnceAndAnswersAfterTheWait)
{
    // Has to be in place before the command runs, or the test would sit through the default wait.
    mxtest::ScopedRebootWait wait(3, 1);
    EXPECT_EQ(0, Run(MovrixRebootCommand(0x77, nullptr)));
    ASSERT_EQ(2u, replies.Count());
    EXPECT_EQ(3, ReplyAt<MovrixConnectInfoWxEvent>(replies, 0)->GetLinkState());
    const auto* reply = ReplyAt<MovrixCommandReplyWxEvent>(replies, 1);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(0x77u, reply->GetTag());
    EXPECT_EQ(128u, reply->GetCode());
    EXPECT_FALSE(thread->GetConnection().IsOpen());
    // The loss was already told in the first reply, so it is not left standing as a change still
    // to be reported.
    EXPECT_FALSE(thread->GetConnection().IsLinkChanged());
}

TEST_F(MovrixCommandsTest, ARebootStoppedEarlyGives4205AndNoAnswer)
{
    // The default wait is 12 s; the stop request ends it after the first round.
    thread->RequestStop();
    EXPECT_EQ(4205, Run(MovrixRebootCommand(0x77, nullptr)));
    ASSERT_EQ(1u, replies.Count());
    EXPECT_EQ(3, ReplyAt<MovrixConnectInfoWxEvent>(replies, 0)->GetLinkState());
}
