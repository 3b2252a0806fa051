/*
 * Answers the protocol library's calls from maps in memory instead of a serial line. All state
 * lives in the FakeSpfDrive that the test owns: each library call is logged there first, then the
 * table, record and page exchanges go through Precheck for a failure code, and only a 0 lets them
 * touch the data. The connection creates bindings that refer to the same drive, so the drive must
 * outlive them, and its log and online state carry over from one binding to the next.
 */
#include "support/fakespflibrary.h"

#include "common.wx/system/dllcopypool.h"

#include <algorithm>

namespace kqtest
{
namespace
{
const int NotOnline = 3;
const int AccessDenied = 5;
const int NoRecord = 1;
const int NoSuchTable = 41;
const uint8_t FlashPage = 128;

// A pool without copies: the fake binds nothing and answers every call itself.
DllCopyPool& EmptyPool()
{
    static DllCopyPool pool("/nonexistent/Spf_LQ.so");
    return pool;
}
}

FakeSpfDrive::FakeSpfDrive()
{
    Bytes identification(32, 0);
    const std::string serial = "2331700042318";
    // The serial number fills bytes 11 to 23 without a gap: "23317" at 11 to 15, then "00042318"
    // at 16 to 23.
    std::copy_n(serial.begin(), 5, identification.begin() + 11);
    std::copy_n(serial.begin() + 5, 8, identification.begin() + 16);
    tables[2] = identification;
    tables[89] = Bytes(40, 0);
    // The setters write into tables 89 and 2, so both must already have their full size here.
    SetFirmwareWord(0x0392);
    SetBoard(2);
    tables[179] = {4};
    tables[199] = Bytes(50, 0xFF);
    tables[200] = Bytes(50, 0xFF);
    Bytes name(60, 0);
    // The record repeats its own number in byte 0; the text starts at byte 20 and the zeros after
    // it end it.
    name[0] = 31;
    const std::string driveName = "Pump P3";
    std::copy(driveName.begin(), driveName.end(), name.begin() + 20);
    records[{90, 31}] = name;
}

void FakeSpfDrive::SetFirmwareWord(uint16_t word)
{
    // Low byte first: 0x0392 is stored as 0x92, 0x03.
    tables[89][0] = static_cast<uint8_t>(word);
    tables[89][1] = static_cast<uint8_t>(word >> 8);
}

void FakeSpfDrive::SetBoard(uint8_t board)
{
    tables[2][28] = board;
}

std::vector<FakeSpfCall> FakeSpfDrive::CallsOf(const std::string& name) const
{
    std::vector<FakeSpfCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&](const FakeSpfCall& call) { return call.name == name; });
    return found;
}

void FakeSpfDrive::SetMemory(uint32_t address, const Bytes& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        memory[address + static_cast<uint32_t>(i)] = bytes[i];
}

Bytes FakeSpfDrive::Memory(uint32_t address, size_t length) const
{
    Bytes bytes(length, 0);
    for (size_t i = 0; i < length; ++i)
    {
        // Looked up with find, so that reading an unset address adds no entry to the map.
        const auto found = memory.find(address + static_cast<uint32_t>(i));
        if (found != memory.end())
            bytes[i] = found->second;
    }
    return bytes;
}

FakeSpfLibrary::FakeSpfLibrary(FakeSpfDrive& drive) : SPF::SPF_LQ(EmptyPool()), m_drive(drive)
{
}

unsigned char FakeSpfLibrary::SetCOMPort(int port, int baud)
{
    m_drive.calls.push_back({"SetCOMPort", 0, 0, {}});
    m_drive.port = port;
    m_drive.baud = baud;
    return static_cast<unsigned char>(m_drive.portResult);
}

unsigned char FakeSpfLibrary::Online()
{
    m_drive.calls.push_back({"Online", 0, 0, {}});
    // A port failure hides onlineResult, and any code other than 0 also takes a drive that was
    // online offline again.
    const int result = m_drive.portResult != 0 ? m_drive.portResult : m_drive.onlineResult;
    m_drive.online = result == 0;
    return static_cast<unsigned char>(result);
}

void FakeSpfLibrary::Offline()
{
    m_drive.calls.push_back({"Offline", 0, 0, {}});
    m_drive.online = false;
}

unsigned char FakeSpfLibrary::Login(char* name)
{
    const std::string word(name);
    m_drive.calls.push_back({"Login", 0, 0, Bytes(word.begin(), word.end())});
    if (!m_drive.online)
        return NotOnline;
    return word == m_drive.loginWord ? 0 : AccessDenied;
}

