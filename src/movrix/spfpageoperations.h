// The drive data that lies in memory pages rather than tables: the lookup
// table, the error history and the station name. Reads use page type 1 (the
// station name type 0), writes type 0. Results as of the table operations.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct SpfAnswerRecord;

namespace SPF
{
class Connection;

using LutHeader = std::array<uint8_t, 32>;
// 14 blocks of 32 bytes, one block per ten point numbers.
using LutPoints = std::array<uint8_t, 448>;

// The name a drive has when none is stored.
extern const char DefaultStationName[];

// The 32 header bytes, and the block that holds point `number`, into the answer's data.
int ReadLutHeader(Connection& connection, SpfAnswerRecord& answer);
int ReadLutBlock(Connection& connection, uint16_t number, SpfAnswerRecord& answer);
// The points in seven writes of 64 bytes, then the header: a drive that
// refuses a write part-way keeps its own header and name. The writes that
// succeeded go to pagesWritten.
int WriteLut(Connection& connection, const LutPoints& points, const LutHeader& header, uint32_t& pagesWritten);
// The 64 counters of the error history as 16-bit values into the answer's data.
int ReadPageValues(Connection& connection, SpfAnswerRecord& answer);

// The station name, as a zero-terminated text of at most 255 characters into
// the answer's data: up to four labels joined by "." whose checksums must
// match (firmware newer than 3.87), else the single-block name (trusted from
// firmware newer than 3.89), else the default name.
int ReadStationName(Connection& connection, SpfAnswerRecord& answer);
// Stores the text split at "." as up to four labels (63, 55, 56 and 63
// characters; the fourth keeps any further dots) with their checksums in the
// label directory. An empty first label also resets the single block.
int WriteStationName(Connection& connection, const std::string& name);
// An empty single-block name and a cleared label directory.
int ResetStationName(Connection& connection);
}
