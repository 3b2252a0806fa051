/*
 * Turns each library call into one framed request on the serial port and waits for the answer that
 * belongs to it. The public methods check their arguments and build the payload. Table, page and
 * login calls then go through Call, which insists on a session, while Online and Offline use
 * Exchange directly because they start and end that session. Exchange numbers, sends and repeats a
 * request, and Receive picks its answer out of the incoming bytes. The order is SetComPort, then
 * Online, then the other calls.
 */
#include "platform/spf/spfclient.h"

#include "platform/comports.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace kqp
{
namespace
{
// Never negative. Fractions are cut off, so 0.9 ms left counts as 0, which Receive takes as the
// time-out.
int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The table number goes low byte first: table 0x0102 begins the request with 02 01.
std::vector<uint8_t> TableRequest(uint16_t table)
{
    std::vector<uint8_t> request;
    AppendUInt16(request, table);
    return request;
}

// Five bytes: the type, then the address with its lowest byte first.
std::vector<uint8_t> PageRequest(uint8_t type, uint32_t address)
{
    std::vector<uint8_t> request{type};
    AppendUInt32(request, address);
    return request;
}
}

uint8_t SpfClient::SetComPort(int port, int baud)
{
    // The old port and session go before the new port is checked, so a failed call leaves neither
    // behind.
    m_port.Close();
    m_online = false;
    if (port <= 0)
        return SpfPortNotOpened;
    if (!m_port.Open(ComPortName(static_cast<unsigned>(port)), baud))
    {
        // The caller learns only the code; the reason goes to the console.
        std::fprintf(stderr, "Spf_LQ: %s\n", m_port.GetErrorText().c_str());
        return SpfPortNotOpened;
    }
    return SpfOk;
}

uint8_t SpfClient::Online()
{
    // With a closed port Exchange would make no attempt and give SpfNoAnswer; this check tells the
    // caller the real reason.
    if (!m_port.IsOpen())
        return SpfPortNotOpened;
    std::vector<uint8_t> answer;
    const uint8_t result = Exchange(SpfOperation::Online, {}, answer, Attempts);
    // A failed repeat of Online also ends a session that was running before.
    m_online = result == SpfOk;
    return result;
}

void SpfClient::Offline()
{
    if (!m_online)
        return;
    // Cleared before the exchange, so the session is over for the caller whether or not the drive
    // answers.
    m_online = false;
    // The drive ends a session by itself when it hears nothing, so one attempt will do.
    std::vector<uint8_t> answer;
    Exchange(SpfOperation::Offline, {}, answer, 1);
}

uint8_t SpfClient::Login(const char* name)
{
    if (!name)
        return SpfBadRequest;
    // Looks at 64 bytes at most: a word of 63 characters passes, while one without a terminator in
    // those 64 bytes gives 64 and is refused.
    const size_t length = strnlen(name, 64);
    if (length == 64)
        return SpfBadRequest;
    std::vector<uint8_t> answer;
    return Call(SpfOperation::Login, std::vector<uint8_t>(name, name + length), answer);
}

uint8_t SpfClient::ReadTable(uint16_t table, uint8_t* length, uint8_t* data)
{
    if (!length || !data || *length > MaxData)
        return SpfBadRequest;
    std::vector<uint8_t> request = TableRequest(table);
    request.push_back(*length);
    std::vector<uint8_t> answer;
    const uint8_t result = Call(SpfOperation::ReadTable, request, answer);
    if (result != SpfOk)
        return result;
    // Checked before the copy, because a valid frame may carry up to 300 bytes and the caller's
    // area holds 250. With *length preset to 10, an answer of 11 bytes is refused and data and
    // *length stay untouched.
    if (answer.size() > MaxData || (*length != 0 && answer.size() > *length))
        return SpfNoAnswer;
    std::memcpy(data, answer.data(), answer.size());
    *length = static_cast<uint8_t>(answer.size());
    return SpfOk;
}

uint8_t SpfClient::WriteTable(uint16_t table, uint8_t length, const uint8_t* data)
{
    if (length > MaxData || (!data && length > 0))
        return SpfBadRequest;
    std::vector<uint8_t> request = TableRequest(table);
    request.insert(request.end(), data, data + length);
    std::vector<uint8_t> answer;
    return Call(SpfOperation::WriteTable, request, answer);
}

uint8_t SpfClient::WriteReadTable(uint16_t table, uint8_t direction, uint8_t* length, uint8_t* data)
{
    if (direction > 1 || !length || !data || *length > MaxData)
        return SpfBadRequest;
    std::vector<uint8_t> request = TableRequest(table);
    request.push_back(direction);
    request.insert(request.end(), data, data + *length);
    std::vector<uint8_t> answer;
    const uint8_t result = Call(SpfOperation::WriteReadTable, request, answer);
    // For direction 0 the status is the whole result; a payload in the answer is ignored.
    if (result != SpfOk || direction == 0)
        return result;
    // The answer is not held against *length, which counted the request bytes here. Four bytes
    // sent may bring back 250, so data needs room for MaxData.
    if (answer.size() > MaxData)
        return SpfNoAnswer;
    std::memcpy(data, answer.data(), answer.size());
    *length = static_cast<uint8_t>(answer.size());
    return SpfOk;
}

uint8_t SpfClient::ReadPage(uint8_t type, uint32_t address, uint8_t length, uint8_t* data)
{
    if (length > MaxData || (!data && length > 0))
        return SpfBadRequest;
    std::vector<uint8_t> request = PageRequest(type, address);
    request.push_back(length);
    std::vector<uint8_t> answer;
    const uint8_t result = Call(SpfOperation::ReadPage, request, answer);
    if (result != SpfOk)
        return result;
    // A short answer is refused as well as a long one, so success means that the whole requested
    // range was filled.
    if (answer.size() != length)
        return SpfNoAnswer;
    std::memcpy(data, answer.data(), answer.size());
    return SpfOk;
}

uint8_t SpfClient::WritePage(uint8_t type, uint32_t address, uint8_t length, const uint8_t* data)
{
    if (length > MaxData || (!data && length > 0))
        return SpfBadRequest;
    std::vector<uint8_t> request = PageRequest(type, address);
    request.insert(request.end(), data, data + length);
    std::vector<uint8_t> answer;
    return Call(SpfOperation::WritePage, request, answer);
}

uint8_t SpfClient::Call(SpfOperation operation, const std::vector<uint8_t>& request, std::vector<uint8_t>& answer)
{
    if (!m_online)
        return SpfNotOnline;
    const uint8_t result = Exchange(operation, request, answer, Attempts);
    // A mere SpfNoAnswer with the port still open keeps the session, so the next call may try
    // again.
    if (result == SpfNotOnline || !m_port.IsOpen())
        m_online = false;
    return result;
}

uint8_t SpfClient::Exchange(SpfOperation operation, const std::vector<uint8_t>& request,
                            std::vector<uint8_t>& answer, int attempts)
{
    SpfFrame frame;
    // One number serves all attempts, so a late answer to the first attempt still counts during
    // the second. The drive may therefore receive the same request more than once. The number
    // wraps from 255 to 0.
    frame.sequence = ++m_sequence;
    frame.operation = static_cast<uint8_t>(operation);
    frame.payload = request;
    // Encode gives nothing for a payload above 300 bytes; the largest built here is a page write
    // with 5 + 250 = 255.
    const std::vector<uint8_t> bytes = frame.Encode();
    for (int attempt = 0; attempt < attempts && m_port.IsOpen(); ++attempt)
    {
        // What came before this request is stale: an answer that came too late.
        m_port.DiscardInput();
        // The start of a frame left in the reader would otherwise be joined to the bytes of the
        // new answer.
        m_reader.Clear();
        SpfFrame reply;
        // Writing and waiting have 500 ms each, so three attempts can block the caller for about 3
        // seconds.
        if (m_port.Write(bytes.data(), bytes.size(), AnswerTimeoutMs) && Receive(frame.sequence, operation, reply))
        {
            answer = std::move(reply.payload);
            // Any status from the drive, an error too, ends the attempts; only a missing answer is
            // retried.
            return reply.status;
        }
    }
    return SpfNoAnswer;
}

bool SpfClient::Receive(uint8_t sequence, SpfOperation operation, SpfFrame& answer)
{
    // One deadline covers all reads of the attempt, so echoes and stray bytes cannot prolong it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerTimeoutMs);
    for (;;)
    {
        while (m_reader.Next(answer))
        {
            // The line may echo requests, and a late answer of an earlier call may follow.
            if (answer.answer && answer.sequence == sequence && answer.operation == static_cast<uint8_t>(operation))
                return true;
        }
        uint8_t buffer[SpfHeaderSize + SpfMaxPayload + SpfChecksumSize];
        const int timeout = RemainingMs(deadline);
        // Read waits for the full size it is asked for, so only the missing bytes are requested;
        // asking for the whole buffer would run into the time-out after every short answer.
        // Missing never exceeds the buffer's 308 bytes.
        const int got = timeout > 0 ? m_port.Read(buffer, m_reader.Missing(), timeout) : 0;
        if (got <= 0)
            return false;
        m_reader.Add(buffer, static_cast<size_t>(got));
    }
}
}
