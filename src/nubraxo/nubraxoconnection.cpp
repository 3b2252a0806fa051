#include "nubraxo/nubraxoconnection.h"

#include "nubraxo/drivesupportwrapper.h"
#include "nubraxo/nubraxoconnectionregistry.h"
#include "nubraxo/nubraxovalueids.h"

namespace Nubraxo
{
Connection::~Connection()
{
    Disconnect();
    SetWrapper(nullptr);
}

std::shared_ptr<DriveSupportWrapper> Connection::MakeWrapper()
{
    return std::make_shared<DriveSupportWrapper>();
}

std::shared_ptr<DriveSupportWrapper> Connection::GetWrapper() const
{
    std::lock_guard<std::mutex> lock(m_wrapperMutex);
    return m_wrapper;
}

void Connection::SetWrapper(std::shared_ptr<DriveSupportWrapper> wrapper)
{
    std::shared_ptr<DriveSupportWrapper> old;
    {
        std::lock_guard<std::mutex> lock(m_wrapperMutex);
        old.swap(m_wrapper);
        m_wrapper = std::move(wrapper);
    }
    // The last owner ends the library's communication here, outside the lock.
}

void Connection::CreateOrShareWrapper()
{
    SetWrapper(NubraxoConnectionRegistry::Get().FindOrMake(GetPort().GetPortName(), [this] { return MakeWrapper(); }));
}

int32_t Connection::DeviceTypeOf(int32_t driveId)
{
    if (IsNubraxoStandardDriveId(driveId))
        return StandardSeries;
    if (IsNubraxoEDriveId(driveId))
        return ESeries;
    return OtherSeries;
}

void Connection::ShareWrapperOfOpenLink()
{
    const std::shared_ptr<DriveSupportWrapper> own = GetWrapper();
    if (!own || !own->IsComplete() || own->IsInitialized())
        return;
    if (std::shared_ptr<DriveSupportWrapper> open = NubraxoConnectionRegistry::Get().FindWrapper(GetPort().GetPortName()))
        SetWrapper(std::move(open));
}

int Connection::OpenLibrary()
{
    if (!GetWrapper())
        CreateOrShareWrapper();
    else
        ShareWrapperOfOpenLink();
    const std::shared_ptr<DriveSupportWrapper> wrapper = GetWrapper();
    if (!wrapper || !wrapper->IsComplete())
        return LibraryMissing;
    int result = 0;
    if (!wrapper->IsInitialized())
    {
        std::wstring portName = GetPort().GetPortName().ToStdWstring();
        result = wrapper->InitializeDriveSupport(&portName, GetPort().IsBluetooth() ? 1 : 0);
        if (result != 0)
            return result;
        NubraxoConnectionRegistry::Get().NoteHoldsPort(GetPort().GetPortName(), wrapper);
    }
    if (!wrapper->IsCommunicationEnabled())
        result = wrapper->EnableCommunication();
    return result;
}

int Connection::Open()
{
    if (IsOpen())
        return 0;
    const int result = OpenLibrary();
    SetOpen(result == 0);
    return result;
}

int Connection::Connect()
{
    // The link counts as open (other threads show the drive online by it)
    // only once the drive has named itself: a connect again to a drive that
    // stays silent takes the library's time-outs to fail, and all that time
    // the drive would show as online.
    int result = IsOpen() ? 0 : OpenLibrary();
    if (result != 0)
        return result;
    if (!GetPort().IsSimulation() && GetIdentifyOnConnect())
    {
        // Published whole, so that no other thread sees one drive's id with
        // another one's serial text.
        Identity identity = CopyIdentity();
        result = ReadDriveId(identity);
        if (result == 0)
            result = ReadSerialText(identity);
        PublishIdentity(identity);
        if (result != 0)
        {
            // A link that was open is lost with the drive; one that was
            // closed stays so, which is no change.
            if (IsOpen())
                SetLinkChanged();
            ReleaseLibrary();
            return result;
        }
    }
    SetOpen(true);
    NubraxoConnectionRegistry::Get().Register(GetPort(), this);
    return 0;
}

int Connection::Close()
{
    return Disconnect();
}

int Connection::Disconnect()
{
    if (!IsOpen())
        return 0;
    ReleaseLibrary();
    return 0;
}

void Connection::ReleaseLibrary()
{
    // Out of the registry first, so that no other link shares the wrapper being released.
    NubraxoConnectionRegistry::Get().Unregister(this);
    SetOpen(false);
    SetWrapper(nullptr);
}

int Connection::GetProgress()
{
    // Asked under the lock, not through a copy: a release on the communication
    // thread waits for the question, so the wrapper (and the port it holds) is let
    // go there, at once. A copy held here could be the last one, closing the port
    // later on this thread, after a reconnect had already found it busy.
    std::lock_guard<std::mutex> lock(m_wrapperMutex);
    return m_wrapper ? m_wrapper->GetProgress() : 0;
}

bool Connection::DropLinkOnError(int result)
{
    if (!IsOpen() || result == 0)
        return false;
    SetLinkChanged();
    Disconnect();
    return true;
}

int Connection::DropLinkWhenSilent(int result)
{
    if (result == DriveSupportWrapper::NoAnswer)
        DropLinkOnError(result);
    return result;
}

int Connection::Identify()
{
    const int result = EnsureConnected();
    if (result != 0)
        return result;
    Identity identity = CopyIdentity();
    const int read = ReadDriveId(identity);
    PublishIdentity(identity);
    DropLinkOnError(read);
    return read;
}

int Connection::ReadDriveId(Identity& identity)
{
    int32_t driveId = -1;
    const int result = GetWrapper()->ReadDriveID(GetBusAddress(), &driveId);
    if (result == 0)
    {
        identity.driveId = driveId;
        identity.deviceType = DeviceTypeOf(driveId);
    }
    return result;
}

int Connection::ReadSerialNumberText()
{
    int result = EnsureConnected();
    if (result != 0)
        return result;
    Identity identity = CopyIdentity();
    result = ReadSerialText(identity);
    PublishIdentity(identity);
    return result;
}

int Connection::ReadSerialText(Identity& identity)
{
    // The text stays as it was when the library does not name the drive.
    return GetWrapper()->ReadDriveSerialNumber(GetBusAddress(), identity.deviceType, &identity.serialText);
}

void Connection::PublishIdentity(const Identity& identity)
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_identity = identity;
}

