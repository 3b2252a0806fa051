/*
 * Derives both toggles' look from the last state shown and from whether the last write failed, a
 * mark that outlives Show.
 */
#include "control/startstoptoggles.h"

void StartStopToggles::Show(bool on)
{
    m_on = on;
    m_shown = true;
    Apply();
}

void StartStopToggles::Apply()
{
    // Until the first Show both toggles stay unpressed and enabled, even after a failed write.
    if (!m_shown)
        return;
    m_buttons.startPressed = m_on;
    m_buttons.stopPressed = !m_on;
    m_buttons.startEnabled = m_failed || !m_on;
    m_buttons.stopEnabled = m_failed || m_on;
}

int StartStopToggles::GetValue() const
{
    return (m_buttons.startPressed ? 1 : 0) | (m_buttons.stopPressed ? 2 : 0);
}

void StartStopToggles::WriteFailed()
{
    m_failed = true;
    Apply();
}

void StartStopToggles::WriteSucceeded()
{
    m_failed = false;
    Apply();
}
