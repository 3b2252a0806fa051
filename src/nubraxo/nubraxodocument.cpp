/*
 * Connects the document to its drive and decides what becomes of the drive that answers.
 * ConnectDevice posts the command and starts a time-out; OnConnectInfo stops it and, on success,
 * has TakeOverDrive judge the drive before the state moves on to reading. The first drive accepted
 * gives a document without templates its series. A drive of an unknown kind or of the wrong series
 * is refused, and one with another serial number is handed over to another document by way of a
 * new connect command.
 */
#include "nubraxo/nubraxodocument.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/communicationtiming.h"
#include "core/documenttexts.h"
#include "core/devicecommandtexts.h"
#include "core/spferrorreport.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/drivesupportwrapper.h"
#include "nubraxo/nubraxodoctemplate.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "nubraxo/nubraxoresetdrivereplywxevent.h"
#include "nubraxo/nubraxosendremoteonoffreplywxevent.h"
#include "nubraxo/nubraxosendsetpointreplywxevent.h"
#include "nubraxo/nubraxovalueids.h"
#include "nubraxo/nubraxovaluelistwxevent.h"
#include "nubraxo/nubraxovaluewxevent.h"

#include <wx/app.h>
#include <wx/window.h>

using namespace kqx::ParamKey;
wxIMPLEMENT_DYNAMIC_CLASS(NubraxoDocument, InverterDocument);

namespace
{
kqx::ResTextError ErrorInvalidDevice("Application", "E414", "E414 Invalid device!");
kqx::ResTextError ErrorOtherSeries("Application", "E415",
                                   "E415 The drive is of another series than the parameters of the document!");

const uint32_t SerialNumberId = 0x50006;
const uint32_t DeviceNameId = 0x50020;
const uint32_t DriveIdTextId = 0x50032;

// The drive's identification as the document shows it: 0x0302 for the
// standard series, the high byte alone (0x11) for the E series.
wxString DriveIdText(int32_t driveId, bool eSeries)
{
    return eSeries ? wxString::Format("0x%02X", (driveId >> 8) & 0xFF) : wxString::Format("0x%04X", driveId & 0xFFFF);
}

wxString BrandText(const wxString& key)
{
    return kqx::ResText::Lookup("Text", "Brand", key);
}

wxString DeviceName(bool eSeries)
{
    return BrandText(eSeries ? "Device3" : "Device2");
}

// The drive's type as the user reads it: the device name and the drive's identification.
wxString DriveTypeText(int32_t driveId, bool eSeries)
{
    return DeviceName(eSeries) + " " + DriveIdText(driveId, eSeries);
}

// The application's top window; none in a program without windows.
wxWindow* TopWindow()
{
    const auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
    return app ? app->GetTopWindow() : nullptr;
}
}

NubraxoDocument::NubraxoDocument()
    : InverterThreadDocument(std::make_unique<NubraxoParameterObjectVector>(), nullptr)
{
    // The base class owns the vector; this is a typed second pointer to it. The cast holds because
    // the constructor has just passed in an object of this type.
    m_nubraxoParameters = static_cast<NubraxoParameterObjectVector*>(GetParameters());
    m_nubraxoParameters->SetESeries(false);
    Bind(EVT_NUBRAXO_CONNECT_INFO, &NubraxoDocument::OnConnectInfo, this);
    Bind(EVT_NUBRAXO_VALUE, &NubraxoDocument::OnValue, this);
    Bind(EVT_NUBRAXO_VALUE_LIST, &NubraxoDocument::OnValueList, this);
    Bind(EVT_NUBRAXO_PARAMETER_SET, &NubraxoDocument::OnParameterSet, this);
    Bind(EVT_NUBRAXO_SEND_SETPOINT_REPLY, &NubraxoDocument::OnSendSetpointReply, this);
    Bind(EVT_NUBRAXO_SEND_REMOTE_ON_OFF_REPLY, &NubraxoDocument::OnSendRemoteOnOffReply, this);
    Bind(EVT_NUBRAXO_RESET_DRIVE_REPLY, &NubraxoDocument::OnResetDriveReply, this);
}

