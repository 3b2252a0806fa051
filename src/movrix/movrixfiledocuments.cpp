/*
 * Holds the steps before a load and after a save that file documents share, so that the document
 * types differ only in file description and access rule.
 */
#include "movrix/movrixfiledocuments.h"

#include "movrix/movrixdocument.h"
#include "movrix/movrixparametertemplates.h"

#include <wx/app.h>

bool LoadMovrixFileDocument(MovrixDocument& document, const wxString& path, const kqxEncodedFile& description)
{
    document.SetFilename(path, true);
    document.SetState(InverterDocument::StateOpening);
    document.Modify(false);
    // Templates the document already has are kept, so a repeated load does not build them again.
    if (!document.GetTemplates())
        document.SetTemplates(
            std::make_unique<MovrixParameterTemplates>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr));
    return document.LoadDocumentFile(path, description);
}

void MarkMovrixFileDocumentSaved(MovrixDocument& document)
{
    document.ClearModifiedAndNotify();
    document.Modify(false);
}
