/*
 * Writes a list of value ids to a drive of either family, one exchange at a time. TransferNext
 * picks the next id, chooses the write by the id's class and posts it; the reply event judges the
 * result and hands it to CountReply. A second-family write on an own connection first reads a few
 * drive values, which OnNubraxoValue collects and FilterWriteList uses to shorten the list before
 * any write. The index, the id list and the done ids are shared by all these steps.
 */
#include "parameters/writeparametersprocedure.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationaccesslevel.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixsetmmidatacommand.h"
#include "movrix/movrixsetparametercommand.h"
#include "movrix/movrixsetsendlutcommand.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spfconnection.h"
#include "movrix/spfdatatypes.h"
#include "core/spferrorcodes.h"
#include "nubraxo/drivesupportwrapper.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxovalueids.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "parameters/lookuptablevalues.h"
#include "parameters/accessparameterstexts.h"

#include <algorithm>
#include <cstring>

namespace
{
// The class is the upper half of a value id, the index the lower half: 0x20009 is class 2, index
// 9, and 0x180001 is class 24, index 1.
const uint32_t WriteParameterClass = 2;
const uint32_t WriteMmiClass = 14;
const uint32_t LookupHeaderClass = 24;
const uint32_t LookupPointClass = 25;
// Requested last, so its reply tells that all the values before it have arrived.
const uint32_t EndOfPreparatoryReads = 0x1000B;
// The drive type: the name of the drive's application board.
const uint32_t VariantId = 0x5000C;
const int MovrixNotWritable = 40;
// From this access level on, FilterWriteList leaves the list as it is.
const int OpenLevel = 3;

uint32_t ClassOf(uint32_t id)
{
    return id >> 16;
}
}

// The access level is narrowed to eight bits, so it has to lie within 0 to 255. The replies of
// both families are bound, whichever drive is written.
WriteParametersProcedure::WriteParametersProcedure(Host& host, InverterParameterObjectVector* parameters,
                                                   const wxString& portText, int accessLevel, int writeMode,
                                                   InverterDocument* forwardTarget)
    : AccessParametersProcedure(host, portText), m_parameters(parameters),
      m_accessLevel(static_cast<uint8_t>(accessLevel)), m_writeMode(writeMode)
{
    SetForwardTarget(forwardTarget);
    Bind(EVT_MOVRIX_PARAMETER_SET, &WriteParametersProcedure::OnMovrixParameterSet, this);
    Bind(EVT_NUBRAXO_PARAMETER_SET, &WriteParametersProcedure::OnNubraxoParameterSet, this);
    Bind(EVT_NUBRAXO_VALUE, &WriteParametersProcedure::OnNubraxoValue, this);
}

WriteParametersProcedure::WriteParametersProcedure(Host& host, InverterParameterObjectVector* parameters,
                                                   InverterDocument* document, InverterComThread* thread,
                                                   int accessLevel, int writeMode)
    : AccessParametersProcedure(host, thread), m_parameters(parameters),
      m_accessLevel(static_cast<uint8_t>(accessLevel)), m_writeMode(writeMode)
{
    SetForwardTarget(document);
    Bind(EVT_MOVRIX_PARAMETER_SET, &WriteParametersProcedure::OnMovrixParameterSet, this);
    Bind(EVT_NUBRAXO_PARAMETER_SET, &WriteParametersProcedure::OnNubraxoParameterSet, this);
    Bind(EVT_NUBRAXO_VALUE, &WriteParametersProcedure::OnNubraxoValue, this);
}

const kqx::ParameterObjectVector* WriteParametersProcedure::GetParameters() const
{
    return m_parameters;
}

wxString WriteParametersProcedure::GetTransferText() const
{
    return AccessParametersText::WritingParameters.GetText();
}

const kqx::ResText& WriteParametersProcedure::GetErrorText() const
{
    return AccessParametersText::WriteParametersFailed;
}

// The document that receives the replies decides before the set does. With neither a document nor
// a set the answer is false, which leads to the second-family path.
bool WriteParametersProcedure::IsMovrixFamily() const
{
    if (InverterDocument* target = GetForwardTarget())
        return target->IsMovrixDocument();
    return m_parameters && m_parameters->IsMovrixSet();
}

// As in IsMovrixFamily, the forward target's set takes precedence over the set being written. Both
// series tests may be false, and callers must handle that.
bool WriteParametersProcedure::IsStandardSeries() const
{
    const InverterParameterObjectVector* set = GetForwardTarget() ? GetForwardTarget()->GetParameters() : m_parameters;
    return set && set->IsNubraxoStandardSet();
}

