#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"
#include "core/inverterscopeeventnotifier.h"
#include "fakedocument.h"
#include "scopedtiming.h"

#include <thread>

namespace
{
using fake::FakeComThread;
using fake::FakeDocument;

// Waits for its release, then works on the document's scope objects as a poll does.
class PollAfterReleaseCommand : public fake::FakeCommand
{
public:
    PollAfterReleaseCommand(wxEvtHandler* handler, kqtest::EventLog& log, kqtest::Latch& release)
        : FakeCommand(handler), m_log(log), m_release(release)
    {
    }

protected:
    void Execute(FakeComThread& thread) override
    {
        m_log.Add("command runs");
        m_release.Wait();
        const double samples[] = {1.0, 2.0};
        thread.GetScopeStore()->AddSamples(samples, 2);
        thread.GetScopeNotifier()->OnScopeError(7);
        Reply(thread, 5, 0);
        m_log.Add("command ran");
    }

private:
    kqtest::EventLog& m_log;
    kqtest::Latch& m_release;
};

// A connected document whose thread is busy with a command that waits for the test.
struct BusyDocument
{
    BusyDocument()
    {
        document->SetDevicePort(DevicePort("serial.spf:COM1"));
        document->CreateScopeData(16, 2);
        EXPECT_TRUE(document->OpenConnection());
        thread = document->GetFakeThread();
        EXPECT_TRUE(thread->AddCommand(std::make_unique<PollAfterReleaseCommand>(document.get(), log, release), 50));
        EXPECT_FALSE(log.WaitFor(1).empty());
    }

    fake::Drive drive;
    kqtest::EventLog log;
    kqtest::Latch release;
    std::unique_ptr<FakeDocument> document = std::make_unique<FakeDocument>(drive, &log);
    FakeComThread* thread = nullptr;
};
}

TEST(DocumentShutdown, ADocumentClosedWhileItsThreadIsBusyWaitsForTheStop)
{
    BusyDocument busy;
    // The command ends once the document asked its thread to stop.
    std::thread releaser([&] {
        while (!busy.thread->IsStopRequested())
            std::this_thread::yield();
        busy.release.Open();
    });
    busy.document.reset();
    releaser.join();
    EXPECT_EQ((std::vector<std::string>{"command runs", "command ran", "thread deleted"}), busy.log.Events());
}

TEST(DocumentShutdown, AThreadThatOutlivesItsDocumentTouchesNothingOfIt)
{
    fake::ScopedTiming timing(0, 0);
    BusyDocument busy;
    busy.document.reset();
    EXPECT_EQ(std::vector<std::string>{"command runs"}, busy.log.Events());
    // The thread writes to the shared sample store and calls the notifier, whose
    // target is gone; its reply to the document is dropped.
    busy.release.Open();
    const std::vector<std::string> events = busy.log.WaitFor(3);
    EXPECT_EQ((std::vector<std::string>{"command runs", "command ran", "thread deleted"}), events);
}
