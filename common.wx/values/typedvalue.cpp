/*
 * Holds one value whose type is chosen at run time: 64 raw bits for a number, an owned wide string
 * for text, a type code and a word of flags. The low byte of the type code gives the storage
 * class, which steers reading, storing, conversion and comparison. A store drops the marks of the
 * previous one, marks what changed and, for numbers, checks the range of the type. Conversions
 * read the source through a getter before they call the matching store. Failures come back as a
 * status, or as the caller's default in the To and ReadInto methods. The shared empty value
 * refuses changes.
 */
#include "common.wx/values/typedvalue.h"

#include "common.wx/values/numberformat.h"
#include "common.wx/values/numberparse.h"
#include "common.wx/values/tolerance.h"
#include "common.wx/text/stringutils.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>

namespace kq
{
namespace
{
constexpr uint32_t ChangeMarks = FlagValueChanged | FlagTypeChanged;
// These marks describe the latest store only, so a store clears them before it sets its own.
// FlagModified is left out and therefore survives later stores, until the flags are cleared or
// replaced as a whole.
constexpr uint32_t StoreMarks = FlagOutOfRange | ChangeMarks;
constexpr uint32_t ValueChange = FlagModified | FlagValueChanged;
// A new type counts as a new value too, even if the number stays the same.
constexpr uint32_t TypeChange = ValueChange | FlagTypeChanged;

// How the content is kept, as opposed to which type it has: several types share one class and
// differ in the bits above the low byte. The numbers must match the low byte of the type codes.
enum StorageClass : uint32_t
{
    ClassNull = 0,
    ClassInt64 = 1,
    ClassUInt64 = 2,
    ClassDouble = 3,
    ClassString = 4
};

uint32_t ClassOf(uint32_t type)
{
    return type & 0xFF;
}

// One row per type, found through InfoOf or TypeFromName.
struct TypeInfo
{
    uint32_t type;
    const char* name;
    // Number of decimal digits that fit whatever the digits are: int8 has 2, because 99 fits and
    // 999 does not.
    int decimalDigits;
    // Four bits per digit, so 16 bits give 4; 0 for types without a hexadecimal form here.
    int hexDigits;
    int bitWidth;
    // A single bit that differs from row to row, so that a set of types can be written as an OR of
    // masks.
    uint32_t mask;
};

// The names are matched without regard to case by TypeFromName, so they must stay distinct in that
// sense as well.
const TypeInfo Types[] = {
    {TvNull, "null", 0, 0, 0, 0x2},          {TvInt64, "int64", 18, 16, 64, 0x80},
    {TvUInt64, "uint64", 19, 16, 64, 0x800}, {TvDouble, "double", 15, 0, 64, 0x2000},
    {TvString, "string", 0, 0, 0, 0x4},      {TvBool, "bool", 0, 0, 1, 0x8},
    {TvInt8, "int8", 2, 2, 8, 0x10},         {TvUInt8, "uint8", 2, 2, 8, 0x100},
    {TvInt16, "int16", 4, 4, 16, 0x20},      {TvUInt16, "uint16", 4, 4, 16, 0x200},
    {TvLong, "long", 9, 8, 32, 0x40},        {TvULong, "ulong", 9, 8, 32, 0x400},
    {TvFloat, "float", 6, 0, 32, 0x1000},    {TvError, "error", 19, 16, 64, 0x4000},
};
// Stands in for a type code that has no row, so InfoOf can return a reference in any case; its
// mask bit belongs to no row of the table.
const TypeInfo Unknown = {0, "", 0, 0, 0, 0x1};

const TypeInfo& InfoOf(uint32_t type)
{
    for (const TypeInfo& info : Types)
        if (info.type == type)
            return info;
    return Unknown;
}

// The range that CheckRange enforces; false for types without one.
bool SignedRangeOf(uint32_t type, int64_t& low, int64_t& high)
{
    switch (type)
    {
    case TvInt8: low = INT8_MIN, high = INT8_MAX; return true;
    case TvInt16: low = INT16_MIN, high = INT16_MAX; return true;
    case TvLong: low = INT32_MIN, high = INT32_MAX; return true;
    default: return false;
    }
}

// There is no lower bound to report: a negative number stored in an unsigned type has become a
// huge one and fails the upper bound.
bool UnsignedMaxOf(uint32_t type, uint64_t& high)
{
    switch (type)
    {
    case TvUInt8: high = UINT8_MAX; return true;
    case TvUInt16: high = UINT16_MAX; return true;
    case TvULong: high = UINT32_MAX; return true;
    default: return false;
    }
}

bool SameDouble(double a, double b)
{
    // NaN is unequal to itself, so without the second test replacing NaN by NaN would count as a
    // change.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Writes the value in any case and reports whether it differed; changed may be null.
template <typename T>
bool Store(T& variable, T value, bool* changed)
{
    const bool differs = !(variable == value);
    variable = value;
    if (changed)
        *changed = differs;
    return differs;
}

// Text parsing shared by the three wrappers.
template <typename Record, typename Value>
TypedValueStatus FromRecord(const Record& record, Value& value, bool strict)
{
    // The output is written only on success. A failed parse or, in strict mode, text that was not
    // read to its end leaves value as the caller set it.
    if (record.error)
        return StatusConversion;
    if (strict && !record.complete)
        return StatusTrailing;
    value = record.value;
    return StatusOk;
}

bool IsEmptyWide(const wchar_t* text)
{
    return !text || !*text;
}

// The raw field as the compared kind of a number value.
template <typename Visitor>
int VisitNumber(uint32_t type, uint64_t bits, double asDouble, Visitor visit)
{
    // Tested before the class, because a float is also kept as a double. Narrowing it here is what
    // makes CompareNumbers pick the float overloads and their wider default tolerance.
    if (type == TvFloat)
        return visit(static_cast<float>(asDouble));
    switch (ClassOf(type))
    {
    case ClassInt64: return visit(static_cast<int64_t>(bits));
    case ClassUInt64: return visit(bits);
    case ClassDouble: return visit(asDouble);
    default: return NotComparable;
    }
}

int CompareTexts(const wchar_t* a, const wchar_t* b)
{
    // A null pointer counts as empty text. The sign is reduced to -1, 0 or 1 because wcscmp may
    // return other magnitudes, while the callers of Compare test for exactly these numbers.
    const int r = std::wcscmp(a ? a : L"", b ? b : L"");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
}

// One object shared by all users of an empty value, so a write to it would show up everywhere; the
// changing methods therefore ask IsSharedEmpty first.
TypedValue TypedValue::Empty;

TypedValue::TypedValue(const TypedValue& other) : m_value(other.m_value), m_type(other.m_type), m_flags(other.m_flags)
{
    // The text is duplicated, since each value owns its own buffer.
    CopyTextFrom(other.m_text.get());
}

TypedValue::TypedValue(const TypedValue& other, uint32_t flags) : TypedValue(other)
{
    // Replaces the flags that the delegated copy constructor has just taken over.
    m_flags = flags;
}

// Moving from the shared empty value copies it: it is never written.
TypedValue::TypedValue(TypedValue&& other) noexcept
    : m_value(other.m_value),
      m_text(other.IsSharedEmpty() ? nullptr : std::move(other.m_text)),
      m_type(other.m_type),
      m_flags(other.m_flags)
{
}

TypedValue::TypedValue(bool value) : m_value(value ? 1 : 0), m_type(TvBool) {}
TypedValue::TypedValue(double value) : m_value(BitsOf(value)), m_type(TvDouble) {}
// The float is widened to double before its bits are taken, so AsDouble reads both floating types
// in the same way.
TypedValue::TypedValue(float value) : m_value(BitsOf(value)), m_type(TvFloat) {}
// Going through int64_t extends the sign over all 64 bits: -1 is kept as 64 one bits and not as
// 255, which the signed range check depends on.
TypedValue::TypedValue(signed char value) : m_value(static_cast<uint64_t>(int64_t(value))), m_type(TvInt8) {}
TypedValue::TypedValue(short value) : m_value(static_cast<uint64_t>(int64_t(value))), m_type(TvInt16) {}
TypedValue::TypedValue(int value) : m_value(static_cast<uint64_t>(int64_t(value))), m_type(TvLong) {}
TypedValue::TypedValue(long value) : m_value(static_cast<uint64_t>(int64_t(value))), m_type(TvInt64) {}
TypedValue::TypedValue(long long value) : m_value(static_cast<uint64_t>(int64_t(value))), m_type(TvInt64) {}
TypedValue::TypedValue(unsigned char value) : m_value(value), m_type(TvUInt8) {}
TypedValue::TypedValue(unsigned short value) : m_value(value), m_type(TvUInt16) {}
TypedValue::TypedValue(unsigned int value) : m_value(value), m_type(TvULong) {}
TypedValue::TypedValue(unsigned long value) : m_value(value), m_type(TvUInt64) {}
TypedValue::TypedValue(unsigned long long value) : m_value(value), m_type(TvUInt64) {}

TypedValue::TypedValue(const wxString& text, uint32_t flags) : m_type(TvString), m_flags(flags)
{
    CopyTextFrom(text.wx_str());
}

TypedValue::TypedValue(const wchar_t* text, uint32_t flags) : m_type(TvString), m_flags(flags)
{
    CopyTextFrom(text);
}

TypedValue::TypedValue(const char* text, uint32_t flags) : TypedValue(text ? wxString(text) : wxString(), flags)
{
    // The delegated constructor has made a buffer for an empty string; it is released so that a
    // null pointer ends without text, as in the wchar_t constructor.
    if (!text)
        ReleaseText();
}

TypedValue::TypedValue(const wxString& typeName, const wxString& valueText)
{
    // Must start as false, because TypeFromName writes it only when the name is unknown. In that
    // case the value stays as default constructed.
    bool notFound = false;
    const uint32_t type = TypeFromName(typeName, &notFound);
    if (!notFound)
        SetFromText(type, valueText);
    // Filling in a new value is not a change, so the marks set by SetFromText go. This also
    // removes FlagOutOfRange, and the status is not passed on, so a caller that needs to know
    // about bad text should use SetFromText itself.
    m_flags = 0;
}

TypedValue::~TypedValue() = default;

TypedValue& TypedValue::operator=(const TypedValue& other)
{
    // Assigning to the shared empty value is silently ignored, since an operator has no status to
    // return.
    if (this == &other || IsSharedEmpty())
        return *this;
    m_value = other.m_value;
    CopyTextFrom(other.m_text.get());
    m_type = other.m_type;
    m_flags = other.m_flags;
    return *this;
}

TypedValue& TypedValue::operator=(TypedValue&& other) noexcept
{
    // The named parameter is an lvalue, so this picks the copying operator: the shared value keeps
    // its content and there is no recursion.
    if (other.IsSharedEmpty())
        return *this = other;
    if (this == &other || IsSharedEmpty())
        return *this;
    m_value = other.m_value;
    // The source keeps its type code, so a string that was moved from is still a string and reads
    // as empty text.
    m_text = std::move(other.m_text);
    m_type = other.m_type;
    m_flags = other.m_flags;
    return *this;
}

bool TypedValue::Clear()
{
    if (IsSharedEmpty())
        return false;
    ReleaseText();
    m_value = 0;
    m_type = TvNull;
    m_flags = 0;
    return true;
}

TypedValueStatus TypedValue::SetNull()
{
    if (IsSharedEmpty())
        return StatusRefused;
    m_flags &= ~StoreMarks;
    if (m_type != TvNull)
    {
        ReleaseText();
        m_value = 0;
        m_type = TvNull;
        // Marks are set only on a real transition; setting null twice leaves the second call
        // unmarked.
        m_flags |= TypeChange;
    }
    return StatusOk;
}

TypedValueStatus TypedValue::SetInt64(int64_t value, uint32_t type)
{
    // The cast keeps the bit pattern, so one routine serves both signs. CheckRange later reads the
    // bits as signed or unsigned according to the type.
    return SetUInt64(static_cast<uint64_t>(value), type);
}

TypedValueStatus TypedValue::SetUInt64(uint64_t value, uint32_t type)
{
    if (IsSharedEmpty())
        return StatusRefused;
    // Checked before anything is touched, so an unsuitable type leaves value and flags as they
    // were.
    if (ClassOf(type) != ClassInt64 && ClassOf(type) != ClassUInt64)
        return StatusUnsupported;
    m_flags &= ~StoreMarks;
    if (m_type != type)
    {
        ReleaseText();
        m_value = value;
        m_type = type;
        m_flags |= TypeChange;
    }
    else if (m_value != value)
    {
        m_value = value;
        m_flags |= ValueChange;
    }
    // The number is kept even if it does not fit: 200 stored as TvInt8 stays 200, with
    // FlagOutOfRange set and StatusOutOfRange returned.
    return CheckRange(m_flags);
}

TypedValueStatus TypedValue::SetDouble(double value, uint32_t type)
{
    if (IsSharedEmpty())
        return StatusRefused;
    if (ClassOf(type) != ClassDouble)
        return StatusUnsupported;
    m_flags &= ~StoreMarks;
    // A change of type is marked without looking at the number. For the same type SameDouble comes
    // first, because the comparison with tolerance reports two NaN as NotComparable, which is not
    // 0.
    if (m_type != type)
    {
        ReleaseText();
        m_type = type;
        m_flags |= TypeChange;
    }
    else if (!SameDouble(AsDouble(), value) && CompareWithTolerance(DoubleTolerance, AsDouble(), value) != 0)
        m_flags |= ValueChange;
    // Stored even when the difference is within tolerance and nothing was marked: by default,
    // replacing 1.0 by 1.0 + 2^-52 updates the bits without a change mark.
    m_value = BitsOf(value);
    return CheckRange(m_flags);
}

TypedValueStatus TypedValue::SetString(const wxString& text)
{
    return SetString(text.wx_str());
}

TypedValueStatus TypedValue::SetString(const wchar_t* text)
{
    if (IsSharedEmpty())
        return StatusRefused;
    m_flags &= ~StoreMarks;
    if (m_type != TvString)
    {
        // The copy is made while the old content is still in place; the number is zeroed
        // afterwards because a string does not use it.
        CopyTextFrom(text);
        m_value = 0;
        m_type = TvString;
        m_flags |= TypeChange;
    }
    else if (CompareTexts(m_text.get(), text) != 0)
    {
        CopyTextFrom(text);
        m_flags |= ValueChange;
    }
    return StatusOk;
}

// The argument supplies the new flags, and only FlagOutOfRange is decided here. The setters pass
// m_flags itself, so their change marks survive.
TypedValueStatus TypedValue::CheckRange(uint32_t flags)
{
    if (IsSharedEmpty())
        return StatusRefused;
    bool outside = false;
    int64_t low = 0, high = 0;
    uint64_t highUnsigned = 0;
    // NaN passes this test, but an infinity counts as outside. Types listed in neither range
    // function, such as TvInt64 and TvUInt64, are in range by definition.
    if (m_type == TvFloat)
        outside = std::fabs(AsDouble()) > FLT_MAX;
    else if (SignedRangeOf(m_type, low, high))
        outside = AsInt64() < low || AsInt64() > high;
    else if (UnsignedMaxOf(m_type, highUnsigned))
        outside = m_value > highUnsigned;
    m_flags = outside ? flags | FlagOutOfRange : flags & ~FlagOutOfRange;
    return outside ? StatusOutOfRange : StatusOk;
}

TypedValueStatus TypedValue::ChangeType(uint32_t type)
{
    if (IsSharedEmpty())
        return StatusRefused;
    // Only the change marks go at this point: if the type is already right nothing is stored, and
    // an earlier FlagOutOfRange still describes the content.
    m_flags &= ~ChangeMarks;
    if (type == m_type)
        return StatusOk;
    return Convert(type, *this, true);
}

TypedValueStatus TypedValue::SetFrom(uint32_t type, const TypedValue& source, bool strict)
{
    // Converting a value from itself is a change of type, which ignores the strict argument and
    // reads strictly.
    if (&source == this)
        return ChangeType(type);
    if (IsSharedEmpty())
        return StatusRefused;
    m_flags &= ~ChangeMarks;
    return Convert(type, source, strict);
}

TypedValueStatus TypedValue::Convert(uint32_t type, const TypedValue& source, bool strict)
{
    TypedValueStatus got = StatusOk;
    TypedValueStatus stored = StatusOk;
    switch (ClassOf(type))
    {
    case ClassNull: return SetNull();
    case ClassInt64:
    {
        // The source may be this very object, so its content is read into a local before the
        // setter overwrites bits and type. The other cases keep the same order.
        const int64_t value = source.GetInt64(&got, strict);
        stored = SetInt64(value, type);
        break;
    }
    case ClassUInt64:
    {
        const uint64_t value = source.GetUInt64(&got, strict);
        stored = SetUInt64(value, type);
        break;
    }
    case ClassDouble:
    {
        const double value = source.GetDouble(&got, strict);
        stored = SetDouble(value, type);
        break;
    }
    // A null source has no text and becomes an empty string, with StatusOk.
    case ClassString: return SetString(source.ToString(wxString()));
    default: return StatusUnsupported;
    }
    // The store happens even if reading failed: a null source or unreadable text leaves 0 in the
    // target type. The read status is reported first, as it explains the stored number.
    return got != StatusOk ? got : stored;
}

TypedValueStatus TypedValue::Assign(const TypedValue& source)
{
    // Takes over the type of the source as well, so the class does not change on the way.
    return SetFrom(source.m_type, source, false);
}

TypedValueStatus TypedValue::AssignConverted(const TypedValue& source, bool strict)
{
    // Keeps the type of this value; a null target therefore stays null whatever the source holds.
    return SetFrom(m_type, source, strict);
}

TypedValueStatus TypedValue::AssignWithMode(const TypedValue& source, uint32_t mode)
{
    // The mode word carries a kind from 0 to 15 and separate option bits. For example 0xC500 is
    // kind 5, strict, with the flags copied: the source is converted to the present type, and on
    // success its flags replace those of this value.
    if (IsSharedEmpty())
        return StatusRefused;
    m_flags &= ~ChangeMarks;
    const int kind = ModeOf(mode);
    if (kind == 1)
        return StatusOk;
    if (kind == 2 || kind == 6)
        return StatusRefused;
    if (ModeNeedsSameType(mode) && m_type != source.m_type)
        return StatusUnsupported;
    // Kinds that no branch below handles, such as 0 or 7, end with this result and store nothing.
    TypedValueStatus result = StatusRefused;
    // Saved before the store, because source can be this object and SetFrom rewrites its flags.
    const uint32_t sourceFlags = source.m_flags;
    if (kind == 3 || kind == 4)
        result = SetFrom(source.m_type, source, false);
    else if (kind == 5)
        result = SetFrom(m_type, source, ModeIsStrict(mode));
    // Copying replaces all flags, including the change marks the store has just set, and is
    // skipped unless the store succeeded completely.
    if (result == StatusOk && ModeCopiesFlags(mode))
        m_flags = sourceFlags;
    return result;
}

TypedValueStatus TypedValue::SetFromText(uint32_t type, const wxString& text)
{
    return SetFromText(type, text.wx_str());
}

TypedValueStatus TypedValue::SetFromText(uint32_t type, const wchar_t* text)
{
    if (IsSharedEmpty())
        return StatusRefused;
    m_flags &= ~ChangeMarks;
    TypedValueStatus parsed = StatusOk;
    TypedValueStatus stored = StatusOk;
    switch (ClassOf(type))
    {
    case ClassNull: return SetNull();
    case ClassInt64:
    {
        int64_t value = 0;
        parsed = ParseInt64Text(text, value, true);
        // Unreadable text still sets the type, with 0 as the number, so the previous value is
        // lost; the parse status tells this 0 from a real one.
        stored = SetInt64(parsed == StatusOk ? value : 0, type);
        break;
    }
    case ClassUInt64:
    {
        uint64_t value = 0;
        parsed = ParseUInt64Text(text, value, true);
        stored = SetUInt64(parsed == StatusOk ? value : 0, type);
        break;
    }
    case ClassDouble:
    {
        double value = 0;
        parsed = ParseDoubleText(text, value, true);
        stored = SetDouble(parsed == StatusOk ? value : 0, type);
        break;
    }
    case ClassString: return SetString(text);
    // Unlike Convert, which leaves the value alone for an unknown class, this clears it.
    default: SetNull(); return StatusUnsupported;
    }
    return parsed != StatusOk ? parsed : stored;
}

// The status must be checked before the result is used: several failures return 0, and an unsigned
// number that is too large returns its bits read as signed.
int64_t TypedValue::GetInt64(TypedValueStatus* status, bool strict) const
{
    TypedValueStatus result = StatusOk;
    int64_t value = 0;
    switch (ClassOf(m_type))
    {
    case ClassNull: result = StatusNull; break;
    case ClassInt64: value = AsInt64(); break;
    case ClassUInt64:
        value = AsInt64();
        if (m_value > static_cast<uint64_t>(INT64_MAX))
            result = StatusOutOfRange;
        break;
    case ClassDouble:
    {
        // NaN and values that round to 2^63 have no integer image.
        const double rounded = std::floor(AsDouble() + 0.5);
        // The upper limit is exclusive and written as 2^63, since INT64_MAX has no exact double.
        // NaN fails both tests. Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
        if (rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)
            value = static_cast<int64_t>(rounded);
        else
            result = StatusOutOfRange;
        break;
    }
    case ClassString:
        result = ParseInt64Text(m_text.get(), value, strict);
        // A failed parse must not leak a partial number, so the result is 0 again.
        if (result != StatusOk)
            value = 0;
        break;
    default: result = StatusUnsupported; break;
    }
    if (status)
        *status = result;
    return value;
}

uint64_t TypedValue::GetUInt64(TypedValueStatus* status, bool strict) const
{
    TypedValueStatus result = StatusOk;
    uint64_t value = 0;
    switch (ClassOf(m_type))
    {
    case ClassNull: result = StatusNull; break;
    case ClassInt64:
        // The bits are returned even for a negative number, so -1 comes back as 2^64 - 1 together
        // with StatusOutOfRange.
        value = m_value;
        if (AsInt64() < 0)
            result = StatusOutOfRange;
        break;
    case ClassUInt64: value = m_value; break;
    case ClassDouble:
    {
        const double x = AsDouble();
        const double rounded = std::floor(x + 0.5);
        // The sign is tested on x and not on the rounded number: -0.3 would round to 0 but is
        // reported as out of range.
        if (x >= 0 && rounded < 18446744073709551616.0)
            value = static_cast<uint64_t>(rounded);
        else
            result = StatusOutOfRange;
        break;
    }
    case ClassString:
        result = ParseUInt64Text(m_text.get(), value, strict);
        if (result != StatusOk)
            value = 0;
        break;
    default: result = StatusUnsupported; break;
    }
    if (status)
        *status = result;
    return value;
}

double TypedValue::GetDouble(TypedValueStatus* status, bool strict) const
{
    TypedValueStatus result = StatusOk;
    double value = 0;
    switch (ClassOf(m_type))
    {
    case ClassNull: result = StatusNull; break;
    // Integers beyond 2^53 may be rounded without any status: 9007199254740993 becomes
    // 9007199254740992.
    case ClassInt64: value = static_cast<double>(AsInt64()); break;
    case ClassUInt64: value = static_cast<double>(m_value); break;
    case ClassDouble: value = AsDouble(); break;
    case ClassString:
        result = ParseDoubleText(m_text.get(), value, strict);
        if (result != StatusOk)
            value = 0;
        break;
    default: result = StatusUnsupported; break;
    }
    if (status)
        *status = result;
    return value;
}

// Both limits are inclusive. A number outside them is still returned, so only the status shows the
// violation: 300 against -128 to 127 gives 300 with StatusOutOfRange.
int64_t TypedValue::GetInt64InRange(TypedValueStatus* status, int64_t low, int64_t high) const
{
    TypedValueStatus result = StatusOk;
    const int64_t value = GetInt64(&result, true);
    if ((result == StatusOk || result == StatusTrailing) && (value < low || value > high))
        result = StatusOutOfRange;
    if (status)
        *status = result;
    return value;
}

uint64_t TypedValue::GetUInt64InRange(TypedValueStatus* status, uint64_t low, uint64_t high) const
{
    TypedValueStatus result = StatusOk;
    const uint64_t value = GetUInt64(&result, true);
    if ((result == StatusOk || result == StatusTrailing) && value > high)
        result = StatusOutOfRange;
    if (status)
        *status = result;
    return value;
}

bool TypedValue::ToBool(bool def) const
{
    if (ClassOf(m_type) == ClassInt64)
        return AsInt64() != 0;
    // Handled apart from the integer path below, which would round 0.3 to 0 and call it false.
    // Here only magnitudes up to DBL_MIN are false, and NaN, failing both comparisons, is true.
    if (ClassOf(m_type) == ClassDouble)
        return !(AsDouble() >= -DBL_MIN && AsDouble() <= DBL_MIN);
    TypedValueStatus status = StatusOk;
    const int64_t value = GetInt64(&status, true);
    return status == StatusOk ? value != 0 : def;
}

double TypedValue::ToDouble(double def) const
{
    TypedValueStatus status = StatusOk;
    const double value = GetDouble(&status, true);
    return status == StatusOk ? value : def;
}

float TypedValue::ToFloat(float def) const
{
    TypedValueStatus status = StatusOk;
    const double value = GetDouble(&status, true);
    // A finite double beyond the float range gives the default, while infinities and NaN pass
    // through, as float can hold them.
    if (status != StatusOk || (std::isfinite(value) && std::fabs(value) > FLT_MAX))
        return def;
    return static_cast<float>(value);
}

namespace
{
// T comes from the type of the default and sets the limits. Rounding happens before the check, so
// for int8_t 127.4 gives 127, while 127.5 becomes 128 and yields the default.
template <typename T>
T SignedInRange(const TypedValue& value, T def)
{
    TypedValueStatus status = StatusOk;
    const int64_t v = value.GetInt64InRange(&status, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    return status == StatusOk ? static_cast<T>(v) : def;
}

// Negative numbers never get this far as valid: GetUInt64 already reports them as out of range,
// and the default is returned.
template <typename T>
T UnsignedInRange(const TypedValue& value, T def)
{
    TypedValueStatus status = StatusOk;
    const uint64_t v = value.GetUInt64InRange(&status, 0, std::numeric_limits<T>::max());
    return status == StatusOk ? static_cast<T>(v) : def;
}
}

int8_t TypedValue::ToInt8(int8_t def) const
{
    return SignedInRange(*this, def);
}

int16_t TypedValue::ToInt16(int16_t def) const
{
    return SignedInRange(*this, def);
}

int TypedValue::ToInt(int def) const
{
    return SignedInRange(*this, def);
}

int32_t TypedValue::ToInt32(int32_t def) const
{
    return SignedInRange(*this, def);
}

int32_t TypedValue::ToLong(int32_t def) const
{
    return SignedInRange(*this, def);
}

int64_t TypedValue::ToInt64(int64_t def) const
{
    TypedValueStatus status = StatusOk;
    const int64_t value = GetInt64(&status, true);
    return status == StatusOk ? value : def;
}

uint8_t TypedValue::ToUInt8(uint8_t def) const
{
    return UnsignedInRange(*this, def);
}

uint16_t TypedValue::ToUInt16(uint16_t def) const
{
    return UnsignedInRange(*this, def);
}

uint16_t TypedValue::ToUShort(uint16_t def) const
{
    return UnsignedInRange(*this, def);
}

unsigned TypedValue::ToUInt(unsigned def) const
{
    return UnsignedInRange(*this, def);
}

uint32_t TypedValue::ToUInt32(uint32_t def) const
{
    return UnsignedInRange(*this, def);
}

uint32_t TypedValue::ToULong(uint32_t def) const
{
    return UnsignedInRange(*this, def);
}

uint64_t TypedValue::ToUInt64(uint64_t def) const
{
    TypedValueStatus status = StatusOk;
    const uint64_t value = GetUInt64(&status, true);
    return status == StatusOk ? value : def;
}

wxString TypedValue::ToString(const wxString& def) const
{
    switch (ClassOf(m_type))
    {
    case ClassInt64: return Int64ToDecimal(AsInt64());
    case ClassUInt64: return UInt64ToDecimal(m_value);
    case ClassDouble: return FormatDouble(AsDouble());
    // A string without a buffer is still a string, so it gives empty text and not the default.
    case ClassString: return m_text ? wxString(m_text.get()) : wxString();
    default: return def;
    }
}

bool TypedValue::ReadInto(bool& variable, bool* changed) const
{
    // The present content of the variable serves as the default, so a value that cannot be
    // converted leaves it as it was. For the shared empty value the && stops early and changed is
    // not written; callers should set it beforehand. The other overloads follow the same rules.
    return !IsSharedEmpty() && Store(variable, ToBool(variable), changed);
}

bool TypedValue::ReadInto(double& variable, bool* changed) const
{
    if (IsSharedEmpty())
        return false;
    const double value = ToDouble(variable);
    // SameDouble replaces the plain == of Store, so that NaN over NaN is not reported as a
    // difference.
    const bool differs = !SameDouble(variable, value);
    variable = value;
    if (changed)
        *changed = differs;
    return differs;
}

bool TypedValue::ReadInto(float& variable, bool* changed) const
{
    if (IsSharedEmpty())
        return false;
    const float value = ToFloat(variable);
    const bool differs = !SameDouble(variable, value);
    variable = value;
    if (changed)
        *changed = differs;
    return differs;
}

bool TypedValue::ReadInto(int8_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToInt8(variable), changed);
}

bool TypedValue::ReadInto(int16_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToInt16(variable), changed);
}

bool TypedValue::ReadInto(int32_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToInt32(variable), changed);
}

bool TypedValue::ReadInto(int64_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToInt64(variable), changed);
}

