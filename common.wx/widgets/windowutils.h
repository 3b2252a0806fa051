// Small helpers of the windows: file times as dates, a control with a minimum
// size in a sizer, and clipboard text.
#pragma once
#include "common.wx/system/filetime.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

class wxSizer;
class wxSizerItem;
class wxWindow;

namespace kqx
{
// Adds the control with proportion 0, the flags and a border of 5 pixels, and
// gives its sizer item that minimum size; null when sizer or control is null or
// the sizer refused it.
wxSizerItem* AddToSizerWithMinSize(wxSizer* sizer, int minWidth, int minHeight, wxWindow* control, int flags);
// The clipboard's text; empty when it cannot be opened or holds no text.
wxString GetClipboardText();
// False when the clipboard cannot be opened.
bool SetClipboardText(const wxString& text);
}