bool WriteParametersProcedure::IsESeries() const
{
    const InverterParameterObjectVector* set = GetForwardTarget() ? GetForwardTarget()->GetParameters() : m_parameters;
    return set && set->IsNubraxoESet();
}

bool WriteParametersProcedure::CheckBeforeTransfer()
{
    if (IsMovrixFamily())
        return CheckMovrixDriveType();
    const bool standard = IsStandardSeries();
    const bool eSeries = IsESeries();
    if (!standard && !eSeries)
    {
        kqx::ReportDefaultCase(0, "writeparametersdialog", 754);
        return false;
    }
    const auto* thread = dynamic_cast<const NubraxoComThread*>(GetThread());
    // The series of the set and the id reported by the drive have to agree, since the same index
    // can mean another parameter in the other series.
    const int32_t driveId = thread ? thread->GetDriveId() : 0;
    if (standard ? IsNubraxoStandardDriveId(driveId) : IsNubraxoEDriveId(driveId))
        return true;
    GetHost().ShowError(kqx::ResText::Lookup("Error", "Application", "E414"));
    return false;
}

bool WriteParametersProcedure::CheckMovrixDriveType()
{
    // Parameters of another application board mean other things: the user decides.
    auto* thread = dynamic_cast<MovrixComThread*>(GetThread());
    const wxString fileType = m_parameters ? m_parameters->GetString(VariantId, kqx::ParamKey::Value, wxString())
                                           : wxString();
    // Without a type name in the set there is nothing to compare, so the write goes ahead unasked.
    if (!thread || fileType.empty())
        return true;
    const wxString driveType = GetApplBoardTypeName(thread->GetBoardType());
    // The question is put only when the names differ, because the comparison comes first.
    if (fileType == driveType || GetHost().Confirm(AccessParametersText::OtherDriveType.Format2(fileType, driveType)))
        return true;
    // A batch run takes the question's default without a word from anyone: the line tells what came of it.
    GetHost().WriteLog(AccessParametersText::NothingWritten.GetText());
    return false;
}

// Ready lets the writes start in the same step; waiting means that reads are queued and
// OnNubraxoValue resumes the transfer; failed ends it.
WriteParametersProcedure::PrepareResult WriteParametersProcedure::PrepareWrite()
{
    if (IsMovrixFamily() || !HasOwnConnection())
        return PrepareReady;
    // FilterWriteList takes the values by position, so this order is part of its contract: for the
    // standard series index 14 becomes values[0] and index 37 values[1]. A read added here must
    // stay ahead of the end marker.
    std::vector<uint32_t> reads;
    if (IsStandardSeries())
        reads = {0x2000E, 0x20025, EndOfPreparatoryReads};
    else if (IsESeries())
        reads = {0x20072, 0x200F0, 0x20276, EndOfPreparatoryReads};
    else
    {
        kqx::ReportDefaultCase(0, "writeparametersdialog", 590);
        return PrepareFailed;
    }
    if (!RequestNubraxoValueList(dynamic_cast<NubraxoComThread*>(GetThread()), reads))
    {
        // The reads are posted as one list, so a failure is reported under the first of them.
        ReportStepError(reads.front(), InverterDocument::ErrorCommunicationThread);
        return PrepareFailed;
    }
    return PrepareWaiting;
}

