/*
 * Builds command events whose text travels in the wxCommandEvent string.
 */
#include "common.wx/ui/kqxcommandevent.h"

wxDEFINE_EVENT(kqxEVT_COMMAND, kqxCommandEvent);

kqxCommandEvent::kqxCommandEvent(const wxString& text) : wxCommandEvent(kqxEVT_COMMAND, 0)
{
    SetString(text);
}

kqxCommandEvent::kqxCommandEvent(wxEventType type, int id) : wxCommandEvent(type, id) {}

kqxCommandEvent::kqxCommandEvent(const wxCommandEvent& other) : wxCommandEvent(other.GetEventType(), other.GetId())
{
    SetString(other.GetString());
}

// Posting queues a clone, so the sender's event may be a local that ends before the handler runs.
wxEvent* kqxCommandEvent::Clone() const
{
    return new kqxCommandEvent(*this);
}
