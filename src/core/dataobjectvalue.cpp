/*
 * Packs a number and its unit text into one fixed-size block for drag and drop. SetUnit fills the
 * block's text part and also publishes the unit, which both constructors reach through it; SetData
 * replaces the block alone.
 */
#include "core/dataobjectvalue.h"

#include "common.wx/text/textbytes.h"

#include <cstring>
#include <limits>
#include <string>

namespace
{
wxString& LastUnit()
{
    // Built on first use, so it does not depend on the order in which other files' globals are
    // constructed.
    static wxString unit(DataObjectValue::NoUnit);
    return unit;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
}

DataObjectValue::DataObjectValue() : DataObjectValue(std::numeric_limits<double>::quiet_NaN(), NoUnit) {}

DataObjectValue::DataObjectValue(double value, const wxString& unit)
    : wxDataObjectSimple(wxDataFormat(FormatName)), m_payload{value, {}}
{
    SetUnit(unit);
}

DataObjectValue::~DataObjectValue()
{
    LastUnit() = NoUnit;
}

void DataObjectValue::SetUnit(const wxString& unit)
{
    std::string bytes;
    kq::AppendUtf16LE(bytes, unit);
    std::u16string units = kq::ToUtf16Units(bytes.data(), bytes.size());
    // One place stays free for the terminating zero. With 120 units, 99 are kept, or 98 when the
    // 99th is the first half of a surrogate pair.
    if (units.size() > UnitUnits - 1)
    {
        units.resize(UnitUnits - 1);
        if (IsHighSurrogate(units.back()))
            units.pop_back();
    }
    // Clears what a longer earlier unit left behind and supplies the terminator.
    std::memset(m_payload.unit, 0, sizeof m_payload.unit);
    std::memcpy(m_payload.unit, units.data(), units.size() * sizeof(char16_t));
    LastUnit() = unit;
}

wxString DataObjectValue::GetUnit() const
{
    size_t length = 0;
    // The bound matters for received data, which may fill all 100 places without a zero.
    while (length < UnitUnits && m_payload.unit[length] != 0)
        ++length;
    std::wstring text;
    kq::AppendUtf16Units(text, m_payload.unit, length);
    return wxString(text);
}

size_t DataObjectValue::GetDataSize() const
{
    return PayloadSize;
}

bool DataObjectValue::GetDataHere(void* buffer) const
{
    if (!buffer)
        return false;
    std::memcpy(buffer, &m_payload, PayloadSize);
    return true;
}

bool DataObjectValue::SetData(size_t size, const void* buffer)
{
    if (!buffer || size < PayloadSize)
        return false;
    std::memcpy(&m_payload, buffer, PayloadSize);
    return true;
}

wxString DataObjectValue::GetLastUnit()
{
    return LastUnit();
}

bool DataObjectValue::HasLastUnit()
{
    return LastUnit() != NoUnit;
}