bool TypedValue::ReadInto(uint8_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToUInt8(variable), changed);
}

bool TypedValue::ReadInto(uint16_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToUInt16(variable), changed);
}

bool TypedValue::ReadInto(uint32_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToUInt32(variable), changed);
}

bool TypedValue::ReadInto(uint64_t& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToUInt64(variable), changed);
}

bool TypedValue::ReadInto(wxString& variable, bool* changed) const
{
    return !IsSharedEmpty() && Store(variable, ToString(variable), changed);
}

int TypedValue::Compare(const TypedValue& other) const
{
    const uint32_t mine = ClassOf(m_type);
    const uint32_t theirs = ClassOf(other.m_type);
    // Null equals null and is comparable with nothing else, so neither <= nor >= holds between
    // null and a number.
    if (mine == ClassNull)
        return theirs == ClassNull ? 0 : NotComparable;
    if (theirs == ClassNull)
        return NotComparable;
    // Text is never parsed here: the string "5" and the number 5 are not comparable.
    if (mine == ClassString || theirs == ClassString)
        return mine == theirs ? CompareTexts(m_text.get(), other.m_text.get()) : NotComparable;
    const double otherDouble = other.AsDouble();
    // Two nested visits turn both type codes into C++ types, the outer one for this value and the
    // inner one for the other. Overload resolution then selects the CompareNumbers rule for
    // exactly that pair. An unknown class on either side gives NotComparable.
    return VisitNumber(m_type, m_value, AsDouble(), [&](auto a) {
        return VisitNumber(other.m_type, other.m_value, otherDouble, [a](auto b) { return CompareNumbers(a, b); });
    });
}

