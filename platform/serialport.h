// Serial ports reached by their COM names. A port that is open holds an
// exclusive flock on its device, so a second link, in this process or another,
// finds it busy. Neither the probe nor the open touches the modem lines.
#pragma once
#include <cstddef>
#include <string>

namespace kqp
{
enum class SerialError
{
    None,
    Missing,    // no link of that name, or no device behind it
    Permission, // the user may not open the device (not in the group "dialout")
    Busy,       // another link holds the device
    Other,      // not a serial device, an unsupported baud rate, a failed transfer
};

// Whether the port could be opened now: opens the device read/write,
// non-blocking, without becoming its controlling terminal, tries the lock and
// closes it again. Writes nothing anywhere.
SerialError ProbeComPort(const std::string& name);

// The process that holds a port's device locked, as /proc/locks tells it.
struct PortHolder
{
    int process = 0;  // 0: none found
    std::string name; // its command name, empty when it cannot be read
};
PortHolder FindComPortHolder(const std::string& name);

// The termios speed of a supported baud rate; false for any other rate.
bool BaudRateToSpeed(int baud, unsigned& speed);
// The baud rate of a termios speed; 0 for a speed that is not supported.
int SpeedToBaudRate(unsigned speed);

// A text for the log: the port, its device and why it failed.
std::string DescribeSerialError(SerialError error, const std::string& name, const std::string& device,
                                int systemError);

class SerialPort
{
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port in raw mode, 8 data bits, no parity, one stop bit; an open
    // port is closed first. On failure GetError and GetErrorText tell why.
    bool Open(const std::string& name, int baud);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Reads until size bytes came or timeoutMs passed; the bytes read, -1 when
    // the device failed.
    int Read(void* buffer, size_t size, int timeoutMs);
    // True when every byte was written within timeoutMs.
    bool Write(const void* data, size_t size, int timeoutMs);
    // Drops what was received and not read yet.
    void DiscardInput();

    SerialError GetError() const { return m_error; }
    const std::string& GetErrorText() const { return m_errorText; }

private:
    bool Fail(SerialError error, int systemError);

    int m_fd = -1;
    std::string m_name;
    std::string m_device;
    SerialError m_error = SerialError::None;
    std::string m_errorText;
};
}
