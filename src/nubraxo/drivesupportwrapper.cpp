/*
 * Forwards calls to one loaded copy of the drive-support library and turns the library's numbers
 * into program codes. The constructor takes a copy from a pool and binds its functions by name;
 * the pointers do not change afterwards, so a method can test its pointer before it takes the lock
 * that covers the call into the library. InitializeDriveSupport and EnableCommunication record
 * their success in flags, and the second flag decides whether the destructor ends the
 * communication before it gives the copy back to the pool.
 */
#include "nubraxo/drivesupportwrapper.h"

#include "common.wx/system/dllcopypool.h"
#include "common.wx/system/programfolder.h"
#include "platform/dynamiclibrary.h"

#include <functional>

namespace Nubraxo
{
namespace
{
#ifdef _WIN32
const wchar_t LibraryFile[] = L"DriveSupportWrapper.dll";
#else
const char LibraryFile[] = "DriveSupportWrapper.so";
#endif

// The library's number for a write that the drive refused.
const uint32_t LibraryRefused = 5;

// The cast takes its target type from the member passed in, so nothing checks that the exported
// function really has that signature; the declarations the members are made from must match the
// library. A null symbol leaves the member null, which the calling methods later answer with
// NotBound.
template <typename Function>
void Bind(void* module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(kqp::FindDynamicLibrarySymbol(module, name));
}
}

DllCopyPool& GetDriveSupportLibraryPool()
{
    return DllCopyPool::OfFile(kq::ProgramFolder::File(wxEmptyString, LibraryFile));
}

int GetFreeDriveSupportLibraryCopies()
{
    return GetDriveSupportLibraryPool().CountFree();
}

int CountDriveSupportLibraryCopies()
{
    return GetDriveSupportLibraryPool().GetCount();
}

DriveSupportWrapper::DriveSupportWrapper()
    : DriveSupportWrapper(GetDriveSupportLibraryPool())
{
}

// When the pool has no copy to give, m_module is null and nothing is bound. The object can still
// be used: its methods answer NotBound, and IsComplete is false.
DriveSupportWrapper::DriveSupportWrapper(DllCopyPool& pool)
    : m_pool(&pool), m_module(pool.LoadNext())
{
    if (m_module)
        BindAll();
}

// The order matters: DisableCommunication calls through a pointer into the module, so it has to
// run before the module is given back. Inside a destructor the call reaches this class's own
// version, not an override in a derived class.
DriveSupportWrapper::~DriveSupportWrapper()
{
    if (m_communicationEnabled)
        DisableCommunication();
    if (m_module)
        m_pool->Free(m_module);
}

// The strings are the names looked up in the library and must match its exports exactly. A further
// function needs its line here, a member of the matching type and a term in IsComplete.
void DriveSupportWrapper::BindAll()
{
    Bind(m_module, "InitializeDriveSupport", m_initializeDriveSupport);
    Bind(m_module, "UpdateComms", m_updateComms);
    Bind(m_module, "EnableCommunication", m_enableCommunication);
    Bind(m_module, "DisableCommunication", m_disableCommunication);
    Bind(m_module, "ReadDLLVersionNumber", m_readDLLVersionNumber);
    Bind(m_module, "ReadDriveID", m_readDriveID);
    Bind(m_module, "ReadDriveSerialNumber", m_readDriveSerialNumber);
    Bind(m_module, "ReadDriveInfo", m_readDriveInfo);
    Bind(m_module, "ReadDriveStatus", m_readDriveStatus);
    Bind(m_module, "UpgradeDriveFirmware", m_upgradeDriveFirmware);
    Bind(m_module, "GetProgress", m_getProgress);
    Bind(m_module, "ReadParameterListFromDrive", m_readParameterListFromDrive);
    Bind(m_module, "WriteParameterListToDrive", m_writeParameterListToDrive);
    Bind(m_module, "ReadUserParameterFromDrive", m_readUserParameterFromDrive);
    Bind(m_module, "ReadSingleParameterFromDrive", m_readSingleParameterFromDrive);
    Bind(m_module, "WriteSingleParameterToDrive", m_writeSingleParameterToDrive);
    Bind(m_module, "RestoreDefaultParamSet", m_restoreDefaultParamSet);
    Bind(m_module, "RunDrive", m_runDrive);
    Bind(m_module, "StopDrive", m_stopDrive);
    Bind(m_module, "ResetDrive", m_resetDrive);
    Bind(m_module, "SetDriveSpeedRef", m_setDriveSpeedRef);
    Bind(m_module, "ReadDriveVariables", m_readDriveVariables);
}

// Tells the caller up front whether some method would answer NotBound. The methods do not ask it;
// each tests just its own pointer, so a partly bound library still serves the functions it has.
bool DriveSupportWrapper::IsComplete() const
{
    return m_module && m_initializeDriveSupport && m_updateComms && m_enableCommunication &&
           m_disableCommunication && m_readDLLVersionNumber && m_readDriveID && m_readDriveSerialNumber &&
           m_readDriveInfo && m_readDriveStatus && m_upgradeDriveFirmware && m_getProgress &&
           m_readParameterListFromDrive && m_writeParameterListToDrive && m_readUserParameterFromDrive &&
           m_readSingleParameterFromDrive && m_writeSingleParameterToDrive && m_restoreDefaultParamSet &&
           m_runDrive && m_stopDrive && m_resetDrive && m_setDriveSpeedRef && m_readDriveVariables;
}

// Listed numbers get a program code of their own, and the rest are moved up by 512 to keep them
// apart from the small codes. For example, 5 becomes 7 (NoAnswer), 9 and 10 both become 2, and 3
// falls to the default and becomes 515, which is NoSuchParameter. 6 would give 518 by the default
// too; its case is there so that 7 and 15 share that code.
int DriveSupportWrapper::MapResult(uint32_t result)
{
    switch (result)
    {
    case 0:
        return 0;
    case 5:
        return 7;
    case 6:
    case 7:
    case 15:
        return 518;
    case 8:
        return 5;
    case 9:
    case 10:
        return 2;
    default:
        return static_cast<int>(result + 512);
    }
}

int DriveSupportWrapper::InitializeDriveSupport(std::wstring* port, int32_t bluetooth)
{
    if (!m_initializeDriveSupport)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int result = MapResult(m_initializeDriveSupport(port, bluetooth));
    // Only a library that started counts as started, so that a failed start is tried again.
    m_initialized = result == 0;
    return result;
}

int DriveSupportWrapper::EnableCommunication()
{
    if (!m_enableCommunication)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int result = MapResult(m_enableCommunication());
    // The flag follows the latest attempt, so a failure here also clears an earlier success, and
    // the destructor then makes no disable call.
    m_communicationEnabled = result == 0;
    return result;
}

int DriveSupportWrapper::UpdateComms(std::wstring* port, int32_t bluetooth)
{
    if (!m_updateComms)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_updateComms(port, bluetooth));
}

