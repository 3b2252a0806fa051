// Device > Disconnect is a tick of the frame's menu: a drive connected in a
// frame whose last drive was closed while disconnected starts unticked, and
// the first Disconnect ends its link.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "manualcontroldrive.h"
#include "support/documentwait.h"


namespace
{
using shelltest::EmulatedDrive;
using shelltest::Family;

const int ReadTimeoutMs = 60000;
// What a Disconnect does within a second or two.
const int SoonMs = 15000;

class DisconnectToggle : public testing::Test
{
protected:
    void SetUp() override
    {
        // Disconnect is offered from the OEM level on.
        shelltest::WriteAccessLevel(application, 5);
        ASSERT_TRUE(application.Start());
    }
    void TearDown() override { shelltest::StopDiscarding(application); }

    // The drive connected and read in a main frame.
    void Connect()
    {
        ASSERT_TRUE(shelltest::ConnectAsNewDocument(application, drive.PortText(), document, frame, ReadTimeoutMs));
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    EmulatedDrive drive{Family::Movrix, ports};
    shelltest::ScopedApplication application;
    InverterDocument* document = nullptr;
    MainFrame* frame = nullptr;
};

TEST_F(DisconnectToggle, TheNextDriveInTheFrameStartsConnectedAndTheFirstDisconnectEndsItsLink)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    MainFrame* const first = frame;
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return !document->GetComThread(); }, ReadTimeoutMs));
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest&) { return wxID_CLOSE; });
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return !kqtest::IsDocumentOpen(document); }, ReadTimeoutMs));
    kqx::SetMessageBoxResponder(previous);

    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(first, frame) << "the drive comes into the frame that is free again";
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(MainFrameId::DisconnectToggle));
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !document->GetComThread(); }, SoonMs))
        << "the first Disconnect ends the link";
}
}