// The flag, the parameter set's rules and the templates are switched together. TakeOverDrive later
// compares the flag with the drive's series, and takes the presence of templates as the sign that
// a series was chosen.
void NubraxoDocument::SetSeries(bool eSeries)
{
    m_eSeries = eSeries;
    m_nubraxoParameters->SetESeries(eSeries);
    if (eSeries)
        SetTemplates(std::make_unique<NubraxoEParameterTemplates>(TopWindow()));
    else
        SetTemplates(std::make_unique<NubraxoParameterTemplates>(TopWindow()));
}

NubraxoComThread* NubraxoDocument::MakeComThread()
{
    return IsSimulation() ? NubraxoComThread::CreateForSimulation() : NubraxoComThread::Create();
}

int NubraxoDocument::CountLinkPlaces() const
{
    return IsSimulation() ? 0 : Nubraxo::CountDriveSupportLibraryCopies();
}

bool NubraxoDocument::ConnectDevice()
{
    // The time-out starts only when the command was posted, so a failed post leaves no timer
    // behind.
    if (!PostNubraxoConnect(m_thread, GetDevicePort().ToString()))
        return false;
    StartConnectTimeout(ConnectTimeoutMs);
    return true;
}

void NubraxoDocument::GetDeviceIdentification(DeviceIdentification& block)
{
    // Four masks of 256 bits: the parameter numbers 0-199 exist.
    block.fill(0);
    // Each mask takes 32 bytes, of which the first 25 are filled: 25 * 8 = 200 bits for the
    // numbers 0-199. The last mask fills bytes 96 to 120, and bytes 121 to 127 stay 0.
    for (size_t mask = 0; mask < 4; ++mask)
        for (size_t byte = 0; byte < 25; ++byte)
            block[mask * 32 + byte] = 0xFF;
}

// Connecting.

void NubraxoDocument::OnConnectInfo(NubraxoConnectInfoWxEvent& event)
{
    if (!IsReplyFromOwnThread(event))
        return;
    StopConnectTimeout();
    const int32_t result = event.GetCode();
    if (result == 0 && m_thread)
        NoteLinkUp(m_thread->GetIdentityText());
    // When this gives false, the drive was refused or handed over and the views are already
    // updated. Going on would start a read on a link that this document has given up.
    if (result == 0 && !TakeOverDrive())
        return;
    // Has to come before the state changes below, after which a reconnecting document could no
    // longer be told from one connecting for the first time.
    if (GetState() == StateReady || GetState() == StateReconnecting)
        NoteLinkChange(result == 0);
    if (GetState() == StateConnecting || GetState() == StateReconnecting)
    {
        if (result != 0)
        {
            // Leaving the connecting state first keeps another failed reply, should one arrive
            // during the report, from being reported as well.
            SetState(StateReportingFailure);
            ReportSpfError(GetDevicePort().ToString(), result, GetDocumentWindow());
            LeaveState(StateNotConnected);
            return;
        }
        SetState(StateReading);
        if (wxWindow* window = GetDocumentWindow())
        {
            // Posted instead of called, so the read begins after this handler has returned and the
            // views show the new state.
            wxCommandEvent read(wxEVT_MENU, ReadEverythingCommandId);
            wxPostEvent(window, read);
        }
    }
    UpdateAllViews();
    NotifyLinkState();
}

