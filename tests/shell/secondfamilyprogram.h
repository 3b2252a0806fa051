// The program started on a second-family drive of the emulator's line, the
// drive named on its command line, in a program folder of its own, as a user
// starts it for one drive.
#pragma once
#include "applicationtestsupport.h"
#include "core/inverterdocument.h"
#include "shell/mainframe.h"
#include "support/capturedstandarderror.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shelltest
{
class SecondFamilyProgram
{
public:
    // A further wish on the drive's main frame before it counts as shown.
    using FrameReady = std::function<bool(MainFrame*)>;

    explicit SecondFamilyProgram(int address)
        : m_application(std::vector<std::string>{m_line.PortText(address).ToStdString()})
    {
    }

    // Starts the program; `frame` is the drive's main frame, placed on the
    // screen, once its drive is connected and read.
    void Start(MainFrame*& frame, const FrameReady& ready = FrameReady())
    {
        ASSERT_TRUE(m_line.Emulator().IsRunning());
        ASSERT_TRUE(m_application.Start());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return (frame = ReadyFrame(ready)) != nullptr; }, 60000));
        kqtest::WaitUntilPlaced(frame);
    }

    // Stops the program, the question at the close answered "Close"; the
    // toolkit said nothing critical meanwhile and no box came up.
    void Stop()
    {
        {
            kqtest::ExpectMessageBoxes closing;
            closing.Answer(wxID_CLOSE);
            m_application.Stop();
        }
        EXPECT_EQ(std::vector<std::string>(), m_standardError.Criticals());
        for (const auto& box : m_boxes.Boxes())
            ADD_FAILURE() << box.message;
    }

    kqtest::NubraxoLine& Line() { return m_line; }

private:
    static MainFrame* ReadyFrame(const FrameReady& ready)
    {
        for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
        {
            auto* document = wxDynamicCast(docFrame->GetDocument(), InverterDocument);
            auto* main = wxDynamicCast(docFrame, MainFrame);
            if (main && !docFrame->IsClosingItself() && document && document->IsConnected() &&
                document->GetState() == InverterDocument::StateReady && (!ready || ready(main)))
                return main;
        }
        return nullptr;
    }

    kqtest::ScopedProgramFolder m_folder{true};
    kqtest::ScopedPortsFolder m_ports;
    kqtest::NubraxoLine m_line{m_ports, 6};
    kqtest::ExpectMessageBoxes m_boxes;
    kqtest::CapturedStandardError m_standardError;
    ScopedApplication m_application;
};
}
