// InverterDocument: parameter lists and groups for the views.
#include "core/inverterdocument.h"

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationaccesslevel.h"
#include "core/coretexts.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/parametertexts.h"

#include <algorithm>
#include <set>

using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
// Builds the ordered id lists, group tables and captions that views show for a document's
// parameters. Each id collector walks m_parameters, drops ids by class, readability and group,
// pairs the rest with a sort key and lets EmitOrdered write the result; without m_parameters the
// result is empty. The group tables are keyed by the same numbers that IsSelectedForGroup takes as
// a selection: a group number, or a negative value for a choice that cuts across groups.
const uint32_t FilteredParameterClass = 17;

const uint32_t ActualValueClass7 = 7;
const uint32_t MmiIdsFirst = 0xE0000;
const uint32_t MmiIdsLast = 0xEFFFF;
const uint32_t UnlabelledMmiId = 0xE0029;
const int32_t SelectCompareDifferent = -2;
const int32_t SelectDataSetsDifferent = -3;
const int32_t VariantGroupA = 33;
const int32_t VariantGroupB = 34;
const uint32_t VariantSelectionId = 0x20170;
const uint32_t VariantKindId = 0x2016E;
// Index 256 is bit 0 of a variant's bit set, so index 455 is bit 199, the last one reported.
const int32_t FirstVariantIndex = 256;
const int32_t VariantBitCount = 200;
// Distance between the starts of two sets in the block; the 200 bits in use fill 25 of these 32
// bytes.
const size_t VariantBitSetBytes = 32;
const int32_t FullMmiAccessAbove = 3;
const int32_t HighestLabelLevel = 3;
const int OrderByIndex = 1;
// An id with the key that orders it.
struct KeyedId
{
    int64_t key;
    uint32_t id;
};

// The ids by key; equal keys keep the order in which they were found.
void EmitOrdered(std::vector<KeyedId>& keyed, kqx::ValueIdList& out)
{
    std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedId& a, const KeyedId& b) { return a.key < b.key; });
    // The caller's list is replaced, not extended.
    out.clear();
    for (const KeyedId& entry : keyed)
        out.push_back(entry.id);
}

// Gives the number by which EmitOrdered sorts an id; an id without the index property counts as -1
// and so comes before index 0 of its group.
int64_t SortKey(const InverterParameterObjectVector& parameters, uint32_t id, int32_t group, int order)
{
    switch (order)
    {
    // Group first, then index: group 3 with index 12 gives 3012. Groups stay apart as long as an
    // index is below 1000; the 64-bit factor keeps a large group number from overflowing.
    case OrderByGroup: return parameters.GetLong(id, GroupIndex, -1) + int64_t(1000) * group;
    case OrderByIndex: return parameters.GetLong(id, Index, -1);
    default: kqx::ReportDefaultCase(order, __FILE__, __LINE__); return 0;
    }
}

// Positions outside the bits the drive reports have no bit: a negative one
// must not read before the block.
bool HasVariantBit(const InverterDocument::DeviceIdentification& block, size_t set, int32_t bit)
{
    if (bit < 0 || bit >= VariantBitCount)
        return false;
    // Set 2, bit 13 is byte 2 * 32 + 1 = 65, and there bit 5, counted from the lowest. The highest
    // byte read is 3 * 32 + 24 = 120, so the block must be at least 121 bytes long.
    const size_t byte = set * VariantBitSetBytes + static_cast<size_t>(bit) / 8;
    return (block[byte] >> (bit % 8)) & 1;
}

// The bit set that variant kind k asks for, or -1 when it asks for none.
int VariantBitSet(int32_t kind)
{
    switch (kind)
    {
    case 10: return 0;
    case 20: return 1;
    case 100:
    case 110: return 2;
    case 200:
    case 210: return 3;
    // PassesVariantFilters takes -1 as no bit check at all, so an unlisted or absent kind hides
    // nothing.
    default: return -1;
    }
}

