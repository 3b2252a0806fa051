/*
 * Puts a value id in front of a property map and forwards most work to that map. Single sets,
 * copies from another map and bulk sets all end in the virtual SetProperty, so an override sees
 * each of them and the observer is told in one place. CopyValue works on the map directly and
 * reports to no observer.
 */
#include "common.wx/parameters/parameterobject.h"

#include "common.wx/parameters/parameterobjectobserver.h"

namespace kqx
{
ParameterObject::ParameterObject(uint32_t id) : m_id(id)
{
}

ParameterObject::ParameterObject(uint32_t id, const kq::PropertyMap& properties) : m_properties(properties), m_id(id)
{
    m_properties.SetAllStates(kq::Created);
}

ParameterObject::ParameterObject(const ParameterObject& other) : m_properties(other.m_properties), m_id(other.m_id)
{
    m_properties.SetAllStates(kq::Created);
}

ParameterObject& ParameterObject::operator=(const ParameterObject& other)
{
    // Self-assignment leaves the entry states as they are instead of marking all of them Modified.
    if (this != &other)
    {
        m_id = other.m_id;
        m_properties = other.m_properties;
        // Must follow the map assignment, so that it covers the entries just taken over.
        m_properties.SetAllStates(kq::Modified);
    }
    return *this;
}

bool ParameterObject::SetProperty(const wxString& key, const kq::TypedValue& value, int mode,
                                  ParameterObjectObserver* observer)
{
    bool changed = false;
    const bool result = m_properties.SetValue(key, value, mode, &changed);
    // Runs after the map was updated, so the observer can already read the new value from this
    // object.
    if (changed && observer)
        observer->OnPropertyChanged(m_id, this, key);
    return result;
}

bool ParameterObject::CopyPropertyFrom(const wxString& key, const kq::PropertyMap& source, const wxString& sourceKey,
                                       int mode, bool absentResult, ParameterObjectObserver* observer)
{
    // With key "value_2" and source key "value_def", the source's "value_def" is stored here under
    // "value_2"; with an empty source key its "value_2" is read.
    const kq::PropertyMapEntry* entry = source.Find(sourceKey.empty() ? key : sourceKey);
    if (!entry)
        return absentResult;
    return SetProperty(key, entry->GetValue(), mode, observer);
}

bool ParameterObject::CopyPropertyFromMap(const wxString& key, const kq::PropertyMap& source)
{
    return CopyPropertyFrom(key, source, wxString(), kq::CreateOrSet, true, nullptr);
}

bool ParameterObject::SetPropertiesFromMap(const kq::PropertyMap& properties, int mode,
                                           ParameterObjectObserver* observer)
{
    bool all = true;
    // SetProperty stands left of the && so that it still runs after a failure: results true,
    // false, true set the first and third entries and return false. A null from GetAt ends the
    // loop.
    for (size_t i = 0; const kq::PropertyMapEntry* entry = properties.GetAt(i); ++i)
        all = SetProperty(entry->GetKey(), entry->GetValue(), mode, observer) && all;
    return all;
}

bool ParameterObject::CopyValue(const wxString& destinationKey, const wxString& sourceKey, int mode)
{
    return m_properties.CopyValue(destinationKey, sourceKey, mode);
}

bool ParameterObject::ArePropertiesEqual(const wxString& keyA, const wxString& keyB, double relative,
                                         double absolute) const
{
    return m_properties.ValuesEqual(keyA, keyB, relative, absolute);
}

bool ParameterObject::SetTypeChangeAllowed(const wxString& key, bool allowed)
{
    // Read before the flag is overwritten, so a caller can restore the earlier setting.
    const bool before = m_properties.IsTypeChangeAllowed(key);
    m_properties.SetTypeChangeAllowed(key, allowed);
    return before;
}

size_t ParameterObject::GetPropertyCount() const
{
    size_t count = 0;
    // Probes positions from 0 until GetAt gives null; entries at 0, 1 and 2 give 3.
    while (m_properties.GetAt(count))
        ++count;
    return count;
}

kq::TypedValue ParameterObject::GetValueCopy(const wxString& key, const kq::TypedValue& def) const
{
    return m_properties.GetValueCopy(key, def);
}
}
