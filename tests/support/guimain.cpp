// Entry of the window tests: a real toolkit application is started (under Xvfb
// in CI), the tests run inside it, and the toolkit is shut down afterwards.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include "support/testsupport.h"
#include "support/testtimelimit.h"
#include "support/windowdisplay.h"
#include "support/windowmanager.h"

#include <cstdlib>

namespace
{
class GuiTestApp : public wxApp
{
public:
    // The program loads every image handler at start (pictures, the clipboard's
    // PNG form, image export): so do the tests, whatever runs first.
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
#ifdef KQ_WINDOW_TESTS
    kqtest::TakeWindowDisplay();
#endif
    // The tests drive X11 windows with synthesized input (XTest), and a window
    // manager activates and deactivates them as on a desktop.
    setenv("GDK_BACKEND", "x11", 0);
    // No desktop session: without a bus address GLib spawns dbus-launch for the
    // file chooser, and that spawn's wait trips over the toolkit's child-process
    // handler once a test has started a child. No accessibility bridge either.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    kqtest::EnsureWindowManager();
    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!wxTheApp->CallOnInit())
        return 2;
    kqtest::InstallIsolation();
    kqtest::InstallTestTimeLimit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
