// The payload of a value with its unit dropped into a grid cell: 208 bytes, a
// double (8 bytes) and the unit as 100 UTF-16 code units, zero-terminated,
// the same layout on every platform. The unit of the value object set last is
// published, so that a grid can test the unit while the mouse moves over it.
#pragma once
#include <wx/dataobj.h>

#include <cstddef>

class DataObjectValue : public wxDataObjectSimple
{
public:
    static constexpr const char* FormatName = "application/vnd.kq-double-value";
    static constexpr size_t UnitUnits = 100;
    static constexpr size_t PayloadSize = sizeof(double) + UnitUnits * sizeof(char16_t);
    // The published unit when no value object is set.
    static constexpr const char* NoUnit = "#noUnit#";

    // A quiet NaN without unit: what a drop target holds before the data arrives.
    DataObjectValue();
    DataObjectValue(double value, const wxString& unit);
    // Withdraws the published unit.
    ~DataObjectValue() override;

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    // False for a null buffer or fewer than 208 bytes; the payload then stays.
    // The published unit does not change.
    bool SetData(size_t size, const void* buffer) override;

    double GetValue() const { return m_payload.value; }
    void SetValue(double value) { m_payload.value = value; }
    // Stores at most 99 code units of the unit (never half a surrogate pair)
    // and publishes the whole text.
    void SetUnit(const wxString& unit);
    wxString GetUnit() const;

    static wxString GetLastUnit();
    static bool HasLastUnit();

private:
    struct Payload
    {
        double value;
        char16_t unit[UnitUnits];
    };
    static_assert(sizeof(Payload) == PayloadSize, "the payload has no padding");

    Payload m_payload;
};
