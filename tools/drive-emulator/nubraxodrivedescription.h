// Second-family drives as the emulator plays them, read from a readable data
// file (nubraxo.drive beside this source shows and explains the format): one
// section per drive, keyed by its bus address on the line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct NubraxoDriveDescription
{
    // One value of the drive, reached by the library's three coordinates.
    struct Parameter
    {
        bool actual = false; // an actual value: read only
        int32_t c1 = 0;
        int32_t c2 = 0;
        int32_t c3 = 0;
        int32_t value = 0;
        int32_t minimum = 0;
        int32_t maximum = 0;
        int32_t decimals = 0;
        int32_t defaultValue = 0;
    };

    int address = 1;
    int32_t id = 0;
    std::string serial;
    // The eleven words of the drive-information record.
    std::array<uint16_t, 11> info{};
    int32_t state = 0;
    int32_t error = 0;
    uint32_t statusBits = 0;
    uint32_t furtherBits = 0;
    // Drive variables 1 to 7; variable 1 follows the speed while the drive runs.
    std::array<int32_t, 7> variables{};
    // Parameters and actual values in the order of the file, which is the
    // order of the list read.
    std::vector<Parameter> parameters;
    // When given, the list read answers these access flags instead, entry i
    // for parameter i + 1, as the program reads the list.
    std::vector<int32_t> listFlags;
    // The parameter (c1, c2) to which 1 starts the self-commissioning; none
    // when c1 is negative.
    std::array<int32_t, 2> selfCommissioning{-1, -1};
    // The values that the self-commissioning sets: c1, c2, c3 and the value.
    std::vector<std::array<int32_t, 4>> identified;
    // The actual values that follow the speed while the motor turns: c1, c2,
    // c3 and the raw value at 50 Hz (0 at standstill, in proportion between).
    std::vector<std::array<int32_t, 4>> followers;
    // The actual values that show the speed reference: c1, c2, c3 and the raw
    // value of a 50 Hz reference (in proportion, with its sign, whether the
    // motor turns or not).
    std::vector<std::array<int32_t, 4>> references;
};

// Reads the data file; on failure the error names the file, the line and the fault.
bool LoadNubraxoDrives(const std::string& path, std::vector<NubraxoDriveDescription>& drives, std::string& error);
