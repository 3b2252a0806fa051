/*
 * Exercises InverterComThread through FakeComThread: creation by port text, queuing, reply
 * routing, link notices, the scope and the ways a thread ends. The worker runs commands against a
 * fake drive, while the test thread waits on a ReplyRecorder or an EventLog and uses a Latch to
 * hold a command at a known point. A started thread is ended by StopAndDelete, which may leave the
 * deletion to the thread itself, so the drive, log and latch a thread uses must outlive it. The
 * factory tests share availability flags at file level and set them back to true at their end.
 */
#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"
#include "core/oszilliscopeeventnotifier.h"
#include "fakecomthread.h"
#include "replyrecorder.h"

#include <memory>
#include <vector>

namespace
{
using fake::FakeComThread;
using fake::ReplyRecorder;

// Generous for a thread that is able to stop: 200 tries of 50 ms come to about 10 seconds.
const int StopTries = 200;
const int StopIntervalMs = 50;

// The family factories are process-wide: each test installs its own and puts
// back what was there.
class ScopedFactories
{
public:
    ScopedFactories(const InverterComThread::FamilyFactory& spf, const InverterComThread::FamilyFactory& driveSupport)
    {
        InverterComThread::SetFamilyFactory(InverterComThread::SpfFamily, spf);
        InverterComThread::SetFamilyFactory(InverterComThread::DriveSupportFamily, driveSupport);
    }
    // Leaves both families with empty factories, for which CreateForPort returns null.
    ~ScopedFactories()
    {
        InverterComThread::SetFamilyFactory(InverterComThread::SpfFamily, {});
        InverterComThread::SetFamilyFactory(InverterComThread::DriveSupportFamily, {});
    }
};

// At namespace scope because the factory lambdas below capture nothing. The flags are read at each
// call, so a test can change them after it has installed the factories.
fake::Drive spfDrive;
fake::Drive driveSupportDrive;
bool spfAvailable = true;
bool driveSupportAvailable = true;

InverterComThread::FamilyFactory SpfFactory()
{
    return {[] { return spfAvailable; }, []() -> InverterComThread* { return new FakeComThread(spfDrive); }};
}

InverterComThread::FamilyFactory DriveSupportFactory()
{
    return {[] { return driveSupportAvailable; },
            []() -> InverterComThread* { return new FakeComThread(driveSupportDrive); }};
}

// A command that answers its own handler, or the thread's when it has none.
class EchoCommand : public fake::FakeCommand
{
public:
    using FakeCommand::FakeCommand;

protected:
    void Execute(FakeComThread& thread) override { Reply(thread, 9, 0); }
};

// A started fake thread with a recorder as its reply handler, stopped at the end.
class ComThreadTest : public ::testing::Test
{
protected:
    // The thread is not started here, so that a test can fill the queue before anything is taken
    // from it. The handler is in place before the first reply.
    ComThreadTest() : thread(new FakeComThread(drive, &log))
    {
        thread->ExchangeReplyHandler(&replies);
    }
    // Runs before the members are destroyed, so the thread has ended while the drive, the log and
    // the recorder still exist.
    ~ComThreadTest() override { EXPECT_TRUE(InverterComThread::StopAndDelete(thread, StopTries, StopIntervalMs)); }

    void Start() { ASSERT_EQ(0, thread->Start()); }

    fake::Drive drive;
    kqtest::EventLog log;
    ReplyRecorder replies;
    // A raw pointer because StopAndDelete has to delete it; a thread that stops late deletes
    // itself.
    FakeComThread* thread;
};
}

TEST(InverterComThreadFactory, ChoosesTheFamilyByTheKindOfThePort)
{
    ScopedFactories factories(SpfFactory(), DriveSupportFactory());
    struct Case
    {
        const char* portText;
        bool spfFree;
        bool driveSupportFree;
        // Null where no thread may be created.
        fake::Drive* expected;
    };
    // There is no falling back to the other family: serial.drivesupport:COM3[1] gives null when
    // its own library is missing, although the spf one is there. Ports that are neither, such as
    // drive.mvx, get a thread while spf is available.
    const Case cases[] = {
        {"serial.drivesupport:COM3[1]", true, true, &driveSupportDrive},
        {"serial.drivesupport:COM3[1]", true, false, nullptr},
        {"serial.spf:COM3", true, true, &spfDrive},
        {"serial.auto:COM3", true, false, &spfDrive},
        {"simulator.spf:Simulator", true, true, &spfDrive},
        {"serial.spf:COM3", false, true, nullptr},
        {"drive.mvx", true, true, &spfDrive},
        {"usb.spf:COM3", true, true, &spfDrive},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %d %d", c.portText, c.spfFree, c.driveSupportFree));
        spfAvailable = c.spfFree;
        driveSupportAvailable = c.driveSupportFree;
        std::unique_ptr<InverterComThread> thread(InverterComThread::CreateForPort(c.portText));
        ASSERT_EQ(c.expected != nullptr, thread != nullptr);
        // A created thread is not yet running, which is why the unique_ptr may delete it without
        // stopping it first.
        EXPECT_FALSE(thread && thread->IsRunning());
    }
    // The flags outlive the test, and the next one expects both to be true.
    spfAvailable = driveSupportAvailable = true;
}

