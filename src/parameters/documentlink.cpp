/*
 * Finds the document's family by wxDynamicCast, which gives null for a null document too, and asks
 * that family's class.
 */
#include "parameters/documentlink.h"

#include "movrix/movrixdocument.h"
#include "nubraxo/nubraxodocument.h"

bool IsDocumentLinkUp(InverterDocument* document)
{
    if (auto* movrix = wxDynamicCast(document, MovrixDocument))
        return movrix->IsLinkOnline();
    if (auto* nubraxo = wxDynamicCast(document, NubraxoDocument))
        return nubraxo->IsLinkOnline();
    return false;
}
