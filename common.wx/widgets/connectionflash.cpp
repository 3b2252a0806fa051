/*
 * Holds no timer of its own: a true result from SignalActivity or OnTimer asks the caller to start
 * one, and OnTimer takes the flash from active to quiet and from quiet to idle.
 */
#include "common.wx/widgets/connectionflash.h"

namespace kqx
{
bool ConnectionFlash::SetConnectionState(int state)
{
    if (state == m_requested)
        return false;
    ShowConnectionState(state);
    m_requested = state;
    return true;
}

void ConnectionFlash::ShowConnectionState(int state)
{
    if (state == m_shown)
        return;
    if (state >= NoDevice && state <= Active)
        m_pictured = state;
    m_shown = state;
}

bool ConnectionFlash::SignalActivity()
{
    if (m_requested != Connected || m_quiet)
        return false;
    SetConnectionState(Active);
    return true;
}

bool ConnectionFlash::OnTimer()
{
    if (m_quiet)
    {
        m_quiet = false;
        ShowConnectionState(m_requested);
        return false;
    }
    if (m_requested == Active)
    {
        SetConnectionState(Connected);
        // Activity is refused while quiet, so steady traffic blinks instead of staying lit.
        m_quiet = true;
        return true;
    }
    return false;
}
}
