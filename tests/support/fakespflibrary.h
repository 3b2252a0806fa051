// A first-family drive played in memory behind a binding of the protocol
// library, for tests of the link and its operations without a serial line.
// Every call is logged; answers and failures are set up by the test.
#pragma once
#include "movrix/spf_lq.h"
#include "movrix/spfconnection.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kqtest
{
using Bytes = std::vector<uint8_t>;

struct FakeSpfCall
{
    std::string name;   // the library function
    unsigned table = 0; // or the page type
    uint32_t address = 0;
    Bytes data;         // the bytes sent, or the request of a query
};

struct FakeSpfDrive
{
    // A QS drive with firmware 3.92, serial number "2331700042318", feature
    // byte 4, every parameter available and the name "Pump P3" in MMI record 31.
    FakeSpfDrive();
    void SetFirmwareWord(uint16_t word);
    void SetBoard(uint8_t board);

    // SetCOMPort, Online and Login results; Online only answers 0 after a good SetCOMPort.
    int portResult = 0;
    int onlineResult = 0;
    std::string loginWord = "VEVODE";
    // RD_Table answers by table; the preset length cuts them.
    std::map<uint16_t, Bytes> tables;
    // Query answers (WR_RD_Table direction 1) by table and record number (the
    // first one or two request bytes); a missing record answers 1.
    std::map<std::pair<uint16_t, uint16_t>, Bytes> records;
    // Codes that every call on a table (or a page address) gets.
    std::map<uint16_t, int> failingTables;
    std::map<uint32_t, int> failingPages;
    // Codes for the next exchanges in order, before anything else is looked at.
    std::deque<int> nextCodes;
    // Pages of types 0 and 1 (one memory) and of type 128 (flash); unset bytes read 0.
    std::map<uint32_t, uint8_t> memory;
    std::map<uint32_t, uint8_t> flash;
    bool spoilFlashReads = false;

    bool online = false;
    int port = -1;
    int baud = -1;
    std::vector<FakeSpfCall> calls;

    // The calls of one library function.
    std::vector<FakeSpfCall> CallsOf(const std::string& name) const;
    void SetMemory(uint32_t address, const Bytes& bytes);
    Bytes Memory(uint32_t address, size_t length) const;
};

class FakeSpfLibrary : public SPF::SPF_LQ
{
public:
    explicit FakeSpfLibrary(FakeSpfDrive& drive);

    unsigned char SetCOMPort(int port, int baud) override;
    unsigned char Online() override;
    void Offline() override;
    unsigned char Login(char* name) override;
    unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data) override;
    unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char* data) override;
    unsigned char RD_Page(unsigned char type, unsigned int address, unsigned char length,
                          unsigned char* data) override;
    unsigned char WR_Page(unsigned char type, unsigned int address, unsigned char length,
                          unsigned char* data) override;
    unsigned char WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                              unsigned char* data) override;

private:
    // The code of an exchange before its answer: a queued code, not online, a
    // failing table or page.
    template <typename Key>
    int Precheck(const std::map<Key, int>& failing, Key key);
    std::map<uint32_t, uint8_t>& PageMemory(unsigned char type);

    FakeSpfDrive& m_drive;
};

// A link whose binding is a FakeSpfLibrary on the drive, and whose pauses are only noted.
class FakeSpfConnection : public SPF::Connection
{
public:
    explicit FakeSpfConnection(FakeSpfDrive& drive) : m_drive(drive) {}
    const std::vector<int>& Pauses() const { return m_pauses; }

protected:
    std::unique_ptr<SPF::SPF_LQ> CreateBinding() override;
    void Pause(int milliseconds) override { m_pauses.push_back(milliseconds); }

private:
    FakeSpfDrive& m_drive;
    std::vector<int> m_pauses;
};
}
