// The one value type of the system: nothing, a signed or unsigned 64-bit
// integer, a double or a wide text, tagged with a type code that also carries
// a narrower sub-type (bool, 8, 16 and 32-bit integers, float, error).
//
// Conversions report a TypedValueStatus instead of throwing. A flag word
// records whether a store changed the value or its type and whether the value
// lies outside its sub-type's range. A plain value class: no locking.
//
// On this platform "long" is 64 bits: construct from int (or int32_t) for the
// 32-bit "long" type and from unsigned int for "ulong"; long and int64_t give
// "int64", unsigned long and uint64_t "uint64".
#pragma once
#include <wx/string.h>
#include <cstdint>
#include <memory>

namespace kq
{
// Type codes: the low byte is the storage class (0 null, 1 signed 64-bit,
// 2 unsigned 64-bit, 3 double, 4 text), bits 8-11 the sub-type's size class,
// bit 12 the error code.
enum TypedValueType : uint32_t
{
    TvNull = 0x0000,
    TvInt64 = 0x0001,
    TvUInt64 = 0x0002,
    TvDouble = 0x0003,
    TvString = 0x0004,
    TvBool = 0x0101,
    TvInt8 = 0x0201,
    TvUInt8 = 0x0202,
    TvInt16 = 0x0301,
    TvUInt16 = 0x0302,
    TvLong = 0x0401,
    TvULong = 0x0402,
    TvFloat = 0x0403,
    TvError = 0x1001
};

enum TypedValueFlags : uint32_t
{
    FlagModified = 0x100,      // a store changed the value or type; survives later stores
    FlagOutOfRange = 0x200,    // the value lies outside the sub-type's range
    FlagValueChanged = 0x400,  // the last store changed the value or the type
    FlagTypeChanged = 0x800    // the last store changed the type
};

enum TypedValueStatus : int
{
    StatusOk = 0,
    StatusTrailing = 1,     // strict parse: characters follow the number
    StatusEmpty = 2,        // strict parse: the text is empty or absent
    StatusUnsupported = 3,  // no such storage class, or the mode demanded equal types
    StatusNull = 4,         // the source is null
    StatusOutOfRange = 5,   // outside the requested kind, the given bounds or the sub-type's range
    StatusConversion = 6,   // the text conversion reported a range error
    StatusRefused = 7       // the target is TypedValue::Empty, or the mode refuses
};

class TypedValue
{
public:
    // The shared null value that lookups return for a missing key; every
    // operation that would change it refuses.
    static TypedValue Empty;

    constexpr TypedValue() = default;
    TypedValue(const TypedValue& other);
    TypedValue(const TypedValue& other, uint32_t flags);
    TypedValue(TypedValue&& other) noexcept;
    TypedValue(bool value);
    TypedValue(double value);
    TypedValue(float value);
    TypedValue(signed char value);
    TypedValue(short value);
    TypedValue(int value);
    TypedValue(long value);
    TypedValue(long long value);
    TypedValue(unsigned char value);
    TypedValue(unsigned short value);
    TypedValue(unsigned int value);
    TypedValue(unsigned long value);
    TypedValue(unsigned long long value);
    TypedValue(const wxString& text, uint32_t flags = 0);
    // A null pointer gives a string without text.
    TypedValue(const wchar_t* text, uint32_t flags = 0);
    TypedValue(const char* text, uint32_t flags = 0);
    // The type by TypeFromName (null for an unknown name), the value by
    // SetFromText; the flag word is 0 afterwards.
    TypedValue(const wxString& typeName, const wxString& valueText);
    ~TypedValue();

    // Copies value, text, type and flags; nothing happens on itself or into Empty.
    TypedValue& operator=(const TypedValue& other);
    TypedValue& operator=(TypedValue&& other) noexcept;

    // Releases the text and sets value, type and flags to 0; false for Empty.
    bool Clear();

