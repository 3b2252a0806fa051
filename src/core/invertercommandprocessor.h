// The base of every command object that a document or dialog queues on a
// communication thread: it remembers who wants the reply and the result of its
// last run.
#pragma once
#include "common.wx/threads/threadcommandprocessor.h"
#include "core/writeticket.h"

#include <cstdint>

class InverterComThread;
class wxEvent;
class wxEvtHandler;

class InverterCommandProcessor : public kqx::ThreadCommandProcessor
{
public:
    explicit InverterCommandProcessor(wxEvtHandler* replyHandler = nullptr) : m_replyHandler(replyHandler) {}
    ~InverterCommandProcessor() override { m_replyHandler = nullptr; }

    wxEvtHandler* GetReplyHandler() const { return m_replyHandler; }
    // The ticket that the command's reply carries.
    WriteTicket GetWriteTicket() const { return WriteTicket(GetId()); }
    // 1 until a run stored its code (a run without a thread leaves 1).
    int32_t GetResult() const { return m_result; }
    void SetResult(int32_t result) { m_result = result; }

    // Posts a copy of the event, with the command's ticket as its id, to the
    // command's own handler, else to the thread's reply handler, else nowhere. A command queued before its
    // thread changed hands never replies to its own handler any more: the
    // handler detached and may be gone.
    void PostReply(InverterComThread* thread, const wxEvent& event) const;

private:
    friend class InverterComThread;

    wxEvtHandler* m_replyHandler;
    int32_t m_result = 1;
    // The thread's hand-over count when the command was queued; 0 when it was not.
    uint64_t m_queuedInHandover = 0;
};
