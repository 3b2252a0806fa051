// Command texts that a device document posts to the main window: a name with
// its argument in parentheses, carried by a kqxCommandEvent.
#pragma once
#include <wx/string.h>

#include <cstdint>

class wxEvtHandler;

// "name(argument)" to the handler; nothing without one.
void PostCommandEvent(wxEvtHandler* handler, const wxString& name, const wxString& argument);
// "add2sidebar(id)" with the id in decimal: put the value on the side bar.
void PostAddToSideBarCommand(wxEvtHandler* handler, uint32_t id);
