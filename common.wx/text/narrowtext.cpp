/*
 * Parses and edits zero-terminated 8-bit texts in place or into buffers that the caller owns,
 * without allocating memory. Word matching rests on PrefixLength, and the bounded copies,
 * ReadToken and SplitKeyValue all end in CopyRange, which terminates the target and reports
 * whether the source fitted. The hexadecimal readers stop at the first character for which
 * HexDigitValue gives 16, and the terminating 0 is one of them.
 */
#include "common.wx/text/narrowtext.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kq
{
namespace
{
bool IsSpaceChar(char c)
{
    // The cast matters: std::isspace and std::tolower are undefined for negative values, which
    // characters above 127 have where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The length of the word when it begins the text in any letter case, else 0.
size_t PrefixLength(const char* text, const char* word, size_t n)
{
    if (!text || !word)
        return 0;
    size_t i = 0;
    while (i < n && word[i])
    {
        // A text shorter than the word fails here, because its terminating 0 differs from the
        // word's character; nothing behind it is read.
        if (Lower(text[i]) != Lower(word[i]))
            return 0;
        ++i;
    }
    return i;
}

const char* TrimmedEnd(const char* begin, const char* end)
{
    // The bound at begin makes a range of nothing but white space empty instead of running in
    // front of it.
    while (end > begin && IsSpaceChar(end[-1]))
        --end;
    return end;
}

const char* SkipSpaces(const char* p)
{
    while (*p && IsSpaceChar(*p))
        ++p;
    return p;
}
}

unsigned HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return 16;
}

// Digits beyond eight push the first ones out: "123456789" with n = 9 gives 0x23456789.
uint32_t HexToInt(const char* text, int n)
{
    uint32_t value = 0;
    for (int i = 0; text && i < n && HexDigitValue(text[i]) < 16; ++i)
        value = value * 16 + HexDigitValue(text[i]);
    return value;
}

uint32_t HexPrefixValue(const char* text, int* count)
{
    int n = 0;
    uint32_t value = 0;
    for (; text && HexDigitValue(text[n]) < 16; ++n)
        value = value * 16 + HexDigitValue(text[n]);
    if (count)
        *count = n;
    return value;
}

unsigned HexByteFromText(const char* text, int* count)
{
    int n = 0;
    unsigned value = 0;
    for (; text && n < 2 && HexDigitValue(text[n]) < 16; ++n)
        value = value * 16 + HexDigitValue(text[n]);
    if (count)
        *count = n;
    return value;
}

// For n = 2, "0AF" stores 0A and 0F and returns 0, as the text ends after a single digit. "0AFX"
// stores the same bytes but returns 2. Bytes behind the stopping point stay untouched.
int HexTextToBytes(const char* text, uint8_t* buffer, int n)
{
    for (int i = 0; i < n; ++i)
    {
        int digits = 0;
        const unsigned value = HexByteFromText(text ? text + 2 * i : nullptr, &digits);
        if (digits == 0)
            return i + 1;
        buffer[i] = static_cast<uint8_t>(value);
        if (digits == 1)
            return text[2 * i + 1] ? i + 1 : 0;
    }
    return 0;
}

char HexDigitChar(unsigned nibble)
{
    return "0123456789ABCDEF"[nibble & 0xF];
}

void ByteToHex(uint8_t byte, char* buffer)
{
    buffer[0] = HexDigitChar(byte >> 4);
    buffer[1] = HexDigitChar(byte);
}

void BytesToHex(const uint8_t* bytes, int n, char* buffer)
{
    for (int i = 0; i < n; ++i)
        ByteToHex(bytes[i], buffer + 2 * i);
    // For n of 0 or less only the terminator is written.
    buffer[n > 0 ? 2 * n : 0] = 0;
}

bool IsHexDigit(char c)
{
    return HexDigitValue(c) < 16;
}

bool IsHexText(const char* text)
{
    if (IsEmptyText(text))
        return false;
    for (; *text; ++text)
        if (!IsHexDigit(*text))
            return false;
    return true;
}

bool IsDecimalDigitAt(const char* p)
{
    return p && *p >= '0' && *p <= '9';
}

bool IsHexDigitAt(const char* p)
{
    return p && IsHexDigit(*p);
}

bool IsWhiteSpaceAt(const char* p)
{
    return p && *p && IsSpaceChar(*p);
}

bool IsEmptyText(const char* text)
{
    return !text || !*text;
}

bool StartsWithNoCase(const char* text, const char* word, size_t n)
{
    if (!text || !word)
        return false;
    // With n = 0 or an empty word the length is 0, and any non-null text matches.
    const size_t length = std::min(n, std::strlen(word));
    return PrefixLength(text, word, length) == length;
}

size_t MatchWordListNarrow(const char* text, const char* const* words, size_t count)
{
    // The first match wins, not the longest: with "SIN" listed before "SINH", the text "SINH"
    // gives 3. Null and empty words are skipped.
    for (size_t i = 0; text && words && i < count; ++i)
        if (const size_t n = words[i] && *words[i] ? PrefixLength(text, words[i], std::strlen(words[i])) : 0)
            return n;
    return 0;
}

int KeywordIndex(const char* text, const char* const* list, int count, const char** end)
{
    for (int i = 0; text && list && i < count; ++i)
    {
        if (const size_t n = list[i] && *list[i] ? PrefixLength(text, list[i], std::strlen(list[i])) : 0)
        {
            // Set only on a match; after -1 the caller's pointer keeps its old value.
            if (end)
                *end = text + n;
            return i;
        }
    }
    return -1;
}

bool ContainsChar(const char* text, char c)
{
    // Without the test of c, std::strchr would find the terminating 0.
    return text && c && std::strchr(text, c) != nullptr;
}

void TrimTrailingSpaces(char* text)
{
    if (!text)
        return;
    char* end = text + std::strlen(text);
    while (end > text && IsSpaceChar(end[-1]))
        --end;
    *end = 0;
}

void TrimSpaces(char* text)
{
    if (!text)
        return;
    TrimTrailingSpaces(text);
    const char* start = SkipSpaces(text);
    // Source and target overlap, hence memmove; the + 1 moves the terminator too.
    std::memmove(text, start, std::strlen(start) + 1);
}

const char* SkipLineEnd(const char* p)
{
    if (!p)
        return p;
    if ((p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r'))
        return p + 2;
    if (p[0] == '\r' || p[0] == '\n')
        return p + 1;
    return p;
}

bool IsTokenSeparator(const char* p)
{
    return p && *p == '|';
}

const char* SkipToToken(const char* p)
{
    return p ? SkipSpaces(p) : p;
}

const char* SkipPastSeparator(const char* p)
{
    if (!p)
        return p;
    while (*p && *p != '|')
        ++p;
    return *p ? p + 1 : p;
}

// Stops on the separator, not behind it, so call SkipPastSeparator before the next read; otherwise
// the same position yields an empty token. A token above 255 characters leaves its beginning in
// the buffer and returns null.
const char* ReadToken(const char* text, char* buffer)
{
    if (!text || !buffer)
        return nullptr;
    const char* begin = SkipToToken(text);
    const char* separator = begin;
    while (*separator && *separator != '|')
        ++separator;
    return CopyRange(buffer, TokenBufferSize, begin, TrimmedEnd(begin, separator)) ? separator : nullptr;
}

// Only the first separator splits: " a = b=c " with '=' gives key "a", value "b=c" and 2.
int SplitKeyValue(char separator, const char* text, char* key, size_t keySize, char* value, size_t valueSize)
{
    if (!key || !value || keySize == 0 || valueSize == 0)
        return -1;
    *key = 0;
    *value = 0;
    if (IsEmptyText(text))
        return 0;
    const char* begin = SkipSpaces(text);
    const char* mark = std::strchr(begin, separator);
    // A separator of 0 would make std::strchr find the terminator, so it is treated as absent.
    if (!separator || !mark)
        return CopyRange(key, keySize, begin, TrimmedEnd(begin, begin + std::strlen(begin))) ? 1 : -1;
    if (!CopyRange(key, keySize, begin, TrimmedEnd(begin, mark)))
        return -1;
    const char* valueBegin = SkipSpaces(mark + 1);
    return CopyRange(value, valueSize, valueBegin, TrimmedEnd(valueBegin, valueBegin + std::strlen(valueBegin)))
               ? 2
               : -1;
}

bool CopyBounded(char* target, size_t size, const char* source)
{
    return CopyRange(target, size, source, source ? source + std::strlen(source) : source);
}

bool CopyRange(char* target, size_t size, const char* begin, const char* end)
{
    if (!target || size == 0)
        return false;
    const size_t length = begin && end > begin ? static_cast<size_t>(end - begin) : 0;
    // One place is kept for the terminator: "abcd" into size 4 leaves "abc" and returns false.
    const size_t n = std::min(length, size - 1);
    if (n)
        std::memcpy(target, begin, n);
    target[n] = 0;
    return n == length;
}

bool AppendBounded(char* target, size_t size, const char* source)
{
    if (!target || size == 0)
        return false;
    // The bounded search keeps a target without terminator from being read past its size; such a
    // target is refused unchanged.
    const size_t used = strnlen(target, size);
    if (used >= size)
        return false;
    return CopyBounded(target + used, size - used, source);
}
}
