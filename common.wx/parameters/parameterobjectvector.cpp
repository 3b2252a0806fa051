/*
 * Keeps each parameter and its id at the same place of two parallel vectors, so whatever appends,
 * erases or closes gaps must treat both alike. An (id, key) call goes through Find, which tries
 * the cached pair, falls back on IndexOf, and then either hands the key to the parameter or
 * answers for an absent id itself. Because the cache holds a raw pointer, removals end with
 * ResetCache. Create and Adopt look the id up before calling Append, which checks nothing itself;
 * this keeps ids unique.
 */
#include "common.wx/parameters/parameterobjectvector.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectfilter.h"
#include "common.wx/parameters/parameterobjectobserver.h"

#include <algorithm>

namespace kqx
{
namespace
{
// GetProperties returns a reference, so its answer for an absent id must outlive the call; a
// function-local static does, and is built on first use.
const kq::PropertyMap& SharedEmptyMap()
{
    static const kq::PropertyMap empty;
    return empty;
}
}

ParameterObjectVector::~ParameterObjectVector() = default;

std::ptrdiff_t ParameterObjectVector::IndexOf(uint32_t id) const
{
    // A matching id is not enough: while TakeParameters empties a source, an id can stand beside a
    // null pointer. Such a place is passed over and the search goes on behind it.
    for (auto at = m_ids.begin(); (at = std::find(at, m_ids.end(), id)) != m_ids.end(); ++at)
    {
        const size_t index = static_cast<size_t>(at - m_ids.begin());
        if (ParameterObject* parameter = m_parameters[index].get())
        {
            // Only a hit is cached. A miss leaves the former entry, which still describes a held
            // parameter. The cache fields are mutable, so this const method may write them.
            m_cacheValid = true;
            m_cachedId = id;
            m_cachedParameter = parameter;
            return static_cast<std::ptrdiff_t>(index);
        }
    }
    return -1;
}

ParameterObject* ParameterObjectVector::Find(uint32_t id)
{
    // The flag is tested as well as the id because a caller may ask for 0xFFFFFFFF, the id that an
    // empty cache carries. Without the flag that lookup would end here with null and never search.
    if (m_cacheValid && id == m_cachedId)
        return m_cachedParameter;
    const std::ptrdiff_t index = IndexOf(id);
    return index < 0 ? nullptr : m_parameters[static_cast<size_t>(index)].get();
}

const ParameterObject* ParameterObjectVector::Find(uint32_t id) const
{
    // The cast lets both overloads share one lookup; the non-const Find changes nothing but the
    // mutable cache.
    return const_cast<ParameterObjectVector*>(this)->Find(id);
}

// The new parameter becomes the cached one: callers usually go on with it.
void ParameterObjectVector::Append(std::unique_ptr<ParameterObject> parameter)
{
    m_cacheValid = true;
    // The id and the raw pointer must be taken before the move below, which leaves the argument
    // null. Callers pass a non-null object. The cached pointer survives growth of the vector,
    // since only the owning pointers are relocated.
    m_cachedId = parameter->GetId();
    m_cachedParameter = parameter.get();
    m_ids.push_back(m_cachedId);
    m_parameters.push_back(std::move(parameter));
}

bool ParameterObjectVector::Create(uint32_t id, ParameterObjectObserver* observer)
{
    if (Has(id))
        return false;
    // The observer is called after the append, so it can already find the parameter in the set;
    // back() is the one just added.
    Append(std::make_unique<ParameterObject>(id));
    if (observer)
        observer->OnCreated(id, m_parameters.back().get());
    return true;
}

void ParameterObjectVector::TakeParameters(ParameterObjectVector& source, const ValueIdList* list)
{
    // Taking from itself would delete the very parameters that are to be moved.
    if (&source == this)
        return;
    DeleteAll();
    // Each move leaves a null place in the source, whose size stays fixed during the loop. With
    // source ids 1, 2, 3 and a list of 1 and 3, this set ends with 1, 3 and the source, after
    // Compact, with 2.
    for (std::unique_ptr<ParameterObject>& parameter : source.m_parameters)
        if (parameter && IdListContains(list, parameter->GetId()))
            Append(std::move(parameter));
    source.Compact();
}

ParameterObject* ParameterObjectVector::GetAt(size_t index)
{
    return index < m_parameters.size() ? m_parameters[index].get() : nullptr;
}

const ParameterObject* ParameterObjectVector::GetAt(size_t index) const
{
    return index < m_parameters.size() ? m_parameters[index].get() : nullptr;
}

uint32_t ParameterObjectVector::GetIdAt(size_t index) const
{
    const ParameterObject* parameter = GetAt(index);
    // A result of 0 does not prove that the place is absent, as a parameter may itself have id 0.
    return parameter ? parameter->GetId() : 0;
}

const kq::PropertyMap& ParameterObjectVector::GetProperties(uint32_t id) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetProperties() : SharedEmptyMap();
}

