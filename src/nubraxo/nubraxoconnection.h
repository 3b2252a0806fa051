// The link to one drive of the second family: a serial (or Bluetooth serial)
// port and a bus address on it. It opens the drive-support library for its
// port through a wrapper that the links on the same port share, identifies the
// drive at connect time (drive id, series, serial text), re-opens itself before
// an operation when it is closed, and is listed in the registry of open links
// while it is open. It belongs to one communication thread; only GetProgress,
// the wrapper sharing and the drive's identity reach it from other threads.
// The first two go through the wrapper lock of the link, so that a release on
// the communication thread never frees a wrapper that another thread is still
// using; the identity is renewed whole under a lock of its own when the drive
// names itself again.
#pragma once
#include "core/connection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Nubraxo
{
class DriveSupportWrapper;

class Connection : public ::Connection
{
public:
    // The device types the library takes, from the drive id.
    enum DeviceType : int32_t
    {
        OtherSeries = 0,
        ESeries = 1,
        StandardSeries = 2,
    };
    // The library is missing, all copies are in use or an export is missing.
    static constexpr int LibraryMissing = 4208;

    Connection() = default;
    // Disconnects and releases the wrapper.
    ~Connection() override;

    int Open() override;
    // Opens the library and identifies the drive; the link is open only once
    // both have succeeded (a failure releases the library again).
    int Connect() override;
    // Disconnect.
    int Close() override;
    int Disconnect();
    // The library's progress; 0 without a wrapper. Any thread.
    int GetProgress() override;
    int EnsureConnected() { return ConnectIfClosed(); }
    // Closes an open link on a non-zero result and notes the change.
    bool DropLinkOnError(int result);
    // The link as a refresh cycle's end checks it: 0 while it is open, without
    // a request on the line (a drive that fell silent has dropped it through
    // its reads); a closed link is connected, and so identified, again.
    int CheckLink() { return EnsureConnected(); }

    int Identify();
    int ReadSerialNumberText();
    int ReadDriveInfoBlock(uint8_t* record);
    int ReadDriveStatusBlock(uint8_t* record);
    int ReadDriveVariables(uint8_t* record);
    int ReadParameter(int32_t c1, int32_t c2, int32_t c3, uint8_t* record);
    // Appends the values of the list read to the vector.
    int ReadParameterList(std::vector<int32_t>& values);
    int WriteParameter(int32_t c1, int32_t c2, uint16_t raw);
    int SetSpeedReference(int32_t value);
    int RestoreDefaults(int32_t set);
    int RunOrStop(bool on);
    int ResetDrive();

    // What the drive told of itself when it was named last.
    struct Identity
    {
        int32_t driveId = -1;
        int32_t deviceType = OtherSeries;
        std::wstring serialText;
    };

    // Copies: the communication thread renews the identity when it names the
    // drive again, while the GUI thread asks it. The whole at once, or a part.
    Identity CopyIdentity() const;
    int32_t GetDriveId() const;
    int32_t GetDeviceType() const;
    std::wstring GetSerialText() const;
    std::shared_ptr<DriveSupportWrapper> GetWrapper() const;
    // The bus address: the number in brackets of the port, 1 without one.
    int32_t GetBusAddress() const { return GetPort().GetBracketNumber(); }

    // The device type of a drive id.
    static int32_t DeviceTypeOf(int32_t driveId);

protected:
    // A new wrapper with a free copy of the library.
    virtual std::shared_ptr<DriveSupportWrapper> MakeWrapper();

private:
    void CreateOrShareWrapper();
    // A wrapper whose start failed gives way to the one of a link open on the
    // same port. The port was in use: another link's instance held it while
    // that link named its drive again, before it was listed as open. Started
    // anew, this link would find the port in use for as long as the other
    // one stays open, and its drive would never be reached again.
    void ShareWrapperOfOpenLink();
    // The library's communication on the port, without counting the link open.
    int OpenLibrary();
    // Out of the registry, not open, and the wrapper let go.
    void ReleaseLibrary();
    // The drive id and series, and the serial text, on the library as it
    // is, into the identity to be published.
    int ReadDriveId(Identity& identity);
    int ReadSerialText(Identity& identity);
    void PublishIdentity(const Identity& identity);
    // A read or write that the drive left unanswered closes the link, as the
    // first family's does, so that a silent drive shows as lost and is named
    // again before anything more goes to its address: another drive may
    // answer there once the line speaks again. The result is handed on.
    int DropLinkWhenSilent(int result);
    void SetWrapper(std::shared_ptr<DriveSupportWrapper> wrapper);

    mutable std::mutex m_wrapperMutex;
    std::shared_ptr<DriveSupportWrapper> m_wrapper;
    mutable std::mutex m_identityMutex;
    Identity m_identity;
};
}

// True while the process-wide pool has a copy of the library that is not loaded.
bool IsDriveSupportLibraryAvailable();