// Each exchange takes one queued code, and that code alone decides: a queued 0 lets the call
// through even when the drive is offline or the table is set to fail. With 0 and 5 queued, the
// first exchange succeeds and the second gets 5.
template <typename Key>
int FakeSpfLibrary::Precheck(const std::map<Key, int>& failing, Key key)
{
    if (!m_drive.nextCodes.empty())
    {
        const int code = m_drive.nextCodes.front();
        m_drive.nextCodes.pop_front();
        return code;
    }
    if (!m_drive.online)
        return NotOnline;
    const auto found = failing.find(key);
    return found != failing.end() ? found->second : 0;
}

unsigned char FakeSpfLibrary::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    // Logged before the checks, so failed calls are counted too; the byte kept is the length asked
    // for, before the answer overwrites it.
    m_drive.calls.push_back({"RD_Table", table, 0, Bytes{*length}});
    int result = Precheck(m_drive.failingTables, static_cast<uint16_t>(table));
    const auto found = m_drive.tables.find(table);
    if (result == 0 && found == m_drive.tables.end())
        result = NoSuchTable;
    if (result != 0)
        return static_cast<unsigned char>(result);
    // A preset length of 0 asks for the whole table. For a table of 40 bytes, 10 gives 10 bytes,
    // while 0 or 60 gives 40.
    const size_t size = *length != 0 ? std::min<size_t>(*length, found->second.size()) : found->second.size();
    std::copy_n(found->second.begin(), size, data);
    *length = static_cast<unsigned char>(size);
    return 0;
}

unsigned char FakeSpfLibrary::WR_Table(unsigned short table, unsigned char length, unsigned char* data)
{
    // The bytes are only logged: tables stays as it was, so a later RD_Table still gives the old
    // content.
    m_drive.calls.push_back({"WR_Table", table, 0, Bytes(data, data + length)});
    return static_cast<unsigned char>(Precheck(m_drive.failingTables, static_cast<uint16_t>(table)));
}

unsigned char FakeSpfLibrary::WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                                          unsigned char* data)
{
    m_drive.calls.push_back({direction == 1 ? "Query" : "WriteChecked", table, 0, Bytes(data, data + *length)});
    const int result = Precheck(m_drive.failingTables, static_cast<uint16_t>(table));
    if (result != 0 || direction != 1)
        return static_cast<unsigned char>(result);
    // The request names the record, low byte first except for table 116, which uses one byte: 31,
    // 0 on table 90 finds record 31. It must be read before the answer overwrites data.
    const uint16_t number = table == 116 ? data[0] : static_cast<uint16_t>(data[0] | data[1] << 8);
    const auto found = m_drive.records.find({table, number});
    if (found == m_drive.records.end())
        return NoRecord;
    // The whole record is copied whatever length came in, so the caller's buffer must have room
    // for it.
    std::copy(found->second.begin(), found->second.end(), data);
    *length = static_cast<unsigned char>(found->second.size());
    return 0;
}

std::map<uint32_t, uint8_t>& FakeSpfLibrary::PageMemory(unsigned char type)
{
    return type == FlashPage ? m_drive.flash : m_drive.memory;
}

unsigned char FakeSpfLibrary::RD_Page(unsigned char type, unsigned int address, unsigned char length,
                                      unsigned char* data)
{
    m_drive.calls.push_back({"RD_Page", type, address, Bytes{length}});
    // Only the start address is compared with failingPages: a code set for 0x110 does not stop a
    // read of 32 bytes from 0x100.
    const int result = Precheck(m_drive.failingPages, static_cast<uint32_t>(address));
    if (result != 0)
        return static_cast<unsigned char>(result);
    std::map<uint32_t, uint8_t>& memory = PageMemory(type);
    for (unsigned i = 0; i < length; ++i)
    {
        const auto found = memory.find(address + i);
        data[i] = found != memory.end() ? found->second : 0;
    }
    // Inverts the last byte of the answer, such as 0x12 to 0xED, and leaves the stored flash
    // unchanged, so that a read-back differs from what was written.
    if (type == FlashPage && m_drive.spoilFlashReads && length > 0)
        data[length - 1] = static_cast<unsigned char>(~data[length - 1]);
    return 0;
}

unsigned char FakeSpfLibrary::WR_Page(unsigned char type, unsigned int address, unsigned char length,
                                      unsigned char* data)
{
    m_drive.calls.push_back({"WR_Page", type, address, Bytes(data, data + length)});
    // A failing code returns before the first byte is stored, so a refused write changes nothing.
    const int result = Precheck(m_drive.failingPages, static_cast<uint32_t>(address));
    if (result != 0)
        return static_cast<unsigned char>(result);
    std::map<uint32_t, uint8_t>& memory = PageMemory(type);
    for (unsigned i = 0; i < length; ++i)
        memory[address + i] = data[i];
    return 0;
}

std::unique_ptr<SPF::SPF_LQ> FakeSpfConnection::CreateBinding()
{
    return std::make_unique<FakeSpfLibrary>(m_drive);
}
}