bool ParameterObjectVector::Adopt(std::unique_ptr<ParameterObject>& parameter)
{
    // The null test must come first, because the id is read through the pointer. Passing by
    // reference lets a refused object stay with the caller; after success the caller's pointer is
    // null.
    if (!parameter || Has(parameter->GetId()))
        return false;
    Append(std::move(parameter));
    return true;
}

void ParameterObjectVector::DeleteAll()
{
    m_parameters.clear();
    m_ids.clear();
    // The cached pointer would otherwise lead to a deleted object.
    ResetCache();
}

void ParameterObjectVector::Compact()
{
    // Moves the survivors forward in their order. Places null, A, null, B with ids 1, 2, 3, 4
    // become A, B with ids 2, 4, and kept ends at 2.
    size_t kept = 0;
    for (size_t i = 0; i < m_parameters.size(); ++i)
    {
        if (!m_parameters[i])
            continue;
        // Before the first gap kept equals i and the pointer is moved onto itself, which
        // unique_ptr's release followed by reset leaves unchanged.
        m_parameters[kept] = std::move(m_parameters[i]);
        m_ids[kept] = m_ids[i];
        ++kept;
    }
    // The places cut off here hold only null by now, so no parameter is deleted.
    m_parameters.resize(kept);
    m_ids.resize(kept);
    // The cached parameter may have moved to another set, and this one must not answer with it.
    ResetCache();
}

void ParameterObjectVector::ResetCache()
{
    // This flag alone turns the cache off; the other two fields just get neutral values.
    m_cacheValid = false;
    m_cachedId = 0xFFFFFFFF;
    m_cachedParameter = nullptr;
}

void ParameterObjectVector::CollectIds(ValueIdList& list, const ParameterObjectFilter* filter) const
{
    for (const std::unique_ptr<ParameterObject>& parameter : m_parameters)
        if (parameter && TestFilter(filter, *parameter))
            AddUniqueId(list, parameter->GetId());
}

void ParameterObjectVector::RemoveActualValue700C2()
{
    // IndexOf is used instead of Find because both vectors need the position. It also caches the
    // parameter about to be deleted, which makes the ResetCache at the end indispensable.
    const std::ptrdiff_t index = IndexOf(0x700C2);
    if (index < 0)
        return;
    m_parameters.erase(m_parameters.begin() + index);
    m_ids.erase(m_ids.begin() + index);
    ResetCache();
}

bool ParameterObjectVector::CreateAndSetProperty(uint32_t id, const wxString& key, const kq::TypedValue& value,
                                                 int mode, ParameterObjectObserver* observer)
{
    const bool created = Create(id, observer);
    // The answer is dropped, so a refused value can't be seen from the result: false says only
    // that Create added nothing.
    SetProperty(id, key, value, mode, observer);
    return created;
}

bool ParameterObjectVector::CreateAndSetProperties(uint32_t id, const kq::PropertyMap& properties, int mode,
                                                   ParameterObjectObserver* observer)
{
    const bool created = Create(id, observer);
    SetPropertiesFromMap(id, properties, mode, observer);
    return created;
}

kq::TypedValue ParameterObjectVector::GetValue(uint32_t id, const wxString& key, const kq::TypedValue& def) const
{
    const ParameterObject* parameter = Find(id);
    // The default serves twice: it is the answer for an absent id, and the parameter gets it for
    // its own lookup of the key.
    return parameter ? parameter->GetValueCopy(key, def) : def;
}

bool ParameterObjectVector::GetBool(uint32_t id, const wxString& key, bool def) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetBool(key, def) : def;
}

int32_t ParameterObjectVector::GetLong(uint32_t id, const wxString& key, int32_t def) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetLong(key, def) : def;
}

uint32_t ParameterObjectVector::GetULong(uint32_t id, const wxString& key, uint32_t def) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetULong(key, def) : def;
}

double ParameterObjectVector::GetDouble(uint32_t id, const wxString& key, double def) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetDouble(key, def) : def;
}

float ParameterObjectVector::GetFloat(uint32_t id, const wxString& key, float def) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetFloat(key, def) : def;
}

uint8_t ParameterObjectVector::GetUChar(uint32_t id, const wxString& key) const
{
    // Higher bits are cut off, not clamped: 0x1FF gives 0xFF and 0x100 gives 0.
    return static_cast<uint8_t>(GetULongOrZero(id, key) & 0xFF);
}

wxString ParameterObjectVector::GetString(uint32_t id, const wxString& key, const wxString& def) const
{
    const ParameterObject* parameter = Find(id);
    return parameter ? parameter->GetText(key, def) : def;
}

bool ParameterObjectVector::HasProperty(uint32_t id, const wxString& key) const
{
    const ParameterObject* parameter = Find(id);
    // False covers both an absent id and a missing key; the null test guards the call behind it.
    return parameter && parameter->Has(key);
}

bool ParameterObjectVector::HasType(uint32_t id, const wxString& key, uint32_t type) const
{
    const ParameterObject* parameter = Find(id);
    return parameter && parameter->HasType(key, type);
}

bool ParameterObjectVector::HasTypeName(uint32_t id, const wxString& key, const wxString& typeName) const
{
    const ParameterObject* parameter = Find(id);
    return parameter && parameter->HasTypeName(key, typeName);
}

