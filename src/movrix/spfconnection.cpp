#include "movrix/spfconnection.h"

#include "common.wx/threads/thread.h"
#include "movrix/spf_lq.h"
#include "movrix/spf_lq_simulation.h"
#include "movrix/spfrecords.h"
#include "movrix/spfsettings.h"
#include "movrix/spftableoperations.h"

#include <algorithm>
#include <cstring>

namespace SPF
{
namespace
{
const int DefaultBaudRate = 38400;
const int BluetoothPauseMs = 2000;
const uint8_t RebootCommand = 0x80;
const uint8_t DirectionQuery = 1;
const uint8_t DirectionWrite = 0;
const uint8_t FlashPage = 128;
const uint16_t DriveNameRecord = 31;
const size_t MapBytes = 25;
// The firmware word of a drive whose firmware information is erased: an
// update ended before its end, and the drive runs only its loader.
const uint16_t ErasedFirmwareWord = 0xFFFF;

bool IsDriveLost(int code)
{
    return code == NotOnline || code == LinkLost || code == NoAnswer;
}

void FillMap(const uint8_t* bytes, Connection::AvailabilityMap& map)
{
    for (size_t bit = 0; bit < map.size(); ++bit)
        map[bit] = (bytes[bit / 8] >> (bit % 8) & 1) != 0;
}
}

Connection::Connection()
{
    char name[sizeof(m_loginBuffer)];
    WxStringToCharBuffer(ReadLoginName(), name, sizeof(name) - 1);
    name[sizeof(name) - 1] = '\0';
    m_loginName = name;
    std::memset(m_loginBuffer, 0, sizeof(m_loginBuffer));
}

Connection::~Connection()
{
    Close();
}

int Connection::Open()
{
    if (IsOpen())
        return Ok;
    const int result = OpenPort();
    SetOpen(result == Ok);
    return result;
}

int Connection::OpenPort()
{
    if (!m_binding)
        m_binding = CreateBinding();
    const DevicePort& port = GetPort();
    int result = m_binding->SetCOMPort(port.GetPortNumber(), port.GetExtraNumber(DefaultBaudRate));
    if (result == Ok)
        result = m_binding->Online();
    return result;
}

int Connection::Connect()
{
    // The link counts as open (other threads show the drive online by it)
    // only once the drive has taken the login and named itself: until then a
    // drive that refuses the login or is lost on the way would show as online
    // on every attempt to connect again.
    const bool wasOpen = IsOpen();
    int result = wasOpen ? Ok : OpenPort();
    if (result != Ok)
        return result;
    if (GetPort().IsBluetooth())
        Pause(BluetoothPauseMs);
    m_connecting = true;
    m_connectLoss = Ok;
    result = Login();
    if (result == Ok && !GetPort().IsSimulation() && GetIdentifyOnConnect())
    {
        result = Identify();
        // Whole and at once, also when the drive was lost on the way: the
        // other threads never see one drive's serial number with another's
        // firmware or name.
        PublishIdentity();
    }
    m_connecting = false;
    if (result != Ok)
    {
        // A link that was open is lost with the drive; one that was closed
        // stays so, which is no change: its loss was reported.
        if (wasOpen && IsDriveLost(result))
            SetLinkChanged();
        m_binding->Offline();
        SetOpen(false);
        return result;
    }
    SetOpen(true);
    return Ok;
}

// Reads what the document keeps of the drive. The drive name and the
// availability maps are optional; the blocks are not.
int Connection::Identify()
{
    m_identity.featureByte = 0;
    m_identity.driveName.clear();
    int result = ReadIdentification();
    if (result == Ok)
        result = ReadVersionBlock();
    // The loader knows nothing of the firmware's tables: it is identified by what it has told.
    if (result == Ok && !HasFirmware())
        return Ok;
    if (result == Ok && (GetFirmwareVersion() >= Version305 || GetBoardType() == BoardQST))
        result = ReadFeatureByte();
    if (result != Ok)
        return result;
    // A drive lost on the way is no connected drive, though.
    SpfMmiDataRecord record;
    result = ReadMmiRecord(*this, DriveNameRecord, record);
    if (result == Ok && record.header.IsValid())
    {
        const char* name = record.header.usrName;
        m_identity.driveName.assign(name, strnlen(name, sizeof(record.header.usrName)));
    }
    if (m_connectLoss == Ok && HasExtendedBoardData(GetBoardType()))
        result = ReadAvailabilityMaps();
    return m_connectLoss == Ok ? Ok : result;
}

int Connection::Close()
{
    if (IsOpen())
    {
        m_binding->Offline();
        SetOpen(false);
    }
    return Ok;
}

int Connection::GetProgress()
{
    return 0;
}

bool Connection::DropLinkOnError(int code)
{
    if (!IsOpen() || !IsDriveLost(code))
        return false;
    SetLinkChanged();
    Close();
    return true;
}

int Connection::Login()
{
    if (!m_binding)
        return NotBound;
    std::memset(m_loginBuffer, 0, sizeof(m_loginBuffer));
    std::memcpy(m_loginBuffer, m_loginName.data(), std::min(m_loginName.size(), sizeof(m_loginBuffer) - 1));
    return m_binding->Login(m_loginBuffer);
}

template <typename Call>
int Connection::Exchange(Call call)
{
    if (m_connecting)
    {
        // The login's and identification's reads, on the port as the connect
        // left it: a lost drive ends the connect, and the reads after it fail
        // alike without asking the drive again.
        if (m_connectLoss != Ok)
            return m_connectLoss;
        const int read = call(*m_binding);
        if (IsDriveLost(read))
            m_connectLoss = read;
        return read;
    }
    int result = ConnectIfClosed();
    if (result != Ok)
        return result;
    result = call(*m_binding);
    DropLinkOnError(result);
    return result;
}

int Connection::QueryTable(uint16_t table, SpfDataBuffer& buffer)
{
    return Exchange([&](SPF_LQ& spf) { return spf.WR_RD_Table(table, DirectionQuery, &buffer.length, buffer.data); });
}

int Connection::WriteTableChecked(uint16_t table, SpfDataBuffer& buffer)
{
    return Exchange([&](SPF_LQ& spf) { return spf.WR_RD_Table(table, DirectionWrite, &buffer.length, buffer.data); });
}

int Connection::ReadTable(uint16_t table, SpfDataBuffer& buffer)
{
    return Exchange([&](SPF_LQ& spf) { return spf.RD_Table(table, &buffer.length, buffer.data); });
}

int Connection::WriteTable(uint16_t table, SpfDataBuffer& buffer)
{
    return Exchange([&](SPF_LQ& spf) { return spf.WR_Table(table, buffer.length, buffer.data); });
}

int Connection::WritePage(uint8_t type, uint32_t address, SpfDataBuffer& buffer)
{
    return Exchange([&](SPF_LQ& spf) { return spf.WR_Page(type, address, buffer.length, buffer.data); });
}

int Connection::ReadPage(uint8_t type, uint32_t address, SpfDataBuffer& buffer)
{
    return Exchange([&](SPF_LQ& spf) { return spf.RD_Page(type, address, buffer.length, buffer.data); });
}

int Connection::WriteFlashRecord(uint32_t address, SpfDataBuffer& buffer, bool verify)
{
    int result = WritePage(FlashPage, address, buffer);
    if (result != Ok || !verify)
        return result;
    SpfDataBuffer readBack;
    readBack.length = buffer.length;
    result = ReadPage(FlashPage, address, readBack);
    if (result != Ok)
        return result;
    return readBack.Equals(buffer) ? Ok : FlashRecordDiffers;
}

int Connection::SendCommand(uint8_t code)
{
    SpfDataBuffer buffer;
    buffer.data[0] = code;
    buffer.length = 1;
    const int result = WriteTable(TableCommand, buffer);
    if (result == Ok && code == RebootCommand)
        Close();
    return result;
}

int Connection::ReadIdentification()
{
    // Read aside and taken over whole: the block stays as it was when the read fails.
    SpfIdentificationBlock block = m_identity.identification;
    const int result = ReadTableBytes(*this, TableIdentification, block.data(), block.size());
    if (result == Ok)
        m_identity.identification = block;
    return result;
}

void Connection::PublishIdentity()
{
    std::lock_guard<std::mutex> lock(m_publishedMutex);
    m_published = m_identity;
}

Connection::Identity Connection::CopyIdentity() const
{
    std::lock_guard<std::mutex> lock(m_publishedMutex);
    return m_published;
}

SpfIdentificationBlock Connection::CopyIdentification() const
{
    std::lock_guard<std::mutex> lock(m_publishedMutex);
    return m_published.identification;
}

int Connection::ReadVersionBlock()
{
    return ReadTableBytes(*this, TableVersion, m_identity.versionBlock.data(), m_identity.versionBlock.size());
}

int Connection::ReadFeatureByte()
{
    return ReadTableBytes(*this, TableFeature, &m_identity.featureByte, 1);
}

int Connection::ReadAvailabilityMaps()
{
    std::array<AvailabilityMap, 4>& availability = m_identity.availability;
    for (AvailabilityMap& map : availability)
        map.reset();
    const uint16_t tables[] = {TableAvailability1, TableAvailability2};
    for (size_t i = 0; i < 2; ++i)
    {
        SpfDataBuffer buffer;
        buffer.length = 2 * MapBytes;
        int result = ReadTable(tables[i], buffer);
        if (result == Ok && buffer.length < 2 * MapBytes)
            result = AnswerTooShort;
        if (result != Ok)
        {
            // Unknown availability counts as available.
            for (size_t j = 2 * i; j < availability.size(); ++j)
                availability[j].set();
            return result;
        }
        FillMap(buffer.data, availability[2 * i]);
        FillMap(buffer.data + MapBytes, availability[2 * i + 1]);
    }
    return Ok;
}

bool Connection::Identity::HasFirmware() const
{
    return static_cast<uint16_t>(versionBlock[0] | versionBlock[1] << 8) != ErasedFirmwareWord;
}

uint32_t Connection::Identity::GetFirmwareVersion() const
{
    return FirmwareVersionFromWord(static_cast<uint16_t>(versionBlock[0] | versionBlock[1] << 8));
}

wxString Connection::Identity::GetDriveName() const
{
    return TextFromDriveField(driveName.data(), driveName.size());
}

std::unique_ptr<SPF_LQ> Connection::CreateBinding()
{
    if (GetPort().IsSimulation())
        return std::make_unique<SPF_LQ_Simulation>();
    return std::make_unique<SPF_LQ>();
}

void Connection::Pause(int milliseconds)
{
    kqx::Thread::SleepMs(milliseconds);
}
}
