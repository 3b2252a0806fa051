// The first-family document's writes and device operations, with a thread
// that is not started: which commands each operation queues and with what,
// the codes it gives, how the write answers reach the parameter set and the
// write listeners, and the EtherCAT template export.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/textbytes.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdeleteerrorhistorycommand.h"
#include "movrix/movrixerrorackcommand.h"
#include "movrix/movrixinternalscopecommand.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixrebootcommand.h"
#include "movrix/movrixsendremoteonoffcommand.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/movrixsendsetpointcommand.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixsetnamecommand.h"
#include "movrix/movrixsetparametercommand.h"
#include "movrix/movrixsetsendlutcommand.h"
#include "movrix/movrixstartselfcomcommand.h"
#include "movrix/movrixwriteiostimulationcommand.h"
#include "movrixdocumenttestsupport.h"
#include "support/fakespflibrary.h"
#include "support/manualcontrolids.h"
#include "support/testsupport.h"

#include <wx/dir.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace kqx::ParamKey;
using Commands = std::vector<std::string>;

const uint32_t ControllerSetpoint = 0xD005B;
using namespace kqtest::manualcontrol;
// Two inputs of the stimulation. Both are sent by the same command, unlike the setpoints and the
// on/off, which have commands of their own.
const uint32_t AnalogStimulation = 0xD0001;
const uint32_t DigitalStimulation = 0xD000B;

// Keeps the commands posted to it instead of queuing them, or refuses them
// as a command list whose lock is not free.
class RecordingThread : public MovrixComThread
{
public:
    explicit RecordingThread(kqtest::FakeSpfDrive& drive)
        : MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive))
    {
    }
    // The document sees the same result as from a real command list: true when the command was
    // taken, false when it was not. A refused command is destroyed on return, as its owner is the
    // parameter.
    bool AddCommand(std::unique_ptr<kqx::ThreadCommandProcessor> command, int) override
    {
        if (refuse)
            return false;
        // Held here without being run until TakeQueued runs it or a test clears the list, so a
        // test decides whether an answer ever comes.
        queued.push_back(std::move(command));
        return true;
    }

    // Stays in force until it is reset, so a loop that sets it has to set it back before its next
    // accepted send.
    bool refuse = false;
    std::vector<std::unique_ptr<kqx::ThreadCommandProcessor>> queued;
};

// Also true for a class derived from Command. If one command type came to derive from another,
// Describe would have to test the derived one first.
template <typename Command>
bool Is(const kqx::ThreadCommandProcessor& command)
{
    return dynamic_cast<const Command*>(&command) != nullptr;
}

std::string Describe(const kqx::ThreadCommandProcessor& command)
{
    if (Is<MovrixSendSetpointCommand>(command))
        return "setpoint";
    if (Is<MovrixSendRemoteOnOffCommand>(command))
        return "onoff";
    if (Is<MovrixWriteIOStimulationCommand>(command))
        return "stimulation";
    if (Is<MovrixSetParameterCommand>(command))
        return "parameter";
    if (Is<MovrixSetNameCommand>(command))
        return "name";
    if (Is<MovrixOscilloscopeCommand>(command))
        return "scope";
    if (Is<MovrixInternalScopeCommand>(command))
        return "internal scope";
    if (Is<MovrixSetSendLUTCommand>(command))
        return "lut";
    if (Is<MovrixErrorAckCommand>(command))
        return "ack";
    if (Is<MovrixDeleteErrorHistoryCommand>(command))
        return "delete history";
    if (Is<MovrixRebootCommand>(command))
        return "reboot";
    if (Is<MovrixStartSelfComCommand>(command))
        return "self-commissioning";
    // A command type without a name here shows up as "other" and breaks the comparison with the
    // expected list instead of going unnoticed.
    return "other";
}

// Fixture for an online document (state 10) whose commands stay in RecordingThread. A test changes
// properties and calls the document, looks at the queue with TakeQueued, which also runs the
// commands on the fake drive, and then passes the recorded replies back with DeliverReplies. Each
// half of a write can so be checked alone.
class MovrixDocumentWriteTest : public testing::Test
{
protected:
    MovrixDocumentWriteTest()
    {
        doc.Bind("serial.spf:COM3", 10);
        // The cast holds because the document's factory makes nothing but RecordingThread.
        thread = static_cast<RecordingThread*>(doc.GetComThread());
        // The replies go to the recorder in place of the document, so an answer has no effect
        // until DeliverReplies or the test itself hands it over.
        thread->ExchangeReplyHandler(&replies);
        // The link has to be up before TakeQueued can run commands on it, as no started thread
        // connects it here.
        EXPECT_EQ(0, thread->GetLink().Connect());
        // Drops the calls made by the connect, so that a test finds just its own writes.
        drive.calls.clear();
    }