bool ParameterObjectVector::IsPropertyModified(uint32_t id, const wxString& key) const
{
    const ParameterObject* parameter = Find(id);
    return parameter && parameter->IsModified(key);
}

bool ParameterObjectVector::IsAnyPropertyModified(uint32_t id) const
{
    const ParameterObject* parameter = Find(id);
    return parameter && parameter->HasModified();
}

bool ParameterObjectVector::SetProperty(uint32_t id, const wxString& key, const kq::TypedValue& value, int mode,
                                        ParameterObjectObserver* observer)
{
    ParameterObject* parameter = Find(id);
    return parameter && parameter->SetProperty(key, value, mode, observer);
}

bool ParameterObjectVector::CopyPropertyFrom(uint32_t id, const wxString& key, const kq::PropertyMap& source,
                                             const wxString& sourceKey, int mode, bool absentResult,
                                             ParameterObjectObserver* observer)
{
    ParameterObject* parameter = Find(id);
    // The absentResult value reaches only an existing parameter; an absent id gives false even
    // when absentResult is true.
    return parameter && parameter->CopyPropertyFrom(key, source, sourceKey, mode, absentResult, observer);
}

bool ParameterObjectVector::CopyPropertyFromMap(uint32_t id, const wxString& key, const kq::PropertyMap& source)
{
    ParameterObject* parameter = Find(id);
    return parameter && parameter->CopyPropertyFromMap(key, source);
}

bool ParameterObjectVector::SetPropertiesFromMap(uint32_t id, const kq::PropertyMap& properties, int mode,
                                                 ParameterObjectObserver* observer)
{
    ParameterObject* parameter = Find(id);
    return parameter && parameter->SetPropertiesFromMap(properties, mode, observer);
}

bool ParameterObjectVector::CopyValue(uint32_t id, const wxString& destinationKey, const wxString& sourceKey,
                                      int mode)
{
    ParameterObject* parameter = Find(id);
    return parameter && parameter->CopyValue(destinationKey, sourceKey, mode);
}

bool ParameterObjectVector::CopyPropertyToMap(kq::PropertyMap& destination, const wxString& destinationKey,
                                              uint32_t id, const wxString& sourceKey) const
{
    const ParameterObject* parameter = Find(id);
    // Here an absent id counts as success and leaves the destination untouched, unlike the writes
    // into a parameter, which answer false.
    return !parameter ||
           destination.SetFromOther(destinationKey, parameter->GetProperties(), sourceKey, kq::CreateOrSet);
}

bool ParameterObjectVector::CopyPropertyToMap(kq::PropertyMap& destination, const wxString& key, uint32_t id) const
{
    return CopyPropertyToMap(destination, key, id, wxString());
}

bool ParameterObjectVector::RemoveProperty(uint32_t id, const wxString& key)
{
    ParameterObject* parameter = Find(id);
    return parameter && parameter->Remove(key);
}

bool ParameterObjectVector::RenameDefaultLabelProperty(uint32_t id, const wxString& newKey)
{
    ParameterObject* parameter = Find(id);
    return parameter && parameter->RenameKey(ParamKey::DefaultLabel, newKey);
}

void ParameterObjectVector::MarkPropertyModified(uint32_t id, const wxString& key)
{
    if (ParameterObject* parameter = Find(id))
        parameter->MarkModified(key);
}

void ParameterObjectVector::ClearPropertyModified(uint32_t id, const wxString& key)
{
    if (ParameterObject* parameter = Find(id))
        parameter->MarkUnmodified(key);
}

size_t ParameterObjectVector::MarkAllModified(uint32_t id)
{
    ParameterObject* parameter = Find(id);
    return parameter ? parameter->MarkAllModified() : 0;
}

size_t ParameterObjectVector::ClearModified(uint32_t id)
{
    ParameterObject* parameter = Find(id);
    return parameter ? parameter->MarkAllUnmodified() : 0;
}

void ParameterObjectVector::MarkAllModifiedInList(const ValueIdList* list)
{
    // Walking the set instead of the list handles a parameter once even if its id is listed twice,
    // and listed ids that the set lacks have no effect.
    for (std::unique_ptr<ParameterObject>& parameter : m_parameters)
        if (parameter && IdListContains(list, parameter->GetId()))
            parameter->MarkAllModified();
}

void ParameterObjectVector::ClearModifiedInList(const ValueIdList* list)
{
    for (std::unique_ptr<ParameterObject>& parameter : m_parameters)
        if (parameter && IdListContains(list, parameter->GetId()))
            parameter->MarkAllUnmodified();
}

size_t ParameterObjectVector::RenameValueDefKeys(const ParameterObjectFilter* filter)
{
    size_t count = 0;
    // The rename changes the parameter, so it must stay last in the condition, behind the null
    // test and the filter. Only successful renames are counted.
    for (std::unique_ptr<ParameterObject>& parameter : m_parameters)
        if (parameter && TestFilter(filter, *parameter) && parameter->RenameKey(ParamKey::ValueDef, ParamKey::Value2))
            ++count;
    return count;
}
}
