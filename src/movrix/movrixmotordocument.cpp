/*
 * Opens and saves motor parameter files on top of MovrixDocument. The level needed is a constant,
 * not read from the file; an application below it still gets the loaded data in its views.
 */
#include "movrix/movrixmotordocument.h"

#include "core/applicationaccesslevel.h"
#include "movrix/movrixfiledocuments.h"
#include "core/movrixfileformat.h"

wxIMPLEMENT_DYNAMIC_CLASS(MovrixMotorDocument, MovrixDocument);

bool MovrixMotorDocument::OnOpenDocument(const wxString& path)
{
    if (!LoadMovrixFileDocument(*this, path, MakeMovrixMotorFileDescription()))
        return false;
    if (GetApplicationAccessLevel() < RequiredAccessLevel)
    {
        SetCanSave(false);
        SetCanSaveAs(false);
    }
    UpdateAllViews();
    return true;
}

bool MovrixMotorDocument::OnSaveDocument(const wxString& path)
{
    if (!SaveMotorParameterFile(path))
        return false;
    // Reached only after a successful write: a failed save leaves the edits marked as modified.
    MarkMovrixFileDocumentSaved(*this);
    return true;
}

bool MovrixMotorDocument::OnSaveModified()
{
    return GetState() != StateReady || MovrixDocument::OnSaveModified();
}
