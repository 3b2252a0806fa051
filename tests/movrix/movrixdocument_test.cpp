// The first-family document: its states after connect replies, the connect
// time-out, the end of the parameter read and the background read of the MMI
// data, driven by replies handed to it directly.
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"
#include "common.wx/parameters/parameterkeys.h"
#include "core/applicationproducts.h"
#include "core/documenttestsupport.h"
#include "core/fakecomthread.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/spfdatatypes.h"
#include "movrixdocumenttestsupport.h"
#include "support/fakespflibrary.h"
#include "support/testsupport.h"

#include <wx/timer.h>

namespace
{
using kqx::ParamKey::Value;

// The drive state's parameter key. In the connect tests its notice comes together with the link
// state's, and ahead of it.
const uint32_t DriveStateId = 0x70058;

// Fixture whose document gets its thread from a factory, so no real port is opened. Bind puts the
// document in a chosen state with a thread but leaves the link down; OpenDevicePort goes the whole
// way, and the reply then waits in the document's queue until HandleQueued.
class MovrixDocumentTest : public testing::Test
{
protected:
    MovrixDocumentTest()
    {
        // One recorder hears three keys, so a test that cares about one of them has to count it in
        // the list rather than compare the whole list.
        for (uint32_t key : {DriveStateId, InverterDocument::KeyLinkState, MovrixDocument::KeyBackgroundReadEnded})
            doc.AddListener(&listener, 1, key);
    }

    // The texts of the boxes shown so far.
    std::vector<wxString> BoxTexts() const
    {
        std::vector<wxString> texts;
        for (const kqx::MessageBoxRequest& box : boxes.Boxes())
            texts.push_back(box.message);
        return texts;
    }
    void FireConnectTimeout()
    {
        // The timer is not started. wxTimerEvent takes its id from the timer, so the
        // ConnectTimerId given here is what routes the event, and ProcessEvent handles it at once
        // without an event loop or a wait.
        wxTimer timer(&doc, MovrixDocument::ConnectTimerId);
        wxTimerEvent event(timer);
        doc.ProcessEvent(event);
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    // Declared ahead of doc, whose factory hands it to each new connection: members are destroyed
    // in reverse order, so the drive outlives the document.
    kqtest::FakeSpfDrive drive;
    mxtest::TestMovrixDocument doc{
        [this] { return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive)); }};
    fake::ReplyRecorder listener;
};
}

// A good reply moves a connecting document (5 or 6) to 7. A failed one moves it to 1 with a
// message, or to 2 without one on the auto port. States 1, 7 and 10 stay as they are whatever the
// reply, yet the listeners are still told.
TEST_F(MovrixDocumentTest, ConnectRepliesMoveTheStates)
{
    // Compared as a whole list, so the order and the number of notices count: the drive state
    // once, then the link state once.
    const std::vector<uint32_t> linkNotice = {DriveStateId, InverterDocument::KeyLinkState};
    struct Case
    {
        const char* port;
        int32_t state;
        int32_t reply;
        int32_t expectedState;
        std::vector<uint32_t> notified;
        // Beginnings of the expected messages, one per box; "E102" checks just the code.
        std::vector<wxString> texts;
    };
    const Case cases[] = {
        {"serial.spf:COM3", 5, 0, 7, linkNotice, {}},
        {"serial.spf:COM3", 6, 0, 7, linkNotice, {}},
        {"serial.auto:COM3", 5, 7, 2, linkNotice, {}},
        {"serial.spf:COM3", 5, 7, 1, linkNotice, {"E103 No answer received at serial port 'COM3'!"}},
        {"serial.spf:COM3", 6, 2, 1, linkNotice, {"E102"}},
        {"serial.spf:COM3", 10, 3, 10, linkNotice, {}},
        {"serial.spf:COM3", 10, 0, 10, linkNotice, {}},
        {"serial.spf:COM3", 1, 0, 1, linkNotice, {}},
        {"serial.spf:COM3", 7, 3, 7, linkNotice, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.port << " state " << c.state << " reply " << c.reply);
        // Made anew for each row, so the boxes of an earlier row do not count in this one.
        kqtest::ExpectMessageBoxes shown;
        fake::ReplyRecorder notified;
        mxtest::TestMovrixDocument subject(
            [this] { return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive)); });
        // Registered before Bind, so a notice sent while binding would also break the exact
        // comparison below.
        for (uint32_t key : {DriveStateId, InverterDocument::KeyLinkState})
            subject.AddListener(&notified, 1, key);
        subject.Bind(c.port, c.state);
        subject.DeliverConnectInfo(c.reply);
        EXPECT_EQ(c.expectedState, subject.GetState());
        EXPECT_EQ(c.notified, fake::NotifiedKeys(notified));
        // An assertion that ends the test, because the loop after it indexes the boxes by the
        // expected count.
        ASSERT_EQ(c.texts.size(), shown.Boxes().size());
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_TRUE(shown.Boxes()[i].message.StartsWith(c.texts[i])) << shown.Boxes()[i].message;
        // None of these rows passes the port on to another document, which would leave a command
        // here.
        EXPECT_EQ(0u, subject.commands.Count());
    }
}

