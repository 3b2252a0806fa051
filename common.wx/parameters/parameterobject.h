// One value that the program knows about a drive (a parameter, an actual
// value, an identification field, an error-history entry, a lookup-table
// block): a 32-bit value id and a property map that holds the value under
// "value" and everything known about it under further keys. A parameter
// belongs to the parameter set that created or adopted it.
#pragma once
#include "common.wx/parameters/propertymap.h"

#include <cstdint>

namespace kqx
{
class ParameterObjectObserver;

class ParameterObject
{
public:
    // An empty map.
    explicit ParameterObject(uint32_t id);
    // A copy of the map with every entry in state Created.
    ParameterObject(uint32_t id, const kq::PropertyMap& properties);
    // Every entry of the copy is in state Created, read-only ones included.
    ParameterObject(const ParameterObject& other);
    // Every entry is in state Modified afterwards, read-only ones included.
    ParameterObject& operator=(const ParameterObject& other);
    virtual ~ParameterObject() = default;

    uint32_t GetId() const { return m_id; }

    // PropertyMap::SetValue; the observer hears OnPropertyChanged when the map
    // created the key or replaced its value, not for a refused or equal value.
    virtual bool SetProperty(const wxString& key, const kq::TypedValue& value, int mode,
                             ParameterObjectObserver* observer);
    // The source's entry of the source key (the key itself when the source key
    // is empty) set with the mode; absentResult, changing nothing, when absent.
    bool CopyPropertyFrom(const wxString& key, const kq::PropertyMap& source, const wxString& sourceKey, int mode,
                          bool absentResult, ParameterObjectObserver* observer);
    // The same key with mode CreateOrSet; true when the source lacks it.
    bool CopyPropertyFromMap(const wxString& key, const kq::PropertyMap& source);
    // SetProperty for every entry in order; true when every one succeeded.
    bool SetPropertiesFromMap(const kq::PropertyMap& properties, int mode, ParameterObjectObserver* observer);
    bool CopyValue(const wxString& destinationKey, const wxString& sourceKey, int mode);
    bool ArePropertiesEqual(const wxString& keyA, const wxString& keyB, double relative, double absolute) const;
    // Returns the flag before the call.
    bool SetTypeChangeAllowed(const wxString& key, bool allowed);

    kq::PropertyMap& GetProperties() { return m_properties; }
    const kq::PropertyMap& GetProperties() const { return m_properties; }
    size_t GetPropertyCount() const;
    uint32_t GetTypeCode(const wxString& key) const { return m_properties.GetTypeCode(key); }

    // The map's getters.
    kq::TypedValue GetValueCopy(const wxString& key, const kq::TypedValue& def) const;
    bool GetBool(const wxString& key, bool def) const { return m_properties.GetBool(key, def); }
    int32_t GetLong(const wxString& key, int32_t def) const { return m_properties.GetLong(key, def); }
    uint32_t GetULong(const wxString& key, uint32_t def) const { return m_properties.GetULong(key, def); }
    double GetDouble(const wxString& key, double def) const { return m_properties.GetDouble(key, def); }
    float GetFloat(const wxString& key, float def) const { return m_properties.GetFloat(key, def); }
    wxString GetText(const wxString& key, const wxString& def) const { return m_properties.GetText(key, def); }
    bool Has(const wxString& key) const { return m_properties.Has(key); }
    bool HasType(const wxString& key, uint32_t type) const { return m_properties.HasType(key, type); }
    bool HasTypeName(const wxString& key, const wxString& name) const { return m_properties.HasTypeName(key, name); }
    bool IsModified(const wxString& key) const { return m_properties.IsModified(key); }
    bool HasModified() const { return m_properties.HasModified(); }

    bool RenameKey(const wxString& oldKey, const wxString& newKey) { return m_properties.RenameKey(oldKey, newKey); }
    bool Remove(const wxString& key) { return m_properties.Remove(key); }
    // A key, or "*" for every entry.
    void MarkModified(const wxString& key) { m_properties.MarkModified(key); }
    void MarkUnmodified(const wxString& key) { m_properties.MarkUnmodified(key); }
    // How many entries changed state.
    size_t MarkAllModified() { return m_properties.MarkAllModifiedCount(); }
    size_t MarkAllUnmodified() { return m_properties.MarkAllUnmodifiedCount(); }

private:
    kq::PropertyMap m_properties;
    uint32_t m_id;
};
}
