// The post functions of the second family (GUI thread): each builds a command
// or read request for the document's thread and queues it (50 ms list lock).
// All give false without a thread or when nothing was queued; a command that
// was not queued is deleted unrun. The writes give the ticket that their
// answer carries. A setpoint replaces one that still waits, and takes over its
// ticket: its answer answers both.
#pragma once
#include "core/writeticket.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class NubraxoComThread;
class wxEvtHandler;

bool PostNubraxoConnect(NubraxoComThread* thread, const wxString& portText);
// The id's read group, in the normal or the priority queue.
bool PostNubraxoRead(NubraxoComThread* thread, uint32_t id);
bool PostNubraxoReadPriority(NubraxoComThread* thread, uint32_t id);
// Every id of the list as it is, in the normal queue.
bool RequestNubraxoValueList(NubraxoComThread* thread, const std::vector<uint32_t>& ids);
// The parameter ids 0x20000-0x201E0, in the normal queue.
bool RequestAllNubraxoParameters(NubraxoComThread* thread);
bool PostNubraxoReadParameterList(NubraxoComThread* thread, wxEvtHandler* replyHandler);
WriteTicket PostNubraxoSetParameter(NubraxoComThread* thread, uint32_t id, uint16_t rawValue,
                                    wxEvtHandler* replyHandler);
WriteTicket PostNubraxoSendSetpoint(NubraxoComThread* thread, wxEvtHandler* replyHandler, double setpoint);
WriteTicket PostNubraxoSendRemoteOnOff(NubraxoComThread* thread, bool on, wxEvtHandler* replyHandler);
bool PostNubraxoRestoreDefaultParamSet(NubraxoComThread* thread, wxEvtHandler* replyHandler);
// The ticket that the reset's reply carries; none when it was not queued.
WriteTicket PostNubraxoResetDrive(NubraxoComThread* thread, wxEvtHandler* replyHandler);
bool PostNubraxoScopeStart(NubraxoComThread* thread, int32_t durationMs, int32_t intervalMs, bool endless,
                           bool stopOnError, bool stopOnVirtualOutput);
bool PostNubraxoScopeStop(NubraxoComThread* thread);
