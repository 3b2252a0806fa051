/*
 * Fills a parameter set in layers: first the descriptors and MMI records that the drive file
 * supplies as raw bytes, then the typed values of each values file in the order given. Values are
 * set as their lines are read, so a later line or file lies over an earlier one. The first fault
 * ends the work with false, and the set then keeps what was stored before it, so a caller should
 * use it only after true.
 */
#include "simulatorfile.h"

#include "drivedescription.h"

#include "movrix/movrixparameterobjectvector.h"
#include "movrix/spfrecords.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The integer types are read with base 0, so the prefix decides: "0x1F" is 31 and "010" is octal
// 8.
bool ParseValue(const std::string& type, const std::string& text, kq::TypedValue& value)
{
    try
    {
        size_t used = 0;
        if (type == "float")
            value = kq::TypedValue(std::stod(text, &used));
        else if (type == "uint")
            value = kq::TypedValue(static_cast<unsigned>(std::stoul(text, &used, 0)));
        else if (type == "int")
            value = kq::TypedValue(std::stoi(text, &used, 0));
        else if (type == "bool" && (text == "0" || text == "1"))
            value = kq::TypedValue(text == "1"), used = 1;
        else if (type == "text")
            value = kq::TypedValue(wxString::FromUTF8(text)), used = text.size();
        // A number must use up the text: "12ab" converts to 12 with used at 2 of 4 characters and
        // is refused.
        return used == text.size();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool ApplyValues(const std::string& path, MovrixParameterObjectVector& parameters, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream row(line);
        // The count is tested before getline; the other way round, a fourth piece would be taken
        // from the row and lost to the value.
        for (std::string field; fields.size() < 3 && std::getline(row, field, ';');)
            fields.push_back(Trim(field));
        // The value is the remainder of the row, so it may contain semicolons: "5; name; text;
        // a;b" gives "a;b".
        std::string rest;
        std::getline(row, rest);
        kq::TypedValue value;
        uint32_t id = 0;
        try
        {
            id = static_cast<uint32_t>(std::stoul(fields.at(0), nullptr, 0));
        }
        catch (const std::exception&)
        {
            // Emptying the fields makes the count check below fail, so an id that is no number
            // gets the same message as a malformed line.
            fields.clear();
        }
        if (fields.size() != 3 || !ParseValue(fields[2], Trim(rest), value))
        {
            error = path + ":" + std::to_string(number) + ": expected \"id; key; type; value\"";
            return false;
        }
        parameters.CreateAndSetProperty(id, wxString::FromUTF8(fields[1]), value, kq::CreateOrSet, nullptr);
    }
    return true;
}
}

bool BuildSimulatorParameters(const std::string& drivePath, const std::vector<std::string>& valuesPaths,
                              MovrixParameterObjectVector& parameters, std::string& error)
{
    DriveDescription drive;
    if (!LoadDriveDescription(drivePath, drive, error))
        return false;
    // The memcpy calls below copy one whole record each; equal sizes keep them from reading past
    // the drive file's bytes or leaving part of a record unset.
    static_assert(sizeof(SpfParameterRecord) == sizeof(DriveRecord), "descriptor layout");
    static_assert(sizeof(SpfMmiDataRecord) == sizeof(DriveRecord), "MMI record layout");
    // The drive file names its last parameter: every number up to it has a descriptor.
    for (const auto& entry : drive.parameters)
    {
        SpfParameterRecord record;
        std::memcpy(&record, entry.second.data(), sizeof(record));
        parameters.StoreParameterDescriptor(record, nullptr);
    }
    for (const auto& entry : drive.mmi)
    {
        SpfMmiDataRecord record;
        std::memcpy(&record, entry.second.data(), sizeof(record));
        parameters.StoreMmiRecord(record, nullptr);
    }
    for (const std::string& valuesPath : valuesPaths)
        if (!ApplyValues(valuesPath, parameters, error))
            return false;
    // Stays last, so that it comes after every descriptor, record and value stored above.
    parameters.ClearModifiedInList(nullptr);
    return true;
}
