// The one instance state of a loaded copy of the stand-in drive-support
// library: its serial port, whether communication is enabled, the progress of
// a list read, and the exchange of one request and one answer per call with a
// time-out and a bounded number of attempts (platform/README.md). Drives on
// the line are told apart by the bus address at the start of each request.
#pragma once
#include "platform/drivesupportprotocol.h"
#include "platform/serialport.h"
#include "platform/spfframereader.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kqp
{
class DriveSupportClient
{
public:
    static constexpr int AnswerTimeoutMs = 500;
    static constexpr int Attempts = 3;
    // The line's baud rate unless KQ_DRIVESUPPORT_BAUD names another.
    static constexpr int DefaultBaud = 19200;

    uint32_t Initialize(const std::string& port);
    uint32_t Enable();
    void Disable();

    uint32_t Read(DriveSupportOperation operation, int32_t address, const std::vector<uint8_t>& arguments,
                  std::vector<uint8_t>& answer);
    uint32_t ReadList(int32_t address, int32_t deviceType, const std::function<void(int32_t, int32_t)>& entry);
    int32_t GetProgress() const { return m_progress.load(); }

private:
    uint32_t Exchange(DriveSupportOperation operation, const std::vector<uint8_t>& request,
                      std::vector<uint8_t>& answer);
    bool Receive(uint8_t sequence, uint8_t operation, SpfFrame& answer);

    std::recursive_mutex m_mutex;
    SerialPort m_port;
    SpfFrameReader m_reader;
    bool m_enabled = false;
    uint8_t m_sequence = 0;
    // Asked by a GUI thread while a list read runs on another.
    std::atomic<int32_t> m_progress{0};
};
}
