// The folder "resources" beside the program: the language files, the window
// icon and the other files that ship with it.
#pragma once
#include <wx/string.h>

namespace kq
{
// The resource folder's full path, without a trailing separator.
wxString GetResourceDir();
// The full path of a file in the resource folder; whether it exists is not tested.
wxString GetResourceFilePath(const wxString& fileName);
}