TEST(InverterComThreadFactory, LibraryAvailabilityOfAnyFamily)
{
    {
        // Kept in a block of its own: its destructor clears the factories and must run before the
        // next ones are installed.
        ScopedFactories none({}, {});
        EXPECT_FALSE(InverterComThread::IsAnyFamilyLibraryAvailable());
        EXPECT_EQ(nullptr, InverterComThread::CreateForPort("serial.spf:COM1"));
    }
    ScopedFactories factories(SpfFactory(), DriveSupportFactory());
    // One library is enough; the answer turns false only when the second flag is cleared too.
    spfAvailable = false;
    EXPECT_TRUE(InverterComThread::IsAnyFamilyLibraryAvailable());
    driveSupportAvailable = false;
    EXPECT_FALSE(InverterComThread::IsAnyFamilyLibraryAvailable());
    spfAvailable = driveSupportAvailable = true;
}

// Callers such as FakeDocument rely on this and pass their thread pointer unchecked. Ending
// nothing counts as success, posting to nothing as failure.
TEST(InverterComThreadPosting, NothingWithoutAThread)
{
    EXPECT_FALSE(InverterComThread::PostConnect(nullptr, "serial.spf:COM1"));
    EXPECT_FALSE(InverterComThread::PostDisconnect(nullptr));
    EXPECT_FALSE(InverterComThread::PostRead(nullptr, 0x20001));
    EXPECT_TRUE(InverterComThread::StopAndDelete(nullptr, 1, 1));
}

TEST_F(ComThreadTest, ConnectRepliesToTheThreadsHandlerAndKeepsAPortItHolds)
{
    Start();
    ASSERT_TRUE(InverterComThread::PostConnect(thread, "serial.spf:COM1"));
    ASSERT_TRUE(replies.WaitFor(1));
    // Set only after the first answer has arrived, or the worker could use it for the first login
    // already.
    drive.SetLoginResult(25);
    // A repeated login would now give 25. The answer 0 therefore shows that the open link to COM1
    // was kept, while COM2 needs a login and gets the 25.
    ASSERT_TRUE(InverterComThread::PostConnect(thread, "serial.spf:COM1"));
    ASSERT_TRUE(InverterComThread::PostConnect(thread, "serial.spf:COM2"));
    ASSERT_TRUE(InverterComThread::PostDisconnect(thread));
    ASSERT_TRUE(replies.WaitFor(4));
    EXPECT_EQ(fake::ConnectInfoEvent, replies.At(0).GetEventType());
    EXPECT_EQ(0, replies.At(0).GetInt());
    // The link targets that port text already: nothing happens.
    EXPECT_EQ(0, replies.At(1).GetInt());
    EXPECT_EQ(25, replies.At(2).GetInt());
    EXPECT_EQ(fake::DoneEvent, replies.At(3).GetEventType());
    // The port text survives both the failed login and the disconnect.
    EXPECT_EQ("serial.spf:COM2", thread->GetConnection().GetPort().ToString());
    EXPECT_FALSE(thread->GetConnection().IsOpen());
    EXPECT_TRUE(thread->IsReplyFrom(replies.At(0)));
}

