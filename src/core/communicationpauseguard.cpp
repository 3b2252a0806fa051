#include "core/communicationpauseguard.h"

#include "common.wx/ui/kqxwindowconfig.h"
#include "core/communicationtiming.h"
#include "core/invertercomthread.h"
#include "core/inverterdocument.h"

#include <wx/defs.h>

namespace
{
const wchar_t LastPortKey[] = L"FilterSelect";
}

CommunicationPauseGuard::CommunicationPauseGuard(InverterDocument* document)
{
    PauseByStopping(document);
}

CommunicationPauseGuard::~CommunicationPauseGuard()
{
    Resume();
    m_document = nullptr;
    DeleteThread();
}

bool CommunicationPauseGuard::CanPause(InverterDocument* document) const
{
    return document && document->IsConnected() && document->HasComThread();
}

void CommunicationPauseGuard::PauseByStopping(InverterDocument* document)
{
    m_document = document;
    m_paused = CanPause(document);
    if (m_paused)
    {
        document->StopCommunication();
        document->NoteLinkPausedBy(this);
    }
}

void CommunicationPauseGuard::PauseByDetach(InverterDocument* document)
{
    m_document = document;
    m_paused = CanPause(document);
    if (m_paused)
    {
        m_thread = document->DetachComThread();
        document->NoteLinkPausedBy(this);
    }
}

bool CommunicationPauseGuard::Resume()
{
    if (!m_document || !m_paused)
        return false;
    m_paused = false;
    m_document->NoteLinkPausedBy(nullptr);
    if (!m_thread)
        return m_document->OpenConnection();
    if (m_document->AttachComThread(m_thread))
    {
        m_thread = nullptr;
        return true;
    }
    // A thread that the document cannot take goes, and the document connects anew.
    DeleteThread();
    return m_document->OpenConnection();
}

void CommunicationPauseGuard::DeleteThread()
{
    if (!m_thread)
        return;
    const CommunicationTiming& timing = CommunicationTiming::Get();
    InverterComThread::StopAndDelete(m_thread, timing.stopTries, timing.stopIntervalMs);
    m_thread = nullptr;
}

bool CommunicationPauseGuard::ResumeAtOnce()
{
    if (!m_document || !m_paused)
        return false;
    if (!m_thread)
    {
        const CommunicationTiming& timing = CommunicationTiming::Get();
        InverterComThread::StopLinksToDrive(m_document->GetDevicePort().ToString(), timing.stopTries,
                                            timing.stopIntervalMs);
    }
    return Resume();
}

wxString CommunicationPauseGuard::GetPortText(wxWindow* window, const PortSelection& selectPort) const
{
    if (m_document && m_document->IsConnected())
        return m_document->GetDevicePort().ToString();
    wxString portText;
    if (window)
        kqx::ReadWindowConfigString(window, LastPortKey, portText);
    if (selectPort(portText) != wxID_OK)
        return wxString();
    if (window)
        kqx::WriteWindowConfigString(window, LastPortKey, portText);
    return portText;
}