bool TypedValue::operator<=(const TypedValue& other) const
{
    const int r = Compare(other);
    return r == -1 || r == 0;
}

bool TypedValue::operator>=(const TypedValue& other) const
{
    // The results are listed one by one because NotComparable is positive and would pass a test
    // for r >= 0.
    const int r = Compare(other);
    return r == 1 || r == 0;
}

bool TypedValue::IsIdentical(const TypedValue& other) const
{
    // Doubles still compare with tolerance, so the bits may differ slightly. A NaN value is not
    // identical even to itself, as Compare returns NotComparable.
    return m_type == other.m_type && m_flags == other.m_flags && Compare(other) == 0;
}

bool TypedValue::IsString() const
{
    return m_type == TvString;
}

bool TypedValue::IsEmptyString() const
{
    return IsString() && IsEmptyWide(m_text.get());
}

size_t TypedValue::TextLength() const
{
    return IsString() && m_text ? std::wcslen(m_text.get()) : 0;
}

bool TypedValue::EqualsText(const wxString& text) const
{
    return EqualsText(text.wx_str());
}

bool TypedValue::EqualsText(const wchar_t* text) const
{
    // A null argument matches an empty string, but a null value matches no text at all.
    return IsString() && CompareTexts(m_text.get(), text) == 0;
}

