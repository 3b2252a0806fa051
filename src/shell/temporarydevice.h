// A first-family device document of its own for one job of the main frame
// (the batch steps, the firmware version check): it belongs to no document
// manager and no window, connects to the port and waits a short time for the
// device to tell its firmware version. It ends its connection when it goes.
#pragma once
#include <wx/string.h>

#include <cstdint>

#include <memory>

class MovrixDeviceDocument;

class TemporaryDevice
{
public:
    TemporaryDevice();
    ~TemporaryDevice();
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    // Connects to the port and processes events for up to the poll time until
    // the device's version is known; false when the connection could not be
    // opened (no thread, no device behind the text).
    bool Open(const wxString& portText);
    // Ends the connection, which lets go of the port; the device can be opened again.
    void Close();
    // The device told its version within the poll time.
    bool HasAnswered() const;
    // The device answered as a drive that runs only its loader: it has no version.
    bool HasIncompleteFirmware() const;
    // The link's result of the connect (-1 while none came): a drive that
    // answered but refused the connection says so here.
    int32_t GetConnectResult() const;
    uint32_t GetDeviceVersion() const;
    MovrixDeviceDocument* Get() const { return m_document.get(); }

private:
    std::unique_ptr<MovrixDeviceDocument> m_document;
};
