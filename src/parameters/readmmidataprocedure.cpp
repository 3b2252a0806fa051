/*
 * Asks the drive for one MMI record at a time and lets the answers drive the run. TransferNext
 * turns the base class's running index into an id and queues the request; OnValue receives the
 * answer and either ends the run or lets the base class count the reply.
 */
#include "parameters/readmmidataprocedure.h"

#include "common.wx/parameters/parameterobjectvector.h"
#include "core/familyrules.h"
#include "core/inverterdocument.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixvaluewxevent.h"
#include "parameters/accessparameterstexts.h"

namespace
{
const uint32_t FirstMmiId = 0xE0000;
const size_t MmiIndexCount = 1024;
const int NoValidMmiRecord = 4203;
const int MmiIndexNotServed = 4204;
}

ReadMmiDataProcedure::ReadMmiDataProcedure(Host& host, const wxString& portText, InverterDocument* document)
    : AccessParametersProcedure(host, portText)
{
    SetForwardTarget(document);
    // The list holds just the first id; TransferNext computes each id from the index instead of
    // taking it from here.
    SetIds({FirstMmiId});
    Bind(EVT_MOVRIX_VALUE, &ReadMmiDataProcedure::OnValue, this);
}

const kqx::ParameterObjectVector* ReadMmiDataProcedure::GetParameters() const
{
    // Static, so the returned pointer stays valid after the call, and callers get an empty vector
    // rather than null.
    static const kqx::ParameterObjectVector none;
    return &none;
}

AccessParametersProcedure::StepResult ReadMmiDataProcedure::TransferNext()
{
    // The reading goes on index after index until the drive reports the end;
    // beyond the last index there is nothing left to ask for.
    const size_t index = GetIndex();
    if (index >= MmiIndexCount)
        return StepComplete;
    // Scales the index for the progress display: index 500 gives 200, the last index 1023 gives
    // 409.
    SetProgress(static_cast<int>(static_cast<double>(index) * 0.4));
    auto* thread = dynamic_cast<MovrixComThread*>(GetThread());
    const uint32_t id = MmiIdFromIndex(static_cast<uint16_t>(index));
    if (!RequestMovrixValue(thread, id))
        return ReportStepError(id, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

wxString ReadMmiDataProcedure::GetTransferText() const
{
    return AccessParametersText::ReadingMmiData.GetText();
}

const kqx::ResText& ReadMmiDataProcedure::GetErrorText() const
{
    return AccessParametersText::ReadMmiDataFailed;
}

void ReadMmiDataProcedure::OnValue(MovrixValueWxEvent& event)
{
    if (IsStale(event))
        return;
    const int result = event.GetResult();
    // This result is the expected end of the records, so the run finishes as complete and the
    // answer is not counted as a reply.
    if (result == NoValidMmiRecord)
    {
        Finish(Complete);
        return;
    }
    // The flag is true only for an index the drive does not serve, which is passed over.
    CountReply(result, event.GetValueId(), result == MmiIndexNotServed, event);
}
