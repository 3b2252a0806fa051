// Opens a file or address with the program that the desktop keeps for its
// type (xdg-open). When the desktop has none, a box says so and names the
// file, so that the user can open it by other means.
#pragma once
#include <wx/string.h>

namespace kqx
{
class ResText;
}

// Opens target (a file's full name or a "file://" address of it) with the
// desktop's program. Without one the box shows untold with $1 = file.
void OpenOnDesktop(const wxString& target, const wxString& file, const kqx::ResText& untold);
