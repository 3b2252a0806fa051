// The lookup table as the document holds it, without windows: the ids of its
// header and points, the typed texts of the editor read and checked, and the
// record that is written to the drive. Points are found by their ids: a
// document may hold fewer than the 112 points, or none.
#pragma once
#include "core/inverterdocument.h"

#include <cstdint>

namespace LookupTableValues
{
constexpr uint32_t HeaderKey = 0x180000;  // the header's read request and notification key
constexpr uint32_t FirstHeaderId = 0x180001;
constexpr uint32_t NameId = 0x180005;
constexpr int HeaderRows = 5;
constexpr int NameLength = 16;
constexpr int Rows = 14;
constexpr int Columns = 8;
constexpr int PointCount = Rows * Columns;

// The read request of a row, and the id of a point (row 0-13, column 0-7).
uint32_t RowId(int row);
uint32_t PointId(int row, int column);

// A header value typed by the user: a whole number from 0 to 4294967295,
// with either decimal mark; false for any other text.
bool ParseHeaderValue(const wxString& text, uint32_t& value);
// A point typed by the user, with either decimal mark; false when it is no
// finite number a float holds.
bool ParsePoint(const wxString& text, double& value);
// A name the drive can take: at most 16 characters, each with a Windows-1252 byte.
bool IsValidName(const wxString& name);

// Each point in its own place, read by valueOf(id, value), which is false for
// a point that is not there; the count of such points (their places stay 0).
template <class ValueOf>
int GatherPoints(float (&points)[PointCount], ValueOf valueOf)
{
    int missing = 0;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
        {
            double value = 0.0;
            if (valueOf(PointId(row, column), value))
                points[row * Columns + column] = static_cast<float>(value);
            else
                ++missing;
        }
    return missing;
}

// The record written to the drive, built from the document.
enum class RecordResult
{
    Built,
    MissingPoints, // missing counts them
    InvalidName
};
RecordResult BuildRecord(const InverterDocument& document, InverterDocument::LookupTablePoints& points,
                         InverterDocument::LookupTableHeader& header, int& missing);
}
