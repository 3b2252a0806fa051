// The windows that a drive's main frame opens keep their size and place: the
// Parameter window and the oscilloscope window, opened and closed ten times,
// come back each time as the user left them, to the pixel, and so they do
// after the program was started again on its saved settings. The toolkit
// never reports a window too small for its contents meanwhile.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "parameters/parameterframe.h"
#include "support/capturedstandarderror.h"
#include "support/guiwait.h"

#include <wx/display.h>
#include <wx/toolbar.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{
std::string Text(const wxRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

// A window of the document and how the user opens it from the main frame.
struct KeptWindow
{
    const char* name;
    std::function<void(MainFrame*)> open;
    std::function<wxTopLevelWindow*(wxDocument*)> find;
};

std::ostream& operator<<(std::ostream& os, const KeptWindow& window)
{
    return os << window.name;
}

template <class T>
T* WindowOfDocument(wxDocument* document)
{
    for (wxView* view : document->GetViewsVector())
        if (T* frame = wxDynamicCast(view->GetFrame(), T))
            return frame;
    return nullptr;
}

const KeptWindow KeptWindows[] = {
    {"parameters",
     [](MainFrame* frame) {
         wxCommandEvent command(wxEVT_MENU, MainFrameId::Parameters);
         frame->ProcessWindowEvent(command);
     },
     [](wxDocument* document) -> wxTopLevelWindow* { return WindowOfDocument<ParameterFrame>(document); }},
    {"oscilloscope",
     [](MainFrame* frame) {
         wxCommandEvent tool(wxEVT_TOOL, MainFrameId::Oscilloscope);
         tool.SetEventObject(frame->GetToolBar());
         frame->GetToolBar()->GetEventHandler()->ProcessEvent(tool);
     },
     [](wxDocument* document) -> wxTopLevelWindow* { return WindowOfDocument<OscilloscopeFrameOnline>(document); }},
};

class WindowSizes : public testing::TestWithParam<KeptWindow>
{
protected:
    // The simulator's file in its main frame, ready.
    void OpenDrive(shelltest::ScopedApplication& application)
    {
        ASSERT_TRUE(application.Start());
        application.App().SetAccessLevel(5);
        document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
        ASSERT_NE(nullptr, wxDynamicCast(document, InverterDocument));
        main = nullptr;
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [this] {
                for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
                    if (frame->GetDocument() == document && frame->GetToolBar())
                        main = wxDynamicCast(frame, MainFrame);
                auto* inverter = wxDynamicCast(document, InverterDocument);
                return main && inverter->GetState() == InverterDocument::StateReady &&
                       main->GetToolBar()->FindById(MainFrameId::Oscilloscope) &&
                       main->GetToolBar()->GetToolEnabled(MainFrameId::Oscilloscope);
            },
            20000));
        ASSERT_TRUE(kqtest::ActivateAndWait(main));
    }

    // Opens the window as the user does and gives its place on the screen,
    // the window manager's frame included, once it has settled there.
    wxRect Open(wxTopLevelWindow*& window)
    {
        GetParam().open(main);
        window = nullptr;
        if (!kqtest::RunEventsUntil([&] { return (window = GetParam().find(document)) != nullptr; }))
            return wxRect();
        kqtest::WaitUntilPlaced(window);
        kqtest::RunEventsUntil([] { return false; }, 200);
        wxRect shown;
        kqtest::RunEventsUntil([&] { return kqtest::ShownFrameRect(window, shown); });
        return shown;
    }

    // Closes the window as its close box does and waits until it is gone.
    bool Close(wxTopLevelWindow* window)
    {
        window->Close();
        return kqtest::RunEventsUntil([&] { return GetParam().find(document) == nullptr; });
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    // Named as the simulator's own file, it connects to the simulator.
    wxString file = dir.File("@SIMULATOR@.mxp");
    kqtest::ExpectMessageBoxes boxes;
    wxDocument* document = nullptr;
    MainFrame* main = nullptr;
};
}

TEST_P(WindowSizes, AWindowOpensAtTheSizeAndPlaceItWasClosedAtAlsoAfterARestart)
{
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    kqtest::CapturedStandardError standardError;
    const wxString settings = dir.File("kept.ini");
    wxRect left;
    {
        shelltest::ScopedApplication application;
        ASSERT_NO_FATAL_FAILURE(OpenDrive(application));
        wxTopLevelWindow* window = nullptr;
        const wxRect first = Open(window);
        ASSERT_NE(nullptr, window);
        kqtest::SaveScreenshot(wxDisplay(0u).GetClientArea(), std::string("window_sizes_") + GetParam().name + "_first");
        // Closed as it opened, it opens so again.
        ASSERT_TRUE(Close(window));
        EXPECT_EQ(Text(first), Text(Open(window))) << "the second open";
        ASSERT_NE(nullptr, window);
        // The user gives the window a place of its own and its least size.
        const wxRect area = wxDisplay(0u).GetClientArea();
        window->SetSize(wxRect(area.x + 60, area.y + 40, 1, 1));
        kqtest::RunEventsUntil([] { return false; }, 300);
        ASSERT_TRUE(kqtest::ShownFrameRect(window, left));
        ASSERT_TRUE(Close(window));
        for (int open = 1; open <= 10; ++open)
        {
            const wxRect shown = Open(window);
            ASSERT_NE(nullptr, window) << "open " << open;
            EXPECT_EQ(Text(left), Text(shown)) << "open " << open;
            ASSERT_TRUE(Close(window));
        }
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
        application.Stop();
        ASSERT_TRUE(wxCopyFile(application.SettingsFile(), settings));
    }
    shelltest::ScopedApplication restarted;
    ASSERT_TRUE(wxCopyFile(settings, restarted.SettingsFile()));
    ASSERT_NO_FATAL_FAILURE(OpenDrive(restarted));
    wxTopLevelWindow* window = nullptr;
    const wxRect shown = Open(window);
    ASSERT_NE(nullptr, window);
    kqtest::SaveScreenshot(wxDisplay(0u).GetClientArea(), std::string("window_sizes_") + GetParam().name + "_restarted");
    EXPECT_EQ(Text(left), Text(shown)) << "after the restart";
    ASSERT_TRUE(Close(window));
    restarted.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
    for (const std::string& line : standardError.Criticals())
        ADD_FAILURE() << line;
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizes, testing::ValuesIn(KeptWindows),
                         [](const testing::TestParamInfo<KeptWindow>& info) { return std::string(info.param.name); });
