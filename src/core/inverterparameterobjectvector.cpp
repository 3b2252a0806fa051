/*
 * Works on a set of parameters keyed by a 32-bit id, whose upper half is the value class and whose
 * lower half is the index. New parameters take their properties from the template set, so the
 * templates must be known before any setter or load creates one. A load reads the XML list,
 * reports conflicting values, converts older contents, stores the drive language and then lets the
 * family refresh its texts. The queries scan the set in its own order and collect ids or stop at
 * the first match.
 */
#include "core/inverterparameterobjectvector.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/text/valuetable.h"
#include "core/coretexts.h"
#include "common.wx/ui/errorlog.h"
#include "core/inverterparametertemplates.h"
#include "core/movrixspfparameterfilter.h"
#include "core/familyrules.h"

#include <algorithm>
#include <cmath>

using namespace kqx::ParamKey;

namespace
{
// Switches off the class test in CollectIdsByLevel. It would also fit in the upper half of an id,
// so no real value class may use this number.
constexpr uint32_t AllValueClasses = 9999;

uint32_t ValueClassOf(uint32_t id)
{
    // For example, 0x20101 gives class 2.
    return id >> 16;
}

wxString SignedIndexText(uint32_t id)
{
    // The lower half is read as a signed 16-bit number: 0x20101 gives "257", while 0x2FFFF gives
    // "-1" and not "65535".
    return wxString::Format("%d", static_cast<int>(static_cast<int16_t>(id & 0xFFFF)));
}

wxString ConflictText(const kqx::ParameterValueConflict& conflict)
{
    return CoreText::ErrorValueNotRead.Format4(wxString::Format("#%08lx", static_cast<unsigned long>(conflict.id)),
                                               conflict.key, conflict.value.ToString(),
                                               kq::TypedValue::TypeName(conflict.keptType));
}
}

// The formula variables take their reference while only the base part is complete; the other
// members of this class are declared after them and do not exist yet.
InverterParameterObjectVector::InverterParameterObjectVector() : m_calcVariables(*this)
{
}

bool InverterParameterObjectVector::Create(uint32_t id, kqx::ParameterObjectObserver* observer)
{
    // Leaving here keeps the template from being written over a parameter that this call did not
    // create.
    if (!ParameterObjectVector::Create(id, observer))
        return false;
    // The observer goes to the base creation alone; the template's properties are copied without
    // one. An id that has no template stays a bare parameter and still counts as created.
    if (m_templates)
        if (const kqx::ParameterObject* source = m_templates->GetTemplateVector().Find(id))
            SetPropertiesFromMap(id, source->GetProperties(), kq::CreateOrSet, nullptr);
    return true;
}

void InverterParameterObjectVector::UpdateDerivedValues(kqx::ParameterObjectObserver*)
{
}

void InverterParameterObjectVector::UpdateParameter(uint32_t)
{
}

bool InverterParameterObjectVector::CreateFromNative(uint32_t, uint16_t, bool)
{
    return false;
}

void InverterParameterObjectVector::CheckTexts(wxArrayString&)
{
}

void InverterParameterObjectVector::RefreshFromTemplates()
{
}

