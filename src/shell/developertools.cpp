/*
 * Reads the list of outside programs and starts one on request. ReadLines checks each line through
 * ParseLine and keeps the texts of the valid ones; Start resolves the command to a full path,
 * checks it and runs it, waiting or not.
 */
#include "shell/developertools.h"

#include "common.wx/system/programfolder.h"
#include "common.wx/text/kqxcsvstring.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/utils.h>

namespace DeveloperTools
{
// A short line leaves the later fields empty, and IsValid then rejects it.
Tool ParseLine(const wxString& line)
{
    wxArrayString fields;
    kqx::CsvString::Split(line, fields, wxString(), "\"");
    Tool tool;
    if (fields.size() > 0)
        tool.name = fields[0];
    if (fields.size() > 1)
        tool.type = fields[1];
    if (fields.size() > 2)
        tool.command = fields[2];
    return tool;
}

ReadResult ReadLines(const wxString& path, wxArrayString& lines,
                     const std::function<void(int lineNumber, const Tool& tool)>& onInvalid)
{
    lines.clear();
    if (!wxFileName::FileExists(path))
        return ReadResult::Missing;
    wxTextFile file;
    if (!file.Open(path, wxConvAuto()))
        return ReadResult::CannotOpen;
    for (size_t i = 1; i < file.GetLineCount(); ++i)
    {
        const wxString& line = file.GetLine(i);
        if (line.empty())
            continue;
        const Tool tool = ParseLine(line);
        // The raw line is kept, not the parsed tool, so a caller that needs the fields must call
        // ParseLine again.
        if (tool.IsValid())
            lines.Add(line);
        else if (onInvalid)
            onInvalid(static_cast<int>(i) + 1, tool);
    }
    return ReadResult::Read;
}

wxString ResolveCommand(const wxString& command)
{
    wxFileName name(command);
    if (name.IsRelative())
        name.MakeAbsolute(kq::ProgramFolder::Get());
    return name.GetFullPath();
}

bool Start(const wxString& command, bool wait)
{
    const wxString path = ResolveCommand(command);
    // Also false for a missing file, so nothing is launched in that case.
    if (!wxFileName::IsFileExecutable(path))
        return false;
    wxExecuteEnv environment;  // its empty variable map inherits the program's environment
    environment.cwd = wxFileName(path).GetPath();
    // The path is one program, never a command line: a path with spaces or
    // shell characters must not split into a program and arguments.
    const wchar_t* argv[] = {path.wc_str(), nullptr};
    // A synchronous run returns the exit code, or -1 when the start failed; an asynchronous one
    // returns the process id, or 0 on failure. A waited tool that ends with code 3 therefore still
    // counts as started.
    const long result = wxExecute(argv, wait ? wxEXEC_SYNC : wxEXEC_ASYNC, nullptr, &environment);
    return wait ? result != -1 : result != 0;
}
}