AccessParametersProcedure::StepResult WriteParametersProcedure::TransferNext()
{
    if (m_firstStep)
    {
        // Cleared before the reads are queued, so the call that follows them goes straight to the
        // list instead of reading again.
        m_firstStep = false;
        switch (PrepareWrite())
        {
        case PrepareReady:
            break;
        case PrepareWaiting:
            return StepQueued;
        case PrepareFailed:
            return StepFailed;
        }
    }
    const kqx::ValueIdList& ids = GetIds();
    // Loops only over ids that need no exchange. As soon as something is posted or fails, the
    // method returns and leaves the index on that id for the reply to match.
    for (;;)
    {
        while (GetIndex() < ids.size() && !IsWritableValueId(ids[GetIndex()]))
            AdvanceIndex();
        UpdateProgress();
        if (GetIndex() >= ids.size())
            return StepComplete;
        const uint32_t id = ids[GetIndex()];
        const uint32_t valueClass = ClassOf(id);
        if (valueClass == WriteParameterClass && m_parameters && m_parameters->IsNubraxoSet())
        {
            // Outside the limits that the drive reported: nothing is sent.
            const auto* set = dynamic_cast<const NubraxoParameterObjectVector*>(m_parameters);
            // The limits are kept per value group, hence the conversion of the id.
            if (!set || !set->IsOutsideLimits(GetNubraxoValueGroupId(id)))
                return WriteNubraxoParameter(id);
            // Recorded here because no reply will come for it; the id is not marked as done.
            m_refusedIds.push_back(id);
            AdvanceIndex();
            continue;
        }
        // Second-family sets were dealt with above, so a class 2 id that gets here is a
        // first-family parameter.
        if (valueClass == WriteParameterClass)
            return WriteMovrixParameter(id);
        if (valueClass == WriteMmiClass)
            return WriteMmiData(id);
        if (id == LookupTableId)
        {
            StepResult result = StepQueued;
            // False means that the table was passed over and the index already advanced, so the
            // loop must not advance it again.
            if (WriteLookupTable(result))
                return result;
            continue;
        }
        // The table's points and fields travel with its header: written when
        // the drive took the table, not when it was only sent.
        const kqx::ValueIdList& done = GetDoneIds();
        // The order of the list matters: points and fields are marked as done only when they stand
        // behind LookupTableId. Those ahead of it, or behind a table that was passed over, are
        // skipped unmarked.
        if (m_lookupTableSent && (valueClass == LookupHeaderClass || valueClass == LookupPointClass) &&
            std::find(done.begin(), done.end(), LookupTableId) != done.end())
            AddDoneId(id);
        AdvanceIndex();
    }
}