bool TypedValue::EqualsTextNoCase(const wxString& text) const
{
    return IsString() && kq::EqualsNoCase(m_text ? m_text.get() : L"", text);
}

bool TypedValue::SetEmptyText()
{
    if (IsSharedEmpty() || !IsString())
        return false;
    const uint32_t before = m_flags;
    if (!IsEmptyWide(m_text.get()))
        m_flags |= ValueChange;
    ReleaseText();
    // Tells whether the flags changed. A text that was already empty leaves them alone and gives
    // false.
    return m_flags != before;
}

uint32_t TypedValue::GetOwnFlags() const
{
    return m_flags & ~StoreMarks;
}

void TypedValue::ClearChangeMarks()
{
    if (!IsSharedEmpty())
        m_flags &= ~ChangeMarks;
}

bool TypedValue::ClearFlags()
{
    if (IsSharedEmpty())
        return false;
    const bool wasSet = m_flags != 0;
    m_flags = 0;
    return wasSet;
}

bool TypedValue::SetFlagBits(uint32_t bits)
{
    if (IsSharedEmpty())
        return false;
    const uint32_t before = m_flags;
    m_flags |= bits;
    return m_flags != before;
}

bool TypedValue::ClearFlagBits(uint32_t bits)
{
    if (IsSharedEmpty())
        return false;
    const uint32_t before = m_flags;
    m_flags &= ~bits;
    return m_flags != before;
}

