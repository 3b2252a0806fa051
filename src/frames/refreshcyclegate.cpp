/*
 * Decides for each refresh tick whether it starts a new cycle.
 */
#include "frames/refreshcyclegate.h"

#include <algorithm>

int RefreshCycleGate::HeldTicksFor(int periodMs)
{
    if (periodMs <= 0)
        return DefaultHeldTicks;
    // 200 ms gives 20, cut to 10; 1000 ms gives 4; 5000 ms gives 0, raised to 1.
    return std::clamp(MaxHeldMs / periodMs, 1, DefaultHeldTicks);
}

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
