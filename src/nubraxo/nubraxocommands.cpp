/*
 * Turns requests from the program into work queued on a NubraxoComThread. Writes and other actions
 * become command objects, while plain reads are queued as value ids. A null thread is allowed
 * throughout and gives false or an empty ticket, the same answer as a queue that did not accept
 * the work. Success therefore means queued, not carried out; a command's outcome comes later in
 * its reply.
 */
#include "nubraxo/nubraxocommands.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnectcommand.h"
#include "nubraxo/nubraxooscilloscopecommand.h"
#include "nubraxo/nubraxoreadparameterlistcommand.h"
#include "nubraxo/nubraxoresetdrivecommand.h"
#include "nubraxo/nubraxorestoredefaultparamsetcommand.h"
#include "nubraxo/nubraxosendremoteonoffcommand.h"
#include "nubraxo/nubraxosendsetpointcommand.h"
#include "nubraxo/nubraxosetparametercommand.h"
#include "nubraxo/nubraxovalueids.h"

#include <memory>

namespace
{
const int LockTimeoutMs = 50;
const uint32_t FirstParameterId = 0x20000;
// The last id is included in the range, so 0x20000 to 0x201E0 makes 481 ids.
const uint32_t LastParameterId = 0x201E0;

bool Add(NubraxoComThread* thread, std::unique_ptr<NubraxoCommandProcessor> command)
{
    return thread && thread->AddCommand(std::move(command), LockTimeoutMs);
}

WriteTicket AddWrite(NubraxoComThread* thread, std::unique_ptr<NubraxoCommandProcessor> command)
{
    // The ticket has to be read before the move, since the command belongs to the thread
    // afterwards and may no longer exist. If it is not queued, the caller gets an empty ticket
    // instead of one that no reply would match.
    const WriteTicket ticket = command->GetWriteTicket();
    return Add(thread, std::move(command)) ? ticket : WriteTicket();
}
}

bool PostNubraxoConnect(NubraxoComThread* thread, const wxString& portText)
{
    return thread && Add(thread, std::make_unique<NubraxoConnectCommand>(portText));
}

bool PostNubraxoRead(NubraxoComThread* thread, uint32_t id)
{
    // The request is queued under the id of the value's group, not under the id itself.
    // RequestNubraxoValueList, in contrast, passes its ids on unchanged.
    return thread &&
           thread->AddRequest(GetNubraxoValueGroupId(id), kqx::DeviceComThread::NormalQueue, LockTimeoutMs);
}

bool PostNubraxoReadPriority(NubraxoComThread* thread, uint32_t id)
{
    return thread &&
           thread->AddRequest(GetNubraxoValueGroupId(id), kqx::DeviceComThread::PriorityQueue, LockTimeoutMs);
}

bool RequestNubraxoValueList(NubraxoComThread* thread, const std::vector<uint32_t>& ids)
{
    return thread && thread->AddRequests(ids, kqx::DeviceComThread::NormalQueue, LockTimeoutMs);
}

bool RequestAllNubraxoParameters(NubraxoComThread* thread)
{
    std::vector<uint32_t> ids;
    for (uint32_t id = FirstParameterId; id <= LastParameterId; ++id)
        ids.push_back(id);
    return RequestNubraxoValueList(thread, ids);
}

bool PostNubraxoReadParameterList(NubraxoComThread* thread, wxEvtHandler* replyHandler)
{
    return thread && Add(thread, std::make_unique<NubraxoReadParameterListCommand>(replyHandler));
}

WriteTicket PostNubraxoSetParameter(NubraxoComThread* thread, uint32_t id, uint16_t rawValue,
                                    wxEvtHandler* replyHandler)
{
    return AddWrite(thread, std::make_unique<NubraxoSetParameterCommand>(id, rawValue, replyHandler));
}

WriteTicket PostNubraxoSendSetpoint(NubraxoComThread* thread, wxEvtHandler* replyHandler, double setpoint)
{
    // This path does not go through Add, so it needs its own test for a null thread.
    // ReplaceOrAddCommand also takes no lock timeout, and the ticket is made from what it returns
    // instead of being read from the command.
    if (!thread)
        return WriteTicket();
    auto command = std::make_unique<NubraxoSendSetpointCommand>(replyHandler, setpoint);
    return WriteTicket(thread->ReplaceOrAddCommand(std::move(command)));
}

WriteTicket PostNubraxoSendRemoteOnOff(NubraxoComThread* thread, bool on, wxEvtHandler* replyHandler)
{
    return AddWrite(thread, std::make_unique<NubraxoSendRemoteOnOffCommand>(replyHandler, on));
}

bool PostNubraxoRestoreDefaultParamSet(NubraxoComThread* thread, wxEvtHandler* replyHandler)
{
    return thread && Add(thread, std::make_unique<NubraxoRestoreDefaultParamSetCommand>(replyHandler));
}

WriteTicket PostNubraxoResetDrive(NubraxoComThread* thread, wxEvtHandler* replyHandler)
{
    return AddWrite(thread, std::make_unique<NubraxoResetDriveCommand>(replyHandler));
}

bool PostNubraxoScopeStart(NubraxoComThread* thread, int32_t durationMs, int32_t intervalMs, bool endless,
                           bool stopOnError, bool stopOnVirtualOutput)
{
    return thread && Add(thread, std::make_unique<NubraxoOscilloscopeCommand>(
                                     NubraxoOscilloscopeCommand::Start, durationMs, intervalMs, endless, stopOnError,
                                     stopOnVirtualOutput));
}

bool PostNubraxoScopeStop(NubraxoComThread* thread)
{
    // Stopping is a queued command like the start, so it too runs on the thread; the recording
    // settings are left to the constructor's defaults.
    return thread && Add(thread, std::make_unique<NubraxoOscilloscopeCommand>(NubraxoOscilloscopeCommand::Stop));
}
