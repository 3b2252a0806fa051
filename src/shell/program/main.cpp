// The program's entry: the toolkit runs the application object. The toolkit
// needs a display even for the usage text; without one the program says so
// and ends as an early start-up end does.
#include "common.wx/ui/kqxconsole.h"
#include "shell/movrixpc.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const int EarlyEnd = 255;

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}
}

int main(int argc, char** argv)
{
    kqx::KeepStandardStreamsOpen();
    if (!HasDisplay())
    {
        std::fprintf(stderr, "%s: no display: set DISPLAY, or run under xvfb-run\n", argc > 0 ? argv[0] : "movrixpc");
        return EarlyEnd;
    }
    // The program draws nothing with OpenGL, yet the toolkit loads the system's
    // GL driver when it opens the display: a large library whose linking took
    // about a fifth of the time to the main frame. A user's own setting wins.
    setenv("GDK_GL", "disable", 0);
    wxApp::SetInstance(new MOVRIXpc);
    return wxEntry(argc, argv);
}
