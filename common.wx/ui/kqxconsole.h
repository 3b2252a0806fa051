// The console and the message log. Progress and error lines go to the
// program's standard output and standard error (the console of the shell that
// started it) and into one process-wide message log of at most 10001 lines,
// which the log pane shows. Windows registered for it get a wxEVT_COMMAND_ENTER
// event with the id 6001 per appended line and read the log themselves.
//
// The writers may be called from any thread. The console line is written at
// once; a line from a thread other than the GUI thread is handed to the GUI
// thread, which appends it to the log, so the log and the windows are only
// ever touched there. Lines of one thread reach the log in their order.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

namespace kqx
{
// Leads each standard stream that the starter closed ("movrixpc >&-") to
// /dev/null, so that the next file the program opens, such as the display's
// connection, does not take its place; a standard output closed so is no
// console. Called first in the program's entry.
void KeepStandardStreamsOpen();
// Takes the standard streams as the console when standard output is open, and
// makes the console the toolkit's message output; true when attached. Before
// (and without) it, lines go to standard error with the prefix "Console: ".
bool AttachParentConsole();
// Closes the standard streams of an attached console; lines written later
// reach only the log.
void CloseConsoleStreams();

// Appends the text to the log and writes it as a line to the console.
void ConsoleWriteLine(const wxString& text);
// The same for an error: the error prefix, one blank and the text, to the
// console's error stream.
void ConsoleWriteError(const wxString& text);

// The message log, oldest line first. GUI thread only.
const wxArrayString& GetConsoleLog();
// The current text of the error prefix ("Error: " unless translated); a log
// line that begins with it is an error line.
wxString GetConsoleErrorPrefix();

// A window is registered at most once; unregistering removes it. GUI thread only.
void RegisterConsoleWindow(wxWindow* window);
void UnregisterConsoleWindow(wxWindow* window);

// The event id of the notifications.
constexpr int ConsoleWindowEventId = 6001;
// A log grows to this many lines; one more line drops the oldest
// ConsoleLogTrimCount lines.
constexpr size_t ConsoleLogMaxLines = 10001;
constexpr size_t ConsoleLogTrimCount = 100;

// The trimming rule of the log on a list of its own: appends the line and
// drops the oldest lines when the list went beyond the maximum.
void AppendConsoleLogLine(wxArrayString& log, const wxString& line);
}
