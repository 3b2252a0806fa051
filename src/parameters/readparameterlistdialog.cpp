/*
 * Reads the parameter list in a modal dialog on the thread taken over from the document. Run
 * detaches that thread, builds the dialog around it and returns the dialog's result.
 */
#include "parameters/readparameterlistdialog.h"

#include "core/communicationpauseguard.h"
#include "parameters/readparameterlistprocedure.h"

ReadParameterListDialog::ReadParameterListDialog(wxWindow* parent, InverterComThread* thread,
                                                 InverterDocument* document)
    : AccessParametersDialog(parent)
{
    SetProcedure(std::make_unique<ReadParameterListProcedure>(AsHost(), thread, document));
    StartProgressPoll();
}

int ReadParameterListDialog::Run(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return AccessParametersProcedure::AbortTimedOut;
    // The guard starts without a document; PauseByDetach then takes the thread that GetThread
    // hands to the dialog. It must outlive the dialog, which uses that thread.
    CommunicationPauseGuard guard(nullptr);
    guard.PauseByDetach(document);
    ReadParameterListDialog dialog(parent, guard.GetThread(), document);
    return dialog.ShowModal();
}
