/*
 * Defines the reset reply's type and stores the result code at construction; Clone copies both
 * when wxWidgets queues the event.
 */
#include "nubraxo/nubraxoresetdrivereplywxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_RESET_DRIVE_REPLY, NubraxoResetDriveReplyWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoResetDriveReplyWxEvent, wxCommandEvent);

NubraxoResetDriveReplyWxEvent::NubraxoResetDriveReplyWxEvent(int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_RESET_DRIVE_REPLY, 0), m_code(code)
{
}

wxEvent* NubraxoResetDriveReplyWxEvent::Clone() const
{
    return new NubraxoResetDriveReplyWxEvent(*this);
}
