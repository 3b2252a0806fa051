/*
 * Joins the fixed folder name to the program folder, so an override set in ProgramFolder moves
 * these paths too.
 */
#include "common.wx/system/resourcefolder.h"

#include "common.wx/system/programfolder.h"

#include <wx/filefn.h>

namespace kq
{
namespace
{
constexpr const char* ResourceFolder = "resources";
}

wxString GetResourceDir()
{
    return ProgramFolder::Get() + wxFILE_SEP_PATH + ResourceFolder;
}

wxString GetResourceFilePath(const wxString& fileName)
{
    return ProgramFolder::File(ResourceFolder, fileName);
}
}