wxString Decimal(int32_t number)
{
    return wxString::Format("%d", number);
}

// The low 16 bits of an id as the drive numbers them.
wxString SignedIdText(uint32_t id)
{
    // The cast makes the upper half of the range negative: 0xE0029 gives 41, 0x2FFFF gives -1.
    return Decimal(static_cast<int16_t>(id & 0xFFFF));
}
}

// Decides whether an id belongs to a selection. A group number is compared directly; the two
// negative comparisons look at the parameter's values instead, whatever its group.
bool InverterDocument::IsSelectedForGroup(uint32_t id, int32_t selection, int32_t filterGroup) const
{
    if (selection == SelectAll || selection == filterGroup)
        return true;
    // Such a parameter has no second data set worth comparing, so Value2 and CompareValue2 are
    // left out for it.
    const bool oneDataSet = GetParameterBool(id, NoDataSet, false);
    switch (selection)
    {
    case SelectDataSetsDifferent: return !oneDataSet && !ArePropertiesEqual(id, Value, Value2);
    // A parameter without a compare value never counts as different. The second data set can make
    // a difference only while data set selection is on.
    case SelectCompareDifferent:
        return HasParameterProperty(id, CompareValue) &&
               (!ArePropertiesEqual(id, Value, CompareValue) ||
                (IsDataSetSelectionOn() && !oneDataSet && !ArePropertiesEqual(id, Value2, CompareValue2)));
    default: return false;
    }
}

// Drops ids that the connected variant does not offer. Ids of group 31 are always dropped; the
// variant checks touch only filter groups 33 and 34. A null block means that no bit check is
// wanted.
bool InverterDocument::PassesVariantFilters(uint32_t id, int32_t filterGroup, const DeviceIdentification* block)
{
    if (GetParameterLong(id, Group, 0) == GroupNameGroup)
        return false;
    if (filterGroup != VariantGroupA && filterGroup != VariantGroupB)
        return true;
    if (IsVariantQLQR())
    {
        const int32_t selection = GetParameterLong(VariantSelectionId, Value, -1);
        const int32_t groupIndex = GetParameterLong(id, GroupIndex, -1);
        // Selection 1 keeps indexes 100 to 199 and selection 2 keeps 200 to 255. Indexes below
        // 100, a missing one included, pass under every selection, and any other selection keeps
        // all.
        if (groupIndex >= 100)
        {
            if (selection == 1 && groupIndex > 199)
                return false;
            if (selection == 2 && (groupIndex < 200 || groupIndex > 255))
                return false;
        }
    }
    if (block)
    {
        const int set = VariantBitSet(GetParameterLong(VariantKindId, Value, -1));
        // A missing Index gives -1 - 256 = -257, which HasVariantBit answers with false, so the id
        // is dropped once a bit set applies.
        const int32_t bit = GetParameterLong(id, Index, -1) - FirstVariantIndex;
        if (set >= 0 && !HasVariantBit(*block, static_cast<size_t>(set), bit))
            return false;
    }
    return true;
}

// Lists the parameters of one selection in the wanted order. With unfiltered set,
// PassesVariantFilters is skipped entirely, so ids of group 31 are listed as well.
void InverterDocument::CollectParameterIds(kqx::ValueIdList& out, int32_t selection, bool unfiltered, int32_t order)
{
    std::vector<KeyedId> keyed;
    DeviceIdentification identification{};
    const DeviceIdentification* block = nullptr;
    // The identification is fetched once, before the loop, and only for the variants whose bits
    // are checked; for the others block stays null.
    if (!unfiltered && (IsVariantQS() || IsVariantQST()))
    {
        GetDeviceIdentification(identification);
        block = &identification;
    }
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        // Ids of class 17 show up only under a specific selection; the list of all parameters
        // leaves them out.
        if (valueClass != ParameterClass && (valueClass != FilteredParameterClass || selection == SelectAll))
            continue;
        const int32_t filterGroup = GetParameterLong(id, FilterGroup, 0);
        if (!IsParameterReadable(id) || !IsSelectedForGroup(id, selection, filterGroup))
            continue;
        if (!unfiltered && !PassesVariantFilters(id, filterGroup, block))
            continue;
        keyed.push_back({SortKey(*m_parameters, id, filterGroup, order), id});
    }
    EmitOrdered(keyed, out);
}

