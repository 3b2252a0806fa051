/*
 * Guards one value through its change state and its type flag. SetValue applies both and records a
 * replacement as Modified; ConvertType heeds the flag but leaves the state alone. SetState and
 * CompareAndSetState write the state directly, which is how an entry becomes ReadOnly or leaves
 * that state.
 */
#include "common.wx/parameters/propertymapentry.h"

#include "common.wx/text/hashtext.h"

namespace kq
{
// With no value yet there is no type to protect, so the flag is set and the first SetValue may
// bring any type.
PropertyMapEntry::PropertyMapEntry(const wxString& key) : m_key(key), m_hash(HashText(key)), m_typeChangeAllowed(true)
{
}

PropertyMapEntry::PropertyMapEntry(const wxString& key, const TypedValue& value)
    : m_key(key), m_value(value), m_hash(HashText(key))
{
}

PropertyMapEntry::PropertyMapEntry(const wxString& key, const wxString& typeName, const wxString& valueText)
    : m_key(key), m_value(typeName, valueText), m_hash(HashText(key))
{
}

bool PropertyMapEntry::IsBoolTrue() const
{
    // The type test comes first so that a number or text convertible to true does not count.
    return m_value.GetType() == TvBool && m_value.ToBool(false);
}

double PropertyMapEntry::GetDoubleStrict(double def) const
{
    return m_value.GetType() == TvDouble ? m_value.ToDouble(def) : def;
}

int32_t PropertyMapEntry::GetLongStrict(int32_t def) const
{
    return m_value.GetType() == TvLong ? m_value.ToLong(def) : def;
}

uint32_t PropertyMapEntry::GetULongStrict(uint32_t def) const
{
    return m_value.GetType() == TvULong ? m_value.ToULong(def) : def;
}

wxString PropertyMapEntry::GetString(const wxString& def) const
{
    return m_value.GetType() == TvString ? m_value.ToString(def) : def;
}

wxColour PropertyMapEntry::GetColour(const wxColour& def) const
{
    // Only this path keeps the default's alpha; the one below always builds an opaque colour.
    if (m_value.GetType() == TvNull)
        return def;
    // An invalid default colour has no channels to fall back on: black.
    const uint32_t bgr = m_value.ToULong(def.IsOk() ? def.GetRGB() : 0);
    // Each cast keeps the low eight bits: 0x000080FF gives red 255, green 128, blue 0.
    return wxColour(static_cast<unsigned char>(bgr), static_cast<unsigned char>(bgr >> 8),
                    static_cast<unsigned char>(bgr >> 16), wxALPHA_OPAQUE);
}

bool PropertyMapEntry::SetValue(const TypedValue& value, bool* changed)
{
    if (m_state == ReadOnly)
        return false;
    if (value.GetType() == m_value.GetType())
    {
        // Returning before the state is written keeps an unchanged entry from appearing as
        // Modified.
        if (value == m_value)
            return true;
    }
    else if (!m_typeChangeAllowed)
        return false;
    m_state = Modified;
    m_value = value;
    if (changed)
        *changed = true;
    return true;
}

bool PropertyMapEntry::SetFromText(const wxString& typeName, const wxString& valueText)
{
    // An unknown type name yields a null value, which an entry of another, fixed type refuses.
    return SetValue(TypedValue(typeName, valueText));
}

bool PropertyMapEntry::ResetValue()
{
    if (!m_typeChangeAllowed)
        return false;
    m_value = TypedValue::Empty;
    return true;
}

bool PropertyMapEntry::ConvertType(uint32_t type)
{
    if (m_value.GetType() == type)
        return true;
    if (!m_typeChangeAllowed)
        return false;
    // Converting a copy leaves m_value untouched when ChangeType fails.
    TypedValue converted(m_value);
    if (converted.ChangeType(type) != StatusOk)
        return false;
    m_value = converted;
    return true;
}

bool PropertyMapEntry::ConvertTypeByName(const wxString& typeName)
{
    bool notFound = false;
    const uint32_t type = TypedValue::TypeFromName(typeName, &notFound);
    return !notFound && ConvertType(type);
}

int32_t PropertyMapEntry::SetState(int32_t state)
{
    const int32_t previous = m_state;
    m_state = state;
    return previous;
}

bool PropertyMapEntry::CompareAndSetState(int32_t expected, int32_t state)
{
    // Test and write are two plain steps without a lock, so callers on several threads must
    // synchronise themselves.
    if (m_state != expected)
        return false;
    m_state = state;
    return true;
}

bool PropertyMapEntry::MarkModified()
{
    if (m_state == ReadOnly || m_state == Modified)
        return false;
    m_state = Modified;
    return true;
}

bool PropertyMapEntry::MarkUnmodified()
{
    if (m_state == ReadOnly || m_state == Clean)
        return false;
    m_state = Clean;
    return true;
}

void PropertyMapEntry::SetKey(const wxString& key)
{
    // Key and hash must change together: PropertyMap::IndexOf tests the hash first and would not
    // find the entry under a stale one.
    m_key = key;
    m_hash = HashText(key);
}
}