    InverterParameterObjectVector& Parameters() { return *doc.GetParameters(); }
    // A property as read from the drive: not modified.
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        Parameters().CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        // Creating the property may mark it as edited. Clearing the mark afterwards means that a
        // mark found later comes from the operation under test.
        Parameters().ClearModified(id);
    }
    // A control value needs both parts: the value itself, and the override that says whether the
    // PC or the drive's own source decides.
    void AddControl(uint32_t id, const kq::TypedValue& value, bool manual)
    {
        Set(id, Value, value);
        Set(id, ManualOverride, manual);
    }
    // The commands queued since the last call, described; they are then run
    // on the drive (the thread's replies go to `replies`).
    Commands TakeQueued()
    {
        Commands described;
        for (const std::unique_ptr<kqx::ThreadCommandProcessor>& command : thread->queued)
        {
            described.push_back(Describe(*command));
            // Runs on the test's own thread and in queue order, so the writes and the replies are
            // there when the call returns, and the reply at an index belongs to the command at
            // that index.
            command->Run(thread);
        }
        thread->queued.clear();
        return described;
    }
    // The last 32-bit word written to the table.
    template <typename Word>
    Word LastWritten(unsigned table) const
    {
        // Zero-filled, so a write of the wrong size returns 0 after its failed expectation instead
        // of an undefined value.
        Word word{};
        const std::vector<kqtest::FakeSpfCall> writes = drive.CallsOf("WR_Table");
        // Walked from the back, because the drive's list also holds the writes of earlier rows and
        // the newest one to the table counts.
        for (auto call = writes.rbegin(); call != writes.rend(); ++call)
        {
            if (call->table != table)
                continue;
            EXPECT_EQ(sizeof(word), call->data.size());
            if (call->data.size() == sizeof(word))
                std::memcpy(&word, call->data.data(), sizeof(word));
            return word;
        }
        // A missing write is a failure of its own. The 0 returned below would otherwise satisfy a
        // test that expects 0 to be sent.
        ADD_FAILURE() << "nothing written to table " << table;
        return word;
    }
    // The setpoint goes out as a float in table 108, the on/off as a whole word in table 186.
    float SentSetpoint() const { return LastWritten<float>(108); }
    uint32_t SentOnOff() const { return LastWritten<uint32_t>(186); }
    // The manual-control warning, continued once.
    void ConfirmManualControl()
    {
        // Answers the warning with "continue" for as long as this object lives, so no dialog waits
        // for a user.
        fake::ScopedControlWarning warning(WarningContinue);
        AddControl(DigitalStimulation, false, false);
        // Switching on an override is what brings up the warning. The stimulation input serves
        // here because the tests that call this helper leave its override off.
        ASSERT_EQ(0, doc.SetParameterAttribute(DigitalStimulation, ManualOverride, true, false, nullptr, -1));
        ASSERT_TRUE(doc.IsManualOverrideConfirmed());
        // Takes the override back directly in the parameter set, so nothing is queued. The
        // confirmation remains with the document.
        Set(DigitalStimulation, ManualOverride, false);
    }
    // Hands the replies that the commands run so far posted to the document,
    // as its running thread would.
    void DeliverReplies()
    {
        // The counter is kept between calls, so a reply handed over once is not delivered again
        // when more commands have run.
        for (; delivered < replies.Count(); ++delivered)
        {
            // The document gets a copy, and the recorded reply stays as it was for later checks.
            std::unique_ptr<wxEvent> reply(replies.At(delivered).Clone());
            doc.Deliver(*reply);
        }
    }
    // The results that the write listeners of the recorder heard, in order.
    static std::vector<long> WriteResults(fake::ReplyRecorder& recorder)
    {
        // A write listener finds the outcome in the event's extra long, already converted to the
        // program's own error code; 0 means success.
        std::vector<long> results;
        for (size_t i = 0; i < recorder.Count(); ++i)
            results.push_back(recorder.At(i).GetExtraLong());
        return results;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::FakeSpfDrive drive;
    mxtest::TestMovrixDocument doc{[this] { return new RecordingThread(drive); }};
    // Borrowed from doc and valid while the document keeps its thread.
    RecordingThread* thread = nullptr;
    fake::ReplyRecorder replies;
    size_t delivered = 0;
};
}

// What is sent is 100 * value / upper limit, held within -100 to 100. Without the override, with a
// limit of 0 or with a value that is no number it is 0. The controller setpoint also needs the
// started flag, which the PC setpoint does not.
TEST_F(MovrixDocumentWriteTest, SetpointIsAPercentageOfTheLimitOnlyWhileThePcControlsIt)
{
    struct Case
    {
        uint32_t id;
        bool started;
        bool manual;
        double value;
        double limitHi;
        float sent;
    };
    // Worked through: 25 of 50 gives 50 percent. 80 of 50 would be 160 and is cut to 100, and -80
    // is cut to -100 likewise. For the PC setpoint, 10 of 40 gives 25 although it is not started.
    const Case cases[] = {
        {ControllerSetpoint, true, true, 25.0, 50.0, 50.0f},
        {ControllerSetpoint, true, true, 80.0, 50.0, 100.0f},
        {ControllerSetpoint, true, true, -80.0, 50.0, -100.0f},
        {ControllerSetpoint, true, true, 25.0, 0.0, 0.0f},
        {ControllerSetpoint, true, false, 25.0, 50.0, 0.0f},
        {ControllerSetpoint, false, true, 25.0, 50.0, 0.0f},
        // The PC setpoint only asks for the manual override.
        {PCSetpointId, false, true, 10.0, 40.0, 25.0f},
        {PCSetpointId, true, false, 10.0, 40.0, 0.0f},
        // A value that is no number stops the motor rather than running it backwards.
        {PCSetpointId, false, true, std::nan(""), 40.0, 0.0f},
        {PCSetpointId, false, true, 10.0, std::nan(""), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " started " << c.started << " manual "
                                        << c.manual << " value " << c.value << " limit " << c.limitHi);
        AddControl(c.id, c.value, c.manual);
        Set(c.id, SpcIsStarted, c.started);
        Set(c.id, LimitHi, c.limitHi);
        EXPECT_TRUE(c.id == PCSetpointId ? doc.SendPCSetpoint() : doc.SendControllerSetpoint());
        // The command is queued in the zero cases too. A stop has to reach the drive; leaving the
        // send out would let the last setpoint stand.
        EXPECT_EQ(Commands{"setpoint"}, TakeQueued());
        // Exact comparison works here because the expected percentages are whole numbers, which a
        // float holds exactly.
        EXPECT_EQ(c.sent, SentSetpoint());
    }
}

TEST_F(MovrixDocumentWriteTest, RemoteOnOffSendsItsValueUnderItsOverride)
{
    struct Case
    {
        bool on;
        bool manual;
        uint32_t word;  // table 186
    };
    // On and off under the override differ in the lowest bit, 1119 against 1118. Without the
    // override the word is 0 even though the value says on, so 0 is different from a plain off.
    for (const Case& c : {Case{true, true, 1119}, Case{false, true, 1118}, Case{true, false, 0}})
    {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " manual " << c.manual);
        AddControl(RemoteOnOffId, c.on, c.manual);
        EXPECT_TRUE(doc.SendRemoteOnOff());
        EXPECT_EQ(Commands{"onoff"}, TakeQueued());
        EXPECT_EQ(c.word, SentOnOff());
    }
}

