// The program's folder: the folder of the executable, beside which the data
// folders ("resources", "files", "schematics", "developer", "manuals") live.
#pragma once
#include <wx/string.h>

namespace kq
{
class ProgramFolder
{
public:
    // Full path of the program's folder, without a trailing separator.
    static wxString Get();
    // Full path of a file in a folder beside the program ("resources", "text.csv").
    static wxString File(const wxString& folder, const wxString& name);
    // Another program folder for the whole process (tests); empty restores the default.
    static void SetOverride(const wxString& folder);
};
}
