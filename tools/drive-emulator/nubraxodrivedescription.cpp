/*
 * Turns a text file into drive descriptions line by line and stops at the first fault. The loader
 * cuts comments and blanks off a line and carries two things from line to line: the drive that the
 * last section header chose and the kind of section it opened. These decide which of the two line
 * parsers gets the next line, so a header has to come before any data. The parsers share the
 * splitting and number helpers, which report a fault by throwing; the loader catches it and adds
 * path and line number.
 */
#include "nubraxodrivedescription.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// Not derived from std::exception, so it has to be caught by its own type. The text holds the
// fault alone, since the helpers know neither path nor line.
struct LineError
{
    std::string text;
};

[[noreturn]] void Fail(const std::string& text)
{
    throw LineError{text};
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    // Without this return a blank text would call substr with npos as its start, which throws
    // std::out_of_range, and the loader does not catch that.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> SplitFields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator))
        fields.push_back(Trim(field));
    // getline yields no field after a final separator, so the empty one is added here.
    // "p;1;2;0;455;0;1000;1;" gives eight fields in the loop and the ninth, an empty default, from
    // this line.
    if (!line.empty() && line.back() == separator)
        fields.push_back(std::string());
    return fields;
}

// Converts the whole text or throws; what names the value in the message. The base is chosen by
// hand instead of passing 0 to strtoll, so that a leading zero stays decimal: "010" is 10, "0x10"
// is 16. A sign before "0x" is refused, because base 10 stops at the x.
long long ParseNumber(const std::string& text, long long min, long long max, const char* what)
{
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise fail a good number.
    errno = 0;
    char* end = nullptr;
    const bool hex = text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0;
    const long long value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // Empty text needs its own test: strtoll then leaves end at the terminating zero, which looks
    // like a complete conversion to 0.
    if (text.empty() || *end != '\0' || errno != 0 || value < min || value > max)
        Fail(std::string(what) + " \"" + text + "\" is not a number from " + std::to_string(min) + " to " +
             std::to_string(max));
    return value;
}

// Hex is held to the signed range too: "0xFFFFFFFF" is 4294967295 and is refused, not read as -1.
int32_t ParseInt(const std::string& text, const char* what)
{
    return static_cast<int32_t>(ParseNumber(text, INT32_MIN, INT32_MAX, what));
}

// Needs exactly N numbers, neither fewer nor more. The cast loses nothing as long as the caller's
// min and max fit T, as 0 to 0xFFFF do for the info words.
template <size_t N, typename T>
void ParseList(const std::string& text, std::array<T, N>& values, long long min, long long max, const char* what)
{
    const std::vector<std::string> fields = SplitFields(text, ',');
    if (fields.size() != N)
        Fail(std::string(what) + " needs " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < N; ++i)
        values[i] = static_cast<T>(ParseNumber(fields[i], min, max, what));
}

// A repeated single-value or fixed-size key overwrites the earlier one, while "list",
// "identified", "follows" and "reference" append, one entry per line or, for "list", per number.
// "selfcom" takes no negative numbers, so "none" is expressed by leaving the key out.
void ParseDriveLine(const std::string& line, NubraxoDriveDescription& drive)
{
    // The first equals sign splits the line, so a value may contain further ones.
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        Fail("\"key = value\" expected");
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (key == "id")
        drive.id = ParseInt(value, "id");
    else if (key == "serial")
        drive.serial = value;
    else if (key == "info")
        ParseList(value, drive.info, 0, 0xFFFF, "info");
    else if (key == "state")
        drive.state = ParseInt(value, "state");
    else if (key == "error")
        drive.error = ParseInt(value, "error");
    else if (key == "status_bits")
        drive.statusBits = static_cast<uint32_t>(ParseNumber(value, 0, UINT32_MAX, "status_bits"));
    else if (key == "further_bits")
        drive.furtherBits = static_cast<uint32_t>(ParseNumber(value, 0, UINT32_MAX, "further_bits"));
    else if (key == "variables")
        ParseList(value, drive.variables, INT32_MIN, INT32_MAX, "variables");
    else if (key == "list")
    {
        for (const std::string& field : SplitFields(value, ','))
            drive.listFlags.push_back(ParseInt(field, "list"));
    }
    else if (key == "selfcom")
        ParseList(value, drive.selfCommissioning, 0, INT32_MAX, "selfcom");
    else if (key == "identified")
    {
        std::array<int32_t, 4> identified{};
        ParseList(value, identified, INT32_MIN, INT32_MAX, "identified");
        drive.identified.push_back(identified);
    }
    else if (key == "follows")
    {
        std::array<int32_t, 4> follower{};
        ParseList(value, follower, INT32_MIN, INT32_MAX, "follows");
        drive.followers.push_back(follower);
    }
    else if (key == "reference")
    {
        std::array<int32_t, 4> reference{};
        ParseList(value, reference, INT32_MIN, INT32_MAX, "reference");
        drive.references.push_back(reference);
    }
    else
        Fail("unknown key \"" + key + "\"");
}

