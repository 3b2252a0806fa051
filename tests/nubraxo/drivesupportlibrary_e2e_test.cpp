// The stand-in drive-support library, loaded through the binding, talking to
// the emulator's second-family drives over a pseudo-terminal.
#include <gtest/gtest.h>

#include "nubraxo/drivesupportwrapper.h"
#include "support/nubraxoline.h"
#include "support/threadsupport.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace
{
using kqtest::NubraxoLine;
using Nubraxo::DriveSupportWrapper;

using Record = std::array<uint8_t, 44>;

// Copies the bytes instead of casting the pointer, since a byte array promises no alignment for a
// 32-bit value. The offset counts bytes, and offset + 4 must stay within the 44 of the record.
int32_t Int32At(const Record& record, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof(value));
    return value;
}

// Puts the low byte first, whatever the host's byte order: 0xDC, 0x00 gives 220.
uint16_t WordAt(const Record& record, size_t offset)
{
    return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}

// A wrapper on the line's port with communication enabled.
class OpenLibrary
{
public:
    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow. A test therefore runs on after a failed start, and its own calls then fail as well.
    explicit OpenLibrary(const NubraxoLine& line)
    {
        std::wstring port = line.PortName().ToStdWstring();
        EXPECT_TRUE(wrapper.IsComplete());
        EXPECT_EQ(0, wrapper.InitializeDriveSupport(&port, 0));
        EXPECT_EQ(0, wrapper.EnableCommunication());
    }

    DriveSupportWrapper wrapper;
};

TEST(DriveSupportLibraryWithEmulator, DrivesOfBothSeriesAnswerByBusAddress)
{
    // The order of these three matters in each test: locals are destroyed in reverse, so the
    // library goes first, then the line it talks over, then the folder with the ports.
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 4);
    OpenLibrary library(line);
    DriveSupportWrapper& wrapper = library.wrapper;

    const struct
    {
        int address;
        int32_t id;
        std::wstring serial;
    } drives[] = {{NubraxoLine::StandardDrive, 0x0302, L"NXS-2024-00017"},
                  {NubraxoLine::EDrive, 0x1105, L"NXE-2023-00441"},
                  {NubraxoLine::OtherDrive, 0x0041, L"NXO-0000-00001"}};
    for (const auto& drive : drives)
    {
        // Preset to a value no drive here has, so a read that returns 0 without storing an ID is
        // noticed.
        int32_t id = -1;
        ASSERT_EQ(0, wrapper.ReadDriveID(drive.address, &id)) << drive.address;
        EXPECT_EQ(drive.id, id);
        std::wstring serial;
        ASSERT_EQ(0, wrapper.ReadDriveSerialNumber(drive.address, 2, &serial));
        EXPECT_EQ(drive.serial, serial);
    }
    int32_t id = -1;
    EXPECT_EQ(7, wrapper.ReadDriveID(9, &id)) << "no drive at that address: no answer";

    Record info{};
    ASSERT_EQ(0, wrapper.ReadDriveInfo(NubraxoLine::StandardDrive, 2, info.data()));
    // The offsets count bytes in the info record, and its fields here are 16-bit words, while the
    // variables below are 32-bit. A rated power of 220 hundredths is 2.20.
    EXPECT_EQ(4, WordAt(info, 2)) << "voltage class";
    EXPECT_EQ(220, WordAt(info, 4)) << "rated power in hundredths";
    EXPECT_EQ(105, WordAt(info, 14)) << "version";
    Record variables{};
    ASSERT_EQ(0, wrapper.ReadDriveVariables(NubraxoLine::EDrive, 1, variables.data()));
    EXPECT_EQ(1800, Int32At(variables, 4));
    EXPECT_EQ(395, Int32At(variables, 36));
    EXPECT_EQ(3, Int32At(variables, 40));
}