bool TypedValue::ToggleFlagBits(uint32_t bits)
{
    if (IsSharedEmpty())
        return false;
    m_flags ^= bits;
    // XOR with any set bit always alters the flags, so the argument alone decides the result.
    return bits != 0;
}

bool TypedValue::Swap(TypedValue& other)
{
    // Both sides are written, so neither may be the shared empty value.
    if (IsSharedEmpty() || other.IsSharedEmpty())
        return false;
    std::swap(m_value, other.m_value);
    std::swap(m_text, other.m_text);
    std::swap(m_type, other.m_type);
    std::swap(m_flags, other.m_flags);
    return true;
}

bool TypedValue::TakeFrom(TypedValue& other)
{
    // The flags are passed by value, so they are safe from being zeroed when the source is
    // emptied.
    return TakeFrom(other, other.m_flags);
}

bool TypedValue::TakeFrom(TypedValue& other, uint32_t flags)
{
    if (IsSharedEmpty() || other.IsSharedEmpty())
        return false;
    // Taking from itself would wipe the content, so in that case only the flags are replaced.
    // Otherwise the source ends as a null value without flags, unlike after a move, where it keeps
    // its type.
    if (&other != this)
    {
        m_value = other.m_value;
        m_text = std::move(other.m_text);
        m_type = other.m_type;
        other.m_value = 0;
        other.m_type = TvNull;
        other.m_flags = 0;
    }
    m_flags = flags;
    return true;
}