TEST_F(MovrixDocumentWriteTest, ARemoteControlCommandNotQueuedShowsTheValueAsNotSent)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        // The ticket converts to false when no command was queued, so the same member pointer
        // serves the refused and the accepted send.
        WriteTicket (MovrixDocument::*send)();
        // Whether a refused send marks the value as modified. The stimulation covers several
        // inputs in one command and marks none of them.
        bool marksValue;
        size_t sent;
    };
    // A start under override takes the PC setpoint (there by then) ahead of it.
    const Case cases[] = {
        {"controller setpoint", ControllerSetpoint, &MovrixDocument::SendControllerSetpoint, true, 1},
        {"PC setpoint", PCSetpointId, &MovrixDocument::SendPCSetpoint, true, 1},
        {"on/off", RemoteOnOffId, &MovrixDocument::SendRemoteOnOff, true, 2},
        {"stimulation", AnalogStimulation, &MovrixDocument::WriteIOStimulation, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the control value there is nothing to send.
        if (c.marksValue)
        {
            EXPECT_FALSE((doc.*c.send)());
            EXPECT_TRUE(thread->queued.empty());
        }
        // From here on the value exists, so a false result below comes from the refused queue and
        // not from a missing value.
        AddControl(c.id, 1.0, true);
        thread->refuse = true;
        EXPECT_FALSE((doc.*c.send)());
        // The mark is what tells the user that the shown value did not reach the drive.
        EXPECT_EQ(c.marksValue, doc.IsParameterPropertyModified(c.id, Value));
        thread->refuse = false;
        EXPECT_TRUE((doc.*c.send)());
        EXPECT_EQ(c.sent, TakeQueued().size());
    }
}

// Shows which edits lead to a command. A parameter goes out for its value keys if auto-write is
// on, a user name even if it is off. Setpoints and on/off need the override or a change of it,
// while the stimulation is sent either way. An edit of any other kind stays local.
TEST_F(MovrixDocumentWriteTest, AnEditIsSentWhereTheDriveHoldsIt)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const wchar_t* key;
        bool manual;  // the control value's override after the edit
        bool autoWrite;
        Commands queued;
    };
    const Case cases[] = {
        {"parameter value", 0x20005, Value, false, true, {"parameter"}},
        {"parameter data set 2", 0x20005, Value2, false, true, {"parameter"}},
        {"parameter without auto-write", 0x20005, Value, false, false, {}},
        {"parameter, other key", 0x20005, Label, false, true, {}},
        {"user name", 0x200BD, UsrName, false, false, {"parameter"}},
        {"setpoint value, drive's own source", ControllerSetpoint, Value, false, true, {}},
        {"setpoint value under override", ControllerSetpoint, Value, true, true, {"setpoint"}},
        {"setpoint override taken back", ControllerSetpoint, ManualOverride, false, true, {"setpoint"}},
        {"PC setpoint under override", PCSetpointId, Value, true, true, {"setpoint"}},
        {"on/off, drive's own source", RemoteOnOffId, Value, false, true, {}},
        {"on/off override", RemoteOnOffId, ManualOverride, true, true, {"setpoint", "onoff"}},
        {"stimulation value without override", AnalogStimulation, Value, false, true, {"stimulation"}},
        // The input goes back to the drive: the stimulation is sent without it.
        {"stimulation override taken back", AnalogStimulation, ManualOverride, false, true, {"stimulation"}},
        {"stimulation override on", AnalogStimulation, ManualOverride, true, true, {"stimulation"}},
        {"station name", 0x160001, Value, false, true, {"name"}},
        {"actual value", 0x70010, Value, false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The values are laid down again for every row, because running the commands of the row
        // before and delivering their answers changes them.
        Set(0x20005, Value, 1.0);
        Set(0x20005, Value2, 1.0);
        Set(0x200BD, UsrName, wxString("Pump"));
        Set(0x160001, Value, wxString("station"));
        Set(0x70010, Value, 3.0);
        for (uint32_t id : {ControllerSetpoint, PCSetpointId})
            Set(id, LimitHi, 50.0);
        for (uint32_t id : {ControllerSetpoint, PCSetpointId, RemoteOnOffId, AnalogStimulation})
            AddControl(id, id == RemoteOnOffId ? kq::TypedValue(true) : kq::TypedValue(5.0), false);
        // Set as it stands after the edit, since WriteParameterValue is called once the new value
        // is in the parameter set and reads it from there.
        Set(c.id, ManualOverride, c.manual);
        doc.SetAutoWrite(c.autoWrite);
        fake::ReplyRecorder window;
        // The code is 0 in the rows that queue nothing too: an edit that needs no command has not
        // failed.
        EXPECT_EQ(0, doc.WriteParameterValue(c.id, c.key, &window, 7));
        EXPECT_EQ(c.queued, TakeQueued());
        // The window hears the answer of what was sent, and only of that;
        // a start's setpoint sent ahead of it is the drive's, not the edit's.
        DeliverReplies();
        // For the on/off override two commands are queued, the setpoint and the on/off. The
        // setpoint ahead is taken off, so the window is expected to hear 2 - 1 = 1 answer.
        const size_t ahead = c.id == RemoteOnOffId && c.queued.size() > 1 ? 1 : 0;
        EXPECT_EQ(c.queued.size() - ahead, window.Count());
    }
}

