/*
 * Moves a column number through drag and drop as four raw bytes, while the source grid's window id
 * stays out of those bytes. That id sits in a file-level variable which the two-argument
 * constructor sets and the destructor resets to 0.
 */
#include "core/dataobjectcolumn.h"

#include <cstring>

namespace
{
int32_t g_currentSourceWindowId = 0;
}

DataObjectColumn::DataObjectColumn() : wxDataObjectSimple(wxDataFormat(FormatName)) {}

DataObjectColumn::DataObjectColumn(int32_t column, int32_t sourceWindowId)
    : wxDataObjectSimple(wxDataFormat(FormatName)), m_column(column), m_sourceWindowId(sourceWindowId)
{
    g_currentSourceWindowId = sourceWindowId;
}

DataObjectColumn::~DataObjectColumn()
{
    g_currentSourceWindowId = 0;
}

size_t DataObjectColumn::GetDataSize() const
{
    return sizeof m_column;
}

bool DataObjectColumn::GetDataHere(void* buffer) const
{
    if (!buffer)
        return false;
    std::memcpy(buffer, &m_column, sizeof m_column);
    return true;
}

bool DataObjectColumn::SetData(size_t size, const void* buffer)
{
    // A larger buffer is accepted; bytes after the first four are ignored.
    if (!buffer || size < sizeof m_column)
        return false;
    std::memcpy(&m_column, buffer, sizeof m_column);
    return true;
}

int32_t DataObjectColumn::GetCurrentSourceWindowId()
{
    return g_currentSourceWindowId;
}
