// Pairs the answer of a write with the write: the id of the command that
// carries the write, which its reply carries as its event id. A ticket that
// tests false stands for nothing queued.
#pragma once
#include <wx/event.h>

#include <cstdint>

class WriteTicket
{
public:
    WriteTicket() = default;
    explicit WriteTicket(int32_t commandId) : m_commandId(commandId) {}
    // The ticket of the write that the reply answers; none for a reply of no command.
    static WriteTicket Of(const wxEvent& reply) { return WriteTicket(reply.GetId()); }

    explicit operator bool() const { return m_commandId != 0; }
    bool operator==(const WriteTicket& other) const { return m_commandId == other.m_commandId; }
    bool operator!=(const WriteTicket& other) const { return !(*this == other); }
    int32_t GetCommandId() const { return m_commandId; }

private:
    int32_t m_commandId = 0;
};
