/*
 * Connects a private device document to a port and blocks the caller while polling for a version,
 * pumping pending events meanwhile.
 */
#include "shell/temporarydevice.h"

#include "core/deviceport.h"
#include "movrix/movrixdevicedocument.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace
{
// Twenty polls with pauses of 100 ms limit the wait to about two seconds.
const int VersionPolls = 20;
const unsigned long PollPauseMs = 100;
}

TemporaryDevice::TemporaryDevice() : m_document(std::make_unique<MovrixDeviceDocument>())
{
    m_document->SetReady();
}

TemporaryDevice::~TemporaryDevice() = default;

bool TemporaryDevice::Open(const wxString& portText)
{
    const DevicePort port(portText);
    if (!port.IsValid())
        return false;
    m_document->SetDevicePort(port);
    if (!m_document->OpenConnection())
        return false;
    for (int poll = 0; poll < VersionPolls; ++poll)
    {
        // The caller holds up the event loop, so queued events are handled here.
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (HasAnswered() || HasIncompleteFirmware() || GetConnectResult() > 0)
            break;
        wxMilliSleep(PollPauseMs);
    }
    // Also true when the polls ran out; HasAnswered tells the difference.
    return true;
}

void TemporaryDevice::Close()
{
    // A fresh document replaces the old one, whose destruction ends the connection.
    m_document = std::make_unique<MovrixDeviceDocument>();
    m_document->SetReady();
}

int32_t TemporaryDevice::GetConnectResult() const
{
    return m_document->GetConnectResult();
}

uint32_t TemporaryDevice::GetDeviceVersion() const
{
    return m_document->GetDeviceVersion();
}

bool TemporaryDevice::HasIncompleteFirmware() const
{
    return m_document->IsFirmwareIncomplete();
}

bool TemporaryDevice::HasAnswered() const
{
    const uint32_t version = GetDeviceVersion();
    // Zero and all bits set both count as no version.
    return version != 0 && version != 0xFFFFFFFFu;
}