// There is no result to report, so an unbound function is passed over silently. The flag is
// cleared whatever the library does, which keeps the destructor from disabling a second time.
void DriveSupportWrapper::DisableCommunication()
{
    if (!m_disableCommunication)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_communicationEnabled = false;
    m_disableCommunication();
}

// The number is returned as the library gives it. It is a version and not a result code, so
// MapResult must not be applied.
uint16_t DriveSupportWrapper::ReadDLLVersionNumber()
{
    if (!m_readDLLVersionNumber)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_readDLLVersionNumber();
}

int DriveSupportWrapper::ReadDriveID(int32_t address, int32_t* driveId)
{
    if (!m_readDriveID)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readDriveID(address, driveId));
}

int DriveSupportWrapper::ReadDriveSerialNumber(int32_t address, int32_t deviceType, std::wstring* serial)
{
    if (!m_readDriveSerialNumber)
        return NotBound;
    // The library hands the text over through a callback instead of a return value. The callback
    // copies it into the caller's string, and a null serial simply drops it. The library receives
    // the address of this local object, which is valid only until the method returns.
    std::function<void(const std::wstring&)> assign = [serial](const std::wstring& text) {
        if (serial)
            *serial = text;
    };
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readDriveSerialNumber(address, deviceType, &assign));
}

// The record is passed on as a bare pointer without a length, so the caller has to supply a buffer
// as large as the library fills. The same holds for ReadDriveStatus, ReadSingleParameterFromDrive
// and ReadDriveVariables.
int DriveSupportWrapper::ReadDriveInfo(int32_t address, int32_t deviceType, uint8_t* record)
{
    if (!m_readDriveInfo)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readDriveInfo(address, deviceType, record));
}

