/*
 * Steps through a list of value ids: each step posts one read to the communication thread, and the
 * answer comes back as a family-specific event. Both event handlers lead into one routine that
 * checks whether the answer belongs to the id being waited for, decides whether a refusal may be
 * passed over, and hands the outcome to the base class for counting. The forward target set at
 * construction is the document against which refusals are judged.
 */
#include "parameters/readparametersprocedure.h"

#include "core/invertercomthread.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixvalueids.h"
#include "movrix/movrixvaluewxevent.h"
#include "nubraxo/nubraxovalueids.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "parameters/accessparameterstexts.h"

namespace
{
const int MovrixNotAvailable = 40;
const int UnknownParameter = 1;
const int NotInDrive = 30;
// The drive-support library's answer for an actual value that the drive does not serve.
const int ValueNotServed = 515;
const uint32_t ActualValueClass = 6;

// The id under which a family's thread answers a read of the id: the read
// group's, and for the second family's whole records the record's own id.
uint32_t ReplyIdOf(uint32_t id, bool movrix)
{
    // The first family has one grouping rule for its ids. The second needs the upper 16 bits of
    // the id: 0x50012 >> 16 is 5, so its answer is expected under 0x50000, and 0x70003 is expected
    // under 0x70058.
    if (movrix)
        return GetValueGroupId(id);
    switch (id >> 16)
    {
    case 5:
        return 0x50000;
    case 7:
        return 0x70058;
    case 0x17:
        return 0x170000;
    default:
        return GetNubraxoValueGroupId(id);
    }
}
}

ReadParametersProcedure::ReadParametersProcedure(Host& host, InverterComThread* thread, InverterDocument* document)
    : AccessParametersProcedure(host, thread)
{
    SetForwardTarget(document);
    Bind(EVT_MOVRIX_VALUE, &ReadParametersProcedure::OnMovrixValue, this);
    Bind(EVT_NUBRAXO_VALUE, &ReadParametersProcedure::OnNubraxoValue, this);
}

const kqx::ParameterObjectVector* ReadParametersProcedure::GetParameters() const
{
    return GetForwardTarget() ? GetForwardTarget()->GetParameters() : nullptr;
}

AccessParametersProcedure::StepResult ReadParametersProcedure::TransferNext()
{
    // This test also ends an empty list at the first step, before any id is read from it.
    if (GetIndex() >= GetIds().size())
        return StepComplete;
    UpdateProgress();
    const uint32_t id = GetIds()[GetIndex()];
    // Posting only queues the read. The value or its refusal arrives later as an event, so a
    // failure here means that no answer will follow and the step must be reported at once.
    if (!InverterComThread::PostRead(GetThread(), id))
        return ReportStepError(id, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

wxString ReadParametersProcedure::GetTransferText() const
{
    return AccessParametersText::ReadingParameters.GetText();
}

const kqx::ResText& ReadParametersProcedure::GetErrorText() const
{
    return AccessParametersText::ReadParametersFailed;
}

void ReadParametersProcedure::OnMovrixValue(MovrixValueWxEvent& event)
{
    OnValue(event, event.GetResult(), event.GetValueId(), true);
}

void ReadParametersProcedure::OnNubraxoValue(NubraxoValueWxEvent& event)
{
    OnValue(event, event.GetResult(), event.GetValueId(), false);
}

void ReadParametersProcedure::OnValue(const wxEvent& event, int result, uint32_t id, bool movrix)
{
    if (IsStale(event))
        return;
    // The bounds test comes first because the index may already stand behind the last id when an
    // answer arrives.
    const bool current =
        IsCurrentId(id) || (GetIndex() < GetIds().size() && ReplyIdOf(GetIds()[GetIndex()], movrix) == id);
    // The code is replaced before the skip tests below, so an answer for a foreign id counts as a
    // failure whatever the drive said: code 8 matches none of the codes that allow a skip.
    if (!current)
        result = ReadOtherId;
    bool skip = movrix && current && result == MovrixNotAvailable;
    // The document is asked about the id in the answer, which for a group read is the group's id
    // and not the listed one. Without a document, answers 1 and 30 stay failures.
    const InverterDocument* document = GetForwardTarget();
    if ((result == UnknownParameter || result == NotInDrive) && document && !document->HasParameter(id))
        skip = true;
    // The series' templates list actual values that not every drive of it has.
    if (!movrix && current && result == ValueNotServed && (id >> 16) == ActualValueClass)
        skip = true;

    CountReply(result, id, skip, event);
}
