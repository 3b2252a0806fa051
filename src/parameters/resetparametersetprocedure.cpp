/*
 * Sends a single restore command and waits for its one reply, using the base class's step
 * machinery with a list of one id. The reply decides the end of the procedure and also freezes the
 * progress display.
 */
#include "parameters/resetparametersetprocedure.h"

#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxorestoredefaultparamsetreplywxevent.h"
#include "parameters/accessparameterstexts.h"

ResetParameterSetProcedure::ResetParameterSetProcedure(Host& host, const wxString& portText,
                                                       InverterDocument* document)
    : AccessParametersProcedure(host, portText)
{
    SetForwardTarget(document);
    SetIds({0});
    Bind(EVT_NUBRAXO_RESTORE_DEFAULT_PARAM_SET_REPLY, &ResetParameterSetProcedure::OnRestoreReply, this);
}

const kqx::ParameterObjectVector* ResetParameterSetProcedure::GetParameters() const
{
    return GetForwardTarget() ? GetForwardTarget()->GetParameters() : nullptr;
}

AccessParametersProcedure::StepResult ResetParameterSetProcedure::TransferNext()
{
    UpdateProgress();
    // The reply is addressed to this object, where the constructor has bound the handler. The cast
    // gives null for a thread of another kind.
    if (!PostNubraxoRestoreDefaultParamSet(dynamic_cast<NubraxoComThread*>(GetThread()), this))
        return ReportStepError(0, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

wxString ResetParameterSetProcedure::GetTransferText() const
{
    return AccessParametersText::ResettingParameterSet.GetText();
}

const kqx::ResText& ResetParameterSetProcedure::GetErrorText() const
{
    return AccessParametersText::ResetParameterSetFailed;
}

void ResetParameterSetProcedure::OnRestoreReply(NubraxoRestoreDefaultParamSetReplyWxEvent& event)
{
    if (IsStale(event))
        return;
    // Set before the outcome is looked at, so progress polling stops after a failure as well as
    // after a success.
    m_replied = true;
    if (event.GetCode() != 0)
    {
        FailOneShot(event.GetCode(), wxString());
        return;
    }
    // An abort requested while the command ran is still reported as failed, even though the drive
    // answered with code 0.
    Finish(IsAbortRequested() ? Failed : Complete);
}

void ResetParameterSetProcedure::PollLinkProgress()
{
    if (!m_replied)
        AccessParametersProcedure::PollLinkProgress();
}
