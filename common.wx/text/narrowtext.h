// Helpers on 8-bit texts: hexadecimal fields (S-record files), tokens
// separated by "|" (formula programs), key-value lines and bounded copies.
// Every text pointer may be null; a null text counts as empty.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kq
{
// 0-15 for 0-9, A-F, a-f; 16 for any other character.
unsigned HexDigitValue(char c);
// The value of the leading hexadecimal digits, at most n of them.
uint32_t HexToInt(const char* text, int n);
// The value of all leading hexadecimal digits and their count (when given).
uint32_t HexPrefixValue(const char* text, int* count);
// The value of up to two hexadecimal digits; count (when given) 0, 1 or 2.
unsigned HexByteFromText(const char* text, int* count);
// Reads n pairs of digits into the buffer: 0 when done or when a single digit
// ends the text, else the 1-based number of the first pair without a digit.
int HexTextToBytes(const char* text, uint8_t* buffer, int n);
// Upper-case digit of the low nibble.
char HexDigitChar(unsigned nibble);
// Two digits (buffer of at least 2, not terminated).
void ByteToHex(uint8_t byte, char* buffer);
// 2n digits and a terminating 0 (buffer of at least 2n + 1).
void BytesToHex(const uint8_t* bytes, int n, char* buffer);
bool IsHexDigit(char c);
// A non-empty text of hexadecimal digits only.
bool IsHexText(const char* text);

bool IsDecimalDigitAt(const char* p);
bool IsHexDigitAt(const char* p);
bool IsWhiteSpaceAt(const char* p);
bool IsEmptyText(const char* text);
// The first n characters of the word (all of a shorter one) begin the text, in any letter case.
bool StartsWithNoCase(const char* text, const char* word, size_t n);
// Length of the first word of the list that begins the text, in any letter case; 0 for none.
size_t MatchWordListNarrow(const char* text, const char* const* words, size_t count);
// Index of the first keyword of the list that begins the text (any letter
// case), -1 when none; end (when given) after it.
int KeywordIndex(const char* text, const char* const* list, int count, const char** end);
bool ContainsChar(const char* text, char c);
// Remove white space at the end, at both ends, in place.
void TrimTrailingSpaces(char* text);
void TrimSpaces(char* text);
// Steps over one line end ("\r\n", "\n\r", "\r" or "\n").
const char* SkipLineEnd(const char* p);

// Tokens are separated by "|".
constexpr size_t TokenBufferSize = 256;
bool IsTokenSeparator(const char* p);
// Skips white space up to the next token or separator.
const char* SkipToToken(const char* p);
// The position after the next separator, or the end.
const char* SkipPastSeparator(const char* p);
// Copies the text up to the next separator, without surrounding white space,
// into a buffer of TokenBufferSize; the position of the separator (or the
// end), null when the token does not fit.
const char* ReadToken(const char* text, char* buffer);

// -1 for missing or too small buffers, 0 for an empty text, 1 without
// separator (key only), 2 with key and value (the value may be empty); key and
// value without surrounding white space.
int SplitKeyValue(char separator, const char* text, char* key, size_t keySize, char* value, size_t valueSize);

// Copy at most size - 1 characters and terminate; whether the whole source fitted.
bool CopyBounded(char* target, size_t size, const char* source);
bool CopyRange(char* target, size_t size, const char* begin, const char* end);
bool AppendBounded(char* target, size_t size, const char* source);
}
