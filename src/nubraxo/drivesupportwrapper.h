// The binding of the second family's drive-support library
// "DriveSupportWrapper": one object per serial port, shared by the links to
// the drives on that port. It loads a copy of the library of its own from a
// pool of numbered copies, binds the 22 functions by name, runs every call
// under one recursive lock (GetProgress excepted, which the GUI thread asks
// while a list read runs) and maps the library's numbers to the program's
// result codes. A function that is not bound answers 112.
#pragma once
#include "platform/drivesupport/drivesupportwrapper.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class DllCopyPool;

namespace Nubraxo
{
class DriveSupportWrapper
{
public:
    // The result of a function that is not bound.
    static constexpr int NotBound = 112;
    // The program code of a write the drive refused.
    static constexpr int ValueRefused = 4252;
    // The program code of a drive that has no parameter at the coordinates.
    static constexpr int NoSuchParameter = 515;
    // The program code of a drive that gave no valid answer to a read.
    static constexpr int NoAnswer = 7;

    // Takes the next free copy of the process-wide pool.
    DriveSupportWrapper();
    // Takes the next free copy of the given pool, which outlives the object.
    explicit DriveSupportWrapper(DllCopyPool& pool);
    // Ends the communication when it was enabled and gives the copy back.
    virtual ~DriveSupportWrapper();
    DriveSupportWrapper(const DriveSupportWrapper&) = delete;
    DriveSupportWrapper& operator=(const DriveSupportWrapper&) = delete;

    virtual int InitializeDriveSupport(std::wstring* port, int32_t bluetooth);
    virtual int EnableCommunication();
    virtual int UpdateComms(std::wstring* port, int32_t bluetooth);
    virtual void DisableCommunication();
    virtual uint16_t ReadDLLVersionNumber();
    virtual int ReadDriveID(int32_t address, int32_t* driveId);
    // The serial text is assigned to *serial.
    virtual int ReadDriveSerialNumber(int32_t address, int32_t deviceType, std::wstring* serial);
    virtual int ReadDriveInfo(int32_t address, int32_t deviceType, uint8_t* record);
    virtual int ReadDriveStatus(int32_t address, int32_t deviceType, uint8_t* record);
    virtual int UpgradeDriveFirmware(int32_t address, int32_t deviceType, const std::wstring& file,
                                     const std::wstring& version, int32_t flags);
    // The library's progress number, unmapped and without the lock.
    virtual int GetProgress();
    // Appends the two integers of every callback call to the two vectors.
    virtual int ReadParameterListFromDrive(int32_t address, int32_t deviceType, std::vector<int32_t>& numbers,
                                           std::vector<int32_t>& values);
    virtual int WriteParameterListToDrive(int32_t address, const std::vector<int32_t>& numbers,
                                          const std::vector<int32_t>& values, int32_t first, int32_t count,
                                          int32_t flags);
    virtual int ReadUserParameterFromDrive(int32_t address, int32_t set, const std::vector<int32_t>& values);
    virtual int ReadSingleParameterFromDrive(int32_t address, int32_t c1, int32_t c2, int32_t c3, uint8_t* record);
    // A library result of 5 is the drive's refusal: ValueRefused.
    virtual int WriteSingleParameterToDrive(int32_t address, int32_t c1, int32_t c2, uint16_t raw);
    virtual int RestoreDefaultParamSet(int32_t address, int32_t set);
    virtual int RunDrive(int32_t address, int32_t deviceType);
    virtual int StopDrive(int32_t address, int32_t deviceType);
    virtual int ResetDrive(int32_t address, int32_t deviceType);
    virtual int SetDriveSpeedRef(int32_t address, int32_t deviceType, int32_t speed);
    virtual int ReadDriveVariables(int32_t address, int32_t deviceType, uint8_t* record);

    // True when a copy is loaded and all 22 functions are bound.
    bool IsComplete() const;
    // Set once InitializeDriveSupport succeeded; a failed start is tried again.
    bool IsInitialized() const { return m_initialized; }
    // Set once EnableCommunication succeeded, cleared by DisableCommunication.
    bool IsCommunicationEnabled() const { return m_communicationEnabled; }

    // The program's code of a library result.
    static int MapResult(uint32_t result);

private:
    void BindAll();

    DllCopyPool* m_pool = nullptr;
    void* m_module = nullptr;
    decltype(&::InitializeDriveSupport) m_initializeDriveSupport = nullptr;
    decltype(&::UpdateComms) m_updateComms = nullptr;
    decltype(&::EnableCommunication) m_enableCommunication = nullptr;
    decltype(&::DisableCommunication) m_disableCommunication = nullptr;
    decltype(&::ReadDLLVersionNumber) m_readDLLVersionNumber = nullptr;
    decltype(&::ReadDriveID) m_readDriveID = nullptr;
    decltype(&::ReadDriveSerialNumber) m_readDriveSerialNumber = nullptr;
    decltype(&::ReadDriveInfo) m_readDriveInfo = nullptr;
    decltype(&::ReadDriveStatus) m_readDriveStatus = nullptr;
    decltype(&::UpgradeDriveFirmware) m_upgradeDriveFirmware = nullptr;
    decltype(&::GetProgress) m_getProgress = nullptr;
    decltype(&::ReadParameterListFromDrive) m_readParameterListFromDrive = nullptr;
    decltype(&::WriteParameterListToDrive) m_writeParameterListToDrive = nullptr;
    decltype(&::ReadUserParameterFromDrive) m_readUserParameterFromDrive = nullptr;
    decltype(&::ReadSingleParameterFromDrive) m_readSingleParameterFromDrive = nullptr;
    decltype(&::WriteSingleParameterToDrive) m_writeSingleParameterToDrive = nullptr;
    decltype(&::RestoreDefaultParamSet) m_restoreDefaultParamSet = nullptr;
    decltype(&::RunDrive) m_runDrive = nullptr;
    decltype(&::StopDrive) m_stopDrive = nullptr;
    decltype(&::ResetDrive) m_resetDrive = nullptr;
    decltype(&::SetDriveSpeedRef) m_setDriveSpeedRef = nullptr;
    decltype(&::ReadDriveVariables) m_readDriveVariables = nullptr;

    std::recursive_mutex m_mutex;
    bool m_initialized = false;
    bool m_communicationEnabled = false;
};

// The process-wide pool of the library's copies in the program's folder,
// made on first use.
DllCopyPool& GetDriveSupportLibraryPool();
// The number of copies of the pool that are not loaded.
int GetFreeDriveSupportLibraryCopies();
// The library and its copies in the pool: the links open at once.
int CountDriveSupportLibraryCopies();
}
