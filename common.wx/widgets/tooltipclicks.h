// Tool tips never take a click: a tool tip that the toolkit shows over a
// button (Start under an override's check box) lets the pointer's clicks
// through to the window beneath it, so that the first click on the button
// is the button's and not lost on the tip.
#pragma once

namespace kqx
{
// From now on, for the rest of the process; a second call changes nothing.
// False where the toolkit's tool tips cannot be reached (another toolkit).
bool LetClicksPassToolTips();
}
