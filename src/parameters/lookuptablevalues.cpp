/*
 * Turns row and column numbers into parameter ids, checks typed texts and assembles the record for
 * the drive. BuildRecord gathers the points through GatherPoints, then checks the name, and fills
 * the caller's two buffers after both checks have passed.
 */
#include "parameters/lookuptablevalues.h"

#include "movrix/spfdatatypes.h"
#include "parameters/editednumber.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace LookupTableValues
{
namespace
{
const char* const LutValuesKey = "value";
constexpr uint32_t LutFirstRowId = 0x190000;
constexpr uint32_t LutIdsPerRow = 10;
constexpr double LutLargestHeaderValue = 4294967295.0;
}

uint32_t RowId(int row)
{
    return LutFirstRowId + LutIdsPerRow * static_cast<uint32_t>(row);
}

uint32_t PointId(int row, int column)
{
    // The row's own id is the read request, so its points start one above it: row 1, column 2 is
    // 0x190000 + 10 + 2 + 1 = 0x19000D.
    return RowId(row) + static_cast<uint32_t>(column) + 1;
}

bool ParseHeaderValue(const wxString& text, uint32_t& value)
{
    const double number = ParseEditedNumber(text);
    // The range is checked before the cast below, as converting a double outside the range of
    // uint32_t is undefined.
    if (std::isnan(number) || number < 0.0 || number > LutLargestHeaderValue || number != std::floor(number))
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool ParsePoint(const wxString& text, double& value)
{
    const double number = ParseEditedNumber(text);
    // The limit is that of a float, although the value is a double, because GatherPoints narrows
    // it to one.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
        return false;
    value = number;
    return true;
}

bool IsValidName(const wxString& name)
{
    return name.length() <= static_cast<size_t>(NameLength) && IsWindows1252Text(name);
}

RecordResult BuildRecord(const InverterDocument& document, InverterDocument::LookupTablePoints& points,
                         InverterDocument::LookupTableHeader& header, int& missing)
{
    float values[PointCount] = {};
    missing = GatherPoints(values, [&document](uint32_t id, double& value) {
        if (!document.HasParameterProperty(id, LutValuesKey))
            return false;
        value = document.GetParameterDouble(id, LutValuesKey, 0.0);
        return true;
    });
    if (missing > 0)
        return RecordResult::MissingPoints;
    const wxString name = document.GetParameterString(NameId, LutValuesKey, wxString());
    if (!IsValidName(name))
        return RecordResult::InvalidName;
    std::memcpy(points.data(), values, sizeof(values));
    header.fill(0);
    for (int i = 0; i < HeaderRows - 1; ++i)
    {
        const uint32_t field = document.GetParameterULong(FirstHeaderId + i, LutValuesKey, 0);
        // The four numbers fill bytes 0 to 15, four bytes apart, in the byte order of this
        // machine; the name follows at byte 16.
        std::memcpy(header.data() + 4 * i, &field, sizeof(field));
    }
    // Without a name parameter these 16 bytes stay zero.
    if (document.HasParameter(NameId))
        WxStringToCharBuffer(name, reinterpret_cast<char*>(header.data() + 16), NameLength);
    return RecordResult::Built;
}
}
