/*
 * Builds paths from the executable's folder, or from a process-wide override while that is not
 * empty.
 */
#include "common.wx/system/programfolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace kq
{
namespace
{
wxString& Override()
{
    // Constructed at the first call, so it is usable even during the initialisation of other
    // static objects.
    static wxString folder;
    return folder;
}
}

wxString ProgramFolder::Get()
{
    if (!Override().empty())
        return Override();
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString ProgramFolder::File(const wxString& folder, const wxString& name)
{
    wxFileName file(Get(), name);
    if (!folder.empty())
        file.AppendDir(folder);
    return file.GetFullPath();
}

void ProgramFolder::SetOverride(const wxString& folder)
{
    Override() = folder;
}
}