void ParseParameterLine(const std::string& line, NubraxoDriveDescription& drive)
{
    const std::vector<std::string> fields = SplitFields(line, ';');
    // The count includes an empty default, so the separator before it must be written.
    if (fields.size() != 9)
        Fail("9 fields expected: kind; c1; c2; c3; value; min; max; decimals; default");
    NubraxoDriveDescription::Parameter parameter;
    if (fields[0] != "p" && fields[0] != "a")
        Fail("the kind is \"p\" (parameter) or \"a\" (actual value)");
    parameter.actual = fields[0] == "a";
    parameter.c1 = ParseInt(fields[1], "c1");
    parameter.c2 = ParseInt(fields[2], "c2");
    parameter.c3 = ParseInt(fields[3], "c3");
    parameter.value = ParseInt(fields[4], "value");
    parameter.minimum = ParseInt(fields[5], "min");
    parameter.maximum = ParseInt(fields[6], "max");
    parameter.decimals = ParseInt(fields[7], "decimals");
    // An empty default takes the value itself, so value has to be parsed before this line.
    parameter.defaultValue = fields[8].empty() ? parameter.value : ParseInt(fields[8], "default");
    if (parameter.minimum > parameter.maximum)
        Fail("min is above max");
    // The kind is not compared: a parameter and an actual value of the same drive cannot share
    // coordinates either.
    for (const NubraxoDriveDescription::Parameter& other : drive.parameters)
        if (other.c1 == parameter.c1 && other.c2 == parameter.c2 && other.c3 == parameter.c3)
            Fail("the coordinates are listed twice");
    drive.parameters.push_back(parameter);
}

// Finds or adds the drive, so several sections with the same address fill one description. Adding
// can move the vector's elements and invalidates references handed out before; the loader
// therefore replaces its pointer with each result.
NubraxoDriveDescription& DriveOf(std::vector<NubraxoDriveDescription>& drives, int address)
{
    for (NubraxoDriveDescription& drive : drives)
        if (drive.address == address)
            return drive;
    drives.emplace_back();
    drives.back().address = address;
    return drives.back();
}
}

bool LoadNubraxoDrives(const std::string& path, std::vector<NubraxoDriveDescription>& drives, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    // Comes after the open check: an unreadable file leaves the caller's drives as they were,
    // while a later fault leaves what was read up to it.
    drives.clear();
    std::string line;
    int number = 0;
    NubraxoDriveDescription* drive = nullptr;
    bool parameters = false;
    try
    {
        while (std::getline(in, line))
        {
            ++number;
            // The cut comes before any parsing, so no value, not even a serial, can contain "#".
            // Without one, find gives npos and substr keeps the whole line.
            line = Trim(line.substr(0, line.find('#')));
            if (line.empty())
                continue;
            if (line.front() == '[')
            {
                // The length leaves out both brackets: in "[drive 2]" the closing one is at index
                // 8, so 7 characters remain. If it is missing, the huge length is clipped to the
                // line's end and the check below reports the fault.
                std::istringstream words(line.substr(1, line.find(']') - 1));
                std::string section;
                std::string address;
                words >> section >> address;
                if (line.back() != ']' || (section != "drive" && section != "parameters"))
                    Fail("\"[drive N]\" or \"[parameters N]\" expected");
                drive = &DriveOf(drives, static_cast<int>(ParseNumber(address, 1, 255, "bus address")));
                parameters = section == "parameters";
            }
            else if (!drive)
                Fail("a section is needed first");
            else if (parameters)
                ParseParameterLine(line, *drive);
            else
                ParseDriveLine(line, *drive);
        }
    }
    catch (const LineError& fault)
    {
        error = path + ":" + std::to_string(number) + ": " + fault.text;
        return false;
    }
    // Reached by a file of blank lines and comments, which has no faulty line to report.
    if (drives.empty())
    {
        error = path + ": no drive";
        return false;
    }
    return true;
}