// Reply 0 would take state 5 to 7 if it were accepted. The event is built bare and does not go
// through DeliverConnectInfo, so the document cannot match it to its own thread, and the state
// stays at 5.
TEST_F(MovrixDocumentTest, ReplyOfAnotherThreadIsDropped)
{
    doc.Bind("serial.spf:COM3", 5);
    MovrixConnectInfoWxEvent stale(0);
    doc.ProcessEvent(stale);
    EXPECT_EQ(5, doc.GetState());
}

TEST_F(MovrixDocumentTest, TimeoutWhileConnectingStopsTheLinkThatCameUpLate)
{
    ASSERT_TRUE(doc.OpenDevicePort("serial.spf:COM3"));
    EXPECT_EQ(5, doc.GetState());
    // The connect succeeds on the thread, but its reply is not handled before the time-out.
    while (doc.queuedEvents == 0)
        wxMilliSleep(5);
    // The successful reply is still queued here, so the document has to judge by its own state 5
    // and not by the link, which is already up.
    FireConnectTimeout();
    EXPECT_EQ(std::vector<wxString>{"E100 Communication DLL hanging!"}, BoxTexts());
    EXPECT_EQ(1, doc.GetState());
    EXPECT_FALSE(doc.HasComThread());
    EXPECT_FALSE(doc.IsLinkOnline());
    EXPECT_FALSE(drive.online);
    // Now the late success is handled. It must not revive the document: its thread is gone, and
    // state 1 has to stay.
    doc.HandleQueued();
    EXPECT_EQ(1, doc.GetState());
    EXPECT_FALSE(doc.HasComThread());
}

// In state 10 the same timer event shows the same text but keeps the thread and the state, unlike
// the time-out during a connect.
TEST_F(MovrixDocumentTest, TimeoutWhenOnlineOnlyShowsTheMessage)
{
    doc.Bind("serial.spf:COM3", 10);
    FireConnectTimeout();
    EXPECT_EQ(std::vector<wxString>{"E100 Communication DLL hanging!"}, BoxTexts());
    EXPECT_EQ(10, doc.GetState());
    EXPECT_TRUE(doc.HasComThread());
}

TEST_F(MovrixDocumentTest, ConnectWithOpenThreadReachesReading)
{
    ASSERT_TRUE(doc.OpenDevicePort("serial.spf:COM3"));
    while (doc.queuedEvents == 0)
        wxMilliSleep(5);
    // Handling the queued reply is what moves 5 to 7. State 10 is not reached yet, since it needs
    // the end of the parameter read.
    doc.HandleQueued();
    EXPECT_EQ(7, doc.GetState());
    EXPECT_TRUE(doc.IsLinkOnline());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A lent thread is taken back only by a document of its family: another
// family's is refused, and the document keeps what it had.
TEST_F(MovrixDocumentTest, AThreadOfAnotherFamilyIsNotTakenBack)
{
    doc.Bind("serial.spf:COM3", 10);
    InverterComThread* own = doc.GetComThread();
    fake::Drive otherDrive;
    fake::FakeComThread other(otherDrive);
    EXPECT_FALSE(doc.AttachComThread(&other));
    EXPECT_EQ(own, doc.GetComThread());
    // The refusal must also leave the foreign thread untouched: the document has not made itself
    // its reply handler.
    EXPECT_EQ(nullptr, other.GetReplyHandler());
}

// From state 6, reply 0 normally leads to 7. With a differing value in 0x50006 a serial document
// instead stays at 6, gives up its thread and posts a deviceconnect command naming the port, such
// as "deviceconnect(serial.spf:COM3)". The simulator goes on to 7 regardless.
TEST_F(MovrixDocumentTest, DifferentDriveHandsThePortToANewDocument)
{
    struct Case
    {
        const char* port;
        bool handedOver;
    };
    for (const Case& c : {Case{"serial.spf:COM3", true}, Case{"simulator.spf:Simulator", false}})
    {
        SCOPED_TRACE(c.port);
        mxtest::TestMovrixDocument subject(
            [this] { return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive)); });
        // This value is what sets the test apart from the plain connect from state 6, where the
        // parameter is not filled in and the document keeps its port.
        subject.GetParameters()->SetValueString(0x50006, "A1", nullptr);
        subject.Bind(c.port, 6);
        subject.DeliverConnectInfo(0);
        EXPECT_EQ(c.handedOver ? 6 : 7, subject.GetState());
        EXPECT_EQ(!c.handedOver, subject.IsConnected());
        EXPECT_EQ(!c.handedOver, subject.HasComThread());
        ASSERT_EQ(c.handedOver ? 1u : 0u, subject.commands.Count());
        if (c.handedOver)
        {
            EXPECT_EQ(wxString("deviceconnect(") + c.port + ")", subject.commands.At(0).GetString());
        }
    }
}

