/*
 * Checks how a console line is announced to a window and where it is written once a console is
 * attached. The fixture registers nothing itself; it only counts the events that reach its panel.
 * They are posted, so the count is up to date only after the event loop has run.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxconsole.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/msgout.h>
#include <wx/panel.h>

#include <thread>

namespace
{
class ConsoleWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "log");
        m_pane = new wxPanel(m_frame);
        m_pane->Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& event) {
            EXPECT_EQ(kqx::ConsoleWindowEventId, event.GetId());
            EXPECT_TRUE(event.GetString().empty());
            ++m_events;
        });
    }
    void TearDown() override
    {
        // Comes before the frame destroys the panel, so that no later line is announced to a
        // window that is gone. It also runs after tests that never registered the panel or have
        // already removed it.
        kqx::UnregisterConsoleWindow(m_pane);
        m_frame->Destroy();
        kqtest::FlushEvents();
    }
    // Captures standard error and drops it, to keep the line out of the test's own output.
    void WriteQuietly(const wxString& text)
    {
        testing::internal::CaptureStderr();
        kqx::ConsoleWriteLine(text);
        testing::internal::GetCapturedStderr();
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_pane = nullptr;
    int m_events = 0;
};
}

TEST_F(ConsoleWindowTest, ARegisteredWindowIsToldOncePerLine)
{
    kqx::RegisterConsoleWindow(m_pane);
    // Registering twice must not count twice: two lines give two events, not four.
    kqx::RegisterConsoleWindow(m_pane);
    WriteQuietly("first");
    WriteQuietly("second");
    EXPECT_EQ(0, m_events) << "posted, not sent";
    kqtest::FlushEvents();
    EXPECT_EQ(2, m_events);

    kqx::UnregisterConsoleWindow(m_pane);
    WriteQuietly("third");
    kqtest::FlushEvents();
    EXPECT_EQ(2, m_events);
    EXPECT_EQ("third", kqx::GetConsoleLog().Last());
}

TEST_F(ConsoleWindowTest, ALineOfAnotherThreadReachesTheWindowThroughTheEventLoop)
{
    kqx::RegisterConsoleWindow(m_pane);
    testing::internal::CaptureStderr();
    std::thread worker([] { kqx::ConsoleWriteLine("from a worker"); });
    worker.join();
    // The main thread takes over the worker's line while it handles events, so the capture stays
    // open until then.
    const bool arrived = kqtest::RunEventsUntil([&] { return m_events == 1; });
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(arrived);
    EXPECT_EQ("from a worker", kqx::GetConsoleLog().Last());
}

TEST_F(ConsoleWindowTest, AnAttachedConsoleGetsPlainLines)
{
    ASSERT_TRUE(kqx::AttachParentConsole());  // the test's standard output is open
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    kqx::ConsoleWriteLine("Switch to batch mode");
    kqx::ConsoleWriteError("E131 Batch mode without anything to do!");
    // The toolkit's own messages take the same road.
    wxMessageOutput::Get()->Output("usage text\n");
    const std::string error = testing::internal::GetCapturedStderr();
    // The toolkit's text brings its own line end, which must not be doubled here or kept in the
    // log.
    EXPECT_EQ("Switch to batch mode\nusage text\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("Error: E131 Batch mode without anything to do!\n", error);
    EXPECT_EQ("usage text", kqx::GetConsoleLog().Last());
}
