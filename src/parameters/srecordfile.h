// Firmware files of Motorola S-records (extension "rec"): the pre-check that
// validates a file before an update starts, and the rules of one record line
// that the pre-check and the record reader of the update share.
//
// A file is read in pieces of at most 511 characters, each ending after a line
// feed (which it keeps); the rest of a longer line comes as a line of its own.
//
// A valid record line, after its trailing white space is cut: "S", a type
// digit, then hex digits only: the count c, c bytes (address, data, checksum),
// optionally more hex digits after them. The low 8 bits of the sum of the
// count, address and data bytes plus the checksum byte give 0xFF. The count
// covers at least the type's address and the checksum, and a data record (S1,
// S2, S3) carries at most 240 data bytes, so that its data, padded to a
// multiple of 16, fits one flash record.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace SRecord
{
// The most data bytes of one data record.
constexpr size_t MaxDataBytes = 240;

// Reads the next piece as described above; false at the end of the file.
bool ReadLine(std::FILE* file, std::string& line);
// The line without its trailing white space (space, tab, CR, LF, VT, FF).
std::string TrimEnd(const std::string& line);
// True for a valid record line (trailing white space allowed).
bool IsValidLine(const std::string& line);
// The type digit of a valid line: 1 to 3 data, 7 to 9 end records.
inline bool IsDataType(char type) { return type >= '1' && type <= '3'; }
inline bool IsEndType(char type) { return type >= '7' && type <= '9'; }
// Address bytes of a record type (0 for the reserved S4).
size_t AddressBytes(char type);
// The value of two hex digits at the position of a line known to hold them.
uint8_t ByteAt(const std::string& line, size_t position);
}

// True when the file is valid up to and including its first end record (S7,
// S8 or S9); the rest of the file is not read. The line count is set whenever
// the file could be opened: the lines read, including the one at which the
// check stopped (0 for an empty file).
bool CheckSRecordFile(const wxString& path, unsigned& lineCount);