TEST_F(MovrixDocumentTest, OddFirmwareMarksTheStationNameUnreadable)
{
    doc.Bind("serial.spf:COM3", 5);
    // Set before Connect, so the link finds this firmware word when the document handles the
    // reply.
    drive.SetFirmwareWord(0x0357);
    ASSERT_EQ(0, static_cast<MovrixComThread*>(doc.GetComThread())->GetLink().Connect());
    doc.DeliverConnectInfo(0);
    // The default of 0 differs from the expected value, so a missing parameter cannot pass for a
    // marked one.
    EXPECT_EQ(4711u, doc.GetParameterULong(0x700C1, Value, 0));
}

TEST_F(MovrixDocumentTest, BesideTheOtherFamilyTheDriveNamesItselfByTheBrand)
{
    kqx::ResText::GetRuntimeText("Brand", "Device", "Brand device");
    kqx::ResText::GetRuntimeText("Brand", "Product", "Brand product");
    for (bool product2 : {false, true})
    {
        SCOPED_TRACE(product2);
        // The template setting lies outside the document, so it is switched before the document is
        // made and put back after the loop for the tests that follow.
        SetProduct2Template(product2);
        mxtest::TestMovrixDocument subject(
            [this] { return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive)); });
        subject.GetParameters()->SetValueString(0x50020, "as read", nullptr);
        subject.Bind("serial.spf:COM3", 5);
        subject.DeliverConnectInfo(0);
        EXPECT_EQ(product2 ? "Brand device" : "as read", subject.GetParameterString(0x50020, Value, wxString()));
        EXPECT_EQ(product2 ? "Brand product" : "",
                  subject.GetParameterString(0x50020, kqx::ParamKey::Label, wxString()));
    }
    SetProduct2Template(false);
}

// State 7 refuses the read that state 10 accepts. Being online is not enough for 0xD005B and
// 0x110001, which are refused even then.
TEST_F(MovrixDocumentTest, ReadsOnlyWhenOnline)
{
    doc.Bind("serial.spf:COM3", 7);
    EXPECT_FALSE(doc.ReadParameter(0x20001));
    doc.SetState(10);
    EXPECT_TRUE(doc.ReadParameter(0x20001));
    EXPECT_FALSE(doc.ReadParameter(0xD005B));
    EXPECT_FALSE(doc.ReadParameter(0x110001));
}

TEST_F(MovrixDocumentTest, EndOfReadMakesTheDocumentOnlineAndStartsTheBackgroundRead)
{
    doc.Bind("serial.spf:COM3", 7);
    doc.DeliverValue(InverterDocument::KeyReadComplete, 0);
    EXPECT_EQ(10, doc.GetState());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.HasParameter(0xD005B));
    EXPECT_TRUE(doc.HasParameter(0xD005C));
    EXPECT_FALSE(doc.HasParameter(0xD005D));
    EXPECT_TRUE(doc.IsBackgroundReadRunning());
    EXPECT_EQ(300, doc.GetReadProgressRange());

    // A second end of read in the ready state restarts the background read, modifies nothing.
    doc.DeliverValue(0xE0000, 0);
    doc.Modify(false);
    doc.DeliverValue(InverterDocument::KeyReadComplete, 0);
    EXPECT_EQ(10, doc.GetState());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(20, doc.GetReadProgress());
}

