/*
 * Carries one request at a time over the serial line and waits for its answer. Read puts the
 * address before the arguments and hands over to Exchange, which frames, sends and retries, while
 * Receive picks the matching reply out of the incoming bytes. ReadList repeats Read with a rising
 * start index until the drive's total is reached. Initialize and then Enable must succeed before a
 * read; one recursive mutex guards the port, the frame reader and the sequence number.
 */
#include "platform/drivesupport/drivesupportclient.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kqp
{
namespace
{
int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Held at 0 once the deadline has passed, which Receive takes as time up.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

int LineBaud()
{
    const char* text = std::getenv("KQ_DRIVESUPPORT_BAUD");
    const int baud = text ? std::atoi(text) : 0;
    // Unset, non-numeric, zero or negative text ends up as the default rate.
    return baud > 0 ? baud : DriveSupportClient::DefaultBaud;
}
}

uint32_t DriveSupportClient::Initialize(const std::string& port)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Even a failed call ends the old session, so Enable has to follow a new Initialize.
    m_enabled = false;
    m_port.Close();
    if (!m_port.Open(port, LineBaud()))
    {
        // The caller learns only the number; the reason goes to the console.
        std::fprintf(stderr, "DriveSupportWrapper: %s\n", m_port.GetErrorText().c_str());
        return DsPortNotOpened;
    }
    return DsOk;
}

uint32_t DriveSupportClient::Enable()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_port.IsOpen())
        return DsNotEnabled;
    m_enabled = true;
    return DsOk;
}

void DriveSupportClient::Disable()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_enabled = false;
    m_port.Close();
}

uint32_t DriveSupportClient::Read(DriveSupportOperation operation, int32_t address,
                                  const std::vector<uint8_t>& arguments, std::vector<uint8_t>& answer)
{
    if (address < 0 || address > 255)
        return DsBadArgument;
    std::vector<uint8_t> request{static_cast<uint8_t>(address)};
    request.insert(request.end(), arguments.begin(), arguments.end());
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return Exchange(operation, request, answer);
}

uint32_t DriveSupportClient::ReadList(int32_t address, int32_t deviceType,
                                      const std::function<void(int32_t, int32_t)>& entry)
{
    // Held across the whole list, so no other thread's request slips in between; Read locks it
    // again, which needs the recursive mutex. The callback runs under it too.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_progress = 0;
    std::vector<uint8_t> answer;
    for (uint16_t next = 0;;)
    {
        std::vector<uint8_t> arguments{static_cast<uint8_t>(deviceType)};
        AppendUInt16(arguments, next);
        const uint32_t result = Read(DriveSupportOperation::ReadList, address, arguments, answer);
        if (result != DsOk)
            return result;
        // Total count, then whole entries.
        if (answer.size() < 2 || (answer.size() - 2) % DriveSupportListEntrySize != 0)
            return DsNoAnswer;
        const uint16_t total = GetUInt16(answer.data());
        const size_t count = (answer.size() - 2) / DriveSupportListEntrySize;
        for (size_t i = 0; i < count; ++i)
        {
            const uint8_t* item = answer.data() + 2 + i * DriveSupportListEntrySize;
            entry(GetUInt16(item), static_cast<int32_t>(GetUInt32(item + 2)));
        }
        next = static_cast<uint16_t>(next + count);
        // With 100 parameters and 40 per answer the requests start at 0, 40 and 80, and progress
        // shows 40, then 80, then 100. An answer without entries also ends the loop, since the
        // same index would otherwise be asked for again without end.
        if (count == 0 || next >= total)
            break;
        m_progress = static_cast<int32_t>(100u * next / total);
    }
    m_progress = 100;
    return DsOk;
}

uint32_t DriveSupportClient::Exchange(DriveSupportOperation operation, const std::vector<uint8_t>& request,
                                      std::vector<uint8_t>& answer)
{
    if (!m_enabled)
        return DsNotEnabled;
    SpfFrame frame;
    // The attempts share one number, so a late answer to the first still counts during the second.
    // After 255 it wraps to 0.
    frame.sequence = ++m_sequence;
    frame.operation = static_cast<uint8_t>(operation);
    frame.payload = request;
    const std::vector<uint8_t> bytes = frame.Encode();
    for (int attempt = 0; attempt < Attempts && m_port.IsOpen(); ++attempt)
    {
        // What came before this request is stale: an answer that came too late.
        m_port.DiscardInput();
        m_reader.Clear();
        SpfFrame reply;
        if (m_port.Write(bytes.data(), bytes.size(), AnswerTimeoutMs) && Receive(frame.sequence, frame.operation, reply))
        {
            answer = std::move(reply.payload);
            // A refusal by the drive is an answer as well: it is passed on and not retried.
            return reply.status;
        }
    }
    return DsNoAnswer;
}

bool DriveSupportClient::Receive(uint8_t sequence, uint8_t operation, SpfFrame& answer)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerTimeoutMs);
    for (;;)
    {
        while (m_reader.Next(answer))
        {
            // Several drives share the line: only the answer to this request counts.
            if (answer.answer && answer.sequence == sequence && answer.operation == operation)
                return true;
        }
        uint8_t buffer[SpfHeaderSize + SpfMaxPayload + SpfChecksumSize];
        const int timeout = RemainingMs(deadline);
        // The port's Read waits for the full size asked for, so asking for more than the frame
        // still lacks would hold up a complete answer until the deadline.
        const int got = timeout > 0 ? m_port.Read(buffer, m_reader.Missing(), timeout) : 0;
        if (got <= 0)
            return false;
        m_reader.Add(buffer, static_cast<size_t>(got));
    }
}
}
