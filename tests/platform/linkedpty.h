// The fixture of the serial port's tests: a pseudo-terminal whose device is
// linked as COM5 in a ports folder of the test's own, so that the port opens
// it by that name. Base is the test's gtest base (testing::Test, or
// testing::TestWithParam for a table).
#pragma once
#include "support/serialsupport.h"

#include <gtest/gtest.h>

namespace platformtest
{
template <typename Base>
class LinkedPty : public Base
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.IsOk());
        ASSERT_TRUE(m_ports.Link("COM5", m_pty.SlavePath()));
    }

    kqtest::ScopedPortsFolder m_ports;
    kqtest::PtyPair m_pty;
};
}
