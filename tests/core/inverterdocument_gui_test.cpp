/*
 * Runs the document core, through FakeDocument, against a fake drive and a real event loop,
 * covering connecting, time-out, lost links, reconnecting, lending the thread and scope recording.
 * The communication thread queues its replies on the document; they take effect only when RunUntil
 * lets events through, and the recorder registered as a listener then counts the notifications.
 * WaitWithoutEvents leaves replies in the queue, which lets a test act between the arrival of a
 * reply and its handling. A wxApp must exist.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/communicationpauseguard.h"
#include "fakedocument.h"
#include "replyrecorder.h"
#include "scopedtiming.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

namespace
{
using fake::FakeComThread;
using fake::FakeDocument;
using fake::ReplyRecorder;

// Runs the event loop until the condition holds; false after the generous time-out.
bool RunUntil(const std::function<bool()>& done)
{
    wxStopWatch watch;
    // The condition is tested before any event is handled, so one that already holds returns
    // without side effects.
    while (!done())
    {
        if (watch.Time() > kqtest::GenerousTimeoutMs)
            return false;
        // This delivers the queued replies and wxYield the timer and window events. The short
        // sleep gives the communication thread time to run.
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(1);
    }
    return true;
}

// Waits, without handling events, until the condition holds.
bool WaitWithoutEvents(const std::function<bool()>& done)
{
    wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > kqtest::GenerousTimeoutMs)
            return false;
        wxMilliSleep(1);
    }
    return true;
}

class DocumentGuiTest : public ::testing::Test
{
protected:
    DocumentGuiTest()
    {
        // One value for each id of the document's parameterList, so that the first read can
        // succeed.
        drive.SetValue(0x20001, 1.5);
        drive.SetValue(0x20002, 2.0);
        drive.SetValue(0x60001, 230.0);
        document.AddListener(&windows, 6154, 0x20001);
        document.AddListener(&windows, 8176, InverterDocument::KeyLinkState);
        document.AddListener(&windows, 6154, InverterDocument::KeyReadComplete);
    }
    // The recorder is declared after the document and destroyed before it. It must be off the list
    // by then, or the ending document could notify a dead handler.
    ~DocumentGuiTest() override { document.RemoveListener(&windows); }

    // Opens the document on a drive port and waits until it is ready.
    void OpenAndRead()
    {
        ASSERT_TRUE(document.OpenDevicePort("serial.spf:COM1"));
        ASSERT_TRUE(RunUntil([&] { return document.GetState() == InverterDocument::StateReady; }));
    }
    // How many notifications of the key the windows got.
    size_t Notified(uint32_t key)
    {
        size_t count = 0;
        for (size_t i = 0; i < windows.Count(); ++i)
            count += static_cast<uint32_t>(windows.At(i).GetInt()) == key;
        return count;
    }

    // Declared before the document, whose destructor still ends a thread that uses the drive and
    // the log.
    fake::Drive drive;
    kqtest::EventLog log;
    FakeDocument document{drive, &log};
    ReplyRecorder windows;
};
}

TEST_F(DocumentGuiTest, ADrivePortIsConnectedReadAndReady)
{
    ASSERT_TRUE(document.OpenDevicePort("serial.spf:COM1"));
    // No event has been handled yet, so an answer that is already queued cannot have moved the
    // state on.
    EXPECT_EQ(InverterDocument::StateConnecting, document.GetState());
    EXPECT_TRUE(document.IsConnectTimerRunning());
    ASSERT_TRUE(RunUntil([&] { return document.GetState() == InverterDocument::StateReady; }));
    EXPECT_FALSE(document.IsConnectTimerRunning());
    EXPECT_DOUBLE_EQ(1.5, document.GetParameterDouble(0x20001, kqx::ParamKey::Value, 0.0));
    EXPECT_DOUBLE_EQ(230.0, document.GetParameterDouble(0x60001, kqx::ParamKey::Value, 0.0));
    EXPECT_EQ(1u, Notified(0x20001));
    EXPECT_EQ(1u, Notified(InverterDocument::KeyLinkState));
    EXPECT_EQ(1u, Notified(InverterDocument::KeyReadComplete));
    EXPECT_EQ("COM1", document.GetUserReadableName());
}

TEST_F(DocumentGuiTest, AFailedConnectLeavesTheDocumentNotConnected)
{
    struct Case
    {
        const char* portText;
        int loginResult;
        int32_t state;
    };
    const Case cases[] = {
        {"serial.spf:COM1", 25, InverterDocument::StateNotConnected},
        {"serial.spf:COM1", fake::NoAnswer, InverterDocument::StateNotConnected},
        {"serial.auto:COM1", fake::NoAnswer, InverterDocument::StateOtherFamily},
        {"serial.auto:COM1", 25, InverterDocument::StateNotConnected},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %d", c.portText, c.loginResult));
        FakeDocument fresh(drive);
        drive.SetLoginResult(c.loginResult);
        // Without a file there is nothing worth saving: the failed connect must clear the mark,
        // and OnSaveModified then agrees without asking.
        fresh.Modify(true);
        ASSERT_TRUE(fresh.OpenDevicePort(c.portText));
        ASSERT_TRUE(RunUntil([&] { return fresh.GetState() == c.state; }));
        // The thread object is still there after the failure, but it has been stopped.
        EXPECT_FALSE(fresh.GetFakeThread()->IsRunning());
        EXPECT_FALSE(fresh.IsModified());
        EXPECT_TRUE(fresh.OnSaveModified());
    }
}

TEST_F(DocumentGuiTest, NoAnswerWithinTheConnectTimeOut)
{
    kqtest::Latch release;
    // The login blocks on the latch, so the 1 ms timer is sure to fire before any answer.
    drive.HoldLogins(&release);
    document.connectTimeoutMs = 1;
    {
        kqtest::ExpectMessageBoxes boxes;
        ASSERT_TRUE(document.OpenDevicePort("serial.spf:COM1"));
        ASSERT_TRUE(RunUntil([&] { return document.GetState() == InverterDocument::StateNotConnected; }));
        ASSERT_EQ(1u, boxes.Boxes().size());
    }
    // The late answer finds the document not connected and changes nothing.
    release.Open();
    // The time-out does not notify this key. The count of 1 comes from the late answer and shows
    // that it has been handled.
    ASSERT_TRUE(RunUntil([&] { return Notified(InverterDocument::KeyLinkState) == 1; }));
    EXPECT_EQ(InverterDocument::StateNotConnected, document.GetState());
    // The latch is local and dies before the fixture's drive, which must not keep a pointer to it.
    drive.HoldLogins(nullptr);
}

TEST_F(DocumentGuiTest, ALostLinkAndItsReturnLeaveAReadyDocumentReady)
{
    OpenAndRead();
    drive.SetSilent(true);
    ASSERT_TRUE(document.ReadParameter(0x20001));
    // The first notice came from opening and the second reports the loss. The failed read itself
    // is not notified under its id.
    ASSERT_TRUE(RunUntil([&] { return Notified(InverterDocument::KeyLinkState) == 2; }));
    EXPECT_FALSE(document.GetFakeThread()->GetConnection().IsOpen());
    drive.SetSilent(false);
    drive.SetValue(0x20001, 4.0);
    ASSERT_TRUE(document.ReadParameter(0x20001));
    ASSERT_TRUE(RunUntil([&] { return Notified(InverterDocument::KeyLinkState) == 3; }));
    // Two, not three: one from opening and one from this read, as the failed read in between did
    // not count.
    ASSERT_TRUE(RunUntil([&] { return Notified(0x20001) == 2; }));
    EXPECT_EQ(InverterDocument::StateReady, document.GetState());
    EXPECT_TRUE(document.GetFakeThread()->GetConnection().IsOpen());
    EXPECT_DOUBLE_EQ(4.0, document.GetParameterDouble(0x20001, kqx::ParamKey::Value, 0.0));
}

TEST_F(DocumentGuiTest, AFailedReconnectKeepsTheEditsOfAFileDocument)
{
    // The file name and the ready state make this a file document, whose edits must survive a
    // failed login. A document opened from a port loses its mark instead.
    document.SetFilename("/data/pump.mvx");
    document.SetReady();
    document.Modify(true);
    drive.SetLoginResult(25);
    ASSERT_TRUE(document.Connect("serial.spf:COM1"));
    EXPECT_EQ(InverterDocument::StateReconnecting, document.GetState());
    EXPECT_EQ("COM1|pump.mvx", document.GetUserReadableName());
    ASSERT_TRUE(RunUntil([&] { return document.GetState() == InverterDocument::StateNotConnected; }));
    EXPECT_TRUE(document.IsModified());
    kqtest::ExpectMessageBoxes boxes;
    // Abort makes OnSaveModified return false, which tells the caller not to go on.
    boxes.Answer(wxID_ABORT);
    EXPECT_FALSE(document.OnSaveModified());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("File 'pump.mvx' has changed. Do you want to save changes?", boxes.Boxes()[0].message);
}

TEST_F(DocumentGuiTest, ReconnectAndDisconnect)
{
    document.SetReady();
    document.libraryMissing = true;
    {
        kqtest::ExpectMessageBoxes boxes;
        // The thread cannot be created without the library, which accounts for the one box.
        EXPECT_FALSE(document.Connect("serial.spf:COM2"));
        EXPECT_EQ(1u, boxes.Boxes().size());
    }
    // A failed opening leaves a file document.
    EXPECT_FALSE(document.IsConnected());
    EXPECT_EQ(InverterDocument::StateReady, document.GetState());
    document.libraryMissing = false;
    ASSERT_TRUE(document.Connect("serial.spf:COM2"));
    ASSERT_TRUE(RunUntil([&] { return document.GetState() == InverterDocument::StateReady; }));
    document.Disconnect();
    EXPECT_FALSE(document.HasComThread());
    EXPECT_FALSE(document.IsConnected());
    EXPECT_EQ(InverterDocument::StateReady, document.GetState());
    // Disconnecting keeps the values that were read, so the document goes on as a file document.
    EXPECT_TRUE(document.HasParameter(0x20001));
    // An empty text reuses the port, which is gone now.
    EXPECT_FALSE(document.Connect(wxString()));
}

TEST_F(DocumentGuiTest, AReplyQueuedBeforeTheThreadWasLentIsDropped)
{
    OpenAndRead();
    drive.SetValue(0x20001, 9.0);
    // Taken before the read, so that a higher count means the reply is queued but not yet handled.
    const int queued = document.queuedEvents;
    ASSERT_TRUE(document.ReadParameter(0x20001));
    ASSERT_TRUE(WaitWithoutEvents([&] { return document.queuedEvents > queued; }));
    // The reply with 9.0 is still in the queue. From here on its sender is no longer the
    // document's own thread, so the stored 1.5 stays.
    InverterComThread* thread = document.DetachComThread();
    ASSERT_NE(nullptr, thread);
    ASSERT_TRUE(RunUntil([&] { return document.droppedReplies == 1; }));
    EXPECT_DOUBLE_EQ(1.5, document.GetParameterDouble(0x20001, kqx::ParamKey::Value, 0.0));
    document.AttachComThread(thread);
    ASSERT_TRUE(document.ReadParameter(0x20001));
    ASSERT_TRUE(RunUntil([&] { return document.GetParameterDouble(0x20001, kqx::ParamKey::Value, 0.0) == 9.0; }));
}

TEST_F(DocumentGuiTest, AGuardLendsTheThreadAndGivesItBack)
{
    OpenAndRead();
    FakeComThread* thread = document.GetFakeThread();
    // Declared outside the guard's block, so that it outlives the time in which the thread replies
    // to it.
    ReplyRecorder dialog;
    {
        // Without a document the guard pauses nothing until PauseByDetach is called.
        CommunicationPauseGuard guard(nullptr);
        guard.PauseByDetach(&document);
        ASSERT_EQ(thread, guard.GetThread());
        EXPECT_FALSE(document.HasComThread());
        EXPECT_EQ(nullptr, thread->GetReplyHandler());
        // The lent thread runs on without a handler, so the borrower has to set its own before it
        // expects a reply.
        thread->ExchangeReplyHandler(&dialog);
        ASSERT_TRUE(InverterComThread::PostRead(thread, 0x20002));
        ASSERT_TRUE(dialog.WaitFor(1));
        EXPECT_EQ(0x20002, dialog.At(0).GetInt());
    }
    EXPECT_EQ(thread, document.GetFakeThread());
    EXPECT_EQ(&document, thread->GetReplyHandler());
    EXPECT_TRUE(thread->IsRunning());
}

TEST_F(DocumentGuiTest, AGuardStopsTheCommunicationAndOpensItAgain)
{
    OpenAndRead();
    {
        // Given a document, the guard stops and deletes the thread instead of lending it. Its
        // destructor opens a new one.
        CommunicationPauseGuard guard(&document);
        EXPECT_FALSE(document.HasComThread());
        EXPECT_EQ(nullptr, guard.GetThread());
    }
    ASSERT_TRUE(document.HasComThread());
    EXPECT_TRUE(document.GetFakeThread()->IsRunning());
    // A single entry: the first thread was deleted, the one opened afterwards is still alive.
    EXPECT_EQ(std::vector<std::string>{"thread deleted"}, log.Events());
}

TEST_F(DocumentGuiTest, AGuardDoesNothingForADocumentWithoutCommunication)
{
    document.SetReady();
    CommunicationPauseGuard guard(&document);
    guard.PauseByDetach(&document);
    EXPECT_EQ(nullptr, guard.GetThread());
    EXPECT_FALSE(guard.Resume());
    EXPECT_FALSE(document.HasComThread());
}

TEST_F(DocumentGuiTest, AGuardEndsAThreadItStillHolds)
{
    OpenAndRead();
    // Without waiting for the stop: the command cannot end before the latch opens, which happens
    // on this same thread after the block.
    fake::ScopedTiming timing(0, 0);
    kqtest::Latch release;
    {
        CommunicationPauseGuard guard(nullptr);
        guard.PauseByDetach(&document);
        ASSERT_TRUE(guard.GetThread()->AddCommand(
            std::make_unique<fake::BlockingCommand>(nullptr, log, release), 50));
        ASSERT_FALSE(log.WaitFor(1).empty());
        // Without a document the thread is not given back.
        guard.PauseByStopping(nullptr);
    }
    EXPECT_FALSE(document.HasComThread());
    release.Open();
    // The last of three entries, after the command's run and deletion. Waiting for it keeps the
    // local latch alive as long as the thread needs it.
    EXPECT_EQ("thread deleted", log.WaitFor(3).back());
}

TEST_F(DocumentGuiTest, ThePortTextOfTheDocumentOrOfTheUsersChoice)
{
    kqtest::ScopedConfig config;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE, "mainframe");
    ASSERT_TRUE(kqx::WriteWindowConfigString(frame, "FilterSelect", "serial.spf:COM7"));
    int asked = 0;
    wxString offered;
    // Changes the text on each call but cancels the first, so the test can tell whether a
    // cancelled choice is thrown away.
    const auto choose = [&](wxString& portText) {
        ++asked;
        offered = portText;
        portText = "serial.spf:COM8";
        return asked == 1 ? wxID_CANCEL : wxID_OK;
    };
    {
        CommunicationPauseGuard guard(nullptr);
        EXPECT_EQ("", guard.GetPortText(frame, choose));
        EXPECT_EQ("serial.spf:COM7", offered);
        wxString kept;
        ASSERT_TRUE(kqx::ReadWindowConfigString(frame, "FilterSelect", kept));
        // The cancelled COM8 was not stored; only the second call, ended with OK, replaces COM7.
        EXPECT_EQ("serial.spf:COM7", kept);
        EXPECT_EQ("serial.spf:COM8", guard.GetPortText(frame, choose));
        ASSERT_TRUE(kqx::ReadWindowConfigString(frame, "FilterSelect", kept));
        EXPECT_EQ("serial.spf:COM8", kept);
        // Without a frame the user is still asked, the third time, and the choice is returned.
        EXPECT_EQ("serial.spf:COM8", guard.GetPortText(nullptr, choose));
    }
    EXPECT_TRUE(config.Config().HasGroup("/LastRun/Wndmainframe"));
    OpenAndRead();
    CommunicationPauseGuard guard(nullptr);
    guard.PauseByDetach(&document);
    // With a lent thread the document's own port is taken, so the count of questions stays at 3.
    EXPECT_EQ("serial.spf:COM1", guard.GetPortText(frame, choose));
    EXPECT_EQ(3, asked);
    frame->Destroy();
}

TEST_F(DocumentGuiTest, StoppingARecordingWaitsForItsAnswerThenStops)
{
    fake::ScopedTiming timing(100, 1);
    document.SetDevicePort(DevicePort("serial.spf:COM1"));
    kqx::ScopeData* scope = document.CreateScopeData(64, 2);
    OpenAndRead();
    EXPECT_EQ(0, document.ScopeCommand(1, 0, 0, 0, 0, 0));
    // ScopeCommand sets this itself; StateSampling follows only when the thread's started notice
    // has been handled.
    EXPECT_EQ(kqx::ScopeData::StateStartSent, scope->GetState());
    ASSERT_TRUE(RunUntil([&] { return scope->GetState() == kqx::ScopeData::StateSampling; }));
    EXPECT_TRUE(document.GetFakeThread()->IsPolling());
    const double samples[] = {1.0, 2.0};
    // Two values for two channels form one sample, hence the count of 1 below.
    ASSERT_TRUE(scope->GetRawData().AddSamples(samples, 2));
    document.StopScope();
    // The thread's report is taken at once: the recording stops with its sample, confirmed.
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
    EXPECT_EQ(1u, scope->GetSampleCount());
    EXPECT_FALSE(document.IsScopeStopUnconfirmed());
    // One start and one stop.
    EXPECT_EQ(2, document.scopeCommands);
    document.StopCommunication();
    EXPECT_FALSE(document.HasComThread());
}