TEST_F(MovrixDocumentWriteTest, AParameterWriteCarriesTheAccessLevelAndItsMode)
{
    // A level chosen for this test, so that the 4 found at the end of the written data can be
    // traced back to it.
    fake::ScopedAccessLevel level(4);
    Set(0x20005, Value, 2.5);
    Set(0x200BD, UsrName, wxString("Pump"));
    EXPECT_EQ(0, doc.WriteParameterValue(0x20005, Value, nullptr, -1));
    EXPECT_EQ(0, doc.WriteParameterValue(0x200BD, UsrName, nullptr, -1));
    EXPECT_EQ((Commands{"parameter", "parameter"}), TakeQueued());
    // The casts below rely on this count and on both commands having been parameter writes,
    // checked just above.
    ASSERT_EQ(2u, replies.Count());
    const auto& value = static_cast<const MovrixParameterSetWxEvent&>(replies.At(0));
    const auto& name = static_cast<const MovrixParameterSetWxEvent&>(replies.At(1));
    // Option 0 stands for the value write and 2 for the user name, so the answer tells which of
    // the two it belongs to.
    EXPECT_EQ(0, value.GetOption());
    EXPECT_EQ(2, name.GetOption());
    EXPECT_EQ(2.5f, value.GetAnswer().Load<SpfParameterRecord>().value);
    // The access level travels as the last byte of the data of each checked write.
    for (const kqtest::FakeSpfCall& call : drive.CallsOf("WriteChecked"))
        EXPECT_EQ(4, call.data.back());
}

TEST_F(MovrixDocumentWriteTest, WithoutAThreadNothingIsSent)
{
    // Bind is not called on this document, so it has no thread at all, as opposed to a thread that
    // refuses a command.
    mxtest::TestMovrixDocument unbound([this] { return new RecordingThread(drive); });
    unbound.GetParameters()->CreateAndSetProperty(0x20005, Value, 1.0, kq::CreateOrSet, nullptr);
    unbound.GetParameters()->CreateAndSetProperty(AnalogStimulation, Value, 1.0, kq::CreateOrSet, nullptr);
    // Code 4 is also what a refused command gives. A caller need not tell the two apart: in both
    // cases nothing was sent.
    EXPECT_EQ(4, unbound.WriteParameterValue(0x20005, Value, nullptr, -1));
    EXPECT_EQ(4, unbound.WriteParameterValue(AnalogStimulation, Value, nullptr, -1));
    // With auto-write off the edit just stays in the parameter set. No thread is needed for that,
    // hence 0.
    unbound.SetAutoWrite(false);
    EXPECT_EQ(0, unbound.WriteParameterValue(0x20005, Value, nullptr, -1));
    EXPECT_FALSE(unbound.AcknowledgeError(nullptr));
    EXPECT_EQ(4, unbound.ScopeCommand(2, 0, 0, 0, 0, 0));
}

// Writing the push button ends the PC's control as a whole: the overrides go off, the on/off value
// and the started flag are cleared, and the three commands carry the zeros to the drive. The
// digital input starts without an override to show that an unchanged value is notified but not
// marked as unsent.
TEST_F(MovrixDocumentWriteTest, ThePushButtonTakesBackEveryOverride)
{
    fake::ReplyRecorder controls;
    AddControl(ControllerSetpoint, 20.0, true);
    AddControl(RemoteOnOffId, true, true);
    AddControl(AnalogStimulation, 2.0, true);
    AddControl(DigitalStimulation, true, false);
    AddControl(PushButtonId, true, false);
    for (uint32_t id : {ControllerSetpoint, RemoteOnOffId, AnalogStimulation, DigitalStimulation, PushButtonId})
        doc.AddListener(&controls, 1, id);

    // Even before the user confirmed the manual control in this run, all off
    // reaches the drive: it may still be under the PC's control from an
    // earlier one. The PC's run commands end with it.
    EXPECT_EQ(0, doc.WriteParameterValue(PushButtonId, Value, nullptr, -1));
    // The setpoint goes to zero ahead of the on/off word, and the stimulation follows last.
    EXPECT_EQ((Commands{"setpoint", "onoff", "stimulation"}), TakeQueued());
    EXPECT_EQ(0.0f, SentSetpoint());
    EXPECT_EQ(0u, SentOnOff());
    // The defaults of true in these reads make a missing property fail, so the flags must really
    // have been written as false.
    EXPECT_FALSE(doc.GetParameterBool(RemoteOnOffId, Value, true));
    EXPECT_FALSE(doc.GetParameterBool(ControllerSetpoint, SpcIsStarted, true));
    for (uint32_t id : {ControllerSetpoint, RemoteOnOffId, AnalogStimulation, DigitalStimulation})
    {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        EXPECT_FALSE(doc.GetParameterBool(id, ManualOverride, true));
        // The value shows as not sent where the override changed.
        EXPECT_EQ(id != DigitalStimulation, doc.IsParameterPropertyModified(id, Value));
    }
    // Every control value's items hear of it.
    const std::vector<uint32_t> notified = fake::NotifiedKeys(controls);
    // The digital input and the button itself are in this list too, although neither had an
    // override to lose.
    for (uint32_t id : {ControllerSetpoint, RemoteOnOffId, AnalogStimulation, DigitalStimulation, PushButtonId})
        EXPECT_NE(notified.end(), std::find(notified.begin(), notified.end(), id)) << std::hex << id;
}

TEST_F(MovrixDocumentWriteTest, AfterTheConfirmationTheNeutralValuesAreSent)
{
    ConfirmManualControl();
    AddControl(ControllerSetpoint, 20.0, true);
    // With the started flag and a limit of 40 the value 20 would be sent as 50 percent. The 0
    // found below can therefore come from nothing but the override being taken back.
    Set(ControllerSetpoint, SpcIsStarted, true);
    Set(ControllerSetpoint, LimitHi, 40.0);
    AddControl(RemoteOnOffId, true, true);
    AddControl(AnalogStimulation, 2.0, true);
    fake::ReplyRecorder window;
    doc.ClearManualOverrides(&window, 9);
    // No PC setpoint on this drive: no command for it.
    EXPECT_EQ((Commands{"setpoint", "onoff", "stimulation"}), TakeQueued());
    EXPECT_EQ(0.0f, SentSetpoint());
    EXPECT_EQ(0u, SentOnOff());
    DeliverReplies();
    const std::vector<uint32_t> told = fake::NotifiedKeys(window);
    // One answer per cleared override, in the order of the sends, although the window passed its
    // handler just once.
    EXPECT_EQ((std::vector<uint32_t>{ControllerSetpoint, RemoteOnOffId, AnalogStimulation}), told);
    // The id given with the handler comes back as the event's id, so a window can tell its own
    // requests apart.
    EXPECT_EQ(9, window.At(0).GetId());
}