// Up to access level 3 only groups 0 and 1 are shown; above it every group is. CollectMmiIds and
// CollectMmiGroups both ask here, which keeps the table and the lists in step.
bool InverterDocument::IsMmiGroupShown(int32_t group) const
{
    return GetApplicationAccessLevel() > FullMmiAccessAbove || group == 0 || group == 1;
}

void InverterDocument::CollectMmiIds(kqx::ValueIdList& out, int32_t group, int32_t order)
{
    std::vector<KeyedId> keyed;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (!IsInRange(id, MmiIdsFirst, MmiIdsLast))
            continue;
        // MMI ids are grouped by Group, where parameters use FilterGroup; the same number serves
        // the selection and the sort key.
        const int32_t idGroup = GetParameterLong(id, Group, 0);
        if (IsParameterReadable(id) && (group == SelectAll || group == idGroup) && IsMmiGroupShown(idGroup))
            keyed.push_back({SortKey(*m_parameters, id, idGroup, order), id});
    }
    EmitOrdered(keyed, out);
}

void InverterDocument::CollectActualValueIds(kqx::ValueIdList& out)
{
    std::vector<KeyedId> keyed;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        // Class 6 is listed with or without a GroupIndex, and without one it sorts first with key
        // -1. Class 7 is listed only when it has one.
        const bool listed = valueClass == ActualValueClass ||
                            (valueClass == ActualValueClass7 && HasParameterProperty(id, GroupIndex));
        if (listed && IsParameterReadable(id))
            keyed.push_back({GetParameterLong(id, GroupIndex, -1), id});
    }
    EmitOrdered(keyed, out);
}

void InverterDocument::CollectParameterGroups(std::vector<int32_t>& out, bool numbered)
{
    // The set drops repeated groups and leaves them in ascending order.
    std::set<int32_t> groups;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        // A numbered table keeps the parameters of group 31 but takes no groups from class 17; an
        // unnumbered one does the reverse.
        const bool parameter = valueClass == ParameterClass && IsParameterReadable(id) &&
                               (numbered || GetParameterLong(id, Group, 0) != GroupNameGroup);
        if (parameter || (!numbered && valueClass == FilteredParameterClass))
            groups.insert(GetParameterLong(id, FilterGroup, -1));
    }
    out.assign(groups.begin(), groups.end());
}

// Returns the table as text, each entry keyed by its selection. withoutSpecial leaves only real
// groups, without the entry for all parameters and the two comparisons.
wxString InverterDocument::GetParameterGroupTable(bool numbered, bool withoutSpecial)
{
    ::ValueTable table;
    if (!withoutSpecial)
        table.SetText(SelectAll, GetGroupName(SelectAll));
    std::vector<int32_t> groups;
    CollectParameterGroups(groups, numbered);
    for (int32_t group : groups)
    {
        const wxString name = GetGroupName(group);
        table.SetText(group, numbered ? wxString::Format("%2d : %s", group, name) : name);
    }
    if (!withoutSpecial)
    {
        // The comparisons are offered only where they can find something: data sets while their
        // selection is on, or in a numbered table of a Movrix device document; compare values only
        // in an unnumbered table.
        if (IsDataSetSelectionOn() || (numbered && IsMovrixDocument() && IsDeviceDocument()))
            table.SetText(SelectDataSetsDifferent, GetGroupName(SelectDataSetsDifferent));
        if (HasCompareValues() && !numbered)
            table.SetText(SelectCompareDifferent, GetGroupName(SelectCompareDifferent));
    }
    return table.ToText();
}

