// The warning shown before the PC takes manual control of a drive: the
// user continues only after ticking that the safety instructions were read.
#pragma once

class wxWindow;

// 5106 (forward) when the user continued; 5101 (cancel) for Cancel, Escape
// and the close box.
int ShowControlWarningDialog(wxWindow* parent);
