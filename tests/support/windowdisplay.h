// The display of a window test program. Window tests activate windows and type
// into them through the X server, so two of them on one display would take the
// keyboard from each other. scripts/test starts a pool of virtual displays and
// CTest hands each window test one of them (the resource "display"); run by hand
// with a DISPLAY, the window test programs on it take turns.
#pragma once

namespace kqtest
{
// Points DISPLAY at the display that CTest allocated to this test, when it did,
// and holds the display for the rest of the process: a window test program that
// finds it held waits until the holder has ended. Call before anything opens
// the display. A child process of a window test that sets KQTEST_DISPLAY_HELD
// uses the display its parent holds.
void TakeWindowDisplay();
}
