/*
 * Fetches a whole parameter list with a single command and a single answer. TransferNext posts the
 * command, and OnValueList either fails the run or forwards the list to the document and finishes.
 */
#include "parameters/readparameterlistprocedure.h"

#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxovaluelistwxevent.h"
#include "parameters/accessparameterstexts.h"

ReadParameterListProcedure::ReadParameterListProcedure(Host& host, InverterComThread* thread,
                                                       InverterDocument* document)
    : AccessParametersProcedure(host, thread)
{
    SetForwardTarget(document);
    SetIds({0});
    Bind(EVT_NUBRAXO_VALUE_LIST, &ReadParameterListProcedure::OnValueList, this);
}

const kqx::ParameterObjectVector* ReadParameterListProcedure::GetParameters() const
{
    // Gives null when the procedure has no document to forward to.
    return GetForwardTarget() ? GetForwardTarget()->GetParameters() : nullptr;
}

AccessParametersProcedure::StepResult ReadParameterListProcedure::TransferNext()
{
    // One command brings the whole list, so there is no index to measure progress by.
    PulseProgress();
    auto* thread = dynamic_cast<NubraxoComThread*>(GetThread());
    // The procedure names itself as the receiver, so the answer arrives at the handler bound in
    // the constructor.
    if (!PostNubraxoReadParameterList(thread, this))
        return ReportStepError(0, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

wxString ReadParameterListProcedure::GetTransferText() const
{
    return AccessParametersText::ReadingParameterList.GetText();
}

const kqx::ResText& ReadParameterListProcedure::GetErrorText() const
{
    return AccessParametersText::ReadParameterListFailed;
}

void ReadParameterListProcedure::OnValueList(NubraxoValueListWxEvent& event)
{
    if (IsStale(event))
        return;
    // There is only this one command, so any result other than 0 ends the run and nothing is
    // forwarded.
    if (event.GetResult() != 0)
    {
        FailOneShot(event.GetResult(), wxString());
        return;
    }
    m_errorCount = 0;
    Forward(event);
    // A list that arrives after an abort was requested still goes to the document, but the run
    // then ends as failed.
    Finish(IsAbortRequested() ? Failed : Complete);
}