TEST_F(ComThreadTest, RepliesGoToTheCommandsHandlerElseTheThreadsElseNowhere)
{
    ReplyRecorder own;
    Start();
    ASSERT_TRUE(thread->AddCommand(std::make_unique<EchoCommand>(&own), 50));
    ASSERT_TRUE(thread->AddCommand(std::make_unique<EchoCommand>(nullptr), 50));
    ASSERT_TRUE(own.WaitFor(1));
    ASSERT_TRUE(replies.WaitFor(1));

    thread->ExchangeReplyHandler(nullptr);
    kqtest::Latch release;
    // Neither the command nor the thread has a handler now, so this reply has nowhere to go.
    ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::BlockingCommand>(nullptr, log, release), 50));
    release.Open();
    // The two entries are the command's run and its deletion. After the second one a reply would
    // already have been delivered, so the counts below are final.
    log.WaitFor(2);
    EXPECT_EQ(1u, own.Count());
    EXPECT_EQ(1u, replies.Count());
}

TEST_F(ComThreadTest, ReadsOfOneGroupAreQueuedOnce)
{
    drive.SetValue(0x50000, 1.0);
    drive.SetValue(0x60001, 2.0);
    // Both ids belong to the group read as 0x50000. The second post still returns true but adds
    // nothing while the first one waits. Posting before Start makes sure that it does wait.
    ASSERT_TRUE(InverterComThread::PostRead(thread, 0x50006));
    ASSERT_TRUE(InverterComThread::PostRead(thread, 0x50020));
    ASSERT_TRUE(InverterComThread::PostRead(thread, 0x60001));
    Start();
    // Two values and one link notice make three; had the second read been queued, its value would
    // stand where 0x60001 is expected.
    ASSERT_TRUE(replies.WaitFor(3));
    // The link opened on the first read, reported after it.
    EXPECT_EQ(fake::ValueEvent, replies.At(0).GetEventType());
    EXPECT_EQ(0x50000, replies.At(0).GetInt());
    EXPECT_EQ(fake::ConnectInfoEvent, replies.At(1).GetEventType());
    EXPECT_EQ(0, replies.At(1).GetInt());
    EXPECT_EQ(0x60001, replies.At(2).GetInt());
    EXPECT_EQ("2", replies.At(2).GetString());
}

TEST_F(ComThreadTest, ALostLinkIsReportedOnceAndItsReturnOnce)
{
    drive.SetValue(0x60001, 1.0);
    Start();
    ASSERT_TRUE(InverterComThread::PostConnect(thread, "serial.spf:COM1"));
    ASSERT_TRUE(replies.WaitFor(1));
    drive.SetSilent(true);
    // Queued as commands, because PostRead may merge two waiting reads of the same group.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::ReadValueCommand>(0x60001), 50));
    // One connect answer, two failed values and a single notice of the loss make four. Waiting for
    // them keeps the drive silent until both reads are over.
    ASSERT_TRUE(replies.WaitFor(4));
    drive.SetSilent(false);
    ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::ReadValueCommand>(0x60001), 50));
    ASSERT_TRUE(replies.WaitFor(6));
    // The notice follows the value that revealed the change. The second failed read brings no
    // notice of its own, and the first good read brings the 0.
    const int expected[][2] = {
        {fake::ConnectInfoEvent, 0}, {fake::ValueEvent, fake::NotOnline}, {fake::ConnectInfoEvent, 3},
        {fake::ValueEvent, fake::NotOnline}, {fake::ValueEvent, 0}, {fake::ConnectInfoEvent, 0},
    };
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        const wxCommandEvent& event = replies.At(i);
        EXPECT_EQ(expected[i][0], event.GetEventType());
        // A value event holds the id in its int and the error in its extra long; a connect event
        // holds the result in its int.
        EXPECT_EQ(expected[i][1], event.GetEventType() == fake::ValueEvent ? event.GetExtraLong() : event.GetInt());
    }
}

TEST_F(ComThreadTest, ScopeStartNeedsTheDocumentsStore)
{
    ReplyRecorder document;
    Start();
    ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::ScopeCommand>(true), 50));
    ASSERT_TRUE(replies.WaitFor(1));
    EXPECT_EQ(InverterComThread::NoScopeStore, replies.At(0).GetInt());
    EXPECT_FALSE(thread->IsPolling());

    // The notifier leads to another recorder than the thread's handler, which keeps the started
    // and stopped notices apart from the command replies.
    thread->SetScopeObjects(std::make_shared<kq::ScopeRawData>(16, 2, true),
                            std::make_shared<OszilliscopeEventNotifier>(&document));
    ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::ScopeCommand>(true), 50));
    ASSERT_TRUE(replies.WaitFor(2));
    EXPECT_EQ(0, replies.At(1).GetInt());
    EXPECT_TRUE(thread->IsPolling());
    ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::ScopeCommand>(false), 50));
    // The stopped notice is the second one. Waiting for it makes sure the stop command has been
    // handled before polling is checked.
    ASSERT_TRUE(document.WaitFor(2));
    EXPECT_EQ(ScopeNotifierEventType, document.At(0).GetEventType());
    EXPECT_EQ(OszilliscopeEventNotifier::StartedId, document.At(0).GetId());
    EXPECT_EQ(OszilliscopeEventNotifier::StoppedId, document.At(1).GetId());
    EXPECT_FALSE(thread->IsPolling());
}