// The raw number comes from the document's own set when there is one, and from the written set
// otherwise. The caller has already checked that m_parameters is not null.
AccessParametersProcedure::StepResult WriteParametersProcedure::WriteNubraxoParameter(uint32_t id)
{
    InverterDocument* target = GetForwardTarget();
    const InverterParameterObjectVector* source = m_parameters;
    if (target && target->GetParameters())
    {
        // When both are the same object the value is already in place. Otherwise it is copied
        // before the post, because the raw value below is read from the document's set.
        if (target->GetParameters() != m_parameters)
        {
            const kq::TypedValue value = m_parameters->GetValue(id, kqx::ParamKey::Value, kq::TypedValue());
            target->SetParameterAttribute(id, kqx::ParamKey::Value, value, false, nullptr, -1);
        }
        source = target->GetParameters();
    }
    const auto* set = dynamic_cast<const NubraxoParameterObjectVector*>(source);
    uint16_t raw = 0;
    // A set of the wrong type or a value without a raw form ends in a step error before anything
    // is sent.
    if (!set || !set->GetRawParameterValue(GetNubraxoValueGroupId(id), raw))
        return ReportStepError(id, InverterDocument::ErrorUnknownCommunication);
    if (!PostNubraxoSetParameter(dynamic_cast<NubraxoComThread*>(GetThread()), id, raw, nullptr))
        return ReportStepError(id, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

// The set builds the complete record, and access level and write mode go along with it. A record
// that cannot be built is reported as an error, not skipped.
AccessParametersProcedure::StepResult WriteParametersProcedure::WriteMovrixParameter(uint32_t id)
{
    const auto* set = dynamic_cast<const MovrixParameterObjectVector*>(m_parameters);
    SpfParameterRecord record{};
    if (!set || !set->BuildParameterWriteRecord(id, record))
        return ReportStepError(id, InverterDocument::ErrorUnknownCommunication);
    if (!PostMovrixSetParameter(dynamic_cast<MovrixComThread*>(GetThread()), record, m_accessLevel, m_writeMode))
        return ReportStepError(id, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

// Works like WriteMovrixParameter, but the post takes only the write mode and no access level.
AccessParametersProcedure::StepResult WriteParametersProcedure::WriteMmiData(uint32_t id)
{
    const auto* set = dynamic_cast<const MovrixParameterObjectVector*>(m_parameters);
    SpfMmiDataRecord record{};
    if (!set || !set->BuildMmiDataRecord(id, record))
        return ReportStepError(id, InverterDocument::ErrorUnknownCommunication);
    if (!PostMovrixSetMmiData(dynamic_cast<MovrixComThread*>(GetThread()), record, m_writeMode))
        return ReportStepError(id, InverterDocument::ErrorCommunicationThread);
    return StepQueued;
}

bool WriteParametersProcedure::DriveHasLookupTable()
{
    // The document's variant is enough when there is one; the thread is not consulted then.
    if (InverterDocument* target = GetForwardTarget())
        return target->IsVariantQS() || target->IsVariantQST();
    // Without a document of the drive, the drive itself tells its board.
    auto* thread = dynamic_cast<MovrixComThread*>(GetThread());
    if (!thread)
        return false;
    const uint8_t board = thread->GetBoardType();
    return board == SPF::BoardQS || board == SPF::BoardQST;
}

// Returns true when result holds the outcome of the step, queued or failed. Returns false when the
// table was passed over; the index has then moved on and result is unchanged.
bool WriteParametersProcedure::WriteLookupTable(StepResult& result)
{
    if (!DriveHasLookupTable())
    {
        // A drive without a lookup table: the table is not written, and says so.
        GetHost().WriteLog(AccessParametersText::NoLookupTable.GetText());
        AdvanceIndex();
        return false;
    }
    SPF::LutHeader header{};
    uint32_t fields[4] = {};
    // The four ids from 0x180001 to 0x180004 fill bytes 0 to 15 of the header, in the byte order
    // of the host. A field without a value counts as 0.
    for (uint32_t i = 0; i < 4; ++i)
        fields[i] = m_parameters->GetULong(LookupTableId + i, kqx::ParamKey::Value, 0);
    std::memcpy(header.data(), fields, sizeof(fields));
    // Id 0x180005 is a text and takes bytes 16 to 31. When the set lacks it, these bytes stay zero
    // from the initialisation.
    if (m_parameters->Has(LookupTableId + 4))
        WxStringToCharBuffer(m_parameters->GetString(LookupTableId + 4, kqx::ParamKey::Value, wxString()),
                             reinterpret_cast<char*>(header.data() + sizeof(fields)), 16);
    // Each point goes to its own place: a set without some of them is not
    // written, since packing the others would move every later point.
    float points[LookupTableValues::PointCount] = {};
    // The callback answers false for a point the set does not have, so a missing point is told
    // apart from one whose value is 0.0. The return value is the number of points missing.
    const int missing = LookupTableValues::GatherPoints(points, [this](uint32_t id, double& value) {
        if (!m_parameters->Has(id))
            return false;
        value = m_parameters->GetDouble(id, kqx::ParamKey::Value, 0.0);
        return true;
    });
    if (missing > 0)
    {
        GetHost().WriteLog(AccessParametersText::LookupTableIncomplete.Format1(wxString::Format("%d", missing)));
        AdvanceIndex();
        return false;
    }
    SPF::LutPoints bytes{};
    // The floats are copied bytewise, so SPF::LutPoints has to hold exactly PointCount floats.
    std::memcpy(bytes.data(), points, sizeof(points));
    if (!PostMovrixSendLut(dynamic_cast<MovrixComThread*>(GetThread()), bytes, header))
    {
        result = ReportStepError(LookupTableId, InverterDocument::ErrorCommunicationThread);
        return true;
    }
    // Set only after a successful post. It does not yet mean that the drive accepted the table;
    // TransferNext looks for that in the done ids.
    m_lookupTableSent = true;
    result = StepQueued;
    return true;
}

void WriteParametersProcedure::OnMovrixParameterSet(MovrixParameterSetWxEvent& event)
{
    if (IsStale(event))
        return;
    const uint32_t id = event.GetValueId();
    const bool current = IsCurrentId(id);
    const int result = current ? event.GetResult() : WriteOtherId;
    // IsRefusedForGood records the id as a side effect, so the test for the current id must come
    // first; otherwise a foreign reply would enter the lists. An id answered with
    // MovrixNotWritable is skipped too, but goes into neither list.
    CountReply(result, id,
               current && (IsRefusedForGood(id, result == SPF::OutsideLimits, result == SPF::NoRecord) ||
                           result == MovrixNotWritable),
               event);
}

bool WriteParametersProcedure::IsRefusedForGood(uint32_t id, bool outsideLimits, bool missing)
{
    // Tested in this order, an id ends up in one list at most, the refused one if both flags are
    // set.
    if (outsideLimits)
        m_refusedIds.push_back(id);
    else if (missing)
        m_missingIds.push_back(id);
    return outsideLimits || missing;
}

void WriteParametersProcedure::OnNubraxoParameterSet(NubraxoParameterSetWxEvent& event)
{
    if (IsStale(event))
        return;
    const uint32_t id = event.GetValueId();
    const bool current = IsCurrentId(id);
    const int result = current ? event.GetResult() : WriteOtherId;
    // As for the first family, only the current id may be recorded. The code for a missing
    // parameter is a different one here, and there is no separate skip for parameters that cannot
    // be written.
    CountReply(result, id,
               current && IsRefusedForGood(id, result == SPF::OutsideLimits,
                                           result == Nubraxo::DriveSupportWrapper::NoSuchParameter),
               event);
}

// Collects the replies to the preparatory reads. Each value is stored in order of arrival; the end
// marker carries none and starts the filtering, after which the writes continue.
void WriteParametersProcedure::OnNubraxoValue(NubraxoValueWxEvent& event)
{
    if (IsStale(event))
        return;
    // One failed read ends the transfer, since the filter needs all the values.
    if (event.GetResult() != 0)
    {
        FailOneShot(event.GetResult(), DescribeValueId(event.GetValueId()));
        return;
    }
    if (event.GetValueId() != EndOfPreparatoryReads)
    {
        uint32_t value = 0;
        // Takes the first four bytes of the reply as one number, in the byte order of the host.
        std::memcpy(&value, event.GetBuffer().data(), sizeof(value));
        m_driveValues.push_back(value);
        // An abort is honoured between the reads, without waiting for the end marker.
        if (IsAbortRequested())
            Finish(Failed);
        return;
    }
    // Shortens the procedure's own list in place. This is possible because no id has been passed
    // yet and the index still stands at the start. The level is the application's, not
    // m_accessLevel, which goes out with first-family parameter writes.
    if (!FilterWriteList(GetIds(), m_driveValues, IsStandardSeries(), IsESeries(), GetApplicationAccessLevel()))
    {
        Finish(Failed);
        return;
    }
    if (IsAbortRequested())
        Finish(Failed);
    else
        Continue();
}

// Decides by comparing the drive values with each other. It is static and works only on its
// arguments, so the rules can be tried without a drive. When it returns false the ids are
// unchanged.
bool WriteParametersProcedure::FilterWriteList(kqx::ValueIdList& ids, const std::vector<uint32_t>& values,
                                               bool standardSeries, bool eSeries, int accessLevel)
{
    if (accessLevel >= OpenLevel)
        return true;
    // Only class 2 ids are put to the test; MMI data and lookup table ids are kept. The order of
    // the remaining ids does not change, so ids placed at the front stay there.
    auto removeParameters = [&ids](auto removed) {
        kqx::ValueIdList kept;
        for (uint32_t id : ids)
            if (ClassOf(id) != WriteParameterClass || !removed(static_cast<int16_t>(id & 0xFFFF)))
                kept.push_back(id);
        ids.swap(kept);
    };
    if (standardSeries)
    {
        if (values.size() < 2)
            return false;
        const uint32_t a = values[0];
        const uint32_t b = values[1];
        // With values 201 and 101 the whole list stays open.
        if (a == b + 100)
            return true;
        removeParameters([&](int16_t index) {
            const int n = index % 100;
            // The last two digits of the index count. With values 1 and 101 only 0 to 14 remain,
            // so index 14 stays and 37 goes. With equal values 0 to 50 remain, so 37 stays and 60
            // goes.
            return n > 50 || (n >= 15 && a != b);
        });
        return true;
    }
    if (eSeries)
    {
        if (values.size() < 3)
            return false;
        const uint32_t a = values[0];
        const uint32_t b = values[1];
        const uint32_t c = values[2];
        // The first and third values agree: nothing is removed, whatever the second one is.
        if (a == c)
            return true;
        removeParameters([&](int16_t index) {
            // The hundreds digit of the index: 1234 gives 12 - 10 = 2, and 630 gives 6 - 0 = 6.
            const int d = index / 100 - (index / 1000) * 10;
            if (d == 6 || d == 7 || d == 9)
                return true;
            // Digits 0 and 1 always stay, so 109 and 110 pass. Index 240 has digit 2 and stays
            // only when the first two values are equal, while 630 has already been removed above.
            return (d == 2 || d == 3 || d == 4 || d == 5 || d == 8) && a != b;
        });
        return true;
    }
    // Without a known series there is no rule to apply, and the caller ends the transfer as
    // failed.
    return false;
}