int TypedValue::Sign(int def) const
{
    // A string is not parsed for its sign; like null it gives the default.
    switch (ClassOf(m_type))
    {
    case ClassInt64: return AsInt64() < 0 ? -1 : (AsInt64() > 0 ? 1 : 0);
    case ClassUInt64: return m_value != 0 ? 1 : 0;
    case ClassDouble:
        if (std::isnan(AsDouble()))
            return def;
        // Magnitudes below DBL_MIN count as zero, while DBL_MIN itself already has a sign.
        if (AsDouble() <= -DBL_MIN)
            return -1;
        return AsDouble() >= DBL_MIN ? 1 : 0;
    default: return def;
    }
}

uint32_t TypedValue::TypeFromName(const wxString& name, bool* notFound)
{
    for (const TypeInfo& info : Types)
        if (name.IsSameAs(info.name, false))
            return info.type;
    // Written only on failure, so the caller has to initialise it. It is needed because TvNull is
    // also the proper answer for the name "null".
    if (notFound)
        *notFound = true;
    return TvNull;
}

wxString TypedValue::TypeName(uint32_t type)
{
    return InfoOf(type).name;
}

TypedValue TypedValue::MinValueOf(uint32_t type)
{
    TypedValue value;
    switch (type)
    {
    case TvInt64: value.SetInt64(INT64_MIN, type); break;
    case TvUInt64:
    case TvBool:
    case TvUInt8:
    case TvUInt16:
    case TvULong: value.SetUInt64(0, type); break;
    case TvDouble: value.SetDouble(-DBL_MAX, type); break;
    case TvInt8: value.SetInt64(INT8_MIN, type); break;
    case TvInt16: value.SetInt64(INT16_MIN, type); break;
    case TvLong: value.SetInt64(INT32_MIN, type); break;
    // The most negative float is -FLT_MAX; FLT_MIN is the smallest positive normal number, which
    // MinPositiveOf returns.
    case TvFloat: value.SetDouble(-FLT_MAX, type); break;
    default: break;
    }
    // The setter has marked the step from null to the new type as a change, which means nothing
    // for a fresh limit. Types without limits, such as strings, come back as null.
    value.m_flags = 0;
    return value;
}

