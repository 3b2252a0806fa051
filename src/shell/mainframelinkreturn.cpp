// The main frame's view of its document's link: the status bar shows it lost
// or up, and a link that comes back while auto write is on gets the values
// modified meanwhile (not those whose write was tried and failed), but only
// when the drive at the link is the one they were read from. Another drive on the same port (a drive exchanged while the
// cable was out) keeps its own values; the log names both drives.
#include "shell/mainframe.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/widgets/statusbar.h"
#include "core/inverterdocument.h"
#include "movrix/movrixdocument.h"
#include "nubraxo/nubraxodocument.h"
#include "shell/mainframetexts.h"
#include "parameters/documentlink.h"

#include <wx/checkbox.h>

namespace
{
// The drive's serial number, the same parameter in both families.
const uint32_t LinkReturnSerialNumberId = 0x50006;
}

void MainFrame::UpdateLinkState(InverterDocument* document, kqx::StatusBar* statusBar)
{
    if (!statusBar)
        return;
    const bool bound = document->IsConnected();
    const bool linkUp = IsDocumentLinkUp(document);
    if (bound && !linkUp && m_lastSeenState != InverterDocument::StateReading)
    {
        statusBar->SetConnectionState(1);
        document->UpdateDriveStateDisplay(statusBar->GetTextField(MainFrameId::StatusTextField));
        // Only a drive that names itself after this moment is the one at the
        // link when it comes back.
        m_linkLostDocument = document;
        m_linkUpsAtLoss = document->GetLinkUpCount();
        m_lostPortName = document->GetDevicePort().GetPortName();
        return;
    }
    // A link lost by an earlier document of this frame is none of this one's.
    // The lamp shows the link as it is, also while the document reads (a
    // drive left in its loader stays there) and its loss is not followed.
    if (m_linkLostDocument != document)
    {
        m_linkLostDocument = nullptr;
        if (bound)
            statusBar->SetConnectionState(linkUp ? 2 : 1);
        return;
    }
    LinkReturnFacts facts;
    facts.bound = bound;
    facts.linkUp = linkUp;
    facts.named = document->GetLinkUpCount() != m_linkUpsAtLoss;
    facts.state = document->GetState();
    facts.autoWrite = m_autoWriteBox && m_autoWriteBox->GetValue();
    facts.attaching = document->IsAttaching();
    facts.simulation = document->IsSimulation();
    facts.serialBefore = document->GetParameterString(LinkReturnSerialNumberId, kqx::ParamKey::Value, wxString());
    facts.serialNow = document->GetLinkSerialNumber();
    switch (DecideLinkReturn(facts))
    {
    case LinkReturnAction::Wait:
        // The status stays "disconnected" until the drive has named itself.
        return;
    case LinkReturnAction::OtherDrive:
        kqx::ConsoleWriteLine(
            MainFrameText::AutoWriteOtherDrive.Format3(m_lostPortName, facts.serialNow, facts.serialBefore));
        break;
    case LinkReturnAction::WriteModifiedValues:
        // The write runs a dialog of its own: not inside this update, which
        // the document calls from anywhere.
        CallAfter([this, linkUps = document->GetLinkUpCount()] { WriteToReturnedDrive(linkUps); });
        break;
    case LinkReturnAction::Connected: break;
    }
    m_linkLostDocument = nullptr;
    if (bound)
        statusBar->SetConnectionState(linkUp ? 2 : 1);
}

void MainFrame::WriteToReturnedDrive(unsigned linkUps)
{
    InverterDocument* document = GetInverterDocument();
    // The link may have gone again, or another drive come, since the decision.
    if (!document || !document->IsConnected() || !IsDocumentLinkUp(document) ||
        document->GetLinkUpCount() != linkUps)
        return;
    const wxString portName = document->GetDevicePort().GetPortName();
    const wxString serial = document->GetLinkSerialNumber();
    kqx::ValueIdList written;
    // An edit whose write failed while the drive was away stays unsent: the user writes it again or drops it.
    document->Transfer(this, InverterDocument::WriteUntriedValues, &written);
    kqx::ConsoleWriteLine(
        MainFrameText::AutoWriteSameDrive.Format3(portName, serial, wxString::Format("%zu", written.size())));
}