Connection::Identity Connection::CopyIdentity() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_identity;
}

int32_t Connection::GetDriveId() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_identity.driveId;
}

int32_t Connection::GetDeviceType() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_identity.deviceType;
}

std::wstring Connection::GetSerialText() const
{
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_identity.serialText;
}

int Connection::ReadDriveInfoBlock(uint8_t* record)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->ReadDriveInfo(GetBusAddress(), GetDeviceType(), record));
}

int Connection::ReadDriveStatusBlock(uint8_t* record)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->ReadDriveStatus(GetBusAddress(), GetDeviceType(), record));
}

int Connection::ReadDriveVariables(uint8_t* record)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->ReadDriveVariables(GetBusAddress(), GetDeviceType(), record));
}

int Connection::ReadParameter(int32_t c1, int32_t c2, int32_t c3, uint8_t* record)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->ReadSingleParameterFromDrive(GetBusAddress(), c1, c2, c3, record));
}

int Connection::ReadParameterList(std::vector<int32_t>& values)
{
    const int result = EnsureConnected();
    if (result != 0)
        return result;
    std::vector<int32_t> numbers;
    return DropLinkWhenSilent(GetWrapper()->ReadParameterListFromDrive(GetBusAddress(), GetDeviceType(), numbers, values));
}

int Connection::WriteParameter(int32_t c1, int32_t c2, uint16_t raw)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->WriteSingleParameterToDrive(GetBusAddress(), c1, c2, raw));
}

int Connection::SetSpeedReference(int32_t value)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->SetDriveSpeedRef(GetBusAddress(), GetDeviceType(), value));
}

int Connection::RestoreDefaults(int32_t set)
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->RestoreDefaultParamSet(GetBusAddress(), set));
}

int Connection::RunOrStop(bool on)
{
    const int result = EnsureConnected();
    if (result != 0)
        return result;
    const std::shared_ptr<DriveSupportWrapper> wrapper = GetWrapper();
    return DropLinkWhenSilent(on ? wrapper->RunDrive(GetBusAddress(), GetDeviceType())
                                 : wrapper->StopDrive(GetBusAddress(), GetDeviceType()));
}

int Connection::ResetDrive()
{
    const int result = EnsureConnected();
    return result != 0 ? result : DropLinkWhenSilent(GetWrapper()->ResetDrive(GetBusAddress(), GetDeviceType()));
}
}

bool IsDriveSupportLibraryAvailable()
{
    return Nubraxo::GetFreeDriveSupportLibraryCopies() != 0;
}
