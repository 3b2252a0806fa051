// The first-family document against the drive emulator on a pseudo-terminal:
// connect, the full read to online, the background read of the MMI data, a
// silent drive and its return, and another drive on the same port.
#include <gtest/gtest.h>

#include "common.wx/parameterkeys.h"
#include "core/documenttestsupport.h"
#include "movrixdocumenttestsupport.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"

#include <algorithm>
#include <chrono>

namespace
{
const char PortText[] = "serial.spf:COM5";
const uint32_t DriveStateId = 0x70058;
const uint32_t SerialNumberId = 0x50006;

class MovrixDocumentWithEmulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        for (uint32_t key : {DriveStateId, InverterDocument::KeyLinkState, MovrixDocument::KeyBackgroundReadEnded})
            doc.AddListener(&listener, 1, key);
    }
    // Handles the document's replies until the condition holds; false on the generous time-out.
    template <typename Condition>
    bool HandleRepliesUntil(Condition condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (doc.HandleQueued() == 0)
                wxMilliSleep(2);
        }
        return true;
    }
    size_t CountNotified(uint32_t key)
    {
        const std::vector<uint32_t> keys = fake::NotifiedKeys(listener);
        return static_cast<size_t>(std::count(keys.begin(), keys.end(), key));
    }
    MovrixComThread* Thread() { return static_cast<MovrixComThread*>(doc.GetComThread()); }
    // Reads the parameter set and ends the read as the read dialog does.
    void ReadToOnline()
    {
        ASSERT_TRUE(doc.OpenDevicePort(PortText));
        ASSERT_TRUE(HandleRepliesUntil([this] { return doc.GetState() != 5; }));
        ASSERT_EQ(7, doc.GetState());
        ASSERT_TRUE(doc.IsLinkOnline());
        ASSERT_TRUE(doc.ReadAllParameters());
        ASSERT_TRUE(RequestMovrixValue(Thread(), SerialNumberId));
        // The drive state comes last: the parameters before it have been answered.
        const size_t before = CountNotified(DriveStateId);
        ASSERT_TRUE(RequestMovrixValue(Thread(), DriveStateId));
        ASSERT_TRUE(HandleRepliesUntil([&] { return CountNotified(DriveStateId) > before; }));
        doc.DeliverValue(InverterDocument::KeyReadComplete, 0);
        ASSERT_EQ(10, doc.GetState());
    }

    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    mxtest::TestMovrixDocument doc{[] { return new MovrixComThread; }};
    fake::ReplyRecorder listener;
};
}

TEST_F(MovrixDocumentWithEmulator, ReadsToOnlineAndRunsTheBackgroundReadToItsEnd)
{
    ReadToOnline();
    EXPECT_TRUE(doc.HasParameter(0x20000));
    EXPECT_TRUE(doc.HasParameter(0xD005C));
    EXPECT_EQ("2331700042318", doc.GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_TRUE(doc.IsBackgroundReadRunning());
    ASSERT_TRUE(HandleRepliesUntil([this] { return CountNotified(MovrixDocument::KeyBackgroundReadEnded) > 0; }));
    EXPECT_FALSE(doc.IsBackgroundReadRunning());
    EXPECT_TRUE(doc.HasParameter(0xE0000));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWithEmulator, SilentDriveIsLostAndComesBack)
{
    ReadToOnline();
    ASSERT_TRUE(HandleRepliesUntil([this] { return !doc.IsBackgroundReadRunning(); }));
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(doc.ReadParameter(DriveStateId));
    ASSERT_TRUE(HandleRepliesUntil([this] { return !doc.IsLinkOnline(); }));
    EXPECT_EQ(10, doc.GetState());

    ASSERT_EQ("ok", emulator.Control("silence off"));
    ASSERT_TRUE(HandleRepliesUntil([this] {
        doc.ReadParameter(DriveStateId);
        return doc.IsLinkOnline();
    }));
    EXPECT_EQ(10, doc.GetState());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWithEmulator, AnotherDriveOnThePortGoesToANewDocument)
{
    ReadToOnline();
    doc.Disconnect();
    ASSERT_EQ("ok", emulator.Control("serial 9999900000001"));
    ASSERT_TRUE(doc.Connect(PortText));
    EXPECT_EQ(6, doc.GetState());
    ASSERT_TRUE(HandleRepliesUntil([this] { return doc.commands.Count() > 0; }));
    EXPECT_EQ(wxString("deviceconnect(") + PortText + ")", doc.commands.At(0).GetString());
    EXPECT_EQ(6, doc.GetState());
    EXPECT_FALSE(doc.IsConnected());
    EXPECT_FALSE(doc.HasComThread());
}