// The order of the checks decides what the user is told. For a drive that differs in both series
// and serial number, a ready document hands the port over, while a document still connecting, such
// as one read from a file, refuses the drive for its series.
bool NubraxoDocument::TakeOverDrive()
{
    if (!m_thread)
        return true;
    // One copy for all: the thread may be naming the drive anew meanwhile.
    const Nubraxo::Connection::Identity drive = m_thread->CopyIdentity();
    const int32_t driveId = drive.driveId;
    const bool standard = IsNubraxoStandardDriveId(driveId);
    const bool eSeries = !standard && IsNubraxoEDriveId(driveId);
    if (!standard && !eSeries)
    {
        RefuseDrive(ErrorInvalidDevice.GetText());
        return false;
    }
    const wxString serial = GetParameterString(SerialNumberId, Value, wxString());
    const wxString identity(drive.serialText);
    // A document without a serial number accepts any drive, and a simulated drive never counts as
    // another one.
    const bool otherDrive = !serial.empty() && serial != identity && !IsSimulation();
    // A drive that comes back to a read document with another serial number
    // is another drive, of whichever series: it gets a document of its own.
    if (otherDrive && GetState() == StateReady)
    {
        HandOverToOtherDrive(serial, identity, DriveTypeText(driveId, eSeries));
        return false;
    }
    if (!GetTemplates())
    {
        SetSeries(eSeries);
        if (eSeries)
        {
            // Without an E series template in the manager, the document keeps the template it has.
            if (wxDocTemplate* product3 = FindNubraxoETemplate(GetDocumentManager()))
                SetDocumentTemplate(product3);
        }
        // Written only when the series is first chosen. HandOverToOtherDrive reads these texts
        // back as the type of the document's own drive.
        m_nubraxoParameters->SetValueString(DriveIdTextId, DriveIdText(driveId, eSeries), nullptr);
        m_nubraxoParameters->SetValueString(DeviceNameId, DeviceName(eSeries), nullptr);
        m_nubraxoParameters->SetProperty(DeviceNameId, Label, kq::TypedValue(BrandText("Product")), kq::CreateOrSet,
                                         nullptr);
    }
    else if (eSeries != m_eSeries)
    {
        // The document's parameters follow the rules of their own series:
        // written to a drive of the other series they would land on other
        // parameters.
        RefuseDrive(ErrorOtherSeries.GetText());
        return false;
    }
    // Reached only outside the ready state and with a matching series, for instance when a file's
    // parameters belong to a drive of the same series with another serial number.
    if (otherDrive)
    {
        HandOverToOtherDrive(serial, identity, DriveTypeText(driveId, eSeries));
        return false;
    }
    // Fills in a missing serial number. In a simulation it also replaces a different one, which
    // the checks above let through.
    m_nubraxoParameters->SetValueString(SerialNumberId, identity, nullptr);
    return true;
}

void NubraxoDocument::RefuseDrive(const wxString& message)
{
    // Set before the message box, whose event loop can deliver further replies: they must not find
    // the document still connecting.
    SetState(StateReportingFailure);
    kqx::ShowErrorMessageBox(GetDocumentWindow(), message, nullptr, kqx::MsgIconError | kqx::MsgClose);
    // A document that was ready before (a file connecting) keeps its data;
    // in the ready state itself only the link goes.
    if (!LeaveState(StateNotConnected))
    {
        const CommunicationTiming& timing = CommunicationTiming::Get();
        StopComThread(timing.stopTries, timing.stopIntervalMs);
    }
    UpdateAllViews();
    NotifyLinkState();
}

void NubraxoDocument::HandOverToOtherDrive(const wxString& serial, const wxString& otherSerial,
                                           const wxString& otherType)
{
    // The port name is copied first because the hand-over clears the document's port. The message
    // comes last, when the port has already been passed on.
    const wxString portName = GetDevicePort().GetDisplayName();
    const wxString ownType =
        GetParameterString(DeviceNameId, Value, wxString()) + " " + GetParameterString(DriveIdTextId, Value, wxString());
    HandOverToNewDocument(serial);
    TellOtherDriveAnswers(portName, otherType, otherSerial, ownType, serial, GetCommandTarget());
}

void NubraxoDocument::HandOverToNewDocument(const wxString& serial)
{
    // Copied before the port is cleared below, since the connect command needs the text.
    const wxString portText = GetDevicePort().ToString();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    // The thread goes before the connect command is sent, so that the port is given up before
    // another document tries to open it. It gets twice the tries that RefuseDrive allows for a
    // stop.
    DeleteComThread(timing.stopTries * 2, timing.stopIntervalMs);
    PostCommandEvent(GetCommandTarget(), "deviceconnect", portText);
    // From here on the document names no port. One without a file name is then named after its
    // drive, from the serial number's label and the number itself, so that it can still be told
    // apart.
    SetDevicePort(DevicePort());
    // The views are told in any case: the window's name loses the port.
    if (GetFilename().empty())
        NameAfterDrive(GetParameterString(SerialNumberId, Label, wxString()) + " " + serial);
    else
        SetFilename(GetFilename(), true);
    UpdateAllViews();
}

