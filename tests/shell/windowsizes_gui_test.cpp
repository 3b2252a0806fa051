// Every kind of window that a drive's main frame opens keeps its size and
// place: opened and closed twenty times, it comes back each time as the user
// left it, to the pixel, and so it does after the program was started again
// on its saved settings. A window whose contents give its size (it has no
// resize border) keeps its place and that size. The settings stay under each
// window's own group, and the toolkit never reports a window too small for
// its contents meanwhile.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "control/controlframe.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/errorstateframe.h"
#include "monitoring/oscilloscopeframeoffline.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "parameters/deviceinfoframe.h"
#include "parameters/lookuptableframe.h"
#include "parameters/parameterframe.h"
#include "shell/mainframerules.h"
#include "support/capturedstandarderror.h"
#include "support/guiwait.h"

#include <wx/display.h>
#include <wx/fileconf.h>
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

// A window of the document, how the user opens it from the main frame, and
// the group of the settings in which it keeps its place.
struct KeptWindow
{
    const char* name;
    int command;
    // Opened from the tool bar, not from a menu.
    bool tool;
    const char* group;
    std::function<wxTopLevelWindow*(wxDocument*)> find;
    // Of a document opened from a file, without the drive.
    bool offline = false;
};

std::ostream& operator<<(std::ostream& os, const KeptWindow& window)
{
    return os << window.name;
}

template <class T>
wxTopLevelWindow* WindowOfDocument(wxDocument* document)
{
    for (wxView* view : document->GetViewsVector())
        if (T* frame = wxDynamicCast(view->GetFrame(), T))
            return frame;
    return nullptr;
}

const KeptWindow KeptWindows[] = {
    {"parameters", MainFrameId::Parameters, false, "/LastRun/WndParValue", WindowOfDocument<ParameterFrame>},
    {"oscilloscope", MainFrameId::Oscilloscope, true, "/LastRun/WndOscilloscopeFrameOnline",
     WindowOfDocument<OscilloscopeFrameOnline>},
    {"error", MainFrameId::ErrorState, false, "/LastRun/WndErrorStateFrame", WindowOfDocument<ErrorStateFrame>},
    {"lookup_table", MainFrameId::LookupTable, false, "/LastRun/WndLookupTableFrame",
     WindowOfDocument<LookupTableFrame>},
    {"actual_values", MainFrameId::ActualValues, false, "/LastRun/WndActualValuesFrame",
     WindowOfDocument<ActualValuesFrame>},
    {"control", MainFrameId::Control, false, "/LastRun/WndControlFrame", WindowOfDocument<ControlFrame>},
    {"device_info", MainFrameId::DeviceInfo, false, "/LastRun/WndDeviceInfoFrame", WindowOfDocument<DeviceInfoFrame>},
    {"oscilloscope_offline", MainFrameId::Oscilloscope, false, "/LastRun/WndOscilloscopeFrameOffline",
     WindowOfDocument<OscilloscopeFrameOffline>, true},
};

class WindowSizes : public testing::TestWithParam<KeptWindow>
{
protected:
    // The simulator's file in its main frame, ready; without the drive a
    // copy of it.
    void OpenDrive(shelltest::ScopedApplication& application)
    {
        ASSERT_TRUE(application.Start());
        application.App().SetAccessLevel(5);
        document = application.App().GetDocManager()->CreateDocument(GetParam().offline ? copy : file, wxDOC_SILENT);
        ASSERT_NE(nullptr, wxDynamicCast(document, InverterDocument));
        main = nullptr;
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [this] {
                for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
                    if (frame->GetDocument() == document && frame->GetToolBar())
                        main = wxDynamicCast(frame, MainFrame);
                auto* inverter = wxDynamicCast(document, InverterDocument);
                if (GetParam().offline)
                    return main != nullptr;
                return main && inverter->GetState() == InverterDocument::StateReady &&
                       main->GetToolBar()->FindById(MainFrameId::Oscilloscope) &&
                       main->GetToolBar()->GetToolEnabled(MainFrameId::Oscilloscope);
            },
            20000));
        ASSERT_TRUE(kqtest::ActivateAndWait(main));
    }

    void OpenAsTheUser(wxTopLevelWindow*& window)
    {
        if (GetParam().tool)
        {
            wxCommandEvent tool(wxEVT_TOOL, GetParam().command);
            tool.SetEventObject(main->GetToolBar());
            main->GetToolBar()->GetEventHandler()->ProcessEvent(tool);
        }
        else
        {
            wxCommandEvent command(wxEVT_MENU, GetParam().command);
            main->ProcessWindowEvent(command);
        }
        window = nullptr;
        kqtest::RunEventsUntil([&] { return (window = GetParam().find(document)) != nullptr; });
    }

    // Opens the window for the first time in a run and gives its place on the
    // screen, the window manager's frame included, once it has settled there.
    wxRect Open(wxTopLevelWindow*& window)
    {
        OpenAsTheUser(window);
        if (!window)
            return wxRect();
        kqtest::WaitUntilPlaced(window);
        wxRect shown;
        kqtest::RunEventsUntil([&] { return kqtest::ShownFrameRect(window, shown); });
        return shown;
    }

    // Opens the window and waits (bounded) until the screen shows it where it
    // was left and the window agrees; gives where the screen shows it.
    wxRect OpenExpecting(wxTopLevelWindow*& window, const wxRect& expected)
    {
        OpenAsTheUser(window);
        if (!window)
            return wxRect();
        wxRect shown;
        kqtest::RunEventsUntil(
            [&] { return kqtest::ShownFrameRect(window, shown) && shown == expected && window->GetRect() == expected; },
            3000);
        return shown;
    }

    // The user moves the window, and sizes it too when it has a resize border;
    // gives where the screen shows it then.
    wxRect Arrange(wxTopLevelWindow* window, const wxRect& wanted)
    {
        const bool sized = window->HasFlag(wxRESIZE_BORDER);
        if (sized)
            window->SetSize(wanted);
        else
            window->Move(wanted.GetPosition());
        wxRect shown;
        kqtest::RunEventsUntil(
            [&] {
                return kqtest::ShownFrameRect(window, shown) && shown.GetPosition() == wanted.GetPosition() &&
                       shown == window->GetRect();
            },
            3000);
        return shown;
    }

    // The user maximises the window; done once the screen shows it so.
    static void Maximize(wxTopLevelWindow* window)
    {
        window->Maximize();
        wxRect shown;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            return window->IsMaximized() && kqtest::ShownFrameRect(window, shown) &&
                   shown.GetSize() == window->GetSize();
        }));
    }

    // Closes the window as its close box does and waits until it is gone.
    bool Close(wxTopLevelWindow* window)
    {
        window->Close();
        return kqtest::RunEventsUntil([&] { return GetParam().find(document) == nullptr; });
    }

    void CloseDrive(shelltest::ScopedApplication& application)
    {
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    // Named as the simulator's own file, it connects to the simulator.
    wxString file = dir.File("@SIMULATOR@.mxp");
    wxString copy = dir.File("drive.mxp");
    kqtest::ExpectMessageBoxes boxes;
    wxDocument* document = nullptr;
    MainFrame* main = nullptr;
};
}

