/*
 * Finds serial devices and gives them COM names, kept as symbolic links in a folder.
 * EnumerateSerialDevices collects a sorted list, AssignComPorts adds links for devices that have
 * none, and ResolveComPort turns a name back into a path. The folder is the sole record of the
 * assignment: it is read again at each call, and nothing is cached in memory.
 */
#include "platform/comports.h"

#include <libserialport.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <glob.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace kqp
{
namespace
{
const char ComPrefix[] = "COM";
const char BluetoothPrefix[] = "/dev/rfcomm";

// Empty when the path cannot be resolved, for instance for a link whose device is gone.
std::string CanonicalPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool MakeFolders(const std::string& folder)
{
    // Creates one level after another: "/a/b" gives "/a", then the whole path once no slash is
    // left. The search starts at 1 because the leading slash would give an empty part. A level
    // that exists already is no failure.
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1))
    {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// The numbers in use in the folder and the devices its entries point at.
void ScanFolder(const std::string& folder, std::set<unsigned>& numbers, std::set<std::string>& devices)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir.get()))
    {
        const unsigned number = ComPortNumber(entry->d_name);
        if (number == 0)
            continue;
        // Recorded before the target is resolved, so the number of an unplugged device stays taken
        // and is not given to another.
        numbers.insert(number);
        const std::string device = CanonicalPath(folder + "/" + entry->d_name);
        if (!device.empty())
            devices.insert(device);
    }
}

void AddLibSerialPortDevices(std::vector<SerialDevice>& devices)
{
    sp_port** ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK)
        return;
    for (sp_port** port = ports; *port; ++port)
    {
        // Copied into a string, because the port's own name is released with the list below.
        const std::string path = sp_get_port_name(*port);
        devices.push_back(SerialDevice{path, IsBluetoothDevice(path)});
    }
    sp_free_port_list(ports);
}

// libserialport lists only ttys with a device behind them in sysfs, which the
// RFCOMM ttys lack.
void AddBluetoothDevices(std::vector<SerialDevice>& devices)
{
    glob_t found{};
    if (glob((std::string(BluetoothPrefix) + "[0-9]*").c_str(), 0, nullptr, &found) == 0)
    {
        for (size_t i = 0; i < found.gl_pathc; ++i)
            devices.push_back(SerialDevice{found.gl_pathv[i], true});
    }
    globfree(&found);
}
}

std::string PortsFolder()
{
    // The first variable that is set and not empty wins. With none of them the result is empty,
    // which callers treat as "no folder".
    const char* folder = getenv("KQ_PORTS_DIR");
    if (folder && *folder)
        return folder;
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return std::string(config) + "/movrixpc/ports";
    const char* home = getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/movrixpc/ports";
    return std::string();
}

std::string ComPortName(unsigned number)
{
    return ComPrefix + std::to_string(number);
}

unsigned ComPortNumber(const std::string& name)
{
    const size_t prefix = sizeof(ComPrefix) - 1;
    // At most five digits are taken, so the sum below cannot overflow. Refusing a leading zero
    // leaves one spelling per number: "COM12" gives 12, while "COM07" and "COM0" give 0, the mark
    // for no valid name.
    if (name.size() <= prefix || name.size() > prefix + 5 || name.compare(0, prefix, ComPrefix) != 0 ||
        name[prefix] == '0')
        return 0;
    unsigned number = 0;
    for (size_t i = prefix; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        number = number * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return number;
}

std::string ResolveComPort(const std::string& name)
{
    const std::string folder = PortsFolder();
    if (folder.empty() || ComPortNumber(name) == 0)
        return std::string();
    const std::string link = folder + "/" + name;
    struct stat info;
    // lstat looks at the link itself, so a name still resolves while its device is absent.
    if (lstat(link.c_str(), &info) != 0)
        return std::string();
    // An entry that is no link stands for itself.
    if (!S_ISLNK(info.st_mode))
        return link;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(link.c_str(), &target[0], target.size());
    if (length <= 0)
        return std::string();
    // readlink writes no terminating zero, so its count sets the length.
    target.resize(static_cast<size_t>(length));
    // A relative target counts from the folder that holds the link.
    return target[0] == '/' ? target : folder + "/" + target;
}

bool IsBluetoothDevice(const std::string& path)
{
    return path.compare(0, sizeof(BluetoothPrefix) - 1, BluetoothPrefix) == 0;
}

std::vector<SerialDevice> EnumerateSerialDevices()
{
    std::vector<SerialDevice> devices;
    AddLibSerialPortDevices(devices);
    AddBluetoothDevices(devices);
    // Sorting by path brings equal paths together, which std::unique needs because it compares
    // neighbours. A device found by both searches thus appears once.
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; });
    devices.erase(std::unique(devices.begin(), devices.end(),
                              [](const SerialDevice& a, const SerialDevice& b) { return a.path == b.path; }),
                  devices.end());
    return devices;
}

std::vector<ComLink> AssignComPorts(const std::vector<SerialDevice>& devices)
{
    std::vector<ComLink> made;
    const std::string folder = PortsFolder();
    if (folder.empty() || devices.empty() || !MakeFolders(folder))
        return made;
    std::set<unsigned> numbers;
    std::set<std::string> linked;
    ScanFolder(folder, numbers, linked);
    // Not reset between devices, as lower numbers are already known to be taken. With COM1 and
    // COM3 present, two new devices get COM2 and COM4.
    unsigned number = 1;
    for (const SerialDevice& device : devices)
    {
        const std::string canonical = CanonicalPath(device.path);
        // Resolved paths are compared, so a device linked under another path counts as linked. The
        // insert also catches the same device listed twice.
        if (canonical.empty() || !linked.insert(canonical).second)
            continue;
        for (; number <= MaxComPort; ++number)
        {
            if (numbers.count(number))
                continue;
            const std::string name = ComPortName(number);
            // symlink fails if the name exists, so testing and claiming the number are one step.
            // Errors other than that end the run with the links made so far.
            if (symlink(device.path.c_str(), (folder + "/" + name).c_str()) == 0)
            {
                numbers.insert(number);
                made.push_back(ComLink{name, device.path});
                break;
            }
            // Another process may have taken the number meanwhile.
            if (errno != EEXIST)
                return made;
        }
    }
    return made;
}
}
