/*
 * Keeps keyed values in one vector and resolves a key by linear search, so lookup time grows with
 * the number of entries. Getters reach the entry through Find and fall back on the caller's
 * default when there is none. Typed setters and the copying methods end in SetValue, which
 * creates, converts, refuses or removes by mode and leaves the read-only and type rules to
 * PropertyMapEntry::SetValue. Pointers and references to entries point into the vector, so adding
 * or removing an entry can invalidate them. The free functions at the end build sizes, positions
 * and colours from the getters.
 */
#include "common.wx/parameters/propertymap.h"

#include "common.wx/text/hashtext.h"
#include "common.wx/values/kqxcolour.h"
#include "common.wx/values/tolerance.h"

#include <cmath>
#include <limits>

namespace kq
{
namespace
{
// "*" addresses all entries in methods such as ConvertType, so an entry stored under it could not
// be reached there by its own key.
bool IsReservedKey(const wxString& key)
{
    return key.empty() || key == "*" || key == "?";
}

// Covers only how a present entry is treated; what happens to an absent key is decided earlier in
// SetValue.
bool ConvertsValue(int mode)
{
    return mode == CreateOrConvert || mode == ConvertExisting || mode == ConvertIfPresent;
}

// Truncated toward zero and held to the 32-bit range; 0 for NaN.
int32_t TruncateToInt32(double x)
{
    // NaN fails both range comparisons below and would reach the cast, whose result is undefined
    // for it.
    if (std::isnan(x))
        return 0;
    // Casting a double outside the target range is undefined, so both limits are settled before
    // the cast: 1e10 gives 2147483647, -2.7 passes through and gives -2.
    if (x <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (x >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(x);
}

std::pair<int32_t, int32_t> ReadScaledPair(const PropertyMap& map, const wxString& key1, const wxString& key2,
                                           int32_t def1, int32_t def2)
{
    // The factor applies to the defaults too. A stored 101 with factor 1.5 gives 151.5 and is cut
    // to 151; an absent key with default 100 gives 150.
    const double factor = map.GetDouble("scaling factor", 1.0);
    return {TruncateToInt32(map.GetLong(key1, def1) * factor), TruncateToInt32(map.GetLong(key2, def2) * factor)};
}
}

std::ptrdiff_t PropertyMap::IndexOf(const wxString& key) const
{
    const uint32_t hash = HashText(key);
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const PropertyMapEntry& entry = m_entries[i];
        // The hash comparison skips most string comparisons. The key must still be compared, since
        // different keys can share a hash.
        if (entry.HasHash(hash) && entry.GetKey() == key)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

PropertyMapEntry* PropertyMap::Find(const wxString& key)
{
    // Dropping const is allowed because this overload runs on a non-const map, so the entry itself
    // is not const.
    return const_cast<PropertyMapEntry*>(static_cast<const PropertyMap*>(this)->Find(key));
}

const PropertyMapEntry* PropertyMap::Find(const wxString& key) const
{
    const std::ptrdiff_t index = IndexOf(key);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)];
}

PropertyMapEntry* PropertyMap::GetAt(size_t index)
{
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

const PropertyMapEntry* PropertyMap::GetAt(size_t index) const
{
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

size_t PropertyMap::GetKeys(wxArrayString& keys) const
{
    // The array is not cleared first, so keys already in it stay, and the returned number can be
    // smaller than the array's final size.
    for (const PropertyMapEntry& entry : m_entries)
        keys.Add(entry.GetKey());
    return m_entries.size();
}

// The default serves two cases in this and the similar getters: Find returned null, or the entry
// could not convert its value.
bool PropertyMap::GetBool(const wxString& key, bool def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetBool(def) : def;
}

double PropertyMap::GetDouble(const wxString& key, double def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetDouble(def) : def;
}

float PropertyMap::GetFloat(const wxString& key, float def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetFloat(def) : def;
}

int32_t PropertyMap::GetLong(const wxString& key, int32_t def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetLong(def) : def;
}

uint32_t PropertyMap::GetULong(const wxString& key, uint32_t def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetULong(def) : def;
}

wxString PropertyMap::GetText(const wxString& key, const wxString& def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetText(def) : def;
}

bool PropertyMap::IsBoolTrue(const wxString& key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry && entry->IsBoolTrue();
}

double PropertyMap::GetDoubleStrict(const wxString& key, double def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetDoubleStrict(def) : def;
}

int32_t PropertyMap::GetLongStrict(const wxString& key, int32_t def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetLongStrict(def) : def;
}

uint32_t PropertyMap::GetULongStrict(const wxString& key, uint32_t def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetULongStrict(def) : def;
}

// Unlike GetText, no conversion takes place: for an entry holding the long 5, GetText gives its
// text while GetString gives the default.
wxString PropertyMap::GetString(const wxString& key, const wxString& def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetString(def) : def;
}

wxColour PropertyMap::GetColour(const wxString& key, const wxColour& def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetColour(def) : def;
}

// The reference leads into the entry itself, so a later change of the entry shows through it; use
// GetValueCopy to keep a value across changes of the map.
const TypedValue& PropertyMap::GetValue(const wxString& key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetValue() : TypedValue::Empty;
}

TypedValue PropertyMap::GetValueCopy(const wxString& key, const TypedValue& def) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetValue() : def;
}

uint32_t PropertyMap::GetTypeCode(const wxString& key) const
{
    // An absent key needs no branch, because GetValue then yields TypedValue::Empty, whose type is
    // reported.
    return GetValue(key).GetType();
}

wxString PropertyMap::GetTypeName(const wxString& key) const
{
    return TypedValue::TypeName(GetTypeCode(key));
}

bool PropertyMap::HasType(const wxString& key, uint32_t type) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry && entry->HasType(type);
}

bool PropertyMap::HasTypeName(const wxString& key, const wxString& typeName) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry && entry->HasTypeName(typeName);
}

std::pair<int32_t, int32_t> PropertyMap::GetIntPair(const std::pair<int32_t, int32_t>& def, const wxString& key1,
                                                    const wxString& key2) const
{
    return {GetLong(key1, def.first), GetLong(key2, def.second)};
}

bool PropertyMap::SetValue(const wxString& key, const TypedValue& value, int mode, bool* changed)
{
    if (IsReservedKey(key))
        return false;
    const std::ptrdiff_t index = IndexOf(key);
    if (index < 0)
    {
        // The four modes that require a present entry end here, differing only in whether absence
        // counts as failure. All others, CreateOrRemove included, go on to create the entry.
        if (mode == ConvertExisting || mode == SetExisting)
            return false;
        if (mode == ConvertIfPresent || mode == SetIfPresent)
            return true;
        // The entry copies the value before the array may grow: the value may
        // lie in this very map (CopyValue, SetFromOther).
        PropertyMapEntry entry(key, value);
        // The new entry starts as Created with its type fixed, so a later value of another type is
        // refused until SetTypeChangeAllowed permits it.
        m_entries.push_back(std::move(entry));
        if (changed)
            *changed = true;
        return true;
    }
    PropertyMapEntry& entry = m_entries[static_cast<size_t>(index)];
    switch (mode)
    {
    // These three modes are settled without comparing or converting the value, and they leave
    // *changed alone. CreateOrRemove acts as a toggle: the first call adds the key, the second
    // removes it.
    case CreateOrFail: return false;
    case CreateOrKeep: return true;
    case CreateOrRemove: m_entries.erase(m_entries.begin() + index); return true;
    default: break;
    }
    // Conversion works in place, so it is done on a copy; the caller's value stays intact, and a
    // failure returns before the entry is touched.
    TypedValue copy(value);
    if (ConvertsValue(mode) && copy.ChangeType(entry.GetTypeCode()) != StatusOk)
        return false;
    // The entry has the last word. With a double entry of fixed type and a new long 5,
    // CreateOrConvert passes on a double 5 and can succeed, while CreateOrSet passes on the long
    // and is refused.
    return entry.SetValue(copy, changed);
}

// The argument's C++ type picks the value type here and in the similar setters, so false comes
// back when the entry is read-only or holds another type that may not change.
bool PropertyMap::SetBool(const wxString& key, bool value)
{
    return SetValue(key, TypedValue(value), CreateOrSet);
}

bool PropertyMap::SetLong(const wxString& key, int32_t value)
{
    return SetValue(key, TypedValue(value), CreateOrSet);
}

bool PropertyMap::SetULong(const wxString& key, uint32_t value)
{
    return SetValue(key, TypedValue(value), CreateOrSet);
}

bool PropertyMap::SetDouble(const wxString& key, double value)
{
    return SetValue(key, TypedValue(value), CreateOrSet);
}

bool PropertyMap::SetString(const wxString& key, const wxString& value)
{
    return SetValue(key, TypedValue(value), CreateOrSet);
}

bool PropertyMap::SetFromOther(const wxString& key, const PropertyMap& other, const wxString& otherKey, int mode)
{
    const PropertyMapEntry* source = other.Find(otherKey.empty() ? key : otherKey);
    // A missing source counts as success, so optional settings can be carried over without testing
    // for them first.
    return !source || SetValue(key, source->GetValue(), mode);
}

bool PropertyMap::SetFromOtherSameKey(const wxString& key, const PropertyMap& other, int mode)
{
    return SetFromOther(key, other, wxString(), mode);
}

bool PropertyMap::SetAll(const PropertyMap& other, int mode)
{
    // Setting a map from itself walks a snapshot: the mode may remove entries.
    if (&other == this)
        return SetAll(PropertyMap(other), mode);
    bool all = true;
    for (const PropertyMapEntry& entry : other.m_entries)
        all = SetValue(entry.GetKey(), entry.GetValue(), mode) && all;
    return all;
}

bool PropertyMap::CopyValue(const wxString& destinationKey, const wxString& sourceKey, int mode)
{
    const PropertyMapEntry* source = Find(sourceKey);
    // The source is tested before the keys are compared, so copying an absent key onto itself
    // gives false.
    if (!source)
        return false;
    if (destinationKey == sourceKey)
        return true;
    // The reference may point into this map's own vector; SetValue copies it before the vector can
    // grow.
    return SetValue(destinationKey, source->GetValue(), mode);
}

bool PropertyMap::Add(const wxString& key, const TypedValue& value)
{
    if (Has(key))
        return false;
    // The value may belong to an entry of this map, so the copy is made before push_back can move
    // the entries.
    PropertyMapEntry entry(key, value);
    m_entries.push_back(std::move(entry));
    return true;
}

bool PropertyMap::AddBool(const wxString& key, bool value)
{
    return Add(key, TypedValue(value));
}

bool PropertyMap::AddLong(const wxString& key, int32_t value)
{
    return Add(key, TypedValue(value));
}

bool PropertyMap::AddDouble(const wxString& key, double value)
{
    return Add(key, TypedValue(value));
}

bool PropertyMap::AddString(const wxString& key, const wxString& value)
{
    return Add(key, TypedValue(value));
}

bool PropertyMap::AddFromText(const wxString& key, const wxString& typeName, const wxString& valueText)
{
    if (Has(key))
        return false;
    // An unknown type name still adds an entry, with a null value, and the result is true.
    m_entries.emplace_back(key, typeName, valueText);
    return true;
}

bool PropertyMap::Remove(const wxString& key)
{
    const std::ptrdiff_t index = IndexOf(key);
    if (index < 0)
        return false;
    // Erasing shifts the later entries down by one, so their positions change and pointers to them
    // no longer fit.
    m_entries.erase(m_entries.begin() + index);
    return true;
}

bool PropertyMap::RenameKey(const wxString& oldKey, const wxString& newKey)
{
    PropertyMapEntry* entry = Find(oldKey);
    // Has(newKey) keeps keys unique. It also makes renaming a present key to itself return false.
    if (!entry || Has(newKey))
        return false;
    entry->SetKey(newKey);
    return true;
}

size_t PropertyMap::SetTypeChangeAllowed(const wxString& key, bool allowed)
{
    if (IsAllKeys(key))
    {
        for (PropertyMapEntry& entry : m_entries)
            entry.SetTypeChangeAllowed(allowed);
        return m_entries.size();
    }
    PropertyMapEntry* entry = Find(key);
    if (!entry)
        return 0;
    entry->SetTypeChangeAllowed(allowed);
    return 1;
}

bool PropertyMap::IsTypeChangeAllowed(const wxString& key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry && entry->IsTypeChangeAllowed();
}

bool PropertyMap::ConvertType(const wxString& key, uint32_t type)
{
    if (IsAllKeys(key))
    {
        bool all = true;
        // The call comes before && so that each entry is tried even after one has failed; entries
        // already converted are not rolled back.
        for (PropertyMapEntry& entry : m_entries)
            all = entry.ConvertType(type) && all;
        return all;
    }
    PropertyMapEntry* entry = Find(key);
    return !entry || entry->ConvertType(type);
}

bool PropertyMap::ConvertTypeByName(const wxString& key, const wxString& typeName)
{
    bool notFound = false;
    const uint32_t type = TypedValue::TypeFromName(typeName, &notFound);
    // An unknown type name fails even when the key is absent, although ConvertType alone would
    // return true for that key. The flag decides, not the returned type number.
    return !notFound && ConvertType(key, type);
}

int32_t PropertyMap::GetState(const wxString& key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry ? entry->GetState() : 0;
}

bool PropertyMap::HasModified() const
{
    for (const PropertyMapEntry& entry : m_entries)
        if (entry.IsModified())
            return true;
    return false;
}

int32_t PropertyMap::SetState(const wxString& key, int32_t state)
{
    // For "*" the result is the number of entries, not a previous state, so it cannot be used to
    // restore one.
    if (IsAllKeys(key))
        return static_cast<int32_t>(SetAllStates(state));
    PropertyMapEntry* entry = Find(key);
    return entry ? entry->SetState(state) : 0;
}

size_t PropertyMap::SetAllStates(int32_t state)
{
    for (PropertyMapEntry& entry : m_entries)
        entry.SetState(state);
    return m_entries.size();
}

size_t PropertyMap::MarkModified(const wxString& key)
{
    if (IsAllKeys(key))
    {
        // The count is dropped on purpose of the result below: with three entries, one already
        // Modified, this returns 3 while MarkAllModifiedCount returns 2.
        MarkAllModifiedCount();
        return m_entries.size();
    }
    PropertyMapEntry* entry = Find(key);
    return entry && entry->MarkModified() ? 1 : 0;
}

void PropertyMap::MarkUnmodified(const wxString& key)
{
    if (IsAllKeys(key))
        MarkAllUnmodifiedCount();
    else if (PropertyMapEntry* entry = Find(key))
        entry->MarkUnmodified();
}

size_t PropertyMap::MarkAllModifiedCount()
{
    size_t count = 0;
    // Read-only entries keep their state and are not counted, as MarkModified refuses them.
    for (PropertyMapEntry& entry : m_entries)
        count += entry.MarkModified() ? 1 : 0;
    return count;
}

size_t PropertyMap::MarkAllUnmodifiedCount()
{
    size_t count = 0;
    for (PropertyMapEntry& entry : m_entries)
        count += entry.MarkUnmodified() ? 1 : 0;
    return count;
}

// An absent key gives false even for an expected state of 0, the number GetState reports for it.
bool PropertyMap::CompareAndSetState(const wxString& key, int32_t expected, int32_t state)
{
    PropertyMapEntry* entry = Find(key);
    return entry && entry->CompareAndSetState(expected, state);
}

size_t PropertyMap::CompareAndSetAllStates(int32_t expected, int32_t state)
{
    size_t count = 0;
    for (PropertyMapEntry& entry : m_entries)
        count += entry.CompareAndSetState(expected, state) ? 1 : 0;
    return count;
}

bool PropertyMap::ValuesEqual(const wxString& keyA, const wxString& keyB, double relative, double absolute) const
{
    if (keyA == keyB)
        return true;
    const TypedValue& a = GetValue(keyA);
    const TypedValue& b = GetValue(keyB);
    // No conversion is tried, so a long 5 and a double 5.0 are unequal.
    if (a.GetType() != b.GetType())
        return false;
    // The tolerance is scaled by the second value, so swapping keys can change the result: with
    // relative 0.1 and absolute 0, 100 against 111 is within 11.1, but 111 against 100 exceeds 10.
    if (a.GetType() == TvDouble)
        return IsNearlyEqual(a.ToDouble(0.0), b.ToDouble(0.0), relative, absolute);
    return a == b;
}

wxString PropertyMap::ToDebugText(const wxString& separator) const
{
    wxString text;
    // Quotes and line feeds inside keys or values are not escaped, so the text is for reading
    // rather than parsing back. A null value shows as ''.
    for (const PropertyMapEntry& entry : m_entries)
        text << '\'' << entry.GetKey() << '\'' << separator << '\'' << entry.GetTypeName() << '\'' << separator
             << '\'' << entry.GetText(wxString()) << "'\n";
    return text;
}

wxSize ReadScaledSize(const PropertyMap& map, const wxSize& def)
{
    const auto size = ReadScaledPair(map, "width", "height", def.GetWidth(), def.GetHeight());
    return wxSize(size.first, size.second);
}

wxPoint ReadScaledPosition(const PropertyMap& map, const wxPoint& def)
{
    const auto point = ReadScaledPair(map, "x", "y", def.x, def.y);
    return wxPoint(point.first, point.second);
}

wxColour ReadColour(const PropertyMap& map, const wxString& key)
{
    // Here red sits in the third byte and alpha in the top one, whereas GetColour reads red from
    // the low byte and ignores alpha.
    return kqx::MakeColourFromARGB(map.GetULong(key, kqx::GetTransparentColourARGB()));
}
}