TEST_P(WindowSizes, AWindowOpensAtTheSizeAndPlaceItWasClosedAtAlsoAfterARestart)
{
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    ASSERT_TRUE(wxCopyFile(file, copy));
    kqtest::CapturedStandardError standardError;
    const wxString settings = dir.File("kept.ini");
    const wxRect area = wxDisplay(0u).GetClientArea();
    // Odd sizes: a window that halves and doubles a size on its way loses a pixel.
    const wxRect users(area.x + 60, area.y + 40, 1011, 737);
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
        EXPECT_EQ(Text(first), Text(OpenExpecting(window, first))) << "the second open";
        ASSERT_NE(nullptr, window);
        left = Arrange(window, users);
        ASSERT_TRUE(Close(window));
        for (int open = 1; open <= 20; ++open)
        {
            // Half way the user maximises the main window, whose frame then
            // lacks the borders of the window's.
            if (open == 11)
                ASSERT_NO_FATAL_FAILURE(Maximize(main));
            const wxRect shown = OpenExpecting(window, left);
            ASSERT_NE(nullptr, window) << "open " << open;
            // The first change shows the cause; the rest would only follow it.
            ASSERT_EQ(Text(left), Text(shown)) << "open " << open;
            ASSERT_TRUE(Close(window));
        }
        CloseDrive(application);
        application.Stop();
        ASSERT_TRUE(wxCopyFile(application.SettingsFile(), settings));
    }
    {
        wxFileConfig kept(wxString(), wxString(), settings, wxString(), wxCONFIG_USE_LOCAL_FILE);
        for (const char* key : {"XPosition", "YPosition", "Width", "Height", "State"})
            EXPECT_TRUE(kept.HasEntry(wxString(GetParam().group) + "/" + key)) << GetParam().group << "/" << key;
    }
    shelltest::ScopedApplication restarted;
    ASSERT_TRUE(wxCopyFile(settings, restarted.SettingsFile()));
    ASSERT_NO_FATAL_FAILURE(OpenDrive(restarted));
    ASSERT_TRUE(main->IsMaximized()) << "the main window opens as it was left";
    wxTopLevelWindow* window = nullptr;
    const wxRect shown = OpenExpecting(window, left);
    ASSERT_NE(nullptr, window);
    kqtest::SaveScreenshot(wxDisplay(0u).GetClientArea(), std::string("window_sizes_") + GetParam().name + "_restarted");
    EXPECT_EQ(Text(left), Text(shown)) << "after the restart";
    // The user makes a window with a resize border as small as it goes.
    if (window->HasFlag(wxRESIZE_BORDER))
    {
        const wxRect least = Arrange(window, wxRect(users.GetPosition(), wxSize(1, 1)));
        ASSERT_TRUE(Close(window));
        EXPECT_EQ(Text(least), Text(OpenExpecting(window, least))) << "at its least size";
        ASSERT_NE(nullptr, window);
    }
    ASSERT_TRUE(Close(window));
    CloseDrive(restarted);
    for (const std::string& line : standardError.Criticals())
        ADD_FAILURE() << line;
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizes, testing::ValuesIn(KeptWindows),
                         [](const testing::TestParamInfo<KeptWindow>& info) { return std::string(info.param.name); });
