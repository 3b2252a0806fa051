// The 22 functions of the second family's drive-support library
// "DriveSupportWrapper", as the stand-in exports them (plain names) and as the
// program's binding calls them. Several take standard-library objects across
// the interface, which works because the stand-in is built by the same
// compiler with the same standard library. Results are the library's numbers
// (platform/drivesupportprotocol.h); records are 44-byte areas, a parameter
// value record 24 bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern "C" {
// Opens the serial port of that COM name. 0: open; 9: not opened.
uint32_t InitializeDriveSupport(std::wstring* port, int32_t bluetooth);
// Opens another port for the same instance, as InitializeDriveSupport.
uint32_t UpdateComms(std::wstring* port, int32_t bluetooth);
// Allows the drive calls; 1 before a successful InitializeDriveSupport.
uint32_t EnableCommunication();
// Ends the drive calls and closes the port.
void DisableCommunication();
uint16_t ReadDLLVersionNumber();
uint32_t ReadDriveID(int32_t address, int32_t* driveId);
// Calls the callable once with the serial-number text.
uint32_t ReadDriveSerialNumber(int32_t address, int32_t deviceType,
                               std::function<void(const std::wstring&)>* serial);
uint32_t ReadDriveInfo(int32_t address, int32_t deviceType, uint8_t* record);
uint32_t ReadDriveStatus(int32_t address, int32_t deviceType, uint8_t* record);
// No firmware travels to the emulated drives: always 2.
uint32_t UpgradeDriveFirmware(int32_t address, int32_t deviceType, std::wstring file, std::wstring version,
                              int32_t flags);
// Percent of the running list read, 100 after it; may be asked from any thread.
int32_t GetProgress();
// Calls the callable once per parameter with its number and its value.
uint32_t ReadParameterListFromDrive(int32_t address, int32_t deviceType,
                                    std::function<void(int32_t, int32_t)>* entry);
// Writes the values one by one to the parameters of the numbers.
uint32_t WriteParameterListToDrive(int32_t address, std::vector<int32_t> numbers, std::vector<int32_t> values,
                                   int32_t first, int32_t count, int32_t flags);
// Not offered by the emulated drives: always 3.
uint32_t ReadUserParameterFromDrive(int32_t address, int32_t set, std::vector<int32_t> values);
uint32_t ReadSingleParameterFromDrive(int32_t address, int32_t c1, int32_t c2, int32_t c3, uint8_t* record);
// The raw value is a 16-bit number; 5 when the drive refused it.
uint32_t WriteSingleParameterToDrive(int32_t address, int32_t c1, int32_t c2, uint32_t raw);
uint32_t RestoreDefaultParamSet(int32_t address, int32_t set);
uint32_t RunDrive(int32_t address, int32_t deviceType);
uint32_t StopDrive(int32_t address, int32_t deviceType);
uint32_t ResetDrive(int32_t address, int32_t deviceType);
uint32_t SetDriveSpeedRef(int32_t address, int32_t deviceType, int32_t speed);
uint32_t ReadDriveVariables(int32_t address, int32_t deviceType, uint8_t* record);
}
