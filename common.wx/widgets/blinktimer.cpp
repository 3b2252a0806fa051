/*
 * Forwards each tick to the LED; without one, ticks do nothing.
 */
#include "common.wx/widgets/blinktimer.h"

#include "common.wx/widgets/awxled.h"

void BlinkTimer::Notify()
{
    if (m_led != nullptr)
        m_led->ToggleBlink();
}