TEST(DriveSupportLibraryWithEmulator, ParametersAreReadByCoordinatesAndWrittenWithinTheirLimits)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 4);
    OpenLibrary library(line);
    DriveSupportWrapper& wrapper = library.wrapper;
    const int drive = NubraxoLine::StandardDrive;

    Record record{};
    // The three numbers after the address are the parameter's coordinates. The record then holds
    // value, maximum, minimum and decimals as 32-bit numbers at offsets 0, 4, 8 and 12.
    ASSERT_EQ(0, wrapper.ReadSingleParameterFromDrive(drive, 1, 0, 0, record.data()));
    EXPECT_EQ(3000, Int32At(record, 0));
    EXPECT_EQ(30000, Int32At(record, 4)) << "maximum";
    EXPECT_EQ(0, Int32At(record, 8)) << "minimum";
    EXPECT_EQ(0, Int32At(record, 12)) << "decimals";
    ASSERT_EQ(0, wrapper.ReadSingleParameterFromDrive(drive, 0, 13, 1, record.data())) << "an actual value";
    EXPECT_EQ(1250, Int32At(record, 0));

    // Each row builds on the ones before: `stored` is what a read must give after the write, so a
    // refused row repeats the last accepted value, as 30001 leaves 700.
    const struct
    {
        int32_t c1;
        // Values travel as 16 bits, so a negative one is passed as its two's complement: -30000
        // becomes 35536. It must come back as -30000, and 35535, for -30001, must be refused as
        // below the minimum.
        uint16_t raw;
        int result;
        int32_t stored;
    } writes[] = {
        {1, 700, 0, 700},
        {1, 30001, DriveSupportWrapper::ValueRefused, 700},
        {20, static_cast<uint16_t>(-30000), 0, -30000},
        {20, static_cast<uint16_t>(-30001), DriveSupportWrapper::ValueRefused, -30000},
    };
    for (const auto& write : writes)
    {
        EXPECT_EQ(write.result, wrapper.WriteSingleParameterToDrive(drive, write.c1, 0, write.raw)) << write.raw;
        ASSERT_EQ(0, wrapper.ReadSingleParameterFromDrive(drive, write.c1, 0, 0, record.data()));
        EXPECT_EQ(write.stored, Int32At(record, 0));
    }
    EXPECT_EQ(515, wrapper.ReadSingleParameterFromDrive(drive, 77, 0, 0, record.data())) << "no such parameter";
    // A write takes two coordinates, so the 1 here is the value to write and not a third
    // coordinate.
    EXPECT_EQ(DriveSupportWrapper::ValueRefused, wrapper.WriteSingleParameterToDrive(drive, 0, 13, 1))
        << "actual values are read only";

    // Undoes the accepted writes above: parameter 1 goes from 700 back to 3000 and parameter 20
    // from -30000 to 0.
    EXPECT_EQ(0, wrapper.RestoreDefaultParamSet(drive, 1));
    ASSERT_EQ(0, wrapper.ReadSingleParameterFromDrive(drive, 1, 0, 0, record.data()));
    EXPECT_EQ(3000, Int32At(record, 0)) << "the default again";
    ASSERT_EQ(0, wrapper.ReadSingleParameterFromDrive(drive, 20, 0, 0, record.data()));
    EXPECT_EQ(0, Int32At(record, 0)) << "a default of its own";
    EXPECT_EQ(515, wrapper.RestoreDefaultParamSet(drive, 2)) << "the drive has one parameter set";
}

// A test asks the emulator what a drive holds, as it asks a first-family
// drive's parameters: by bus address and coordinates, in the drive's units.
TEST(DriveSupportLibraryWithEmulator, TellsTheValuesItsDrivesHold)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 4);
    OpenLibrary library(line);
    DriveSupportWrapper& wrapper = library.wrapper;

    EXPECT_EQ("ok 30.0", line.ParameterValue(NubraxoLine::StandardDrive, 4, 0, 0)) << "300 with one decimal";
    EXPECT_EQ("ok 600", line.ParameterValue(NubraxoLine::StandardDrive, 20, 0, 0));
    EXPECT_EQ("ok 0.00", line.ParameterValue(NubraxoLine::StandardDrive, 0, 1, 0)) << "an actual value: no output current at standstill";
    EXPECT_EQ("ok 1250", line.ParameterValue(NubraxoLine::StandardDrive, 0, 13, 1)) << "the third coordinate counts";
    EXPECT_EQ("ok 1500", line.ParameterValue(NubraxoLine::EDrive, 2, 5, 0)) << "another drive's own values";

    // Writes go in raw units and the emulator answers with the decimals applied: 455 with one
    // decimal reads 45.5.
    ASSERT_EQ(0, wrapper.WriteSingleParameterToDrive(NubraxoLine::StandardDrive, 4, 0, 455));
    // In whole numbers -5 / 10 is 0 and has lost its sign, so the emulator's text needs the minus
    // from the raw value to give -0.5.
    ASSERT_EQ(0, wrapper.WriteSingleParameterToDrive(NubraxoLine::StandardDrive, 50, 0, static_cast<uint16_t>(-5)));
    EXPECT_EQ("ok 45.5", line.ParameterValue(NubraxoLine::StandardDrive, 4, 0, 0));
    EXPECT_EQ("ok -0.5", line.ParameterValue(NubraxoLine::StandardDrive, 50, 0, 0)) << "a sign below one unit";
    EXPECT_EQ("ok 1500", line.ParameterValue(NubraxoLine::EDrive, 2, 5, 0)) << "the other drive keeps its value";

    // In turn an unknown parameter, an unknown drive, a coordinate too few, one too many, a word
    // for a number and no arguments. Finding "error" at position 0 means that the answer begins
    // with it.
    for (const char* command : {"parameter 1 77 0 0", "parameter 9 4 0 0", "parameter 1 4 0", "parameter 1 4 0 0 0",
                                "parameter 1 four 0 0", "parameter"})
        EXPECT_EQ(0u, line.Emulator().Control(command).find("error")) << command;
}