bool InverterParameterObjectVector::SetValueBool(uint32_t id, bool value, kqx::ParameterObjectObserver* observer)
{
    return CreateAndSetProperty(id, Value, kq::TypedValue(value), kq::CreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetValueDouble(uint32_t id, double value, kqx::ParameterObjectObserver* observer)
{
    return CreateAndSetProperty(id, Value, kq::TypedValue(value), kq::CreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetValueString(uint32_t id, const wxString& value,
                                                   kqx::ParameterObjectObserver* observer)
{
    return CreateAndSetProperty(id, Value, kq::TypedValue(value), kq::CreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetValueULong(uint32_t id, uint32_t value, kqx::ParameterObjectObserver* observer)
{
    // The cast fixes which TypedValue constructor is chosen, whatever type uint32_t stands for on
    // the platform.
    return CreateAndSetProperty(id, Value, kq::TypedValue(static_cast<unsigned>(value)), kq::CreateOrConvert,
                                observer);
}

bool InverterParameterObjectVector::LoadFromXml(const XmlNode& element)
{
    std::vector<kqx::ParameterValueConflict> conflicts;
    const bool read = kqx::ReadParameterVectorXml(element, *this, &conflicts);
    // Conflicts are reported before the read result is tested, so they reach the log even when the
    // load then fails. They are joined into one entry with a line for each value.
    if (!conflicts.empty())
    {
        wxString text;
        for (const kqx::ParameterValueConflict& conflict : conflicts)
            text << (text.empty() ? "" : "\n") << ConflictText(conflict);
        LogError(nullptr, text);
    }
    if (!read)
        return false;
    ConvertLoadedValues();
    // The language has to be in place before the refresh, because an override of
    // RefreshFromTemplates picks texts by language.
    SetDriveLanguage(GetString(0x20101, DefName, wxString()));
    RefreshFromTemplates();
    return true;
}

wxString InverterParameterObjectVector::GetGroupText(int32_t number) const
{
    // The range alone decides: with three drive names, number 2 is answered here and number 3 by
    // the templates. Without templates the result is empty.
    if (number >= 0 && static_cast<size_t>(number) < m_groupNames.size())
        return m_groupNames[static_cast<size_t>(number)];
    return m_templates ? m_templates->GetGroupText(number) : wxString();
}

wxString InverterParameterObjectVector::GetParameterCaption(uint32_t id) const
{
    switch (ValueClassOf(id))
    {
    case 2:
        return CoreText::ParameterCaption.Format2(SignedIndexText(id) + " :" + GetString(id, MovrixId, wxString()),
                                                  GetString(id, Label, "???"));
    case 14: return CoreText::MmiDataCaption.Format1(SignedIndexText(id));
    default: return wxString::Format("#%08lX", static_cast<unsigned long>(id));
    }
}

wxString InverterParameterObjectVector::GetValueTableText(uint32_t id, const wxString& key,
                                                          const wxString& def) const
{
    if (!HasProperty(id, kqx::ParamKey::ValueTable))
        return def;
    // A number beyond the 32-bit range (or NaN) names no entry.
    const double number = std::trunc(GetDouble(id, key, 0.0));
    // Written as a negated range test because comparisons with NaN are false, so NaN is turned
    // away too. Casting such a number to int32_t would be undefined behaviour.
    if (!(number >= INT32_MIN && number <= INT32_MAX))
        return def;
    // Truncation goes towards zero: 2.9 looks up entry 2 and -2.9 looks up entry -2. A missing key
    // was read as 0.0 and looks up entry 0.
    return ::ValueTable(GetString(id, kqx::ParamKey::ValueTable, wxString()))
        .FindText(static_cast<int32_t>(number), def);
}

void InverterParameterObjectVector::CollectIdsByLevel(kqx::ValueIdList& list, uint8_t level, uint32_t valueClass,
                                                      int mode) const
{
    for (size_t i = 0; i < Size(); ++i)
    {
        const kqx::ParameterObject* parameter = GetAt(i);
        const uint32_t id = parameter ? parameter->GetId() : 0;
        if (valueClass != AllValueClasses && ValueClassOf(id) != valueClass)
            continue;
        // A parameter without a write level counts as 255, so it passes at level 255 but at no
        // lower one.
        if (GetLong(id, PwlWr, 255) > level)
            continue;
        // Modes other than 1 and 3 apply no modification filter.
        if (mode == 1 && !IsAnyPropertyModified(id))
            continue;
        if (mode == 3 && !IsPropertyModified(id, Value) && !IsPropertyModified(id, Value2))
            continue;
        kqx::AddUniqueId(list, id);
    }
}

void InverterParameterObjectVector::CollectGroupIds(uint32_t valueClass, kqx::ValueIdList& list) const
{
    for (size_t i = 0; i < Size(); ++i)
        if (ValueClassOf(GetIdAt(i)) == valueClass)
            kqx::AddUniqueId(list, GetIdAt(i));
}

void InverterParameterObjectVector::SortIdsByGroupPosition(kqx::ValueIdList& output,
                                                           const kqx::ValueIdList& input) const
{
    // The keys are computed once for each id, so the sort compares plain numbers and does not
    // search the set again.
    std::vector<std::pair<uint32_t, uint32_t>> keyed;
    keyed.reserve(input.size());
    for (uint32_t id : input)
        keyed.emplace_back(GetGroupSortKey(id), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The input has been copied into the pairs by now, so the same list may be passed as input and
    // output.
    output.clear();
    for (const auto& entry : keyed)
        output.push_back(entry.second);
}

uint32_t InverterParameterObjectVector::GetGroupSortKey(uint32_t id) const
{
    const kqx::ParameterObject* parameter = Find(id);
    // Ids without a position, or not in the set at all, get key 0 and so move to the front of a
    // sorted list.
    if (!parameter || !parameter->Has(FilterGroup) || !parameter->Has(GroupIndex))
        return 0;
    // Group 3 with index 12 gives 3012. The index must stay below 1000 to keep groups apart: group
    // 3 with index 1000 gives 4000, the same as group 4 with index 0.
    return parameter->GetULong(FilterGroup, 0) * 1000 + parameter->GetULong(GroupIndex, 0);
}

bool InverterParameterObjectVector::HasValueClass(uint32_t valueClass) const
{
    for (size_t i = 0; i < Size(); ++i)
        if (GetAt(i) && ValueClassOf(GetIdAt(i)) == valueClass)
            return true;
    return false;
}

bool InverterParameterObjectVector::IsValueClassModified(uint32_t valueClass) const
{
    for (size_t i = 0; i < Size(); ++i)
        if (const kqx::ParameterObject* parameter = GetAt(i))
            if (ValueClassOf(parameter->GetId()) == valueClass && parameter->HasModified())
                return true;
    return false;
}

bool InverterParameterObjectVector::HasCompareValues() const
{
    for (size_t i = 0; i < Size(); ++i)
        if (const kqx::ParameterObject* parameter = GetAt(i))
            if (ValueClassOf(parameter->GetId()) == 2 && parameter->Has(CompareValue))
                return true;
    return false;
}

size_t InverterParameterObjectVector::ConvertLoadedValues()
{
    // Both ids belong to class 4, with indexes 1 and 2. Converting a second time changes nothing,
    // as a value that is already text is left alone.
    ConvertToOperatingTimeText(0x40001, Value);
    ConvertToOperatingTimeText(0x40002, Value);
    const MovrixSPFParameterFilter parameters;
    return RenameValueDefKeys(&parameters);
}

void InverterParameterObjectVector::ConvertToOperatingTimeText(uint32_t id, const wxString& key)
{
    kqx::ParameterObject* parameter = Find(id);
    if (!parameter || !parameter->Has(key) || parameter->HasType(key, kq::TvString))
        return;
    const wxString text = FormatOperatingTime(parameter->GetULong(key, 0));
    // The state is taken before the write, because setting the property may change it and the end
    // of the method needs the old one.
    const bool wasModified = parameter->IsModified(key);
    // The stored value is a number and the new one a text, so the property must permit a change of
    // type for this one write. The earlier permission is put back afterwards.
    const bool typeChangeAllowed = parameter->SetTypeChangeAllowed(key, true);
    parameter->SetProperty(key, kq::TypedValue(text), kq::CreateOrSet, nullptr);
    parameter->SetTypeChangeAllowed(key, typeChangeAllowed);
    // The conversion never makes a file look edited.
    if (!wasModified)
        parameter->MarkUnmodified(key);
}