// The "all off" button writes 0xD005C with its own handler: the answers of
// the sends it causes reach that handler, a refusal with its code.
TEST_F(MovrixDocumentWriteTest, ThePushButtonsWriterHearsTheAnswersOfTheSendsItCauses)
{
    ConfirmManualControl();
    AddControl(ControllerSetpoint, 20.0, true);
    AddControl(RemoteOnOffId, true, true);
    AddControl(PushButtonId, true, false);
    fake::ReplyRecorder button;
    EXPECT_EQ(0, doc.WriteParameterValue(PushButtonId, Value, &button, 12));
    EXPECT_EQ((Commands{"setpoint", "onoff", "stimulation"}), TakeQueued());
    // The replies are recorded but not delivered. The test needs their ids and makes its own
    // answers, one of them a refusal that the fake drive did not give.
    ASSERT_EQ(3u, replies.Count());
    // The drive takes the setpoint and refuses the on/off.
    MovrixSendSetpointReplyWxEvent setpoint(0);
    // The id ties an answer to the command it was given for. Without it the document could not
    // find the listener waiting for this send.
    setpoint.SetId(replies.At(0).GetId());
    doc.Deliver(setpoint);
    MovrixSendRemoteOnOffReplyWxEvent onOff(30);
    onOff.SetId(replies.At(1).GetId());
    doc.Deliver(onOff);
    EXPECT_EQ((std::vector<uint32_t>{ControllerSetpoint, RemoteOnOffId}), fake::NotifiedKeys(button));
    // The refusal arrives as the converted code and not as the raw 30, while the success stays 0.
    EXPECT_EQ((std::vector<long>{0, InverterDocument::ConvertSpfErrorCode(30)}), WriteResults(button));
    EXPECT_EQ(12, button.At(1).GetId());
    // The stimulation's answer is still out: the button goes before the document.
    doc.RemoveListener(&button);
}

// A drive with both setpoints answers both with the same kind of reply: each
// window hears the answer of its own write, and none waits for ever.
TEST_F(MovrixDocumentWriteTest, EachSetpointWriteIsAnsweredToTheWindowThatWroteIt)
{
    // Both setpoints are fully set up, so the two commands and their replies are of the same type
    // and only the ids tell them apart.
    for (uint32_t id : {ControllerSetpoint, PCSetpointId})
    {
        AddControl(id, 10.0, true);
        Set(id, SpcIsStarted, true);
        Set(id, LimitHi, 50.0);
    }
    fake::ReplyRecorder controller;
    fake::ReplyRecorder pc;
    EXPECT_EQ(0, doc.WriteParameterValue(ControllerSetpoint, Value, &controller, 7));
    EXPECT_EQ(0, doc.WriteParameterValue(PCSetpointId, Value, &pc, 8));
    EXPECT_EQ((Commands{"setpoint", "setpoint"}), TakeQueued());
    // Both answers are delivered in one go after both writes are out. An answer matched by its
    // type alone could end up with the wrong window.
    DeliverReplies();
    EXPECT_EQ((std::vector<uint32_t>{ControllerSetpoint}), fake::NotifiedKeys(controller));
    EXPECT_EQ((std::vector<uint32_t>{PCSetpointId}), fake::NotifiedKeys(pc));
}

// One stimulation writes every input at once: its answer ends the write of
// each, and the window that wrote hears it once.
TEST_F(MovrixDocumentWriteTest, TheStimulationAnswerEndsTheWriteOfEveryRemoteControlValue)
{
    // The suffix gives the literal the same unsigned type as the constants beside it; a braced
    // list with mixed types has no deducible element type.
    for (uint32_t id : {AnalogStimulation, 0xD0002u, DigitalStimulation})
    {
        AddControl(id, 1.0, true);
        // Marks the three inputs as edited. No window writes 0xD0002, so its mark can go away only
        // through the answers to the other two writes.
        Parameters().MarkPropertyModified(id, Value);
    }
    fake::ReplyRecorder analog;
    fake::ReplyRecorder digital;
    EXPECT_EQ(0, doc.WriteParameterValue(AnalogStimulation, Value, &analog, 3));
    EXPECT_EQ(0, doc.WriteParameterValue(DigitalStimulation, Value, &digital, 4));
    EXPECT_EQ((Commands{"stimulation", "stimulation"}), TakeQueued());
    DeliverReplies();
    for (uint32_t id : {AnalogStimulation, 0xD0002u, DigitalStimulation})
        EXPECT_FALSE(doc.IsParameterPropertyModified(id, Value)) << std::hex << id;
    EXPECT_EQ((std::vector<uint32_t>{AnalogStimulation}), fake::NotifiedKeys(analog));
    EXPECT_EQ((std::vector<uint32_t>{DigitalStimulation}), fake::NotifiedKeys(digital));
    // Two stimulations ran, so two answers came, yet this window heard one result: the one of its
    // own command.
    EXPECT_EQ((std::vector<long>{0}), WriteResults(analog));
}

