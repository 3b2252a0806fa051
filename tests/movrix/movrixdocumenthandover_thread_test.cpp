// The first-family document lends its running thread to a dialog while an
// acknowledgement still waits in the thread's list behind a command that keeps
// the thread busy: the acknowledgement goes out before the thread changes
// hands, and its answer reaches the window that asked for it.
#include <gtest/gtest.h>

#include "common.wx/threads/threadcommandprocessor.h"
#include "core/replyrecorder.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "movrix/movrixthreadsupport.h"

#include <chrono>
#include <thread>

namespace
{
const unsigned AcknowledgeTable = 133;

// Keeps the thread until the latch opens.
class BusyCommand : public kqx::ThreadCommandProcessor
{
public:
    BusyCommand(kqtest::Latch& inside, kqtest::Latch& release) : m_inside(inside), m_release(release) {}
    void Run(kqx::DeviceComThread*) override
    {
        m_inside.Open();
        m_release.Wait();
    }

private:
    kqtest::Latch& m_inside;
    kqtest::Latch& m_release;
};
}

TEST(MovrixDocumentHandOver, AnAcknowledgementQueuedWhenADialogTakesTheThreadGoesOutAndIsAnsweredToItsWindow)
{
    kqtest::FakeSpfDrive drive;
    mxtest::TestMovrixDocument doc{
        [&drive] { return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive)); }};
    doc.Bind("serial.spf:COM3", InverterDocument::StateReady);
    InverterComThread* thread = doc.GetComThread();
    ASSERT_EQ(0, static_cast<MovrixComThread*>(thread)->GetLink().Connect());
    ASSERT_TRUE(doc.StartComThread());

    kqtest::Latch inside;
    kqtest::Latch release;
    ASSERT_TRUE(thread->AddCommand(std::make_unique<BusyCommand>(inside, release), 50));
    inside.Wait();
    fake::ReplyRecorder window;
    ASSERT_TRUE(doc.AcknowledgeError(&window));
    // The busy command ends while the dialog is taking the thread.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.Open();
    });
    InverterComThread* lent = doc.DetachComThread();
    releaser.join();
    ASSERT_EQ(thread, lent);
    size_t acknowledgements = 0;
    for (const kqtest::FakeSpfCall& call : drive.CallsOf("WR_Table"))
        acknowledgements += call.table == AcknowledgeTable ? 1 : 0;
    EXPECT_EQ(1u, acknowledgements) << "sent before the dialog had the thread";

    doc.HandleQueued();
    EXPECT_EQ(1u, window.Count()) << "the drive's answer reaches the window that asked";
    EXPECT_TRUE(doc.AttachComThread(lent));
}