    // Stores; each returns 7 and changes nothing on Empty. The type code is the
    // full code to store under; its storage class must fit the store (else 3).
    TypedValueStatus SetNull();
    TypedValueStatus SetInt64(int64_t value, uint32_t type);
    TypedValueStatus SetUInt64(uint64_t value, uint32_t type);
    TypedValueStatus SetDouble(double value, uint32_t type);
    TypedValueStatus SetString(const wxString& text);
    TypedValueStatus SetString(const wchar_t* text);
    // Writes the flag word from the given one with FlagOutOfRange set when the
    // value lies outside the sub-type's range (then 5) or cleared (0).
    TypedValueStatus CheckRange(uint32_t flags);
    // Converts the value in place (strict text parsing).
    TypedValueStatus ChangeType(uint32_t type);
    // Takes the source's value converted to the type. A failed conversion
    // still stores the fallback under the new type and returns its status.
    TypedValueStatus SetFrom(uint32_t type, const TypedValue& source, bool strict);
    TypedValueStatus Assign(const TypedValue& source);
    TypedValueStatus AssignConverted(const TypedValue& source, bool strict);
    // mode: bits 8-11 ModeOf (1 keep, 2 and 6 refuse, 3 and 4 copy with the
    // source's type, 5 convert into this type), bit 13 same type required, bit
    // 14 strict, bit 15 take the source's flags after success.
    TypedValueStatus AssignWithMode(const TypedValue& source, uint32_t mode);
    // Strict parse of the text as the type; 0 is stored when it fails.
    TypedValueStatus SetFromText(uint32_t type, const wxString& text);
    TypedValueStatus SetFromText(uint32_t type, const wchar_t* text);

    // Status getters; the status pointer may be null.
    int64_t GetInt64(TypedValueStatus* status = nullptr, bool strict = true) const;
    uint64_t GetUInt64(TypedValueStatus* status = nullptr, bool strict = true) const;
    double GetDouble(TypedValueStatus* status = nullptr, bool strict = true) const;
    // Strict; status 5 outside the inclusive bounds (the unsigned form tests the upper bound).
    int64_t GetInt64InRange(TypedValueStatus* status, int64_t low, int64_t high) const;
    uint64_t GetUInt64InRange(TypedValueStatus* status, uint64_t low, uint64_t high) const;

    // Getters that return the default on any failure (strict parsing).
    bool ToBool(bool def) const;
    double ToDouble(double def) const;
    float ToFloat(float def) const;
    int8_t ToInt8(int8_t def) const;
    int16_t ToInt16(int16_t def) const;
    int ToInt(int def) const;
    int32_t ToInt32(int32_t def) const;
    int32_t ToLong(int32_t def) const;  // 32 bits, as the type "long"
    int64_t ToInt64(int64_t def) const;
    uint8_t ToUInt8(uint8_t def) const;
    uint16_t ToUInt16(uint16_t def) const;
    uint16_t ToUShort(uint16_t def) const;
    unsigned ToUInt(unsigned def) const;
    uint32_t ToUInt32(uint32_t def) const;
    uint32_t ToULong(uint32_t def) const;  // 32 bits, as the type "ulong"
    uint64_t ToUInt64(uint64_t def) const;
    // Integers in decimal, doubles by "%.*g" with precision 16 under the
    // thread's locale, texts as stored; the default for null and other kinds.
    wxString ToString(const wxString& def = wxString()) const;

    // Reads into a variable whose current value is the default; tells (and
    // returns) whether the variable changed. False and nothing read on Empty.
    bool ReadInto(bool& variable, bool* changed = nullptr) const;
    bool ReadInto(double& variable, bool* changed = nullptr) const;
    bool ReadInto(float& variable, bool* changed = nullptr) const;
    bool ReadInto(int8_t& variable, bool* changed = nullptr) const;
    bool ReadInto(int16_t& variable, bool* changed = nullptr) const;
    bool ReadInto(int32_t& variable, bool* changed = nullptr) const;
    bool ReadInto(int64_t& variable, bool* changed = nullptr) const;
    bool ReadInto(uint8_t& variable, bool* changed = nullptr) const;
    bool ReadInto(uint16_t& variable, bool* changed = nullptr) const;
    bool ReadInto(uint32_t& variable, bool* changed = nullptr) const;
    bool ReadInto(uint64_t& variable, bool* changed = nullptr) const;
    bool ReadInto(wxString& variable, bool* changed = nullptr) const;

