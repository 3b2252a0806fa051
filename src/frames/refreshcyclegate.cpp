#include "frames/refreshcyclegate.h"

bool RefreshCycleGate::OnTick()
{
    if (m_running && ++m_heldTicks < m_maxHeldTicks)
        return false;
    m_running = true;
    m_heldTicks = 0;
    return true;
}

void RefreshCycleGate::OnCycleEnd()
{
    m_running = false;
    m_heldTicks = 0;
}
