// The program's entry: the toolkit runs the application object. The toolkit
// needs a display even for the usage text; without one the program says so
// and ends as an early start-up end does.
#include "shell/movrixpc.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{
const int EarlyEnd = 255;

// A standard stream that the starter closed ("movrixpc >&-") would otherwise
// be the next file the program opens, such as the display's connection, and
// the console lines would go there. Each closed one leads to /dev/null.
void KeepStandardStreamsOpen()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd)
        {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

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
    KeepStandardStreamsOpen();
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
