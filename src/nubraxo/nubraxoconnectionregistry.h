// The process-wide list of open second-family links: a copy of each link's
// port and the link, in registration order. Links on one port take their
// library instance from here, and the port selection learns which ports and
// bus addresses are in use. Every access holds the registry's mutex.
#pragma once
#include "core/deviceport.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Nubraxo
{
class Connection;
class DriveSupportWrapper;
}

class NubraxoConnectionRegistry
{
public:
    static NubraxoConnectionRegistry& Get();

    void Register(const DevicePort& port, Nubraxo::Connection* connection);
    // Removes every entry of the link, keeping the others in order.
    void Unregister(const Nubraxo::Connection* connection);
    // The wrapper of the first entry on the port name (exact comparison),
    // else one that holds the port (NoteHoldsPort); empty when there is none.
    std::shared_ptr<Nubraxo::DriveSupportWrapper> FindWrapper(const wxString& portName) const;

    // The bus addresses of the entries on the port name, in registration order.
    std::vector<int> GetBusAddresses(const wxString& portName) const;
    // The distinct port names, in order of first registration.
    std::vector<wxString> GetPortNames() const;

    // Wrapper sharing and the creation of a new wrapper in one step, so that
    // two links opening on one port at once still share one instance.
    template <typename Make>
    std::shared_ptr<Nubraxo::DriveSupportWrapper> FindOrMake(const wxString& portName, Make make)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::shared_ptr<Nubraxo::DriveSupportWrapper> wrapper = FindLocked(portName);
        return wrapper ? wrapper : make();
    }
    // A wrapper that has opened the port, for as long as a link holds it: a
    // link connecting again names its drive before it is listed, and another
    // link on the port, connecting again meanwhile, takes this instance
    // instead of finding the port in use.
    void NoteHoldsPort(const wxString& portName, const std::shared_ptr<Nubraxo::DriveSupportWrapper>& wrapper);

private:
    struct Entry
    {
        DevicePort port;
        Nubraxo::Connection* connection;
    };

    std::shared_ptr<Nubraxo::DriveSupportWrapper> FindLocked(const wxString& portName) const;

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    struct Holder
    {
        wxString portName;
        std::weak_ptr<Nubraxo::DriveSupportWrapper> wrapper;
    };
    mutable std::vector<Holder> m_holders;
};