TEST_F(ComThreadTest, NoReplyReachesAHandlerAfterItLetGo)
{
    ReplyRecorder dialog;
    Start();
    kqtest::Latch release;
    ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::BlockingCommand>(&dialog, log, release), 50));
    ASSERT_TRUE(thread->AddCommand(std::make_unique<EchoCommand>(&dialog), 50));
    // The first entry shows that the blocking command runs, so the detach below meets a busy
    // thread.
    ASSERT_FALSE(log.WaitFor(1).empty());
    // The thread is busy, so it does not idle within the wait; the queued echo is deleted.
    EXPECT_FALSE(thread->DetachReplyHandler());
    release.Open();
    ASSERT_TRUE(thread->AttachReplyHandler(&replies));
    wxCommandEvent linkState(fake::ConnectInfoEvent);
    EXPECT_TRUE(thread->PostToReplyHandler(linkState));
    // Both commands named the dialog, yet neither reached it. The one reply in the other recorder
    // is the notice posted above.
    EXPECT_EQ(0u, dialog.Count());
    EXPECT_EQ(1u, replies.Count());
}

TEST(InverterComThreadEnd, AThreadThatDoesNotStopInTimeIsDeletedWhenItHasStopped)
{
    fake::Drive drive;
    kqtest::EventLog log;
    kqtest::Latch release;
    auto notifier = std::make_shared<OszilliscopeEventNotifier>(nullptr);
    auto* thread = new FakeComThread(drive, &log);
    {
        // Lives in an inner block so that it is destroyed while the thread still runs.
        ReplyRecorder owner;
        thread->ExchangeReplyHandler(&owner);
        thread->SetScopeObjects(std::make_shared<kq::ScopeRawData>(16, 2, true), notifier);
        ASSERT_EQ(0, thread->Start());
        ASSERT_TRUE(thread->AddCommand(std::make_unique<fake::BlockingCommand>(&owner, log, release), 50));
        ASSERT_FALSE(log.WaitFor(1).empty());
        // A single try without waiting cannot succeed while the latch is closed. After false the
        // thread belongs to itself, and the pointer must not be used again.
        EXPECT_FALSE(InverterComThread::StopAndDelete(thread, 1, 0));
    }
    // The owner is gone; the command ends and its reply goes nowhere.
    release.Open();
    // Command run, command deleted, thread deleted: the last entry also proves that the thread no
    // longer needs the drive, the latch or the log.
    const std::vector<std::string> events = log.WaitFor(3);
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ("thread deleted", events.back());
}

TEST(InverterComThreadEnd, AnIdleThreadIsDeletedAtOnce)
{
    fake::Drive drive;
    kqtest::EventLog log;
    auto* thread = new FakeComThread(drive, &log);
    ASSERT_EQ(0, thread->Start());
    ASSERT_TRUE(thread->WaitForWaiter());
    EXPECT_TRUE(InverterComThread::StopAndDelete(thread, StopTries, StopIntervalMs));
    // Read without waiting, because the deletion is finished when StopAndDelete returns true.
    EXPECT_EQ(std::vector<std::string>{"thread deleted"}, log.Events());
}

namespace
{
// Notes in the log when a reply is posted to it, on the posting thread.
class ReplyNote : public wxEvtHandler
{
public:
    ReplyNote(kqtest::EventLog& log, const std::string& note) : m_log(log), m_note(note) {}
    void QueueEvent(wxEvent* event) override
    {
        // QueueEvent takes over the event, so it must be deleted here. No event loop is involved,
        // and the log gets its entry in the order in which the threads post.
        delete event;
        m_log.Add(m_note);
    }

private:
    kqtest::EventLog& m_log;
    std::string m_note;
};
}

