/*
 * Checks that the document is connected to a second-family drive, pauses the document's
 * communication and runs the reset in a modal dialog with a connection of its own. The dialog only
 * creates the procedure and polls its progress.
 */
#include "parameters/resetparametersetdialog.h"

#include "common.wx/ui/errorlog.h"
#include "core/communicationpauseguard.h"
#include "core/inverterdocument.h"
#include "parameters/accessparameterstexts.h"
#include "parameters/resetparametersetprocedure.h"

ResetParameterSetDialog::ResetParameterSetDialog(wxWindow* parent, const wxString& portText,
                                                 InverterDocument* document)
    : AccessParametersDialog(parent)
{
    SetProcedure(std::make_unique<ResetParameterSetProcedure>(AsHost(), portText, document));
    StartProgressPoll();
}

int ResetParameterSetDialog::Run(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return AccessParametersProcedure::AbortTimedOut;
    // The command belongs to the second family: a first-family port would get
    // a thread that cannot run it.
    if (!document->IsNubraxoDocument() || !document->IsConnected())
    {
        ::LogError(parent, InverterDocument::GetErrorText(InverterDocument::ErrorCommunicationThread,
                                                        AccessParametersText::ResettingParameterSet.GetText()));
        return AccessParametersProcedure::Failed;
    }
    const wxString portText = document->GetDevicePort().ToString();
    // The guard is declared before the dialog and so destroyed after it: the document's
    // communication stays paused until the dialog and its procedure are gone. Otherwise two
    // connections could compete for one port.
    CommunicationPauseGuard guard(document);
    ResetParameterSetDialog dialog(parent, portText, document);
    return dialog.ShowModal();
}
