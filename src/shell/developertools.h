// The outside programs a developer hangs into the main window's "&Extra" menu:
// the file "tools.csv" in the developer folder names one program per line,
// after a header line, as name, "wait" or "nowait" and the program's path.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

namespace DeveloperTools
{
// The first menu id of the tools; tool i has the id FirstMenuId + i.
constexpr int FirstMenuId = 8178;

struct Tool
{
    wxString name;
    wxString type;     // "wait" or "nowait" in a valid line
    wxString command;  // the program's path, relative to the program's folder or absolute
    bool Wait() const { return type == "wait"; }
    bool IsValid() const { return !name.empty() && (type == "wait" || type == "nowait") && !command.empty(); }
};

// The fields of one line; absent fields are empty, fields after the third are ignored.
Tool ParseLine(const wxString& line);

enum class ReadResult
{
    Missing,     // no file: no tools, nothing to report
    CannotOpen,  // the file exists but cannot be read
    Read,
};

// Reads the valid lines' texts in file order. Each invalid line that is not
// empty is handed to onInvalid with its number (the header is line 1).
ReadResult ReadLines(const wxString& path, wxArrayString& lines,
                     const std::function<void(int lineNumber, const Tool& tool)>& onInvalid);

// The program's full path: a relative command is taken from the program's folder.
wxString ResolveCommand(const wxString& command);

// Starts the program with its own folder as working folder; the program's
// own working folder stays as it is, also while a waiting tool runs and the
// event loop goes on. With wait, returns when the program has ended. False
// when the program could not be started.
bool Start(const wxString& command, bool wait);
}
