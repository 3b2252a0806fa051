#include "common.wx/ui/kqxconsole.h"

#include "common.wx/text/kqxstandardtexts.h"

#include <wx/app.h>
#include <wx/msgout.h>
#include <wx/thread.h>
#include <wx/window.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <mutex>

namespace kqx
{
namespace
{
// The GUI thread takes this many handed-over lines at a time and lets the
// event loop paint and take input between the batches.
constexpr size_t HandOverBatch = 500;

struct ConsoleStreams
{
    std::mutex lock;
    bool attached = false;
    bool closed = false;
    // The starter closed the standard output: what stands in its place is no console.
    bool outputMissing = false;
};

ConsoleStreams& ConsoleStreamState()
{
    static ConsoleStreams streams;
    return streams;
}

// Lines of other threads on their way to the GUI thread.
struct HandOver
{
    std::mutex lock;
    std::deque<wxString> lines;
    bool wakeQueued = false;      // a wake-up is on its way or the idle handler goes on
    wxAppConsole* idleApp = nullptr;  // the application whose idle events continue a long hand-over
};

HandOver& PendingHandOver()
{
    static HandOver handOver;
    return handOver;
}

wxArrayString& ConsoleLogLines()
{
    static wxArrayString log;
    return log;
}

std::vector<wxWindow*>& ConsoleWindows()
{
    static std::vector<wxWindow*> windows;
    return windows;
}

bool DescriptorOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

// The line in the console's encoding (the locale's); UTF-8 where the locale
// cannot express it.
void WriteToStream(FILE* stream, const wxString& line)
{
    wxCharBuffer bytes = line.mb_str(wxConvLibc);
    if (!bytes.data() || (bytes.length() == 0 && !line.empty()))
        bytes = line.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), stream);
    std::fflush(stream);
}

void WriteConsole(const wxString& text, bool error)
{
    ConsoleStreams& streams = ConsoleStreamState();
    std::lock_guard<std::mutex> guard(streams.lock);
    if (streams.closed)
        return;
    if (streams.attached)
        WriteToStream(error ? stderr : stdout, text + "\n");
    else if (DescriptorOpen(STDERR_FILENO))
        WriteToStream(stderr, "Console: " + text + "\n");
}

void AppendOnGuiThread(const wxString& line)
{
    AppendConsoleLogLine(ConsoleLogLines(), line);
    for (wxWindow* window : ConsoleWindows())
    {
        if (!window)
            continue;
        wxCommandEvent event(wxEVT_COMMAND_ENTER, ConsoleWindowEventId);
        wxPostEvent(window, event);
    }
}

void ContinueHandOver(wxIdleEvent& event);

// Appends handed-over lines on the GUI thread: a batch when an event loop with
// windows waits for its turn, else all. True when lines are left.
bool TakeHandedOverLines()
{
    HandOver& pending = PendingHandOver();
    const bool batched = wxTheApp && wxTheApp->IsGUI();
    std::deque<wxString> lines;
    bool more = false;
    {
        std::lock_guard<std::mutex> guard(pending.lock);
        if (!batched || pending.lines.size() <= HandOverBatch)
            lines.swap(pending.lines);
        else
        {
            const auto end = pending.lines.begin() + HandOverBatch;
            lines.assign(std::make_move_iterator(pending.lines.begin()), std::make_move_iterator(end));
            pending.lines.erase(pending.lines.begin(), end);
        }
        more = !pending.lines.empty();
        pending.wakeQueued = more;
        if (more && wxTheApp && pending.idleApp != wxTheApp)
        {
            // The application's idle events carry a long hand-over on, one
            // batch per pass of the event loop (posted events would all be
            // handled in one pass).
            pending.idleApp = wxTheApp;
            wxTheApp->Bind(wxEVT_IDLE, &ContinueHandOver);
        }
    }
    for (const wxString& line : lines)
        AppendOnGuiThread(line);
    if (more)
        wxWakeUpIdle();
    return more;
}