TEST_F(MovrixDocumentWriteTest, AnAnswerStoresTheWrittenParameterAndARefusalKeepsTheEdit)
{
    struct Case
    {
        int32_t result;
        bool modifiedAfter;
        float valueAfter;
    };
    for (const Case& c : {Case{0, false, 12.5f}, Case{30, true, 7.0f}})
    {
        SCOPED_TRACE(c.result);
        Set(0x20011, Value, 7.0);
        Parameters().MarkPropertyModified(0x20011, Value);
        fake::ReplyRecorder window;
        // A ticket made by hand stands in for a queued write. The listener is registered under it,
        // and the answer below carries the same command id.
        const WriteTicket ticket(5);
        doc.AddWriteListener(&window, 3, 0x20011, ticket);
        MovrixParameterSetWxEvent answer;
        answer.SetId(ticket.GetCommandId());
        SpfParameterRecord record{};
        // 17 is 0x11, the low part of the id 0x20011, so the record names the same parameter as
        // the answer's id.
        record.header.word = 0x0400 | 17;
        record.value = 12.5f;
        answer.GetAnswer().Store(record);
        answer.GetAnswer().id = 0x20011;
        answer.GetAnswer().result = c.result;
        doc.Deliver(answer);
        // With result 0 the record's 12.5 replaces the 7.0 and the mark goes. With 30 the record
        // is ignored, and the edited 7.0 stays marked so that it can be sent again.
        EXPECT_EQ(c.modifiedAfter, doc.IsParameterPropertyModified(0x20011, Value));
        EXPECT_EQ(c.valueAfter, static_cast<float>(doc.GetParameterDouble(0x20011, Value, 0.0)));
        EXPECT_EQ((std::vector<long>{InverterDocument::ConvertSpfErrorCode(c.result)}), WriteResults(window));
    }
}

TEST_F(MovrixDocumentWriteTest, SetpointAndOnOffAnswersEndTheirWrites)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        int32_t result;
    };
    const Case cases[] = {{"setpoint", PCSetpointId, 0}, {"setpoint refused", PCSetpointId, 7},
                          {"on/off", RemoteOnOffId, 0}, {"on/off refused", RemoteOnOffId, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A second setpoint is present, so the document has to take the parameter from the write
        // registered under the ticket; the reply's type would fit both.
        AddControl(ControllerSetpoint, 1.0, true);
        AddControl(c.id, 1.0, true);
        Parameters().MarkPropertyModified(c.id, Value);
        fake::ReplyRecorder window;
        const WriteTicket ticket(6);
        doc.AddWriteListener(&window, 3, c.id, ticket);
        if (c.id == RemoteOnOffId)
        {
            MovrixSendRemoteOnOffReplyWxEvent answer(c.result);
            answer.SetId(ticket.GetCommandId());
            doc.Deliver(answer);
        }
        else
        {
            MovrixSendSetpointReplyWxEvent answer(c.result);
            answer.SetId(ticket.GetCommandId());
            doc.Deliver(answer);
        }
        // A refused send leaves the value marked as not sent, and an accepted one clears the mark.
        EXPECT_EQ(c.result != 0, doc.IsParameterPropertyModified(c.id, Value));
        EXPECT_EQ((std::vector<long>{InverterDocument::ConvertSpfErrorCode(c.result)}), WriteResults(window));
    }
}

TEST_F(MovrixDocumentWriteTest, ScopeCommandsQueueOrSetTheScopeState)
{
    // The scope state checked for each row lives in this data, so it has to exist before the first
    // command.
    doc.CreateScopeData(100, 2);
    struct Case
    {
        int kind;
        bool refuse;
        int32_t code;
        Commands queued;
        int32_t state;
    };
    // Kind 1 moves the state to start-sent, but only if its command was queued. Kind 2 is sent and
    // leaves the state alone. Kind 3 sets the data ready without a command, so the refusing thread
    // does not matter to it, and kind 0 does nothing.
    const Case cases[] = {
        {1, false, 0, {"scope"}, kqx::ScopeData::StateStartSent},
        {1, true, 4, {}, kqx::ScopeData::StateStopped},
        {2, false, 0, {"scope"}, kqx::ScopeData::StateStopped},
        {2, true, 4, {}, kqx::ScopeData::StateStopped},
        {3, true, 0, {}, kqx::ScopeData::StateReady},
        {0, false, 0, {}, kqx::ScopeData::StateStopped},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " refused " << c.refuse);
        // Puts back a common starting state, because the rows for kinds 1 and 3 leave a different
        // one behind.
        doc.SetScopeState(kqx::ScopeData::StateStopped);
        thread->refuse = c.refuse;
        EXPECT_EQ(c.code, doc.ScopeCommand(c.kind, 1000, 2, 0, 1, 0));
        EXPECT_EQ(c.queued.size(), thread->queued.size());
        thread->queued.clear();
        EXPECT_EQ(c.state, doc.GetScopeData()->GetState());
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // An unknown kind still returns 0; the internal-error box is the sign that it was not
    // understood.
    EXPECT_EQ(0, doc.ScopeCommand(9, 0, 0, 0, 0, 0));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
}

