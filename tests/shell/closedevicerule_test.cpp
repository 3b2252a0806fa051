// Device > Close closes the drive's window as File > Close does: it is there
// for every frame whose document is bound to a drive, also while the drive is
// not read completely (a drive left with incomplete firmware stays in its
// reading), and never for a document of no drive.
#include <gtest/gtest.h>

#include "shell/mainframerules.h"

#include <ostream>

namespace
{
struct CloseDeviceCase
{
    const char* what;
    FrameDocumentKind kind;
    int state;
    bool bound;
    bool enabled;
};

const CloseDeviceCase CloseDeviceCases[] = {
    {"ready drive", FrameDocumentKind::MovrixDevice, 10, true, true},
    {"drive with incomplete firmware", FrameDocumentKind::MovrixDevice, 7, true, true},
    {"second family drive being read", FrameDocumentKind::NubraxoDevice, 7, true, true},
    {"drive connecting", FrameDocumentKind::MovrixDevice, 5, true, true},
    {"parameter file", FrameDocumentKind::MovrixDevice, 10, false, false},
    {"oscilloscope file", FrameDocumentKind::MovrixOscilloscope, 10, false, false},
    {"no document", FrameDocumentKind::None, 0, false, false},
};

void PrintTo(const CloseDeviceCase& c, std::ostream* os)
{
    *os << c.what;
}

class CloseDeviceRule : public testing::TestWithParam<CloseDeviceCase>
{
};
}

TEST_P(CloseDeviceRule, IsEnabledForEveryFrameBoundToADrive)
{
    const CloseDeviceCase& c = GetParam();
    MainFrameFacts facts;
    facts.kind = c.kind;
    facts.state = c.state;
    facts.bound = c.bound;
    facts.communicationAvailable = true;
    EXPECT_EQ(c.enabled, CommandEnables(facts)[MainFrameId::CloseDevice]) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Frames, CloseDeviceRule, testing::ValuesIn(CloseDeviceCases));
