// A file named relative to another: the program uses it to find its own files
// relative to its executable.
#pragma once
#include <wx/string.h>

namespace kq
{
// The base's folder with the relative name's folders appended, then the
// relative name's name and extension, made absolute with environment
// variables, "..", "." and a leading "~" resolved; letter case is kept.
wxString CombineFileName(const wxString& baseFileName, const wxString& relativeFileName);
}
