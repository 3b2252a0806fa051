/*
 * Builds the container descriptions for the five kinds of file and finds out which of four kinds a
 * given file is. The Make functions pass their kind's tag, family name and key through
 * MakeDescription, so the kinds differ in these three values alone. DetectMovrixFileType has the
 * container class compare the file's tag with a list, then turns the position found into the
 * matching description.
 */
#include "core/movrixfileformat.h"

#include "common.wx/ui/kqxmessagebox.h"

// A const pointer at namespace scope is local to its source file by default; the extern
// declarations in the included header make these tags visible to other files.
const wchar_t* const MovrixParameterFileTag = L"*VX*";
const wchar_t* const MovrixMotorFileTag = L"*VM*";
const wchar_t* const MovrixUpdateFileTag = L"*U2*";
const wchar_t* const MovrixScopeFileTag = L"*VS*";
const wchar_t* const NubraxoParameterFileTag = L"*VN*";

namespace
{
// One key per kind, so that a file cannot be read as another kind.
const uint8_t ParameterFileKey = 0x58;
// The keys must stay different from one another, and a new kind needs a value not used here.
const uint8_t MotorFileKey = 0x4D;
const uint8_t UpdateFileKey = 0x55;
const uint8_t ScopeFileKey = 0x53;
const uint8_t NubraxoParameterFileKey = 0x4E;

kqxEncodedFile MakeDescription(const wxString& tag, const wxString& family, uint8_t key)
{
    kqxEncodedFile description;
    description.SetTag(tag);
    description.SetFamily(family);
    description.SetKey(key);
    // Written files name the family in the root's "type" attribute; readers of
    // the description learn that name from it.
    description.SetAttributeName("type");
    return description;
}
}

kqxEncodedFile MakeMovrixParameterFileDescription()
{
    return MakeDescription(MovrixParameterFileTag, "Movrix", ParameterFileKey);
}

kqxEncodedFile MakeMovrixMotorFileDescription()
{
    return MakeDescription(MovrixMotorFileTag, "MovrixMotorParameter", MotorFileKey);
}

kqxEncodedFile MakeMovrixUpdateFileDescription()
{
    return MakeDescription(MovrixUpdateFileTag, "MovrixParameterUpdate", UpdateFileKey);
}

kqxEncodedFile MakeMovrixScopeFileDescription()
{
    return MakeDescription(MovrixScopeFileTag, "MovrixScope", ScopeFileKey);
}

kqxEncodedFile MakeNubraxoFileDescription()
{
    return MakeDescription(NubraxoParameterFileTag, "Nubraxo", NubraxoParameterFileKey);
}

bool DetectMovrixFileType(const wxString& path, kqxEncodedFile& description, wxString* errorText)
{
    // The order added here fixes the case numbers in the switch below: 0 motor, 1 parameter, 2
    // update, 3 scope. Change both together. The "*VN*" tag is not in the list, so such a file
    // counts as another kind.
    wxArrayString tags;
    tags.Add(MovrixMotorFileTag);
    tags.Add(MovrixParameterFileTag);
    tags.Add(MovrixUpdateFileTag);
    tags.Add(MovrixScopeFileTag);
    int index = -1;
    const EncodedFileResult result = kqxEncodedFile::DetectTag(path, tags, index);
    if (EncodedFileResultCode(result) != EncodedFileOk)
    {
        // errorText may be null; the caller then learns of the failure from the return value
        // alone.
        if (errorText)
            *errorText = kqxEncodedFile::GetErrorText(path, result);
        return false;
    }
    switch (index)
    {
    // The file could be read but has none of the listed tags: description and errorText stay as
    // the caller passed them.
    case -1:
        return false;
    case 0:
        description = MakeMovrixMotorFileDescription();
        return true;
    case 1:
        description = MakeMovrixParameterFileDescription();
        return true;
    case 2:
        description = MakeMovrixUpdateFileDescription();
        return true;
    case 3:
        description = MakeMovrixScopeFileDescription();
        return true;
    default:
        // Reached when a tag is added to the list without a case here.
        kqx::ReportDefaultCase(index, __FILE__, __LINE__);
        return false;
    }
}
