/*
 * Sends language texts to the drive one at a time. TransferNext looks for the next id that has
 * something to write, posts it and returns; the answer arrives as an event in
 * OnMovrixParameterSet, which judges it and passes it to CountReply. The index into the id list
 * ties the two together.
 */
#include "parameters/writelanguagetextprocedure.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "core/inverterdocument.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixsetnamecommand.h"
#include "movrix/movrixvalueids.h"
#include "parameters/accessparameterstexts.h"

namespace
{
const int TextNotKnown = 1;
const int TextNotWritable = 40;
const int TextNoRecord = 4203;
// MMI data 31 and 32 are refused before any exchange: the drive skips them.
const int TextSkippedByDrive = 4204;
}

WriteLanguageTextProcedure::WriteLanguageTextProcedure(Host& host, const wxString& portText,
                                                       const kqx::ParameterObjectVector* texts,
                                                       InverterDocument* forwardTarget)
    : AccessParametersProcedure(host, portText), m_texts(texts)
{
    SetForwardTarget(forwardTarget);
    Bind(EVT_MOVRIX_PARAMETER_SET, &WriteLanguageTextProcedure::OnMovrixParameterSet, this);
}

AccessParametersProcedure::StepResult WriteLanguageTextProcedure::TransferNext()
{
    const kqx::ValueIdList& ids = GetIds();
    for (;;)
    {
        while (GetIndex() < ids.size() && !IsWritableValueId(ids[GetIndex()]))
            AdvanceIndex();
        // Comes after the skipping, so the index is already past the ids that cannot be written.
        UpdateProgress();
        if (GetIndex() >= ids.size())
            return StepComplete;
        const uint32_t id = ids[GetIndex()];
        // Without a text set each writable id yields an empty text, so it is logged and passed
        // over.
        const wxString text = m_texts ? m_texts->GetString(id, kqx::ParamKey::Label, wxString()) : wxString();
        if (!text.empty())
        {
            if (!PostMovrixSetName(dynamic_cast<MovrixComThread*>(GetThread()), id, text))
                return ReportStepError(id, InverterDocument::ErrorCommunicationThread);
            // The index stays on this id, because the reply is matched against the current one.
            return StepQueued;
        }
        // Nothing to write for this id; the rest of the list still is.
        GetHost().WriteLog(AccessParametersText::EmptyLanguageText.Format1(DescribeValueId(id)));
        AdvanceIndex();
    }
}

wxString WriteLanguageTextProcedure::GetTransferText() const
{
    return AccessParametersText::WritingLanguageTexts.GetText();
}

const kqx::ResText& WriteLanguageTextProcedure::GetErrorText() const
{
    return AccessParametersText::WriteLanguageTextFailed;
}

void WriteLanguageTextProcedure::OnMovrixParameterSet(MovrixParameterSetWxEvent& event)
{
    if (IsStale(event))
        return;
    const uint32_t id = event.GetValueId();
    const bool current = IsCurrentId(id);
    // A reply for another id must not settle the current one: its result 40, say, becomes
    // WriteOtherId and skip stays false.
    const int result = current ? event.GetResult() : WriteOtherId;
    const bool skip = current && (result == TextNotKnown || result == TextNotWritable || result == TextNoRecord ||
                                  result == TextSkippedByDrive);
    CountReply(result, id, skip, event);
}
