// The payload of a parameter-grid column being dragged: the column number.
// While a column drag runs, the source grid's window id is published, so that
// a grid's drop test can refuse columns from other grids before the data
// itself arrives with the drop.
#pragma once
#include <wx/dataobj.h>

#include <cstdint>

class DataObjectColumn : public wxDataObjectSimple
{
public:
    static constexpr const char* FormatName = "application/vnd.kq-wxgrid-column";

    // Column 0, no source: the drop targets' object.
    DataObjectColumn();
    // Publishes the source window id.
    DataObjectColumn(int32_t column, int32_t sourceWindowId);
    // Withdraws the published source window id.
    ~DataObjectColumn() override;

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    // False for a null buffer or fewer than 4 bytes; the payload then stays.
    bool SetData(size_t size, const void* buffer) override;

    int32_t GetColumn() const { return m_column; }
    void SetColumn(int32_t column) { m_column = column; }
    void SetSourceWindowId(int32_t id) { m_sourceWindowId = id; }
    // The window id of the grid whose column is being dragged; 0 when none.
    static int32_t GetCurrentSourceWindowId();

private:
    int32_t m_column = 0;
    int32_t m_sourceWindowId = 0;
};
