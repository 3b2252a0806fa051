// InverterDocument: parameter transfer between documents.
#include "core/inverterdocument.h"

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "common.wx/ui/errorlog.h"
#include "core/coretexts.h"
#include "core/familyrules.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/parametertexts.h"

#include <algorithm>

using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
// Chooses which parameters are written to a drive and moves parameters between documents. Transfer
// collects the ids for the requested kind, asks the user where nothing is modified, and passes
// them to the write dialog. CopyParametersFrom takes over copies from another document, while
// KeepOnlyParameters parks the unwanted ones in m_heldBackParameters until
// RestoreHeldBackParameters brings them back. Copies carry the change state of their properties,
// because the lists of modified parameters depend on it.
const uint32_t LookupHeaderIds = 24;

const uint32_t LookupRowIds = 25;
const int CollectEvery = 0;
const int CollectModified = 1;
const int CollectModifiedValues = 3;
// The highest access level of the program: what it may write, some level may.
const uint8_t HighestAccessLevel = 5;
const uint32_t NubraxoAOmitted[] = {0x2000E, 0x20025};
const uint32_t NubraxoBOmitted[] = {0x20072, 0x200F0, 0x20276};
// Copies a parameter with the change state of every property, so that the
// copy still tells what was edited.
std::unique_ptr<kqx::ParameterObject> CopyParameter(const kqx::ParameterObject& source)
{
    auto copy = std::make_unique<kqx::ParameterObject>(source);
    const kq::PropertyMap& properties = source.GetProperties();
    // GetAt ends the loop with null past the last entry. The state is set by key, so the two maps
    // need not have the same order.
    for (size_t i = 0; const kq::PropertyMapEntry* entry = properties.GetAt(i); ++i)
        copy->GetProperties().SetState(entry->GetKey(), entry->GetState());
    return copy;
}

// Copies the source's parameters that the target lacks to its end, then empties the source.
void AppendMissing(kqx::ParameterObjectVector& target, kqx::ParameterObjectVector& source)
{
    for (size_t i = 0; i < source.Size(); ++i)
    {
        const kqx::ParameterObject* parameter = source.GetAt(i);
        // On a duplicate id the target's own parameter wins, and the source's is lost when the
        // source is emptied.
        if (!parameter || target.Has(parameter->GetId()))
            continue;
        std::unique_ptr<kqx::ParameterObject> copy = CopyParameter(*parameter);
        target.Adopt(copy);
    }
    source.DeleteAll();
}

// Drops every id found in the table from first up to, but not including, last; the remaining ids
// keep their order.
void RemoveIds(kqx::ValueIdList& ids, const uint32_t* first, const uint32_t* last)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](uint32_t id) { return std::find(first, last, id) != last; }),
              ids.end());
}
}

// Needs m_parameters, which Transfer has checked before it calls.
void InverterDocument::CollectAllParameterWriteIds(kqx::ValueIdList& ids, uint8_t level)
{
    m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
    if (IsVariantQS() || IsVariantQST())
    {
        // Lookup headers and rows are added whatever the level, since CollectGroupIds is given
        // none.
        m_parameters->CollectGroupIds(LookupHeaderIds, ids);
        m_parameters->CollectGroupIds(LookupRowIds, ids);
    }
    // The omissions come last, so that they apply to everything collected above.
    if (IsNubraxoVariantA())
        RemoveIds(ids, std::begin(NubraxoAOmitted), std::end(NubraxoAOmitted));
    if (IsNubraxoVariantB())
        RemoveIds(ids, std::begin(NubraxoBOmitted), std::end(NubraxoBOmitted));
}

bool InverterDocument::HasModifiedToWrite() const
{
    return !CollectModifiedToWrite().empty();
}

// Picks the same ids as Transfer does for WriteModified, so HasModifiedToWrite tells beforehand
// whether that transfer would find anything.
kqx::ValueIdList InverterDocument::CollectModifiedToWrite() const
{
    kqx::ValueIdList ids;
    if (!m_parameters)
        return ids;
    // Clamped before the cast, which would otherwise wrap: -1 would become 255, the highest level,
    // and 300 would become 44.
    const uint8_t level = static_cast<uint8_t>(std::clamp(GetEffectiveAccessLevel(), 0, 255));
    m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModified);
    m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectModified);
    return ids;
}

