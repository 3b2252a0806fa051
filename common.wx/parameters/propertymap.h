// The library's ordered key/value container: the settings of components
// configured from XML and the properties of every parameter object. Keys are
// exact-case texts, unique, kept in insertion order; values are TypedValues
// with a change state per entry (see PropertyMapEntry for the value rule).
//
// Nothing throws: refusals are false results, absent keys give the caller's
// default. The key "*" stands for every entry where an operation says so. No lock.
#pragma once
#include "common.wx/parameters/propertymapentry.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace kq
{
// The mode of PropertyMap::SetValue; the numbers are the interface. "Convert"
// modes convert the new value to a present entry's type first; "Set" modes
// hand it to the entry unconverted. Any other number behaves as CreateOrSet.
enum PropertySetMode : int
{
    CreateOrConvert = 0,
    ConvertExisting = 1,   // absent: false
    ConvertIfPresent = 2,  // absent: true
    CreateOrSet = 3,
    CreateOrFail = 4,  // present: false, untouched
    CreateOrKeep = 5,  // present: true, untouched
    SetExisting = 6,   // absent: false
    SetIfPresent = 7,  // absent: true
    CreateOrRemove = 8
};

class PropertyMap
{
public:
    PropertyMap() = default;

    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.empty(); }

    // The entry of the key, or null.
    PropertyMapEntry* Find(const wxString& key);
    const PropertyMapEntry* Find(const wxString& key) const;
    // The entry at a position, null past the end.
    PropertyMapEntry* GetAt(size_t index);
    const PropertyMapEntry* GetAt(size_t index) const;
    bool Has(const wxString& key) const { return Find(key) != nullptr; }
    // Appends every key in order; returns the number of entries.
    size_t GetKeys(wxArrayString& keys) const;

    // Getters of PropertyMapEntry; an absent key gives the default.
    bool GetBool(const wxString& key, bool def) const;
    double GetDouble(const wxString& key, double def) const;
    float GetFloat(const wxString& key, float def) const;
    int32_t GetLong(const wxString& key, int32_t def) const;
    uint32_t GetULong(const wxString& key, uint32_t def) const;
    wxString GetText(const wxString& key, const wxString& def) const;
    bool IsBoolTrue(const wxString& key) const;
    double GetDoubleStrict(const wxString& key, double def) const;
    int32_t GetLongStrict(const wxString& key, int32_t def) const;
    uint32_t GetULongStrict(const wxString& key, uint32_t def) const;
    wxString GetString(const wxString& key, const wxString& def) const;
    wxColour GetColour(const wxString& key, const wxColour& def) const;
    // The entry's value itself; TypedValue::Empty for an absent key.
    const TypedValue& GetValue(const wxString& key) const;
    TypedValue GetValueCopy(const wxString& key, const TypedValue& def) const;
    // 0 and "null" for an absent key.
    uint32_t GetTypeCode(const wxString& key) const;
    wxString GetTypeName(const wxString& key) const;
    bool HasType(const wxString& key, uint32_t type) const;
    bool HasTypeName(const wxString& key, const wxString& typeName) const;
    // "x"/"y" or "width"/"height" and the like, each with its half of the default.
    std::pair<int32_t, int32_t> GetIntPair(const std::pair<int32_t, int32_t>& def, const wxString& key1,
                                           const wxString& key2) const;

    // The central setter (see PropertySetMode). The keys "*" and "?" and the
    // empty key are refused. *changed, when given, becomes true when an entry
    // was created or a value replaced; it is never set to false.
    bool SetValue(const wxString& key, const TypedValue& value, int mode, bool* changed = nullptr);
    // CreateOrSet with a value of type "bool", "long", "ulong", "double" or "string".
    bool SetBool(const wxString& key, bool value);
    bool SetLong(const wxString& key, int32_t value);
    bool SetULong(const wxString& key, uint32_t value);
    bool SetDouble(const wxString& key, double value);
    bool SetString(const wxString& key, const wxString& value);
    // The other map's value of the other key (an empty one: the same key) set
    // with the mode; true, changing nothing, when the other map lacks it.
    bool SetFromOther(const wxString& key, const PropertyMap& other, const wxString& otherKey, int mode);
    bool SetFromOtherSameKey(const wxString& key, const PropertyMap& other, int mode);
    // Every entry of the other map in its order; true when every one succeeded.
    bool SetAll(const PropertyMap& other, int mode);
    // False for an absent source; true, changing nothing, for the same key.
    bool CopyValue(const wxString& destinationKey, const wxString& sourceKey, int mode);

    // Append an entry (state Created, type fixed); false, adding nothing, when the key exists.
    bool Add(const wxString& key, const TypedValue& value);
    bool AddBool(const wxString& key, bool value);
    bool AddLong(const wxString& key, int32_t value);
    bool AddDouble(const wxString& key, double value);
    bool AddString(const wxString& key, const wxString& value);
    bool AddFromText(const wxString& key, const wxString& typeName, const wxString& valueText);
    // Later entries keep their order; false when absent.
    bool Remove(const wxString& key);
    // Position, value, state and flag stay; false when the old key is absent or the new one exists.
    bool RenameKey(const wxString& oldKey, const wxString& newKey);

    // For a key: whether it exists; for "*": the number of entries.
    size_t SetTypeChangeAllowed(const wxString& key, bool allowed);
    bool IsTypeChangeAllowed(const wxString& key) const;
    // PropertyMapEntry::ConvertType; true for an absent key; for "*" true when every entry succeeded.
    bool ConvertType(const wxString& key, uint32_t type);
    bool ConvertTypeByName(const wxString& key, const wxString& typeName);

    // 0 for an absent key.
    int32_t GetState(const wxString& key) const;
    bool IsCreated(const wxString& key) const { return GetState(key) == Created; }
    bool IsModified(const wxString& key) const { return GetState(key) == Modified; }
    bool IsReadOnly(const wxString& key) const { return GetState(key) == ReadOnly; }
    bool HasModified() const;
    // Writes any state, ReadOnly included; the previous state (0 when absent).
    // For "*" SetAllStates.
    int32_t SetState(const wxString& key, int32_t state);
    // Returns the number of entries.
    size_t SetAllStates(int32_t state);
    // PropertyMapEntry::MarkModified: for a key whether it changed; for "*" the number of entries.
    size_t MarkModified(const wxString& key);
    void MarkUnmodified(const wxString& key);
    // How many entries changed state.
    size_t MarkAllModifiedCount();
    size_t MarkAllUnmodifiedCount();
    bool CompareAndSetState(const wxString& key, int32_t expected, int32_t state);
    size_t CompareAndSetAllStates(int32_t expected, int32_t state);

    // True for the same key; false for different types (an absent key has
    // type 0); doubles within b +- (|b| * relative + absolute); other types by
    // TypedValue equality.
    bool ValuesEqual(const wxString& keyA, const wxString& keyB, double relative, double absolute) const;
    // One line per entry: 'key'<separator>'type'<separator>'value' and a line feed.
    wxString ToDebugText(const wxString& separator) const;

private:
    static bool IsAllKeys(const wxString& key) { return key == "*"; }
    // Position of the key, or -1.
    std::ptrdiff_t IndexOf(const wxString& key) const;

    std::vector<PropertyMapEntry> m_entries;
};

// "width" and "height" (or "x" and "y") with the default's, each times
// "scaling factor" (default 1.0) and truncated toward zero.
wxSize ReadScaledSize(const PropertyMap& map, const wxSize& def);
wxPoint ReadScaledPosition(const PropertyMap& map, const wxPoint& def);
// The key's number as 0xAARRGGBB; an absent key gives the transparent colour.
wxColour ReadColour(const PropertyMap& map, const wxString& key);
}