TEST_F(MovrixDocumentTest, BackgroundReadSkipsRefusedNumbersAndEndsAtTheFirstMissingOne)
{
    doc.Bind("serial.spf:COM3", 10);
    doc.StartReadAll();
    doc.DeliverValue(0xE0000, 0);
    doc.DeliverValue(0xE0001, SPF::RecordRefused);
    doc.DeliverValue(0xE0002, 0);
    EXPECT_TRUE(doc.IsBackgroundReadRunning());
    // The progress is 20 right after a start, as the test above shows; with the answers up to
    // 0xE0002 it is 22. The refused 0xE0001 does not hold it up.
    EXPECT_EQ(22, doc.GetReadProgress());
    // RecordNotHeld ends the read, where RecordRefused merely skipped a number. The end is
    // notified once and the range goes back to 0.
    doc.DeliverValue(0xE0003, SPF::RecordNotHeld);
    EXPECT_FALSE(doc.IsBackgroundReadRunning());
    EXPECT_EQ(0, doc.GetReadProgressRange());
    const std::vector<uint32_t> keys = fake::NotifiedKeys(listener);
    EXPECT_EQ(1, std::count(keys.begin(), keys.end(), MovrixDocument::KeyBackgroundReadEnded));
}

TEST_F(MovrixDocumentTest, SimulationHasNoBackgroundRead)
{
    doc.Bind("simulator.spf:Simulator", 10);
    doc.StartReadAll();
    EXPECT_FALSE(doc.IsBackgroundReadRunning());
    EXPECT_EQ(0, doc.GetReadProgressRange());
}

TEST_F(MovrixDocumentTest, FailedReadBeforeOnlineWithTheLinkDownLeavesForDisconnected)
{
    doc.Bind("serial.spf:COM3", 7);
    // The link was not connected after Bind, so this failed read finds it down and state 7 falls
    // back to 1.
    doc.DeliverValue(0x20001, 7);
    EXPECT_EQ(1, doc.GetState());

    // Online, the link state is told instead.
    doc.SetState(10);
    doc.DeliverValue(0x20001, 7);
    EXPECT_EQ(10, doc.GetState());
}

TEST_F(MovrixDocumentTest, DriveStateIsAlwaysNotified)
{
    doc.Bind("serial.spf:COM3", 10);
    // The same value comes twice. The second answer changes nothing in the parameter set but must
    // still be notified, hence a count of 2.
    for (int i = 0; i < 2; ++i)
    {
        MovrixValueWxEvent event;
        event.GetAnswer().id = DriveStateId;
        event.GetAnswer().result = 0;
        event.GetAnswer().Store(uint32_t{3});
        doc.Deliver(event);
    }
    const std::vector<uint32_t> keys = fake::NotifiedKeys(listener);
    EXPECT_EQ(2, std::count(keys.begin(), keys.end(), DriveStateId));
    EXPECT_EQ(3u, doc.GetParameterULong(DriveStateId, Value, 0));
}

TEST_F(MovrixDocumentTest, UnknownDriveStateIsReportedOnceUntilAKnownOneCame)
{
    doc.Bind("serial.spf:COM3", 10);
    struct Step
    {
        uint32_t state;
        bool known;
        size_t reports;  // internal-error boxes so far
    };
    // A repeated 9 stays silent and a different unknown 12 is reported. The known 3 clears the
    // memory, so the second 12 is reported again and the count reaches 3.
    const Step steps[] = {{9, false, 1}, {9, false, 1}, {12, false, 2}, {3, true, 2}, {12, false, 3}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.state);
        doc.GetParameters()->SetValueULong(DriveStateId, step.state, nullptr);
        const MovrixDocument::DriveStateLook look = doc.GetDriveStateLook();
        EXPECT_EQ(step.known, look.known);
        EXPECT_EQ(step.known, !look.text.empty());
        EXPECT_EQ(step.reports, boxes.Boxes().size());
    }
    EXPECT_TRUE(boxes.Boxes().back().message.StartsWith("E99998"));
    // The link is down: red on yellow with the tool tip.
    doc.GetParameters()->SetValueULong(DriveStateId, 3, nullptr);
    const MovrixDocument::DriveStateLook offline = doc.GetDriveStateLook();
    EXPECT_EQ(*wxRED, offline.foreground);
    EXPECT_EQ("Device disconnected", offline.toolTip);
}
