/*
 * Points the standard error descriptor itself at a temporary file, so text that libraries write
 * past the program's own logging is caught too, then searches that file for marker texts. The
 * first query ends the capture; later ones search the same file again.
 */
#include "support/capturedstandarderror.h"

#include <wx/arrstr.h>
#include <wx/file.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kqtest
{
CapturedStandardError::CapturedStandardError() : m_file(m_dir.File("stderr.txt"))
{
    // Text buffered before the capture still goes to the old destination.
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    const int fd = open(m_file.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDERR_FILENO);
    close(fd);
}

CapturedStandardError::~CapturedStandardError()
{
    Restore();
}

std::vector<std::string> CapturedStandardError::Criticals()
{
    return LinesWith({"-CRITICAL", "Negative content", "for_size smaller"});
}

std::vector<std::string> CapturedStandardError::Warnings()
{
    return LinesWith({"-WARNING"});
}

std::vector<std::string> CapturedStandardError::ToolkitMessages()
{
    return LinesWith({"Gtk-", "Gdk-", "GLib-"});
}

std::vector<std::string> CapturedStandardError::LinesWith(const std::vector<wxString>& texts)
{
    Restore();
    std::vector<std::string> lines;
    wxString text;
    wxFile(m_file).ReadAll(&text);
    // The escape character 0 keeps backslashes in the text as they are. The break lists a line
    // once even if it holds several of the texts.
    for (const wxString& line : wxSplit(text, '\n', 0))
        for (const wxString& wanted : texts)
            if (line.Contains(wanted))
            {
                lines.push_back(line.utf8_string());
                break;
            }
    return lines;
}

void CapturedStandardError::Restore()
{
    // A negative value marks the capture as ended, so the destructor does nothing after a query.
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
}
}