TypedValue TypedValue::MaxValueOf(uint32_t type)
{
    TypedValue value;
    switch (type)
    {
    case TvInt64: value.SetInt64(INT64_MAX, type); break;
    case TvUInt64: value.SetUInt64(UINT64_MAX, type); break;
    case TvDouble: value.SetDouble(DBL_MAX, type); break;
    case TvBool: value.SetInt64(1, type); break;
    case TvInt8: value.SetInt64(INT8_MAX, type); break;
    case TvUInt8: value.SetUInt64(UINT8_MAX, type); break;
    case TvInt16: value.SetInt64(INT16_MAX, type); break;
    case TvUInt16: value.SetUInt64(UINT16_MAX, type); break;
    case TvLong: value.SetInt64(INT32_MAX, type); break;
    case TvULong: value.SetUInt64(UINT32_MAX, type); break;
    case TvFloat: value.SetDouble(FLT_MAX, type); break;
    default: break;
    }
    value.m_flags = 0;
    return value;
}

int TypedValue::DecimalDigitsOf(uint32_t type)
{
    return InfoOf(type).decimalDigits;
}

int TypedValue::HexDigitsOf(uint32_t type)
{
    return InfoOf(type).hexDigits;
}

int TypedValue::BitWidthOf(uint32_t type)
{
    return InfoOf(type).bitWidth;
}

