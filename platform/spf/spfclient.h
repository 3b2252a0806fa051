// The one connection of a loaded copy of the stand-in protocol library: its
// serial port, whether the drive is online, and the exchange of one request
// and one answer per call with a time-out and a bounded number of attempts
// (platform/README.md).
#pragma once
#include "platform/serialport.h"
#include "platform/spfframereader.h"

namespace kqp
{
class SpfClient
{
public:
    // Each attempt waits this long for the answer.
    static constexpr int AnswerTimeoutMs = 500;
    // Attempts per call before the call gives SpfNoAnswer.
    static constexpr int Attempts = 3;
    // The largest data area of a call.
    static constexpr unsigned MaxData = 250;

    uint8_t SetComPort(int port, int baud);
    uint8_t Online();
    void Offline();
    uint8_t Login(const char* name);
    uint8_t ReadTable(uint16_t table, uint8_t* length, uint8_t* data);
    uint8_t WriteTable(uint16_t table, uint8_t length, const uint8_t* data);
    uint8_t WriteReadTable(uint16_t table, uint8_t direction, uint8_t* length, uint8_t* data);
    uint8_t ReadPage(uint8_t type, uint32_t address, uint8_t length, uint8_t* data);
    uint8_t WritePage(uint8_t type, uint32_t address, uint8_t length, const uint8_t* data);

private:
    // An exchange of a session: SpfNotOnline without one, and the session ends
    // when the drive answers that it has none or the port failed.
    uint8_t Call(SpfOperation operation, const std::vector<uint8_t>& request, std::vector<uint8_t>& answer);
    // The drive's status, or SpfNoAnswer when no attempt got a valid answer.
    uint8_t Exchange(SpfOperation operation, const std::vector<uint8_t>& request, std::vector<uint8_t>& answer,
                     int attempts);
    bool Receive(uint8_t sequence, SpfOperation operation, SpfFrame& answer);

    SerialPort m_port;
    SpfFrameReader m_reader;
    bool m_online = false;
    uint8_t m_sequence = 0;
};
}
