/*
 * Reads a chosen set of parameters in a modal dialog and tells the document when the set is
 * complete. Run and RunBatch differ only in the flag they give to RunWith, which processes pending
 * events, detaches the document's thread, fills the procedure's id list and shows the dialog. Only
 * a complete read posts the closing event.
 */
#include "parameters/readparametersdialog.h"

#include "core/communicationpauseguard.h"
#include "core/inverterdocument.h"
#include "movrix/movrixdocument.h"
#include "movrix/movrixvaluewxevent.h"
#include "nubraxo/nubraxodocument.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "parameters/readparametersprocedure.h"

#include <wx/app.h>
#include <wx/weakref.h>

namespace
{
const uint32_t FirstReadId = 0x20101;
}

ReadParametersDialog::ReadParametersDialog(wxWindow* parent, InverterComThread* thread, InverterDocument* document)
    : AccessParametersDialog(parent)
{
    SetProcedure(std::make_unique<ReadParametersProcedure>(AsHost(), thread, document));
}

int ReadParametersDialog::Run(wxWindow* parent, InverterDocument* document)
{
    return RunWith(parent, document, false);
}

int ReadParametersDialog::RunBatch(wxWindow* parent, InverterDocument* document)
{
    return RunWith(parent, document, true);
}

int ReadParametersDialog::RunWith(wxWindow* parent, InverterDocument* document, bool batch)
{
    if (!document)
        return AccessParametersProcedure::AbortTimedOut;
    // What a transfer before handed on (the second family's parameter list)
    // decides which ids are read: it is stored first.
    // Among the events may be a close that waited for the dialog before this
    // one to end (the program asked to end): the document may be gone then.
    wxWeakRef<InverterDocument> alive(document);
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    // The weak reference turns null when the document is destroyed; the raw pointer would not show
    // it, and everything below uses that pointer.
    if (!alive)
        return AccessParametersProcedure::AbortTimedOut;
    CommunicationPauseGuard guard(nullptr);
    guard.PauseByDetach(document);
    int result = AccessParametersProcedure::Failed;
    {
        // The inner block destroys the dialog while the guard still holds the thread that the
        // dialog works on.
        ReadParametersDialog dialog(parent, guard.GetThread(), document);
        // A reference to the procedure's own list, not a copy; the ids have to be in it before
        // ShowModal.
        kqx::ValueIdList& ids = dialog.GetProcedure().GetIds();
        // Tested before the family, so a batch reads the identification ids whatever the type of
        // the document. Without batch, a document of neither family adds no ids.
        if (batch)
        {
            ids.push_back(FirstReadId);
            document->CollectIdentificationIds(ids);
        }
        else if (auto* movrix = dynamic_cast<MovrixDocument*>(document))
        {
            ids.push_back(FirstReadId);
            movrix->CollectInitialReadIds(ids);
        }
        else if (auto* nubraxo = dynamic_cast<NubraxoDocument*>(document))
            nubraxo->CollectInitialReadIds(ids);
        result = dialog.ShowModal();
        if (result == AccessParametersProcedure::Complete)
        {
            // A batch always ends with the Movrix event, without regard to the document's family;
            // otherwise the family decides, and a document of neither gets no event.
            if (batch || document->IsMovrixDocument())
                PostReadComplete(document, true);
            else if (document->IsNubraxoDocument())
                PostReadComplete(document, false);
        }
    }
    return result;
}

void ReadParametersDialog::PostReadComplete(InverterDocument* document, bool movrixEvent)
{
    if (movrixEvent)
    {
        MovrixValueWxEvent event;
        event.GetAnswer().id = InverterDocument::KeyReadComplete;
        event.GetAnswer().result = 0;
        event.SetEventObject(document);
        // The event is queued as a copy, so the local one may go out of scope; the document
        // handles it later from the event loop, not during this call.
        wxPostEvent(document, event);
        return;
    }
    NubraxoValueWxEvent event;
    // Carries the same id and the result 0 as the Movrix event, in the event type of the other
    // family.
    event.SetValueId(InverterDocument::KeyReadComplete);
    event.SetResult(0);
    event.SetEventObject(document);
    wxPostEvent(document, event);
}
