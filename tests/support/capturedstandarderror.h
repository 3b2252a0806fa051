// Standard error of the process goes to a file while the capture lives: the
// toolkit writes its criticals and warnings there, outside any handler of the
// program.
#pragma once
#include "support/testsupport.h"

#include <string>
#include <vector>

namespace kqtest
{
class CapturedStandardError
{
public:
    CapturedStandardError();
    ~CapturedStandardError();
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Ends the capture; the lines written meanwhile in which the toolkit
    // reports a critical or a layout it could not fit (a widget given less
    // room than it needs: "Negative content", "for_size smaller than min-size").
    std::vector<std::string> Criticals();
    // Ends the capture; the lines in which the toolkit warns.
    std::vector<std::string> Warnings();
    // Ends the capture; every line the toolkit or its libraries wrote
    // ("Gtk-", "Gdk-", "GLib-"), whatever its level.
    std::vector<std::string> ToolkitMessages();

private:
    void Restore();
    // Ends the capture; the lines written meanwhile that hold one of the texts.
    std::vector<std::string> LinesWith(const std::vector<wxString>& texts);

    TempDir m_dir;
    wxString m_file;
    int m_saved = -1;
};
}
