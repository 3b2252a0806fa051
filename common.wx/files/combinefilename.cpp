/*
 * Joins the names through wxFileName: "/opt/app/bin/prog" with "../data/a.xml" becomes
 * "/opt/app/bin/../data/a.xml", which Normalize turns into "/opt/app/data/a.xml".
 */
#include "common.wx/files/combinefilename.h"

#include <wx/filename.h>

namespace kq
{
wxString CombineFileName(const wxString& baseFileName, const wxString& relativeFileName)
{
    const wxFileName relative(relativeFileName);
    wxFileName combined(baseFileName);
    // Just the folders are read, so a leading slash does not replace the base's folder.
    for (const wxString& folder : relative.GetDirs())
        combined.AppendDir(folder);
    combined.SetFullName(relative.GetFullName());
    combined.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                       wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    return combined.GetFullPath();
}
}