TEST(InverterComThreadEnd, ANewLinkToAPortThatAnEndingThreadStillHoldsWaitsForItsEnd)
{
    fake::Drive drive;
    kqtest::EventLog log;
    kqtest::Latch release;
    auto* old = new FakeComThread(drive, &log);
    ReplyNote oldOwner(log, "old link connected");
    old->ExchangeReplyHandler(&oldOwner);
    ASSERT_EQ(0, old->Start());
    ASSERT_TRUE(InverterComThread::PostConnect(old, "serial.spf:COM5"));
    ASSERT_EQ(1u, log.WaitFor(1).size());
    ASSERT_TRUE(old->AddCommand(std::make_unique<fake::BlockingCommand>(nullptr, log, release), 50));
    ASSERT_EQ(2u, log.WaitFor(2).size());
    // The old thread still holds COM5 and will delete itself, so the pointer is dead for the test
    // from here on.
    EXPECT_FALSE(InverterComThread::StopAndDelete(old, 1, 0));

    // Another port is not held: its link opens while the old thread still ends.
    ReplyNote otherOwner(log, "other port connected");
    // Created without the log, like the next one, so that the only deletion noted is that of the
    // old thread.
    auto* other = new FakeComThread(drive);
    other->ExchangeReplyHandler(&otherOwner);
    ASSERT_EQ(0, other->Start());
    ASSERT_TRUE(InverterComThread::PostConnect(other, "serial.spf:COM6"));
    ASSERT_EQ(3u, log.WaitFor(3).size());

    ReplyNote nextOwner(log, "new link connected");
    auto* next = new FakeComThread(drive);
    next->ExchangeReplyHandler(&nextOwner);
    ASSERT_EQ(0, next->Start());
    // Posting succeeds at once; it is the connecting that waits on the new thread until COM5 is
    // free.
    ASSERT_TRUE(InverterComThread::PostConnect(next, "serial.spf:COM5"));
    // A chance for a connect that does not wait to come first.
    log.WaitFor(4, 500);
    release.Open();
    const std::vector<std::string> events = log.WaitFor(6);
    // What matters is the end: the old thread must be gone before the new link connects.
    const std::vector<std::string> expected = {"old link connected", "command runs", "other port connected",
                                               "command deleted", "thread deleted", "new link connected"};
    EXPECT_EQ(expected, events);
    EXPECT_TRUE(InverterComThread::StopAndDelete(next, StopTries, StopIntervalMs));
    EXPECT_TRUE(InverterComThread::StopAndDelete(other, StopTries, StopIntervalMs));
}

// A dialog's own link holds the drive while the document needs it (the
// program ends): every running thread bound to the drive stops, whatever
// baud rate it runs at, and lets go of the port; links to another port or
// another bus address run on.
TEST(InverterComThreadEnd, TheLinksBoundToADriveStopAndTheOthersRunOn)
{
    fake::Drive drive;
    kqtest::EventLog log;
    // The first differs from the drive asked for only in its baud rate, the second in its port and
    // the third in its bus address 2.
    const char* ports[] = {"serial.spf:COM5|115200", "serial.spf:COM6", "serial.drivesupport:COM5[2]"};
    std::vector<std::unique_ptr<ReplyNote>> owners;
    std::vector<FakeComThread*> threads;
    for (const char* port : ports)
    {
        owners.push_back(std::make_unique<ReplyNote>(log, port));
        threads.push_back(new FakeComThread(drive));
        // The thread keeps a bare pointer. The unique_ptr keeps the recorder at its address while
        // the vector grows.
        threads.back()->ExchangeReplyHandler(owners.back().get());
        ASSERT_EQ(0, threads.back()->Start());
        ASSERT_TRUE(InverterComThread::PostConnect(threads.back(), port));
    }
    ASSERT_EQ(3u, log.WaitFor(3).size());
    EXPECT_TRUE(InverterComThread::StopLinksToDrive("serial.spf:COM5", StopTries, StopIntervalMs));
    EXPECT_FALSE(threads[0]->IsRunning());
    EXPECT_FALSE(threads[0]->GetConnection().IsOpen()) << "the port is free";
    EXPECT_TRUE(threads[1]->IsRunning());
    EXPECT_TRUE(threads[2]->IsRunning());
    // Nothing runs on the port any more.
    EXPECT_TRUE(InverterComThread::StopLinksToDrive("serial.spf:COM5", StopTries, StopIntervalMs));
    // StopLinksToDrive stops threads but does not delete them, so the first one is ended here as
    // well.
    for (FakeComThread* thread : threads)
        EXPECT_TRUE(InverterComThread::StopAndDelete(thread, StopTries, StopIntervalMs));
}