// Covers MMI ids as well, whereas Transfer's WriteModifiedValues takes only those of the parameter
// class.
kqx::ValueIdList InverterDocument::CollectModifiedValuesToWrite() const
{
    kqx::ValueIdList ids;
    if (!m_parameters)
        return ids;
    const uint8_t level = static_cast<uint8_t>(std::clamp(GetEffectiveAccessLevel(), 0, 255));
    m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModifiedValues);
    m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectModifiedValues);
    return ids;
}

// Gives one line for each id, in the order of the list: caption, value and, where there is one,
// the unit.
wxArrayString InverterDocument::DescribeChanges(const kqx::ValueIdList& ids) const
{
    wxArrayString lines;
    for (uint32_t id : ids)
    {
        wxString line = MakeParameterCaption(id) + " " + GetParameterString(id, Value, wxString());
        const wxString unit = GetDisplayUnit(id, Value);
        if (!unit.empty())
            line << " " << unit;
        lines.Add(line);
    }
    return lines;
}

kqx::ValueIdList InverterDocument::CollectUnwrittenParameters(const kqx::ValueIdList& written) const
{
    kqx::ValueIdList writable;
    // Collected at the highest level, not the user's, so parameters that the current user may not
    // write are reported as unwritten too.
    if (m_parameters)
        m_parameters->CollectIdsByLevel(writable, HighestAccessLevel, ParameterClass, CollectEvery);
    kqx::ValueIdList unwritten;
    for (uint32_t id : writable)
        if (std::find(written.begin(), written.end(), id) == written.end())
            unwritten.push_back(id);
    return unwritten;
}

// Returns wxID_CANCEL when there is no connection, no parameters or nothing to write, the user's
// answer when a question is not answered with yes, and otherwise the result of the write dialog.
int32_t InverterDocument::Transfer(wxWindow* parent, int32_t kind, kqx::ValueIdList* written)
{
    if (!IsConnected() || !m_parameters)
        return wxID_CANCEL;
    const int32_t accessLevel = GetEffectiveAccessLevel();
    const uint8_t level = static_cast<uint8_t>(std::clamp(accessLevel, 0, 255));
    // The kinds that write values or all parameters set this to 0 below; the other kinds keep the
    // level derived from the user's access.
    int32_t passwordLevel = AccessLevelToPasswordLevel(accessLevel);
    // Asks whether to write everything of the kind when nothing is modified.
    auto askForAll = [parent](const kqx::ResText& caption, const kqx::ResText& question) {
        return kqx::ShowMessageBox(parent, question.GetText(), caption.GetText(), kqx::MsgYes | kqx::MsgNo);
    };
    kqx::ValueIdList ids;
    switch (kind)
    {
    case WriteAll:
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
        m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectEvery);
        break;
    case WriteModified:
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModified);
        m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectModified);
        break;
    case WriteAllParameters:
        passwordLevel = 0;
        CollectAllParameterWriteIds(ids, level);
        break;
    case WriteModifiedValues:
    case WriteModifiedValuesOrAll:
    case WriteUntriedValues:
        passwordLevel = 0;
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModifiedValues);
        // Leaves out ids whose latest write failed. NotifyWriteDoneSpf maintains that set: a
        // failure adds the id, a later success removes it.
        if (kind == WriteUntriedValues)
            ids.erase(std::remove_if(ids.begin(), ids.end(), [this](uint32_t id) { return m_failedWrites.count(id); }),
                      ids.end());
        // Only this kind offers to write everything instead; the other two go on with an empty
        // list and end in wxID_CANCEL below.
        if (ids.empty() && kind == WriteModifiedValuesOrAll)
        {
            const int answer = askForAll(ParameterText::WriteValuesTitle, ParameterText::WriteValuesQuestion);
            if (answer != wxID_YES)
                return answer;
            m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
        }
        break;
    case WriteModifiedParametersOrAll:
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModified);
        if (ids.empty())
        {
            const int answer = askForAll(ParameterText::WriteParameterTitle, ParameterText::WriteParameterQuestion);
            if (answer != wxID_YES)
                return answer;
            m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
        }
        break;
    case WriteModifiedMmiOrAll:
        m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectModified);
        if (ids.empty())
        {
            const int answer = askForAll(ParameterText::WriteMmiTitle, ParameterText::WriteMmiQuestion);
            if (answer != wxID_YES)
                return answer;
            // Takes every readable MMI id of the groups shown at the current access level, sorted
            // by group and then by index.
            CollectMmiIds(ids, SelectAll, OrderByGroup);
        }
        break;
    default: kqx::ReportDefaultCase(kind, __FILE__, __LINE__); return wxID_CANCEL;
    }
    if (ids.empty())
        return wxID_CANCEL;
    DocumentDialogs::WriteParametersRequest request;
    request.parent = parent;
    request.document = this;
    // The request only borrows the parameters and the document, so both must stay alive until the
    // dialog returns.
    request.parameters = m_parameters.get();
    request.ids = ids;
    request.accessLevel = accessLevel;
    request.passwordLevel = passwordLevel;
    request.written = written;
    request.portText = m_port.ToString();
    return DocumentDialogs::RunWriteParameters(request);
}

