// The first family's communication thread on a real link: the stand-in
// protocol library and the drive emulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include "core/connection.h"
#include "core/replyrecorder.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixvaluewxevent.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"

#include <cmath>

namespace
{
const uint32_t DriveStateId = 0x10002;
const uint32_t FrequencyId = 0x70049;

class MovrixComThreadWithEmulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        thread.ExchangeReplyHandler(&replies);
        ASSERT_EQ(0, thread.Start());
    }
    // The next reply; null (and a failure) when it does not come or is of another class.
    template <typename Event>
    const Event* Next()
    {
        const size_t n = m_taken++;
        EXPECT_TRUE(replies.WaitFor(n + 1)) << "reply " << n << " did not come";
        const auto* event = n < replies.Count() ? dynamic_cast<const Event*>(&replies.At(n)) : nullptr;
        EXPECT_NE(nullptr, event) << "reply " << n << " is missing or of another class";
        return event;
    }

    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    fake::ReplyRecorder replies;
    MovrixComThread thread;

private:
    size_t m_taken = 0;
};
}

TEST_F(MovrixComThreadWithEmulator, ReadsActualValuesAndRecoversAfterTheDriveWasSilent)
{
    ASSERT_TRUE(PostMovrixConnect(&thread, "serial.spf:COM5", nullptr));
    const auto* connected = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, connected);
    ASSERT_EQ(0, connected->GetLinkState());
    EXPECT_EQ("2331700042318", thread.GetIdentityText());

    ASSERT_TRUE(RequestMovrixValue(&thread, DriveStateId));
    ASSERT_TRUE(RequestMovrixValue(&thread, FrequencyId));
    const auto* state = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(DriveStateId, state->GetValueId());
    EXPECT_EQ(0, state->GetResult());
    EXPECT_LE(state->GetAnswer().Load<uint32_t>(), 6u);
    const auto* frequency = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, frequency);
    EXPECT_EQ(FrequencyId, frequency->GetValueId());
    EXPECT_EQ(0, frequency->GetResult());
    EXPECT_TRUE(std::isfinite(frequency->GetAnswer().Load<double>()));

    // The drive falls silent: the read finds no answer and the link is lost, once.
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(RequestMovrixValue(&thread, FrequencyId));
    const auto* unanswered = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, unanswered);
    EXPECT_EQ(7, unanswered->GetResult());
    const auto* lost = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, lost);
    EXPECT_EQ(3, lost->GetLinkState());
    EXPECT_FALSE(thread.GetConnection().IsOpen());

    // It answers again: the next read reconnects and the link is back.
    ASSERT_EQ("ok", emulator.Control("silence off"));
    ASSERT_TRUE(RequestMovrixValue(&thread, DriveStateId));
    const auto* again = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(DriveStateId, again->GetValueId());
    EXPECT_EQ(0, again->GetResult());
    const auto* back = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(0, back->GetLinkState());
    EXPECT_TRUE(thread.GetConnection().IsOpen());
    EXPECT_EQ(7u, replies.Count());
}