int DriveSupportWrapper::ReadDriveStatus(int32_t address, int32_t deviceType, uint8_t* record)
{
    if (!m_readDriveStatus)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readDriveStatus(address, deviceType, record));
}

int DriveSupportWrapper::UpgradeDriveFirmware(int32_t address, int32_t deviceType, const std::wstring& file,
                                              const std::wstring& version, int32_t flags)
{
    if (!m_upgradeDriveFirmware)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_upgradeDriveFirmware(address, deviceType, file, version, flags));
}

int DriveSupportWrapper::GetProgress()
{
    // No lock: the GUI thread asks while a list read holds it.
    return m_getProgress ? m_getProgress() : NotBound;
}

int DriveSupportWrapper::ReadParameterListFromDrive(int32_t address, int32_t deviceType,
                                                    std::vector<int32_t>& numbers, std::vector<int32_t>& values)
{
    if (!m_readParameterListFromDrive)
        return NotBound;
    // One call adds one entry to each vector, so numbers[i] and values[i] belong together as long
    // as both vectors had the same length at the start. The vectors are not cleared first, and
    // pairs that arrived before a failing result stay in them. A caller that wants just this read
    // passes empty vectors and checks the code.
    std::function<void(int32_t, int32_t)> append = [&numbers, &values](int32_t number, int32_t value) {
        numbers.push_back(number);
        values.push_back(value);
    };
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readParameterListFromDrive(address, deviceType, &append));
}

int DriveSupportWrapper::WriteParameterListToDrive(int32_t address, const std::vector<int32_t>& numbers,
                                                   const std::vector<int32_t>& values, int32_t first, int32_t count,
                                                   int32_t flags)
{
    if (!m_writeParameterListToDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_writeParameterListToDrive(address, numbers, values, first, count, flags));
}

int DriveSupportWrapper::ReadUserParameterFromDrive(int32_t address, int32_t set, const std::vector<int32_t>& values)
{
    if (!m_readUserParameterFromDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readUserParameterFromDrive(address, set, values));
}

int DriveSupportWrapper::ReadSingleParameterFromDrive(int32_t address, int32_t c1, int32_t c2, int32_t c3,
                                                      uint8_t* record)
{
    if (!m_readSingleParameterFromDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readSingleParameterFromDrive(address, c1, c2, c3, record));
}

int DriveSupportWrapper::WriteSingleParameterToDrive(int32_t address, int32_t c1, int32_t c2, uint16_t raw)
{
    if (!m_writeSingleParameterToDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const uint32_t result = m_writeSingleParameterToDrive(address, c1, c2, raw);
    // The refusal has to be picked out before the mapping, because MapResult turns 5 into 7, the
    // code for a drive that gave no valid answer. Here 5 gives 4252, while 8, for instance, still
    // gives 5 by the mapping.
    return result == LibraryRefused ? ValueRefused : MapResult(result);
}

int DriveSupportWrapper::RestoreDefaultParamSet(int32_t address, int32_t set)
{
    if (!m_restoreDefaultParamSet)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_restoreDefaultParamSet(address, set));
}

int DriveSupportWrapper::RunDrive(int32_t address, int32_t deviceType)
{
    if (!m_runDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_runDrive(address, deviceType));
}

int DriveSupportWrapper::StopDrive(int32_t address, int32_t deviceType)
{
    if (!m_stopDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_stopDrive(address, deviceType));
}

int DriveSupportWrapper::ResetDrive(int32_t address, int32_t deviceType)
{
    if (!m_resetDrive)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_resetDrive(address, deviceType));
}

int DriveSupportWrapper::SetDriveSpeedRef(int32_t address, int32_t deviceType, int32_t speed)
{
    if (!m_setDriveSpeedRef)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_setDriveSpeedRef(address, deviceType, speed));
}

int DriveSupportWrapper::ReadDriveVariables(int32_t address, int32_t deviceType, uint8_t* record)
{
    if (!m_readDriveVariables)
        return NotBound;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return MapResult(m_readDriveVariables(address, deviceType, record));
}
}
