/*
 * Drives an emulated first-family drive through the SPF library and unpacks the bytes it answers
 * with. A test connects first, which sets the port, goes online and logs in; table and page calls
 * then pass the library's result code on, 0 meaning success. The free functions build a record
 * request and read numbers and texts out of answers, with a recognizable result when the bytes are
 * too short.
 */
#include "support/spfdrive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kqtest
{
const char SpfDrive::LoginWord[] = "VEVODE";

SpfDrive::SpfDrive(const ScopedPortsFolder& ports, int port, const std::vector<std::string>& options)
    : m_emulator(options), m_port(port)
{
    EXPECT_TRUE(m_emulator.IsRunning());
    EXPECT_TRUE(ports.Link("COM" + std::to_string(port), m_emulator.Device()));
}

unsigned char SpfDrive::Connect(int baud, const std::string& login)
{
    // The first step that fails ends the sequence, and its code is returned.
    unsigned char result = m_spf.SetCOMPort(m_port, baud);
    if (result == 0)
        result = m_spf.Online();
    return result == 0 ? Login(login) : result;
}

unsigned char SpfDrive::Login(const std::string& word)
{
    // The library gets a writable, zero-terminated copy, not the caller's string.
    std::vector<char> text(word.begin(), word.end());
    text.push_back('\0');
    return m_spf.Login(text.data());
}

unsigned char SpfDrive::ReadTable(unsigned short table, SpfBytes& answer, unsigned char preset)
{
    unsigned char data[250] = {};
    // The length goes in as the preset and is read back as the answer's size.
    unsigned char length = preset;
    const unsigned char result = m_spf.RD_Table(table, &length, data);
    // A failed call empties the answer, so no bytes of an earlier one remain.
    answer.assign(data, data + (result == 0 ? length : 0));
    return result;
}

unsigned char SpfDrive::Query(unsigned short table, const SpfBytes& request, SpfBytes& answer)
{
    unsigned char data[250] = {};
    std::copy(request.begin(), request.end(), data);
    unsigned char length = static_cast<unsigned char>(request.size());
    // The request and the answer share this buffer, so a request may hold at most 250 bytes.
    const unsigned char result = m_spf.WR_RD_Table(table, 1, &length, data);
    answer.assign(data, data + (result == 0 ? length : 0));
    return result;
}

unsigned char SpfDrive::WriteChecked(unsigned short table, SpfBytes data)
{
    // Taken before the resize: 4 bytes of data are sent as length 4, though the buffer then holds
    // 250.
    unsigned char length = static_cast<unsigned char>(data.size());
    data.resize(250);
    return m_spf.WR_RD_Table(table, 0, &length, data.data());
}

unsigned char SpfDrive::ReadPage(unsigned char type, unsigned int address, unsigned char length, SpfBytes& answer)
{
    // Sized beforehand, as the library gets a bare pointer; after a failure the answer still has
    // this length.
    answer.assign(length, 0);
    return m_spf.RD_Page(type, address, length, answer.data());
}

unsigned char SpfDrive::WritePage(unsigned char type, unsigned int address, SpfBytes data)
{
    return m_spf.WR_Page(type, address, static_cast<unsigned char>(data.size()), data.data());
}

void LeaveDriveRunningUnderPCControl(int port, float setpointPercent, bool running)
{
    SPF::SPF_LQ spf;
    ASSERT_EQ(0, spf.SetCOMPort(port, 38400));
    ASSERT_EQ(0, spf.Online());
    // The array's size counts the terminating zero, so 7 characters are copied.
    std::vector<char> login(SpfDrive::LoginWord, SpfDrive::LoginWord + sizeof(SpfDrive::LoginWord));
    ASSERT_EQ(0, spf.Login(login.data()));
    unsigned char setpoint[4];
    std::memcpy(setpoint, &setpointPercent, sizeof(setpoint));
    // The setpoint is written before the on/off word, so a drive switched on already has it.
    ASSERT_EQ(0, spf.WR_Table(108, sizeof(setpoint), setpoint));
    // Remote on/off: 1118 takes the drive stopped, 1119 running.
    unsigned char onOff[4] = {static_cast<unsigned char>(running ? 0x5F : 0x5E), 0x04, 0, 0};
    ASSERT_EQ(0, spf.WR_Table(186, sizeof(onOff), onOff));
    spf.Offline();
}

SpfBytes SpfRecordRequest(unsigned number)
{
    // The number goes low byte first: 300 gives 0x2C, 0x01, 5.
    return {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8), 5};
}

float SpfFloatAt(const SpfBytes& bytes, size_t offset)
{
    // NaN stays when the bytes end too early; it equals no expected value.
    float value = NAN;
    if (offset + sizeof(value) <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

unsigned SpfWordAt(const SpfBytes& bytes, size_t offset)
{
    // Low byte first: 0x5E, 0x04 give 1118. The value for missing bytes lies outside the 16-bit
    // range.
    return offset + 2 <= bytes.size() ? bytes[offset] | bytes[offset + 1] << 8 : 0xFFFFFFFF;
}

std::string SpfTextAt(const SpfBytes& bytes, size_t offset, size_t length)
{
    if (offset + length > bytes.size())
        return std::string();
    const std::string text(bytes.begin() + offset, bytes.begin() + offset + length);
    return text.substr(0, text.find('\0'));
}

std::string SpfSerialOf(const SpfBytes& identification)
{
    // Two fields, bytes 11 to 15 and 16 to 23, each cut at its own first zero, so padding in the
    // first does not hide the second.
    return SpfTextAt(identification, 11, 5) + SpfTextAt(identification, 16, 8);
}
}
