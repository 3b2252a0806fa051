// One entry of a PropertyMap: a key with its hash, a typed value, a change
// state and a flag that says whether a value of another type may replace the
// value. The value rule of SetValue is what lets the parameter model tell which
// properties changed and keep each property's type stable.
#pragma once
#include "common.wx/values/typedvalue.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

namespace kq
{
// The change state of an entry; 0 stands for an absent key.
enum PropertyState : int32_t
{
    Created = 1,
    Modified = 2,
    Clean = 3,  // marked as not modified
    ReadOnly = 4
};

class PropertyMap;

class PropertyMapEntry
{
public:
    // A null value whose type may change.
    explicit PropertyMapEntry(const wxString& key);
    // A copy of the value, type fixed.
    PropertyMapEntry(const wxString& key, const TypedValue& value);
    // The value from a type name and a text (null for an unknown name), type fixed.
    PropertyMapEntry(const wxString& key, const wxString& typeName, const wxString& valueText);

    const wxString& GetKey() const { return m_key; }
    uint32_t GetHash() const { return m_hash; }
    bool HasHash(uint32_t hash) const { return m_hash == hash; }
    const TypedValue& GetValue() const { return m_value; }

    // Getters that give the default on any failure (the conversions of TypedValue).
    bool GetBool(bool def) const { return m_value.ToBool(def); }
    double GetDouble(double def) const { return m_value.ToDouble(def); }
    float GetFloat(float def) const { return m_value.ToFloat(def); }
    int32_t GetLong(int32_t def) const { return m_value.ToLong(def); }
    uint32_t GetULong(uint32_t def) const { return m_value.ToUInt32(def); }
    // A number becomes its text; a null value gives the default.
    wxString GetText(const wxString& def) const { return m_value.ToString(def); }
    // Strict getters: the value only when it has exactly that type, else the default.
    bool IsBoolTrue() const;
    double GetDoubleStrict(double def) const;
    int32_t GetLongStrict(int32_t def) const;
    uint32_t GetULongStrict(uint32_t def) const;
    wxString GetString(const wxString& def) const;
    // A number read as 0x00BBGGRR (red in the low byte), opaque; a null value
    // gives the default, a value that is no such number the default's red,
    // green and blue.
    wxColour GetColour(const wxColour& def) const;

    uint32_t GetTypeCode() const { return m_value.GetType(); }
    wxString GetTypeName() const { return TypedValue::TypeName(m_value.GetType()); }
    bool HasType(uint32_t type) const { return m_value.GetType() == type; }
    bool HasTypeName(const wxString& typeName) const { return GetTypeName() == typeName; }

    // The value rule: a read-only entry refuses; an equal value of the same
    // type changes nothing; a value of another type is refused unless the type
    // may change; otherwise the value (type and flags included) is replaced,
    // the state becomes Modified and *changed (when given) true.
    bool SetValue(const TypedValue& value, bool* changed = nullptr);
    bool SetFromText(const wxString& typeName, const wxString& valueText);
    // Makes the value null when the type may change; the state stays.
    bool ResetValue();
    // Converts the value in place when the type differs and may change. True
    // when the entry has the type afterwards; a failed conversion leaves the
    // value as it was. The state stays.
    bool ConvertType(uint32_t type);
    // False, changing nothing, for a name that is no type name.
    bool ConvertTypeByName(const wxString& typeName);

    int32_t GetState() const { return m_state; }
    // Writes any state; returns the previous one.
    int32_t SetState(int32_t state);
    bool CompareAndSetState(int32_t expected, int32_t state);
    // Any state but ReadOnly and Modified becomes Modified; whether it changed.
    bool MarkModified();
    // Any state but ReadOnly and Clean becomes Clean; whether it changed.
    bool MarkUnmodified();
    bool IsModified() const { return m_state == Modified; }

    bool IsTypeChangeAllowed() const { return m_typeChangeAllowed; }
    void SetTypeChangeAllowed(bool allowed) { m_typeChangeAllowed = allowed; }

private:
    // Keys are unique within a map: only PropertyMap::RenameKey, which checks
    // that, gives an entry a new key.
    friend class PropertyMap;
    void SetKey(const wxString& key);

    wxString m_key;
    TypedValue m_value;
    uint32_t m_hash;
    int32_t m_state = Created;
    bool m_typeChangeAllowed = false;
};
}
