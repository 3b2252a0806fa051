/*
 * Takes over the store's waiting input at each update and once more on the change to stopped;
 * every SetState call advances the change counter, even for an unchanged state.
 */
#include "common.wx/scopedata.h"

#include "common.wx/scoperawdata.h"

namespace kqx
{
void ScopeData::SetState(ScopeState state)
{
    if (state == StateStopped && m_state != StateStopped)
        m_rawData.TransferInput();
    ++m_changeCounter;
    m_state = state;
}

int32_t ScopeData::Update()
{
    const uint32_t held = m_rawData.GetHeldRecordCount();
    m_rawData.TransferInput();
    if (m_rawData.GetHeldRecordCount() != held)
        ++m_changeCounter;
    return m_changeCounter;
}

uint32_t ScopeData::GetSampleCount() const
{
    return m_rawData.GetHeldRecordCount();
}
}