TEST_F(MovrixDocumentWriteTest, InternalScopeCommandsQueueTheirKind)
{
    doc.CreateScopeData(100, 2);
    struct Case
    {
        int kind;
        Commands queued;
    };
    // Reset and none work without the drive and queue nothing, so they also succeed while the
    // thread refuses commands.
    const Case cases[] = {{InternalScopeStart, {"internal scope"}},
                          {InternalScopePause, {"internal scope"}},
                          {InternalScopeStop, {"internal scope"}},
                          {InternalScopeWriteConfiguration, {"internal scope"}},
                          {InternalScopeReadStatus, {"internal scope"}},
                          {InternalScopeReset, {}},
                          {InternalScopeNone, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(0, doc.InternalScopeCommand(c.kind, nullptr, 1, 2.0, 3, 2));
        EXPECT_EQ(c.queued.size(), thread->queued.size());
        // Remembered before the list is emptied: it decides whether the refused repeat below has
        // to give 4 or 0.
        const bool queued = !thread->queued.empty();
        if (queued)
        {
            EXPECT_EQ(c.queued.front(), Describe(*thread->queued.front()));
        }
        thread->queued.clear();
        thread->refuse = true;
        EXPECT_EQ(queued ? 4 : 0, doc.InternalScopeCommand(c.kind, nullptr, 1, 2.0, 3, 2));
        thread->refuse = false;
    }
    EXPECT_EQ(kqx::ScopeData::StateReady, doc.GetScopeData()->GetState());
    EXPECT_EQ(0, doc.RequestInternalScopeData(0x100, 1, 2));
    EXPECT_EQ(1u, thread->queued.size());
    EXPECT_EQ(0, doc.InternalScopeCommand(5, nullptr, 0, 0.0, 0, 0));
    // The single box belongs to the unknown kind 5, which also proves that the calls before it
    // showed none.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
}

TEST_F(MovrixDocumentWriteTest, DeviceOperationsQueueTheirCommand)
{
    EXPECT_TRUE(doc.SendLookupTable({}, {}));
    EXPECT_TRUE(doc.AcknowledgeError(&replies));
    EXPECT_TRUE(doc.DeleteErrorHistory(&replies));
    EXPECT_TRUE(doc.StartSelfCommissioning(&replies));
    EXPECT_TRUE(doc.Reboot(5, &replies));
    Commands queued;
    // Described here instead of with TakeQueued, which would run the commands. This test is about
    // what is queued and in which order.
    for (const std::unique_ptr<kqx::ThreadCommandProcessor>& command : thread->queued)
        queued.push_back(Describe(*command));
    thread->queued.clear();
    EXPECT_EQ((Commands{"lut", "ack", "delete history", "self-commissioning", "reboot"}), queued);
    thread->refuse = true;
    EXPECT_FALSE(doc.AcknowledgeError(&replies));
}

TEST_F(MovrixDocumentWriteTest, ScopeChannelSourcesFollowTheActualValues)
{
    // Entered with the second one first, so the expected order cannot simply be the order of
    // entry.
    Set(0x60002, Value, 1.0);
    Set(0x60002, GroupIndex, 2L);
    Set(0x60001, Value, 1.0);
    Set(0x60001, GroupIndex, 1L);
    for (uint32_t id : {0x80005u, 0x30001u, 0x90003u, 0x90001u, 0x3000Fu})
        Set(id, Value, 0.0);
    kqx::ValueIdList sources;
    doc.CollectScopeChannelSources(sources);
    // The sources come out in the group order 0x6, 0x9, 0x3, 0x8 and ascending within a group, as
    // in 0x90001 before 0x90003, whatever the order in which they were set.
    EXPECT_EQ((kqx::ValueIdList{0x60001, 0x60002, 0x90001, 0x90003, 0x30001, 0x3000F, 0x80005}), sources);
}

namespace
{
// The process data of a drive: a value, its name and its EtherCAT data type
// (empty: none, whatever the templates give).
struct ProcessData
{
    uint32_t id;
    const char* name;
    const char* type;
};

void SetProcessData(InverterParameterObjectVector& parameters, const std::vector<ProcessData>& data)
{
    for (const ProcessData& item : data)
    {
        parameters.CreateAndSetProperty(item.id, Value, 1.0, kq::CreateOrSet, nullptr);
        // Both properties are removed first, so an empty name or type leaves the item without one
        // even if the parameter set already had it.
        parameters.RemoveProperty(item.id, kqx::ParamKey::ValueTable);
        parameters.RemoveProperty(item.id, EtherCatDataTypes);
        // The value set above is 1, and the table "1:Setpoint" gives that value its text. The
        // export so finds the name "Setpoint", and the data type in the same way from the second
        // table.
        if (*item.name)
            parameters.SetProperty(item.id, kqx::ParamKey::ValueTable, wxString("1:") + item.name, kq::CreateOrSet,
                                   nullptr);
        if (*item.type)
            parameters.SetProperty(item.id, EtherCatDataTypes, wxString("1:") + item.type, kq::CreateOrSet,
                                   nullptr);
    }
}

// A file written as UTF-16LE, as text.
wxString ReadUtf16File(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(kq::ReadFileBytes(path, bytes));
    std::wstring text;
    kq::AppendUtf16LEBytes(text, bytes.data(), bytes.size());
    return text;
}

std::string ReadBytes(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(kq::ReadFileBytes(path, bytes));
    return bytes;
}

// One expected entry as the export writes it: each line starts with the indentation of the marker
// it replaces and ends with CR LF. The bit length is 32 for the REAL and the UINT entries alike.
wxString Entry(const wxString& indent, const char* index, int subIndex, const char* name, const char* type)
{
    wxString text;
    for (const wxString& line :
         {wxString("<Entry>"), "\t<Index>" + wxString(index) + "</Index>",
          wxString::Format("\t<SubIndex>%d</SubIndex>", subIndex), wxString("\t<BitLen>32</BitLen>"),
          "\t<Name>" + wxString(name) + "</Name>", "\t<DataType>" + wxString(type) + "</DataType>",
          wxString("</Entry>")})
        text += indent + line + "\r\n";
    return text;
}

size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    // Counts hidden files too, so a temporary file left behind by an export would show. Without
    // the flag for directories it stays in this one folder.
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}
}

