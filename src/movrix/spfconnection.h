// The link to one drive of the first family: opens the serial port through a
// copy of the protocol library, brings the drive online, logs in and reads its
// identification. Every table or page operation on a closed link connects
// first; the codes 3, 4 and 7 (drive lost) close it. The link belongs to one
// communication thread and is not locked, but for a copy of what the drive
// told of itself: the thread identifies the drive anew at every connect, also
// while the GUI thread asks which drive answers and what it has.
#pragma once
#include "core/connection.h"
#include "movrix/spfdatabuffer.h"
#include "movrix/spfdatatypes.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace SPF
{
class SPF_LQ;

class Connection : public ::Connection
{
public:
    // The availability maps: bytes 0-24 and 25-49 of tables 199 and 200, bit n
    // of byte i being bit 8i + n.
    using AvailabilityMap = std::bitset<200>;

    // What one identification found out about the drive.
    struct Identity
    {
        SpfIdentificationBlock identification{};
        SpfVersionBlock versionBlock{};
        uint8_t featureByte = 0;
        std::array<AvailabilityMap, 4> availability;
        std::string driveName;

        uint8_t GetBoardType() const { return identification[28]; }
        uint32_t GetFirmwareVersion() const;
        bool HasFirmware() const;
        wxString GetDriveName() const;
    };

    // Takes the login word from the settings (on the GUI thread).
    Connection();
    // Closes the link and gives the library copy back.
    ~Connection() override;

    // SetCOMPort with the port's number and baud rate (default 38400), then Online.
    int Open() override;
    // Open, a pause of 2 s on a Bluetooth port, the login and, unless the
    // drive is simulated or identification is off, the identification. The
    // link is open only once all have succeeded; a failure takes the drive
    // offline again.
    int Connect() override;
    // Offline when open.
    int Close() override;
    int GetProgress() override;

    // Closes an open link on the codes of a lost drive (3, 4, 7) and notes the change.
    bool DropLinkOnError(int code);
    int Login();

    // The library's table and page calls, each after connecting a closed link:
    // WR_RD_Table direction 1 and 0, RD_Table, WR_Table, WR_Page, RD_Page (the
    // buffer's length byte is the number of bytes wanted).
    int QueryTable(uint16_t table, SpfDataBuffer& buffer);
    int WriteTableChecked(uint16_t table, SpfDataBuffer& buffer);
    int ReadTable(uint16_t table, SpfDataBuffer& buffer);
    int WriteTable(uint16_t table, SpfDataBuffer& buffer);
    int WritePage(uint8_t type, uint32_t address, SpfDataBuffer& buffer);
    int ReadPage(uint8_t type, uint32_t address, SpfDataBuffer& buffer);

    // Writes a flash page; with verify reads it back: 9 when it differs.
    int WriteFlashRecord(uint32_t address, SpfDataBuffer& buffer, bool verify);
    // Table 3; a successful reboot (0x80) closes the link.
    int SendCommand(uint8_t code);

    // The identification readers of Connect.
    int ReadIdentification();
    int ReadVersionBlock();
    int ReadFeatureByte();
    // Tables 199 and 200; a failing table sets its maps (and those after) fully.
    int ReadAvailabilityMaps();

    // The link's own thread reads the identity as it is; other threads take
    // a copy of the whole, as the last identification left it.
    Identity CopyIdentity() const;
    SpfIdentificationBlock CopyIdentification() const;
    const SpfIdentificationBlock& GetIdentification() const { return m_identity.identification; }
    const SpfVersionBlock& GetVersionBlock() const { return m_identity.versionBlock; }
    uint8_t GetBoardType() const { return m_identity.GetBoardType(); }
    // The version number of the firmware word of table 89.
    uint32_t GetFirmwareVersion() const { return m_identity.GetFirmwareVersion(); }
    // False when the drive's firmware is incomplete (an update did not
    // finish): its loader answers the identification with an erased firmware
    // word and takes no other request than a firmware update's. Such a drive
    // is identified without its feature byte, name and availability maps.
    bool HasFirmware() const { return m_identity.HasFirmware(); }
    uint8_t GetFeatureByte() const { return m_identity.featureByte; }
    const std::array<AvailabilityMap, 4>& GetAvailabilityMaps() const { return m_identity.availability; }
    // The user name of MMI record 31; empty until read.
    wxString GetDriveName() const { return m_identity.GetDriveName(); }

protected:
    // The binding made at the first open: the simulator's on the simulator
    // port, else the protocol library's; tests give one of their own.
    virtual std::unique_ptr<SPF_LQ> CreateBinding();
    // Waits; tests do not.
    virtual void Pause(int milliseconds);

private:
    template <typename Call>
    int Exchange(Call call);
    // SetCOMPort and Online, without counting the link open.
    int OpenPort();
    int Identify();
    // Hands the thread's identity over to the copy that other threads take.
    void PublishIdentity();

    std::string m_loginName;
    char m_loginBuffer[64];
    std::unique_ptr<SPF_LQ> m_binding;
    // The thread's own, filled read by read.
    Identity m_identity;
    // Taken by the copies for other threads and by the thread's renewal.
    mutable std::mutex m_publishedMutex;
    Identity m_published;
    // While Connect logs in and identifies: its reads neither connect nor
    // close, and the first code of a lost drive among them is kept.
    bool m_connecting = false;
    int m_connectLoss = 0;
};
}
