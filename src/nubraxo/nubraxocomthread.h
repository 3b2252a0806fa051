// The communication thread of one second-family link. It owns the link and
// runs on it, one at a time: the queued commands, a due tick of the software
// oscilloscope, one read request of the priority queue, then one of the normal
// queue; otherwise it waits for work at most 50 ms. After each command, read
// or scope tick in which the link dropped or came back it posts the link state
// once (NubraxoConnectInfoWxEvent with 0 or 3).
//
// The drive-support library has no oscilloscope: the thread samples the
// chosen values itself every interval and adds each sample set to the
// document's scope store. Only this thread touches the link (the progress
// query excepted) and the scope state.
#pragma once
#include "common.wx/threads/threadcommandprocessor.h"
#include "core/invertercomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxoscopechannel.h"

#include <cstdint>
#include <vector>

class NubraxoComThread : public InverterComThread
{
public:
    // A channel or read without a read rule, and a drive of neither series.
    static constexpr int NoReadRule = 8;
    static constexpr int UnknownSeries = 4251;

    NubraxoComThread() = default;
    // Lets go of the reply handler, stops the body, then closes the link.
    ~NubraxoComThread() override;

    // A thread, not started and owned by the caller, when the library has a
    // free copy; else null.
    static NubraxoComThread* Create();
    // The same without asking for the library: for a simulation port.
    static NubraxoComThread* CreateForSimulation();

    ::Connection& GetConnection() override;
    const ::Connection& GetConnection() const override;
    Nubraxo::Connection& GetLink() { return m_link; }
    // What the link read from the drive when it named it last, for the GUI
    // thread while the thread may name it anew: the whole at once, or the
    // serial text and the drive id each from a copy of its own.
    Nubraxo::Connection::Identity CopyIdentity() const { return m_link.CopyIdentity(); }
    wxString GetIdentityText() override;
    int32_t GetDriveId() const { return m_link.GetDriveId(); }
    int Disconnect();

    // Samples the store's active channels every interval from now on; without
    // endless the recording ends after the duration. With stopOnError a
    // drive state of 2 shortens the rest to a tenth of the duration.
    int StartScope(int durationMs, int intervalMs, bool endless, bool stopOnError,
                   bool stopOnVirtualOutput) override;
    int StopScope() override;
    // Runs one tick when the scope is active and the clock is past the next
    // tick time; true when it ran.
    bool RunDueScopeTick();
    // One sample set of every channel, stored; an error ends the recording.
    void ScopeTick();
    bool IsScopeActive() const { return m_polling; }

protected:
    bool Work() override;
    std::unique_ptr<InverterCommandProcessor> MakeConnectCommand(const wxString& portText) override;
    std::unique_ptr<InverterCommandProcessor> MakeDisconnectCommand() override;
    std::unique_ptr<InverterCommandProcessor> MakeReadValueCommand(uint32_t id) override;
    uint32_t GetReadGroup(uint32_t id) const override;
    void PostConnectionState(bool open) override;

private:
    // The sample of one channel, or the code of a failed read.
    int Sample(const NubraxoScopeChannel& channel, double& sample, bool& faultTrigger);

    Nubraxo::Connection m_link;
    std::vector<NubraxoScopeChannel> m_channels;
    // The records read once per tick for all channels of their group.
    bool m_statusRead = false;
    bool m_variablesRead = false;
    uint8_t m_status[44] = {};
    uint8_t m_variables[44] = {};

    wxDECLARE_ABSTRACT_CLASS(NubraxoComThread);
};

// Posts the link state (0 online, 3 lost) to the thread's reply handler;
// nothing without a thread or handler.
void PostNubraxoConnectionState(NubraxoComThread* thread, bool online);

// Plugs the second family into the document core: a "serial.drivesupport"
// port text gets a NubraxoComThread while the library has a free copy.
void RegisterNubraxoFamily();