TEST(DriveSupportLibraryWithEmulator, RunStopFaultAndResetChangeTheStatus)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 4);
    OpenLibrary library(line);
    DriveSupportWrapper& wrapper = library.wrapper;
    const int drive = NubraxoLine::StandardDrive;
    Record status{};
    Record variables{};

    // The reference is set before the run command, so the drive starts towards 1500 at once.
    ASSERT_EQ(0, wrapper.SetDriveSpeedRef(drive, 2, 1500));
    ASSERT_EQ(0, wrapper.RunDrive(drive, 2));
    ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    EXPECT_EQ(1, Int32At(status, 0)) << "running";
    EXPECT_EQ(1u, Int32At(status, 8) & 1u);
    // The ramp reaches the reference after a few of the emulator's steps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
    // Polls until the speed arrives or the time is up. A time-out just ends the loop, and the
    // check after it reports the failure with the speed reached.
    while (Int32At(status, 32) != 1500 && std::chrono::steady_clock::now() < deadline)
        ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    EXPECT_EQ(1500, Int32At(status, 32)) << "the status value follows the speed";
    ASSERT_EQ(0, wrapper.ReadDriveVariables(drive, 2, variables.data()));
    EXPECT_EQ(25, Int32At(variables, 0)) << "the motor current rises with it: 2.5 A at 25 Hz";

    ASSERT_EQ(0, wrapper.StopDrive(drive, 2));
    // Read without waiting for a ramp: the state must be 0 at the first read after the stop.
    ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    EXPECT_EQ(0, Int32At(status, 0));

    // Raised over the emulator's control channel, not through the library: drive 1 gets error
    // number 17.
    EXPECT_EQ("ok", line.Emulator().Control("fault 1 17"));
    ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    EXPECT_EQ(2, Int32At(status, 0)) << "fault";
    EXPECT_EQ(17, Int32At(status, 4)) << "error number";
    EXPECT_EQ(516, wrapper.RunDrive(drive, 2)) << "a drive in fault does not run";
    ASSERT_EQ(0, wrapper.ResetDrive(drive, 2));
    ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    // The drive was stopped before the fault and the run tried during it was refused with 516, so
    // no run command is left and the reset ends in state 0.
    EXPECT_EQ(0, Int32At(status, 0));
    EXPECT_EQ(0, Int32At(status, 4));
}

// A run command holds through a fault, as a drive's maintained run input
// does: the reset of the fault starts the drive again unless a stop came.
TEST(DriveSupportLibraryWithEmulator, ARunCommandOutlastsAFaultUntilAStop)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 4);
    OpenLibrary library(line);
    DriveSupportWrapper& wrapper = library.wrapper;
    const int drive = NubraxoLine::StandardDrive;
    Record status{};

    ASSERT_EQ(0, wrapper.SetDriveSpeedRef(drive, 2, 900));
    ASSERT_EQ(0, wrapper.RunDrive(drive, 2));
    const std::string running = line.Emulator().Control("status 1");
    // The speed is still ramping and cannot be foretold, so the text up to it and the reference
    // behind it are checked separately.
    EXPECT_EQ(0u, running.find("ok state 1 error 0 run 1 speed ")) << running;
    EXPECT_NE(std::string::npos, running.find(" reference 900")) << running;
    EXPECT_EQ("ok", line.Emulator().Control("fault 1 5"));
    // State 2 with run still 1: the fault halts the drive but keeps the command, which is why the
    // reset below starts it without a new `RunDrive`.
    EXPECT_EQ(0u, line.Emulator().Control("status 1").find("ok state 2 error 5 run 1"));
    ASSERT_EQ(0, wrapper.ResetDrive(drive, 2));
    ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    EXPECT_EQ(1, Int32At(status, 0)) << "running again";

    EXPECT_EQ("ok", line.Emulator().Control("fault 1 5"));
    // The stop is accepted while the drive is in fault and withdraws the run command, so the same
    // reset now ends in state 0.
    ASSERT_EQ(0, wrapper.StopDrive(drive, 2));
    ASSERT_EQ(0, wrapper.ResetDrive(drive, 2));
    ASSERT_EQ(0, wrapper.ReadDriveStatus(drive, 2, status.data()));
    EXPECT_EQ(0, Int32At(status, 0)) << "stopped";
    EXPECT_EQ(0u, line.Emulator().Control("status 1").find("ok state 0 error 0 run 0"));
    EXPECT_EQ(0u, line.Emulator().Control("status 9").find("error"));
}

