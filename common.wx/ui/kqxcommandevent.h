// A command event that carries a command text ("name(arguments)"): far-apart
// windows post it to the main window to ask it to do something.
#pragma once
#include <wx/event.h>

class kqxCommandEvent;
wxDECLARE_EVENT(kqxEVT_COMMAND, kqxCommandEvent);

class kqxCommandEvent : public wxCommandEvent
{
public:
    // An event of the library's type, id 0, carrying the text.
    explicit kqxCommandEvent(const wxString& text);
    kqxCommandEvent(wxEventType type, int id);
    // Takes the other event's type, id and string; no other payload.
    explicit kqxCommandEvent(const wxCommandEvent& other);
    kqxCommandEvent(const kqxCommandEvent& other) : kqxCommandEvent(static_cast<const wxCommandEvent&>(other)) {}

    wxEvent* Clone() const override;
};

// Event-table entry for command texts sent to a window with the given id.
#define EVT_KQX_COMMAND(id, func) wx__DECLARE_EVT1(kqxEVT_COMMAND, id, wxCommandEventHandler(func))
