/*
 * Carries a 32-bit id through drag and drop as four raw bytes in native byte order. Constructor
 * and destructor also set and reset a file-level copy, which a drop target can read before SetData
 * delivers the bytes.
 */
#include "core/dataobjectspfnativeid.h"

#include <cstring>

namespace
{
uint32_t g_currentId = 0;
}

DataObjectSPFNativeID::DataObjectSPFNativeID(uint32_t id) : wxDataObjectSimple(wxDataFormat(FormatName)), m_id(id)
{
    g_currentId = id;
}

DataObjectSPFNativeID::~DataObjectSPFNativeID()
{
    g_currentId = 0;
}

size_t DataObjectSPFNativeID::GetDataSize() const
{
    return sizeof m_id;
}

bool DataObjectSPFNativeID::GetDataHere(void* buffer) const
{
    if (!buffer)
        return false;
    std::memcpy(buffer, &m_id, sizeof m_id);
    return true;
}

bool DataObjectSPFNativeID::SetData(size_t size, const void* buffer)
{
    if (!buffer || size < sizeof m_id)
        return false;
    std::memcpy(&m_id, buffer, sizeof m_id);
    return true;
}

uint32_t DataObjectSPFNativeID::GetCurrent()
{
    return g_currentId;
}