    // -1, 0, 1, or INT_MAX when the pair cannot be compared (null against a
    // value, text against number, NaN). Numbers of mixed kinds compare with
    // the tolerance rules of CompareNumbers.
    int Compare(const TypedValue& other) const;
    bool operator==(const TypedValue& other) const { return Compare(other) == 0; }
    bool operator!=(const TypedValue& other) const { return Compare(other) != 0; }
    bool operator<(const TypedValue& other) const { return Compare(other) == -1; }
    bool operator>(const TypedValue& other) const { return Compare(other) == 1; }
    bool operator<=(const TypedValue& other) const;
    bool operator>=(const TypedValue& other) const;
    // Equal type codes, equal flag words and equal values.
    bool IsIdentical(const TypedValue& other) const;

    bool IsString() const;
    // A string whose text is absent or empty.
    bool IsEmptyString() const;
    size_t TextLength() const;
    // Strings only; an absent text equals an empty or null one.
    bool EqualsText(const wxString& text) const;
    bool EqualsText(const wchar_t* text) const;
    bool EqualsTextNoCase(const wxString& text) const;
    // Strings only: releases the text; whether the flag word changed.
    bool SetEmptyText();

    uint32_t GetType() const { return m_type; }
    uint32_t GetFlags() const { return m_flags; }
    // The flag word without FlagOutOfRange, FlagValueChanged and FlagTypeChanged.
    uint32_t GetOwnFlags() const;
    void ClearChangeMarks();
    // Whether the word was not 0.
    bool ClearFlags();
    // Whether the word changed.
    bool SetFlagBits(uint32_t bits);
    bool ClearFlagBits(uint32_t bits);
    // Whether bits is not 0.
    bool ToggleFlagBits(uint32_t bits);

    // Exchanges all fields; false when either side is Empty.
    bool Swap(TypedValue& other);
    // Takes the other's value, text, type and flags (or the given flags); the
    // other becomes null with flags 0. False when either side is Empty.
    bool TakeFrom(TypedValue& other);
    bool TakeFrom(TypedValue& other, uint32_t flags);
    // -1, 0 or 1 for numbers (doubles within +-DBL_MIN are 0); the default for
    // NaN, texts and null.
    int Sign(int def) const;
    bool IsSharedEmpty() const { return this == &Empty; }

    // The type table.
    static uint32_t TypeFromName(const wxString& name, bool* notFound = nullptr);
    static wxString TypeName(uint32_t type);
    static TypedValue MinValueOf(uint32_t type);
    static TypedValue MaxValueOf(uint32_t type);
    static int DecimalDigitsOf(uint32_t type);
    static int HexDigitsOf(uint32_t type);
    static int BitWidthOf(uint32_t type);
    static uint32_t TypeMaskOf(uint32_t type);
    static bool IsTypeInMask(uint32_t type, uint32_t mask);
    static double EpsilonOf(uint32_t type);
    static double MinPositiveOf(uint32_t type);

    // The fields of an assignment mode word.
    static int ModeOf(uint32_t mode);
    static bool ModeNeedsSameType(uint32_t mode);
    static bool ModeIsStrict(uint32_t mode);
    static bool ModeCopiesFlags(uint32_t mode);

    // Text parsing of the getters: 2 (strict) or 0 for an empty or absent
    // text, 6 for a range error, 1 (strict) when characters follow the
    // number, else 0 with the value stored. Base 10; the unsigned form also
    // takes "#" or "0x" for base 16; the double form takes infinity and NaN
    // words and "1.#INF" forms under the thread's locale.
    static TypedValueStatus ParseInt64Text(const wchar_t* text, int64_t& value, bool strict);
    static TypedValueStatus ParseUInt64Text(const wchar_t* text, uint64_t& value, bool strict);
    static TypedValueStatus ParseDoubleText(const wchar_t* text, double& value, bool strict);

    // The raw 64-bit field of a value that may be absent, without conversion.
    static double DoubleOrZero(const TypedValue* value);
    static int64_t Int64OrMin(const TypedValue* value);
    static int64_t Int64OrZero(const TypedValue* value);
    static const wchar_t* TextOrNull(const TypedValue* value);

private:
    static uint64_t BitsOf(double value);
    double AsDouble() const;
    int64_t AsInt64() const { return static_cast<int64_t>(m_value); }
    void ReleaseText() { m_text.reset(); }
    void CopyTextFrom(const wchar_t* text);
    TypedValueStatus Convert(uint32_t type, const TypedValue& source, bool strict);

    uint64_t m_value = 0;
    std::unique_ptr<wchar_t[]> m_text;
    uint32_t m_type = TvNull;
    uint32_t m_flags = 0;
};
}