TEST(DriveSupportLibraryWithEmulator, LineFaultsMapToTheCodesOfTheFirstFamily)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 4);
    OpenLibrary library(line);
    DriveSupportWrapper& wrapper = library.wrapper;
    int32_t id = 0;

    EXPECT_EQ("ok", line.Emulator().Control("corrupt 1"));
    EXPECT_EQ(0, wrapper.ReadDriveID(1, &id)) << "a corrupt answer is asked again";
    // Silence gives the same code 7 as an address without a drive. It must be switched off again
    // before the serial number can be read.
    EXPECT_EQ("ok", line.Emulator().Control("silence on"));
    EXPECT_EQ(7, wrapper.ReadDriveID(1, &id)) << "no answer";
    EXPECT_EQ("ok", line.Emulator().Control("silence off"));
    EXPECT_EQ("ok", line.Emulator().Control("serial NXS-OTHER-1 1"));
    std::wstring serial;
    ASSERT_EQ(0, wrapper.ReadDriveSerialNumber(1, 2, &serial));
    EXPECT_EQ(L"NXS-OTHER-1", serial);

    // A second wrapper, so that the failed start does not touch the one already running. No port
    // of that name was set up by this test.
    DriveSupportWrapper unlinked;
    std::wstring port = L"COM9";
    EXPECT_EQ(2, unlinked.InitializeDriveSupport(&port, 0)) << "the port cannot be opened";
    EXPECT_FALSE(unlinked.IsInitialized()) << "a failed start is no start";
}

TEST(DriveSupportLibraryWithEmulator, AListReadReportsItsProgressToAnotherThread)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::TempDir folder;
    const wxString driveFile = folder.File("many.drive");
    {
        // The inner block closes the stream, so the file is complete on disk before the emulator
        // is started with it.
        std::ofstream out(driveFile.ToStdString());
        out << "[drive 1]\nid = 0x0302\nserial = MANY\n[parameters 1]\n";
        // Spreads the 150 parameters over two groups: n = 0 gets coordinates 1, 0 and n = 149 gets
        // 2, 49. Each value is n * 3, so the last is 447 and a wrong order in the list would show.
        for (int n = 0; n < 150; ++n)
            out << "p; " << n / 100 + 1 << "; " << n % 100 << "; 0; " << n * 3 << "; 0; 1000; 0;\n";
    }
    NubraxoLine line(ports, 4, {"--drive", driveFile.ToStdString()});
    OpenLibrary library(line);

    // The one variable both threads touch while the read runs, apart from the library itself. The
    // result and the lists are plain objects and may be looked at only after the join.
    std::atomic<bool> done{false};
    std::vector<int32_t> numbers;
    std::vector<int32_t> values;
    int result = -1;
    std::thread reader([&] {
        result = library.wrapper.ReadParameterListFromDrive(1, 2, numbers, values);
        done = true;
    });
    std::vector<int> seen;
    while (!done)
    {
        const int progress = library.wrapper.GetProgress();
        // Notes a value only when it changes, which keeps the list short however often the loop
        // turns.
        if (seen.empty() || seen.back() != progress)
            seen.push_back(progress);
        std::this_thread::yield();
    }
    // Must come before the first ASSERT: returning from the test with the thread still joinable
    // would end the whole program.
    reader.join();
    ASSERT_EQ(0, result);
    ASSERT_EQ(150u, values.size());
    for (int n = 0; n < 150; ++n)
        EXPECT_EQ(n * 3, values[static_cast<size_t>(n)]);
    // The number is the first coordinate times 100 plus the second, here 1 * 100 + 0.
    EXPECT_EQ(100 + 0, numbers[0]) << "the number of the first parameter";
    // Begins at the second entry, so a read that ended after one noted value, or before the first
    // look, passes without a comparison.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]) << "progress never goes back";
    EXPECT_EQ(100, library.wrapper.GetProgress());
}
}