uint32_t TypedValue::TypeMaskOf(uint32_t type)
{
    return InfoOf(type).mask;
}

bool TypedValue::IsTypeInMask(uint32_t type, uint32_t mask)
{
    // A type without a row has the mask of Unknown, so it matches only if the caller's mask
    // includes that bit.
    return (TypeMaskOf(type) & mask) != 0;
}

double TypedValue::EpsilonOf(uint32_t type)
{
    return type == TvFloat ? FLT_EPSILON : DBL_EPSILON;
}

double TypedValue::MinPositiveOf(uint32_t type)
{
    return type == TvFloat ? FLT_MIN : DBL_MIN;
}

int TypedValue::ModeOf(uint32_t mode)
{
    // Bits 8 to 11 hold the kind; the option tests below read bits 13, 14 and 15.
    return static_cast<int>((mode >> 8) & 0xF);
}

bool TypedValue::ModeNeedsSameType(uint32_t mode)
{
    return (mode & 0x2000) != 0;
}

bool TypedValue::ModeIsStrict(uint32_t mode)
{
    return (mode & 0x4000) != 0;
}

bool TypedValue::ModeCopiesFlags(uint32_t mode)
{
    return (mode & 0x8000) != 0;
}

TypedValueStatus TypedValue::ParseInt64Text(const wchar_t* text, int64_t& value, bool strict)
{
    // In lenient mode empty text is a success that leaves value untouched, so callers must set it
    // first; the getters start from 0 for this reason.
    if (IsEmptyWide(text))
        return strict ? StatusEmpty : StatusOk;
    return FromRecord(ParseInt64(text, 10, 0), value, strict);
}

TypedValueStatus TypedValue::ParseUInt64Text(const wchar_t* text, uint64_t& value, bool strict)
{
    if (IsEmptyWide(text))
        return strict ? StatusEmpty : StatusOk;
    return FromRecord(ParseUInt64(text, 10, 0), value, strict);
}

TypedValueStatus TypedValue::ParseDoubleText(const wchar_t* text, double& value, bool strict)
{
    if (IsEmptyWide(text))
        return strict ? StatusEmpty : StatusOk;
    return FromRecord(ParseDoubleValue(text, 0, ParseSpecialWords | ParseHashWords), value, strict);
}

double TypedValue::DoubleOrZero(const TypedValue* value)
{
    // Reads the raw bits without converting, so the value should be of a floating type; for an
    // integer 5 the result would not be 5.0.
    return value ? value->AsDouble() : 0.0;
}

int64_t TypedValue::Int64OrMin(const TypedValue* value)
{
    return value ? value->AsInt64() : INT64_MIN;
}

int64_t TypedValue::Int64OrZero(const TypedValue* value)
{
    return value ? value->AsInt64() : 0;
}

const wchar_t* TypedValue::TextOrNull(const TypedValue* value)
{
    // The buffer still belongs to the value, so the pointer must not be kept once the value is
    // changed or destroyed.
    return value ? value->m_text.get() : nullptr;
}

uint64_t TypedValue::BitsOf(double value)
{
    uint64_t bits;
    // Copying the bytes keeps the exact pattern, including NaN, and avoids the undefined behaviour
    // of reading a double through an integer pointer.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double TypedValue::AsDouble() const
{
    double value;
    // No conversion takes place, so the result is meaningful only for the double class; other
    // classes go through GetDouble.
    std::memcpy(&value, &m_value, sizeof value);
    return value;
}

void TypedValue::CopyTextFrom(const wchar_t* text)
{
    if (!text)
    {
        // No text and empty text stay distinct in storage, although comparisons treat them alike.
        m_text.reset();
        return;
    }
    const size_t length = std::wcslen(text);
    // The new buffer is complete before the old one is released, so text may point into the
    // present buffer, and a failed allocation leaves the old text in place. The extra element
    // holds the terminator.
    std::unique_ptr<wchar_t[]> copy(new wchar_t[length + 1]);
    std::wmemcpy(copy.get(), text, length + 1);
    m_text = std::move(copy);
}
}
