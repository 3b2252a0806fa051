// The program's version texts. The build writes the project's version into the
// program as its "FileVersion" string, four numbers separated by a comma and a
// blank (major, minor, variant, build: "2, 22, 0, 2609").
#pragma once
#include <wx/string.h>

namespace kqx
{
// The version string of that name ("FileVersion", "ProductVersion"), or the
// fallback when the program has none of that name.
wxString ReadVersionString(const wxString& name, const wxString& fallback);
// "2.22" for 2, 22, 0, 2609; a variant 1 to 26 (modulo 300) adds a letter,
// 100 to 199 an alpha and 200 to 299 a beta with its number.
wxString GetVersionText();
// "2609" for 2, 22, 0, 2609.
wxString GetBuildNumberText();

// The two texts from a given version string, for any string.
wxString FormatVersionText(const wxString& fileVersion);
wxString FormatBuildNumberText(const wxString& fileVersion);
}