TEST_F(MovrixDocumentWriteTest, TheEtherCatExportFillsTheMarkersWithTheNamedProcessData)
{
    // ISO-8859-1 with LF and CR LF line ends; the text after a marker goes.
    folder.Write("resources", "EtherCatTemplate.xml",
                 "<?xml version=\"1.0\"?>\n<Pdo n=\"caf\xE9\">\r\n  <KqxOutputEntry/> old\n"
                 "\t\t<KqxInputEntry/>\n</Pdo>\n");
    // Two items have no name and so must not appear. They still use up their place: 0x20086 gets
    // sub-index 3 and 0x20088 gets 5, with 4 left out for 0x20087.
    SetProcessData(Parameters(), {{0x20086, "Setpoint", "REAL"},
                                  {0x20087, "", ""},
                                  {0x20088, "Control word", "UINT"},
                                  {0x20089, "", ""},
                                  {0x20070, "Speed", "REAL"}});
    kqtest::TempDir target;
    const wxString path = target.File("drive.xml");
    ASSERT_TRUE(doc.ExportEtherCatTemplate(path));
    // The byte E9 of the template is U+00E9 and has to survive the change to UTF-16. Outputs carry
    // index #x2000 and inputs #x3000, and in both the sub-index starts at 3, as for 0x20070.
    const wxString expected = wxString("<?xml version=\"1.0\"?>\r\n<Pdo n=\"caf") + wxUniChar(0xE9) + "\">\r\n" +
                              Entry("  ", "#x2000", 3, "Setpoint", "REAL") +
                              Entry("  ", "#x2000", 5, "Control word", "UINT") +
                              Entry("\t\t", "#x3000", 3, "Speed", "REAL") + "</Pdo>\r\n";
    EXPECT_EQ(expected.ToStdString(wxConvUTF8), ReadUtf16File(path).ToStdString(wxConvUTF8));
    // The file begins with the text itself and has no byte-order mark in front.
    EXPECT_EQ('<', ReadBytes(path).at(0));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWriteTest, AFailedEtherCatExportKeepsTheTargetItHad)
{
    folder.Write("resources", "EtherCatTemplate.xml", "<Pdo>\n<KqxInputEntry/>\n</Pdo>\n");
    // The first item is complete and the second has a name but no type, so the export fails after
    // it has already found something to write.
    SetProcessData(Parameters(), {{0x20070, "Speed", "REAL"}, {0x20071, "Torque", ""}});
    kqtest::TempDir target;
    const wxString path = target.Write("drive.xml", "the export before");
    EXPECT_FALSE(doc.ExportEtherCatTemplate(path));
    ASSERT_EQ(1u, boxes.Boxes().size());
    // The id is shown in decimal: 131185 is 0x20071, the item without a type.
    EXPECT_EQ("E1403 Unknown EtherCAT data type, ID='131185', value='1'.\nCheck file '" +
                  folder.File("resources", "EtherCatDataTypes.csv") + "'. !",
              boxes.Boxes()[0].message);
    EXPECT_EQ("the export before", ReadBytes(path));
    // Just the old file is there, so the failed export left no partial file beside it.
    EXPECT_EQ(1u, FilesIn(target.Path()));
}

TEST_F(MovrixDocumentWriteTest, EtherCatExportErrorsAreShown)
{
    kqtest::TempDir target;
    // The parent folder does not exist, so no file can be created there whatever its name.
    const wxString missingFolder = target.File("missing") + "/drive.xml";
    struct Case
    {
        const char* name;
        bool withTemplate;
        wxString path;
        wxString message;
    };
    // The last row names an existing folder as the target, so the failure comes when the finished
    // export is to take its place.
    const Case cases[] = {
        {"no template", false, target.File("drive.xml"),
         "E1402 EtherCAT template file '" + folder.File("resources", "EtherCatTemplate.xml") + "' is missing!"},
        {"target not creatable", true, missingFolder, "E10202 Unable to create file '" + missingFolder + "'!"},
        {"target not replaceable", true, target.Path(), "E10213 Unable to remove file '" + target.Path() + "'!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.withTemplate)
            folder.Write("resources", "EtherCatTemplate.xml", "<Pdo/>\n");
        else
            wxRemoveFile(folder.File("resources", "EtherCatTemplate.xml"));
        // Collects the boxes of this row alone, so the expected count is 1 for each of the three.
        kqtest::ExpectMessageBoxes shown;
        EXPECT_FALSE(doc.ExportEtherCatTemplate(c.path));
        ASSERT_EQ(1u, shown.Boxes().size());
        EXPECT_EQ(c.message, shown.Boxes()[0].message);
        // Holds after every failure, the last one included: nothing may remain in the target
        // folder.
        EXPECT_EQ(0u, FilesIn(target.Path()));
    }
}

TEST_F(MovrixDocumentWriteTest, TheShippedEtherCatTemplateTakesTheProcessData)
{
    // No template is written in this test, so the export works on the one that the program folder
    // already holds.
    SetProcessData(Parameters(), {{0x20070, "Speed", "REAL"}, {0x20086, "Setpoint", "UINT"}});
    kqtest::TempDir target;
    ASSERT_TRUE(doc.ExportEtherCatTemplate(target.File("drive.xml")));
    const wxString text = ReadUtf16File(target.File("drive.xml"));
    EXPECT_NE(wxString::npos, text.find("<Name>Speed</Name>"));
    EXPECT_NE(wxString::npos, text.find("<Name>Setpoint</Name>"));
    // The markers' names begin with this text, so finding none of it means that both kinds of
    // marker were replaced.
    EXPECT_EQ(wxString::npos, text.find("Kqx"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWriteTest, AnAcknowledgementOrDeletionIsAnsweredToTheWindowThatAskedForIt)
{
    const struct
    {
        const char* name;
        // A pointer to the base class's member, so both operations run through the same steps
        // below.
        bool (InverterDocument::*ask)(wxEvtHandler*);
    } operations[] = {{"acknowledge", &InverterDocument::AcknowledgeError},
                      {"delete history", &InverterDocument::DeleteErrorHistory}};
    for (const auto& operation : operations)
    {
        SCOPED_TRACE(operation.name);
        fake::ReplyRecorder first;
        fake::ReplyRecorder second;
        ASSERT_TRUE((doc.*operation.ask)(&first));
        // The first one's command never ran: no answer comes for it.
        thread->queued.clear();
        ASSERT_TRUE((doc.*operation.ask)(&second));
        // One command is left, the second window's. Its answer must not go to the first window,
        // which is still waiting for the same kind of reply.
        EXPECT_EQ(1u, TakeQueued().size());
        DeliverReplies();
        EXPECT_EQ(0u, first.Count()) << "the answer belongs to the second window's command";
        EXPECT_EQ(1u, second.Count());
        // The first recorder is still registered for an answer that will not come. It is taken off
        // before it is destroyed at the end of this round.
        doc.RemoveListener(&first);
    }
}