void ContinueHandOver(wxIdleEvent& event)
{
    event.Skip();
    bool waiting = false;
    {
        HandOver& pending = PendingHandOver();
        std::lock_guard<std::mutex> guard(pending.lock);
        waiting = !pending.lines.empty();
    }
    if (waiting && TakeHandedOverLines())
        event.RequestMore();
}

void HandToGuiThread(const wxString& line)
{
    HandOver& pending = PendingHandOver();
    std::lock_guard<std::mutex> guard(pending.lock);
    pending.lines.push_back(line);
    if (pending.wakeQueued || !wxTheApp)
        return;
    pending.wakeQueued = true;
    wxTheApp->CallAfter([] { TakeHandedOverLines(); });
}

void AppendToLog(const wxString& line)
{
    if (!wxThread::IsMain())
    {
        HandToGuiThread(line);
        return;
    }
    // Lines handed over earlier come first.
    bool waiting = false;
    {
        HandOver& pending = PendingHandOver();
        std::lock_guard<std::mutex> guard(pending.lock);
        waiting = !pending.lines.empty();
    }
    while (waiting && TakeHandedOverLines())
        ;
    AppendOnGuiThread(line);
}

// The toolkit's own messages to the user (the command-line parser's, for
// instance) take the road of the program's lines while a console is attached.
class wxMessageOutputConsole : public wxMessageOutput
{
public:
    void Output(const wxString& text) override
    {
        // The log keeps lines without their line feed.
        ConsoleWriteLine(text.EndsWith("\n") ? text.Left(text.length() - 1) : text);
    }
};
}

void AppendConsoleLogLine(wxArrayString& log, const wxString& line)
{
    log.Add(line);
    if (log.size() > ConsoleLogMaxLines)
        log.RemoveAt(0, ConsoleLogTrimCount);
}

void KeepStandardStreamsOpen()
{
    ConsoleStreams& streams = ConsoleStreamState();
    std::lock_guard<std::mutex> guard(streams.lock);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    {
        if (DescriptorOpen(fd))
            continue;
        if (fd == STDOUT_FILENO)
            streams.outputMissing = true;
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd)
        {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

bool AttachParentConsole()
{
    ConsoleStreams& streams = ConsoleStreamState();
    {
        std::lock_guard<std::mutex> guard(streams.lock);
        // On Linux the console is what the standard streams lead to: the shell
        // that started the program, a pipe or a file. A program started without
        // any has its standard output closed.
        streams.attached = !streams.closed && !streams.outputMissing && DescriptorOpen(STDOUT_FILENO);
        if (!streams.attached)
            return false;
    }
    delete wxMessageOutput::Set(new wxMessageOutputConsole);
    return true;
}

void CloseConsoleStreams()
{
    ConsoleStreams& streams = ConsoleStreamState();
    std::lock_guard<std::mutex> guard(streams.lock);
    if (!streams.attached || streams.closed)
        return;
    streams.closed = true;
    std::fclose(stdout);
    std::fclose(stderr);
}

void ConsoleWriteLine(const wxString& text)
{
    WriteConsole(text, false);
    AppendToLog(text);
}

void ConsoleWriteError(const wxString& text)
{
    // The prefix ends in its own blank; a translation without one gets it here.
    const wxString prefix = GetConsoleErrorPrefix();
    const wxString line = prefix + (prefix.empty() || wxIsspace(prefix.Last()) ? "" : " ") + text;
    WriteConsole(line, true);
    AppendToLog(line);
}

const wxArrayString& GetConsoleLog()
{
    return ConsoleLogLines();
}

wxString GetConsoleErrorPrefix()
{
    return StdText::CommandLineError.GetText();
}

void RegisterConsoleWindow(wxWindow* window)
{
    std::vector<wxWindow*>& windows = ConsoleWindows();
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

void UnregisterConsoleWindow(wxWindow* window)
{
    std::vector<wxWindow*>& windows = ConsoleWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}
}
