/*
 * Keeps two lists under one mutex: the registered links with their ports, and weak references to
 * wrappers that were noted as having opened a port. A lookup by port name goes through the links
 * first and the noted wrappers second, so a wrapper can be shared before its link is listed. The
 * public methods take the lock themselves, and the search proper expects it to be held.
 */
#include "nubraxo/nubraxoconnectionregistry.h"

#include "nubraxo/nubraxoconnection.h"

#include <algorithm>

NubraxoConnectionRegistry& NubraxoConnectionRegistry::Get()
{
    static NubraxoConnectionRegistry registry;
    return registry;
}

// The pointer is kept as given and not owned. FindLocked calls through it, so a link must be
// unregistered before it is destroyed.
void NubraxoConnectionRegistry::Register(const DevicePort& port, Nubraxo::Connection* connection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(Entry{port, connection});
}

void NubraxoConnectionRegistry::Unregister(const Nubraxo::Connection* connection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [connection](const Entry& entry) { return entry.connection == connection; }),
                    m_entries.end());
}

std::shared_ptr<Nubraxo::DriveSupportWrapper> NubraxoConnectionRegistry::FindWrapper(const wxString& portName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindLocked(portName);
}

// The caller must hold m_mutex. It is not recursive, so locking here again would hang FindWrapper
// and FindOrMake.
std::shared_ptr<Nubraxo::DriveSupportWrapper> NubraxoConnectionRegistry::FindLocked(const wxString& portName) const
{
    for (const Entry& entry : m_entries)
        if (entry.port.GetPortName() == portName)
            return entry.connection->GetWrapper();
    m_holders.erase(std::remove_if(m_holders.begin(), m_holders.end(),
                                   [](const Holder& holder) { return holder.wrapper.expired(); }),
                    m_holders.end());
    // The last owner of a wrapper can release it without this mutex, so one that passed the
    // clean-up above may still give null here.
    for (const Holder& holder : m_holders)
        if (holder.portName == portName)
            if (std::shared_ptr<Nubraxo::DriveSupportWrapper> wrapper = holder.wrapper.lock())
                return wrapper;
    return nullptr;
}

void NubraxoConnectionRegistry::NoteHoldsPort(const wxString& portName,
                                              const std::shared_ptr<Nubraxo::DriveSupportWrapper>& wrapper)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holders.push_back(Holder{portName, wrapper});
}

std::vector<int> NubraxoConnectionRegistry::GetBusAddresses(const wxString& portName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> addresses;
    for (const Entry& entry : m_entries)
        if (entry.port.GetPortName() == portName)
            addresses.push_back(entry.port.GetBracketNumber());
    return addresses;
}

std::vector<wxString> NubraxoConnectionRegistry::GetPortNames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<wxString> names;
    for (const Entry& entry : m_entries)
        if (std::find(names.begin(), names.end(), entry.port.GetPortName()) == names.end())
            names.push_back(entry.port.GetPortName());
    return names;
}
