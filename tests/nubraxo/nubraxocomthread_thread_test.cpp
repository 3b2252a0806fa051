// The parameter-list read of a running communication thread, its progress
// polled from the test's thread as the read dialog polls it from the GUI thread.
#include <gtest/gtest.h>

#include "core/replyrecorder.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxovaluelistwxevent.h"
#include "support/nubraxoline.h"

#include <fstream>

namespace
{
TEST(NubraxoComThreadThreads, AListReadIsPolledForProgressWhileItRuns)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::TempDir folder;
    const wxString driveFile = folder.File("list.drive");
    {
        std::ofstream out(driveFile.ToStdString());
        out << "[drive 1]\nid = 0x0302\nserial = LIST\n[parameters 1]\n";
        // Numbers the parameters by hundreds and remainder and gives each the value n + 1: n = 137
        // becomes 1; 37 with the value 138. The values then run from 1 to 200 in file order, so
        // the first and last show that the list came back whole and in order.
        for (int n = 0; n < 200; ++n)
            out << "p; " << n / 100 << "; " << n % 100 << "; 0; " << n + 1 << "; 0; 1000; 0;\n";
    }
    kqtest::NubraxoLine line(ports, 14, {"--drive", driveFile.ToStdString()});
    // The receivers outlive the thread.
    fake::ReplyRecorder replies;
    fake::ReplyRecorder list;
    NubraxoComThread thread;
    thread.ExchangeReplyHandler(&replies);
    ASSERT_EQ(0, thread.Start());
    ASSERT_TRUE(PostNubraxoConnect(&thread, line.PortText(1)));
    ASSERT_TRUE(replies.WaitFor(1));

    ASSERT_TRUE(PostNubraxoReadParameterList(&thread, &list));
    int last = 0;
    // Polls without a pause to catch as many stages of the read as it can. The loop ends with the
    // list's reply; should that arrive before the first poll, last stays 0 and the check below
    // still holds.
    while (list.Count() == 0)
    {
        const int progress = thread.GetLink().GetProgress();
        EXPECT_TRUE(progress >= 0 && progress <= 100) << progress;
        last = progress;
    }
    EXPECT_GE(last, 0);
    const auto* values = dynamic_cast<const NubraxoValueListWxEvent*>(&list.At(0));
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(0, values->GetResult());
    ASSERT_EQ(200u, values->GetValues().size());
    EXPECT_EQ(1, values->GetValues().front());
    EXPECT_EQ(200, values->GetValues().back());
    // The progress stays at 100 after the read and does not fall back to 0.
    EXPECT_EQ(100, thread.GetLink().GetProgress());
    // Detached while the thread still runs, ahead of the destructors.
    thread.ExchangeReplyHandler(nullptr);
}
}
