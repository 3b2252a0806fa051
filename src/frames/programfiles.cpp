/*
 * Composes the paths of the program's own files, lists the manuals and derives the scope filter
 * from the brand texts.
 */
#include "frames/programfiles.h"

#include "common.wx/system/programfolder.h"
#include "common.wx/system/resourcefolder.h"
#include "frames/brandtexts.h"

#include <wx/dir.h>

namespace
{
const wxChar SecondScopeExtension[] = wxT(";*.MOVRIXScope");
const wxChar SecondScopeVendor[] = wxT("VORSKA");
}

wxString GetResourcePath(const wxString& name)
{
    return kq::GetResourceFilePath(name);
}

wxString GetManualsFolder()
{
    return kq::ProgramFolder::Get() + wxFILE_SEP_PATH + "manuals";
}

void ListManualFiles(wxArrayString& files)
{
    const wxString folder = GetManualsFolder();
    // Tested first because wxDir logs an error when it is opened on a folder that does not exist.
    if (!wxDir::Exists(folder))
        return;
    wxDir dir(folder);
    wxString name;
    // The names come in the directory's own order, unsorted, and are added behind what the array
    // already holds.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, "*.pdf", wxDIR_FILES); more; more = dir.GetNext(&name))
        files.Add(folder + wxFILE_SEP_PATH + name);
}

wxString GetDeveloperPath(const wxString& name)
{
    return kq::ProgramFolder::File("developer", name);
}

wxString GetScopeFileFilter()
{
    wxString filter = BrandText::ScopeFileExtension.GetText();
    if (BrandText::Vendor.GetText() == SecondScopeVendor)
        filter += SecondScopeExtension;
    return filter;
}
