/*
 * Opens and saves a parameter-update file through the shared load and mark-saved helpers. The
 * level needed to save comes from the loaded file itself, so it is read only after a successful
 * load.
 */
#include "movrix/movrixdownloaddocument.h"

#include "common.wx/parameters/parameterkeys.h"
#include "core/applicationaccesslevel.h"
#include "movrix/movrixfiledocuments.h"
#include "core/movrixfileformat.h"

wxIMPLEMENT_DYNAMIC_CLASS(movrixDownloadDocument, MovrixDocument);

namespace
{
// The parameter that carries the file's access level.
const uint32_t UserLevelId = 0xF0001;
const int32_t DefaultRequiredLevel = 3;
}

bool movrixDownloadDocument::OnOpenDocument(const wxString& path)
{
    if (!LoadMovrixFileDocument(*this, path, MakeMovrixUpdateFileDescription()))
        return false;
    // A file without the entry gets 3, so an application at level 2 loses both Save and Save As.
    m_requiredAccessLevel = GetParameterLong(UserLevelId, kqx::ParamKey::PwlUser, DefaultRequiredLevel);
    if (GetApplicationAccessLevel() < m_requiredAccessLevel)
    {
        SetCanSave(false);
        SetCanSaveAs(false);
    }
    UpdateAllViews();
    return true;
}

bool movrixDownloadDocument::OnSaveDocument(const wxString& path)
{
    if (!SaveParameterUpdateFile(path))
        return false;
    MarkMovrixFileDocumentSaved(*this);
    return true;
}

bool movrixDownloadDocument::OnSaveModified()
{
    // Outside StateReady this returns true without asking, which lets wxWidgets go on closing the
    // document.
    return GetState() != StateReady || MovrixDocument::OnSaveModified();
}
