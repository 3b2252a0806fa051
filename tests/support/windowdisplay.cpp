#include "support/windowdisplay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kqtest
{
namespace
{
// CTest names the allocated display "id:d<number>,slots:1".
std::string AllocatedDisplay()
{
    const char* count = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
    const char* group = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    if (count == nullptr || group == nullptr)
        return {};
    const std::string text = group;
    const std::string prefix = "id:d";
    if (text.compare(0, prefix.size(), prefix) != 0)
        return {};
    const size_t end = text.find(',', prefix.size());
    return ":" + text.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
}
}

void TakeWindowDisplay()
{
    const std::string allocated = AllocatedDisplay();
    if (!allocated.empty())
        setenv("DISPLAY", allocated.c_str(), 1);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return;
    // A child that a window test starts on its own display: the parent holds
    // it and waits for the child.
    if (std::getenv("KQTEST_DISPLAY_HELD") != nullptr)
        return;
    // A record lock (as CMake's file(LOCK) takes, which the install test uses
    // on the same file); it ends with the process, however that ends.
    std::string name = display;
    for (char& c : name)
        if (c == '/')
            c = '_';
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/kqtest-display-" + name + ".lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        std::fprintf(stderr, "cannot open %s; the display is not held\n", path.c_str());
        return;
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = 0;
    while ((result = fcntl(fd, F_SETLKW, &whole)) != 0 && errno == EINTR)
    {
    }
    if (result != 0)
        std::fprintf(stderr, "cannot lock %s; the display is not held\n", path.c_str());
    // The descriptor stays open: closing it would end the lock.
}
}