void InverterDocument::CollectMmiGroups(std::vector<int32_t>& out) const
{
    std::set<int32_t> groups;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const int32_t group = GetParameterLong(id, Group, -1);
        if (IsInRange(id, MmiIdsFirst, MmiIdsLast) && IsParameterReadable(id) && IsMmiGroupShown(group))
            groups.insert(group);
    }
    out.assign(groups.begin(), groups.end());
}

// Entries use the selections of CollectMmiIds: -1 for all groups, else the group number, which is
// padded to two places in the first text argument only.
wxString InverterDocument::GetMmiGroupTable() const
{
    ::ValueTable table;
    table.SetText(SelectAll, ParameterText::MmiAllGroups.GetText());
    std::vector<int32_t> groups;
    CollectMmiGroups(groups);
    for (int32_t group : groups)
        table.SetText(group, ParameterText::MmiGroup.Format2(wxString::Format("%2d", group), Decimal(group)));
    return table.ToText();
}

wxString InverterDocument::GetGroupName(int32_t selection) const
{
    switch (selection)
    {
    case SelectAll: return ParameterText::AllParameters.GetText();
    case SelectDataSetsDifferent: return ParameterText::DataSetsDifferent.GetText();
    case SelectCompareDifferent: return ParameterText::CompareValuesDifferent.GetText();
    default: break;
    }
    const wxString name = m_parameters ? m_parameters->GetGroupText(selection) : wxString();
    // A group without a text, or a document without parameters, still gets a name made from its
    // number.
    return name.empty() ? ParameterText::GroupNumber.Format1(Decimal(selection)) : name;
}

wxString InverterDocument::GetGroupIconName(int32_t selection)
{
    switch (selection)
    {
    case SelectAll: return "parameter.png";
    case SelectDataSetsDifferent: return "groupdatasetdiff.png";
    case SelectCompareDifferent: return "groupcomparediff.png";
    default: return wxString::Format("group%d.png", selection);
    }
}

// Parameters show their MovrixId, or the signed low 16 bits when they have none. A class without a
// caption of its own is shown in hex: 0x60010 becomes #00060010.
wxString InverterDocument::MakeParameterCaption(uint32_t id) const
{
    switch (id >> 16)
    {
    case ParameterClass:
        return CoreText::ParameterCaption.Format2(GetParameterString(id, MovrixId, SignedIdText(id)),
                                                  GetParameterString(id, Label, "???"));
    case MmiClass: return CoreText::MmiDataCaption.Format1(SignedIdText(id));
    default: return wxString::Format("#%08lX", static_cast<unsigned long>(id));
    }
}

// Lists the readable parameter and MMI ids that have no label in the other vector. Returns wxID_OK
// without asking when none is missing, else the user's answer, so a caller can stop on
// wxID_CANCEL.
int InverterDocument::CheckMissingLabels(const kqx::ParameterObjectVector& other, const wxString& language) const
{
    wxArrayString lines;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        if ((valueClass != ParameterClass && valueClass != MmiClass) || id == UnlabelledMmiId)
            continue;
        // An id that needs a read level above 3 is not reported; one without PwlRd counts as level
        // 0 and is checked.
        if (!IsParameterReadable(id) || GetParameterLong(id, PwlRd, 0) > HighestLabelLevel)
            continue;
        // The empty default makes an absent label and an empty one count alike.
        if (other.GetString(id, Label, wxString()).empty())
            lines.Add(ParameterText::ErrorLabelMissing.Format1(MakeParameterCaption(id)));
    }
    if (lines.empty())
        return wxID_OK;
    return kqx::ShowErrorMessageBox(GetDocumentWindow(), ParameterText::LanguageTextMissing.Format1(language), &lines,
                                    kqx::MsgIconError | kqx::MsgOk | kqx::MsgCancel);
}

void InverterDocument::CheckDeviceTexts(wxArrayString& lines) const
{
    if (m_parameters)
        m_parameters->CheckTexts(lines);
}
