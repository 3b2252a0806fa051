// The parameter set: the ordered collection of parameters that holds what a
// document knows about one drive, and also the families' template sets. It
// owns its parameters, finds them by id (a one-entry cache in front of a
// linear search over a compact id array), creates them on demand and reports
// creation to an observer, and reads and writes a property by (id, key).
//
// For an id that the set does not hold, every (id, key) operation returns its
// default and changes nothing. Used on one thread (the GUI thread); no lock.
#pragma once
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/valueidlist.h"

#include <memory>
#include <vector>

namespace kqx
{
class ParameterObjectFilter;
class ParameterObjectObserver;

class ParameterObjectVector
{
public:
    ParameterObjectVector() = default;
    ParameterObjectVector(const ParameterObjectVector&) = delete;
    ParameterObjectVector& operator=(const ParameterObjectVector&) = delete;
    virtual ~ParameterObjectVector();

    // False, reporting nothing, when the id exists; else appends an empty
    // parameter and the observer hears OnCreated.
    virtual bool Create(uint32_t id, ParameterObjectObserver* observer);
    // Deletes this set's parameters, then moves over, in the source's order,
    // the source's parameters that the list holds (every one for a null list).
    virtual void TakeParameters(ParameterObjectVector& source, const ValueIdList* list);

    // Lookup and structure. A pointer stays valid until DeleteAll,
    // RemoveActualValue700C2 or TakeParameters removes the parameter.
    ParameterObject* Find(uint32_t id);
    const ParameterObject* Find(uint32_t id) const;
    bool Has(uint32_t id) const { return Find(id) != nullptr; }
    size_t Size() const { return m_parameters.size(); }
    // Null past the end.
    ParameterObject* GetAt(size_t index);
    const ParameterObject* GetAt(size_t index) const;
    // 0 past the end.
    uint32_t GetIdAt(size_t index) const;
    // The parameter's map, or a shared empty one that nobody may write.
    const kq::PropertyMap& GetProperties(uint32_t id) const;
    // Takes ownership and appends; false, leaving the object with the caller,
    // for null or an id the set holds.
    bool Adopt(std::unique_ptr<ParameterObject>& parameter);
    void DeleteAll();
    void ResetCache();
    // Appends, in set order, the ids that pass the filter (all for null) and
    // that the list does not hold yet.
    void CollectIds(ValueIdList& list, const ParameterObjectFilter* filter) const;
    // Deletes 0x700C2 (the data-set selection value) when present.
    void RemoveActualValue700C2();

    // Create through the virtual operation, then set; true only when the
    // parameter was new, whatever the set answered.
    bool CreateAndSetProperty(uint32_t id, const wxString& key, const kq::TypedValue& value, int mode,
                              ParameterObjectObserver* observer);
    bool CreateAndSetProperties(uint32_t id, const kq::PropertyMap& properties, int mode,
                                ParameterObjectObserver* observer);

    // Reads by (id, key); an absent id gives the default.
    kq::TypedValue GetValue(uint32_t id, const wxString& key, const kq::TypedValue& def) const;
    bool GetBool(uint32_t id, const wxString& key, bool def) const;
    int32_t GetLong(uint32_t id, const wxString& key, int32_t def) const;
    uint32_t GetULong(uint32_t id, const wxString& key, uint32_t def) const;
    double GetDouble(uint32_t id, const wxString& key, double def) const;
    float GetFloat(uint32_t id, const wxString& key, float def) const;
    uint32_t GetULongOrZero(uint32_t id, const wxString& key) const { return GetULong(id, key, 0); }
    // The low 8 bits of GetULongOrZero.
    uint8_t GetUChar(uint32_t id, const wxString& key) const;
    // The value as text whatever its type; the default for a missing key or a null value.
    wxString GetString(uint32_t id, const wxString& key, const wxString& def) const;
    bool HasProperty(uint32_t id, const wxString& key) const;
    bool HasType(uint32_t id, const wxString& key, uint32_t type) const;
    bool HasTypeName(uint32_t id, const wxString& key, const wxString& typeName) const;
    bool IsPropertyModified(uint32_t id, const wxString& key) const;
    bool IsAnyPropertyModified(uint32_t id) const;

    // Writes by (id, key); false for an absent id.
    bool SetProperty(uint32_t id, const wxString& key, const kq::TypedValue& value, int mode,
                     ParameterObjectObserver* observer);
    bool CopyPropertyFrom(uint32_t id, const wxString& key, const kq::PropertyMap& source, const wxString& sourceKey,
                          int mode, bool absentResult, ParameterObjectObserver* observer);
    bool CopyPropertyFromMap(uint32_t id, const wxString& key, const kq::PropertyMap& source);
    bool SetPropertiesFromMap(uint32_t id, const kq::PropertyMap& properties, int mode,
                              ParameterObjectObserver* observer);
    bool CopyValue(uint32_t id, const wxString& destinationKey, const wxString& sourceKey, int mode);
    // The parameter's entry of the source key (the destination key when empty)
    // into the destination map with mode CreateOrSet; true for an absent id.
    bool CopyPropertyToMap(kq::PropertyMap& destination, const wxString& destinationKey, uint32_t id,
                           const wxString& sourceKey) const;
    bool CopyPropertyToMap(kq::PropertyMap& destination, const wxString& key, uint32_t id) const;
    bool RemoveProperty(uint32_t id, const wxString& key);
    // Renames "iptv default label" to the new key.
    bool RenameDefaultLabelProperty(uint32_t id, const wxString& newKey);

    // Change states: a key or "*"; nothing, or 0, for an absent id.
    void MarkPropertyModified(uint32_t id, const wxString& key);
    void ClearPropertyModified(uint32_t id, const wxString& key);
    size_t MarkAllModified(uint32_t id);
    size_t ClearModified(uint32_t id);
    // The same on every parameter that the list holds (all for null).
    void MarkAllModifiedInList(const ValueIdList* list);
    void ClearModifiedInList(const ValueIdList* list);

    // Files of an older form kept the second data set under "value_def": every
    // parameter that passes the filter and has "value_def" but no "value_2"
    // gets it renamed; returns how many.
    size_t RenameValueDefKeys(const ParameterObjectFilter* filter);

private:
    // Position of the id, or -1; fills the cache when found.
    std::ptrdiff_t IndexOf(uint32_t id) const;
    void Append(std::unique_ptr<ParameterObject> parameter);
    // Removes the places whose parameter was moved out.
    void Compact();

    std::vector<std::unique_ptr<ParameterObject>> m_parameters;
    // The ids of m_parameters, place by place: the search runs over this
    // compact array instead of chasing every object.
    std::vector<uint32_t> m_ids;
    mutable bool m_cacheValid = false;
    mutable uint32_t m_cachedId = 0xFFFFFFFF;
    mutable ParameterObject* m_cachedParameter = nullptr;
};
}
