// The settings of the first family's link.
#pragma once
#include <wx/string.h>

namespace SPF
{
// The key of the word the link logs in with.
extern const char LoginNameKey[];
// The login word from the program's settings; without the setting, the word
// that the drives of this family accept from the factory. Read on the GUI
// thread: the settings object is not shared with the communication threads.
wxString ReadLoginName();
}
