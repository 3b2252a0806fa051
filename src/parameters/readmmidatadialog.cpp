/*
 * Reads the MMI data in a modal dialog. Run pauses the document's communication and passes on only
 * the port's text, from which the procedure sets up its own connection.
 */
#include "parameters/readmmidatadialog.h"

#include "core/communicationpauseguard.h"
#include "core/inverterdocument.h"
#include "parameters/readmmidataprocedure.h"

ReadMMIDataDialog::ReadMMIDataDialog(wxWindow* parent, const wxString& portText, InverterDocument* document)
    : AccessParametersDialog(parent)
{
    SetProcedure(std::make_unique<ReadMmiDataProcedure>(AsHost(), portText, document));
}

int ReadMMIDataDialog::Run(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return AccessParametersProcedure::AbortTimedOut;
    const wxString portText = document->GetDevicePort().ToString();
    // The guard restarts the document's communication once the dialog is gone.
    CommunicationPauseGuard guard(document);
    // Must stay declared after the guard: locals are destroyed in reverse order, so the dialog
    // goes first.
    ReadMMIDataDialog dialog(parent, portText, document);
    return dialog.ShowModal();
}