// Returns false, with nothing changed, when either document has no parameters. The other document
// is only read.
bool InverterDocument::CopyParametersFrom(InverterDocument* other, const kqx::ValueIdList* list)
{
    if (!other || !other->m_parameters || !m_parameters)
        return false;
    const kqx::ParameterObjectVector& source = *other->m_parameters;
    kqx::ValueIdList ids;
    // Collected from the whole source, so the notifications below also run for ids that the list
    // leaves out.
    source.CollectIds(ids, nullptr);
    // Copies, not the other document's own objects: a file document whose
    // parameters were written to a drive keeps all of them for its next save.
    kqx::ParameterObjectVector copies;
    for (size_t i = 0; i < source.Size(); ++i)
    {
        const kqx::ParameterObject* parameter = source.GetAt(i);
        if (!parameter || !kqx::IdListContains(list, parameter->GetId()))
            continue;
        std::unique_ptr<kqx::ParameterObject> copy = CopyParameter(*parameter);
        copies.Adopt(copy);
    }
    m_parameters->TakeParameters(copies, nullptr);
    // Runs after the new parameters are in place, so that whatever reacts to a change already
    // finds them.
    for (uint32_t id : ids)
        OnParameterChanged(id);
    return true;
}

// Reduces the document to the listed parameters in three moves. With ids 1, 2 and 3 and a list of
// 2, kept gets 2, the held-back store gets 1 and 3, and the document then takes 2 back.
void InverterDocument::KeepOnlyParameters(const kqx::ValueIdList& list)
{
    if (!m_parameters)
        return;
    kqx::ParameterObjectVector kept;
    kept.TakeParameters(*m_parameters, &list);
    // The others are held back, not deleted: they return when the document
    // does not become the drive's document after all, so a save still writes them.
    if (!m_heldBackParameters)
        m_heldBackParameters = std::make_unique<kqx::ParameterObjectVector>();
    // Must come between the two takes: it empties m_parameters, which the next line refills with
    // the kept ones alone.
    AppendMissing(*m_heldBackParameters, *m_parameters);
    m_parameters->TakeParameters(kept, nullptr);
    kqx::ValueIdList ids;
    m_parameters->CollectIds(ids, nullptr);
    for (uint32_t id : ids)
        OnParameterChanged(id);
}

// Parameters that the document has now win over held-back ones with the same id. The store is
// dropped in any case, so a second call changes nothing.
void InverterDocument::RestoreHeldBackParameters()
{
    if (m_heldBackParameters && m_parameters)
        AppendMissing(*m_parameters, *m_heldBackParameters);
    m_heldBackParameters.reset();
}
