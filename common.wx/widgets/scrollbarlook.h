// Scroll bars that always show: GTK's overlay scroll bars appear only under
// the pointer, so a window whose lower part lies below its view gives no sign
// that there is more, and a button down there is never found.
#pragma once

class wxWindow;

namespace kqx
{
// Gives the scrolled window scroll bars of their own room that stay shown
// while there is something to scroll to; false when the toolkit has no such
// choice or the window scrolls by other means.
bool ShowScrollBarsAlways(wxWindow* window);
}
