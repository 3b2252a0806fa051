// The communication thread of one first-family link. It owns the SPF link and
// runs on it, one at a time: the queued commands, a due poll of the drive's
// oscilloscope, one read request of the priority queue, then one of the normal
// queue; otherwise it waits for work at most 50 ms (less when a poll is near).
// After each command, read or poll in which the link dropped or came back it
// posts the link state once (MovrixConnectInfoWxEvent with 0 or 3).
//
// Only this thread touches the link and the oscilloscope state. The GUI thread
// reaches it through the queues, and reads the drive's identity from a copy
// that the link renews whole at every connect.
#pragma once
#include "core/invertercomthread.h"
#include "movrix/spfconnection.h"

#include <cstdint>
#include <memory>

class InverterScopeEventNotifier;

class MovrixComThread : public InverterComThread
{
public:
    // The drive's oscilloscope: the table polled for samples, the table of the
    // drive-internal scope and the page type of its information blocks.
    static constexpr uint16_t ScopeTable = 1;
    static constexpr uint16_t InternalScopeTable = 197;
    static constexpr uint8_t ScopeInfoPageType = 64;
    // A poll answer with another number of words than the recording's channels,
    // and one whose length is no number of words.
    static constexpr int ScopeWordCountWrong = 4202;
    static constexpr int ScopeLengthNotWords = 4207;

    // With a link through the protocol library (or the simulator for a
    // simulator port).
    MovrixComThread();
    // With the given link; tests give one over a drive of their own.
    explicit MovrixComThread(std::unique_ptr<SPF::Connection> link);
    // Lets go of the reply handler, stops the body, then closes the link.
    ~MovrixComThread() override;

    ::Connection& GetConnection() override;
    const ::Connection& GetConnection() const override;
    SPF::Connection& GetLink() { return *m_link; }
    // What the link's last identification found, for the GUI thread while
    // the thread may identify the drive anew: the whole at once, and its
    // parts (the serial number, the application board, the firmware and the
    // drive's name) each from a copy of its own.
    SPF::Connection::Identity CopyIdentity() const;
    wxString GetIdentityText() override;
    uint8_t GetBoardType() const;
    uint32_t GetFirmwareVersion() const;
    wxString GetDriveName() const;
    // The port text asks for 115200 baud, or for no rate at all.
    bool IsBaud115200() const;
    // The next connect stops after the login (the firmware update wants no identification).
    void ClearReadDeviceDataFlag();
    int Disconnect();

    // Asks the drive for samples of the active channels of the scope store
    // (and, with the status-bit trigger, of the status bit 0x80005) and starts
    // polling every period; without endless the recording ends after the
    // duration. A state of 5 (with the state trigger) or the status bit (with
    // its trigger) shortens the rest to a tenth of the duration.
    int StartScope(int durationMs, int periodMs, bool endless, bool stateTrigger, bool statusBitTrigger) override;
    int StopScope() override;
    // One poll of the recording: reads a sample record and stores it.
    void PollScope();

    // The drive-internal oscilloscope. Each tells the listener, or the
    // thread's scope notifier when there is none; 4201 without a scope store.
    // Writes the configuration block (the store keeps a copy): word 0 the run
    // flag, word 1 the paused flag, 6 the value, 7 the sample time, 8 the
    // trigger.
    int WriteScopeConfig(InverterScopeEventNotifier* listener, uint32_t runFlag, uint32_t word1, double value,
                         float sampleTime, uint32_t trigger);
    // Reads its state and configuration into the store.
    int ReadScopeState(InverterScopeEventNotifier* listener);
    // Reads the 16 values of one information block (page base + 64 c + 8000 b).
    int ReadScopeInfo(InverterScopeEventNotifier* listener, uint32_t base, uint8_t b, uint8_t c);

protected:
    bool Work() override;
    std::unique_ptr<InverterCommandProcessor> MakeConnectCommand(const wxString& portText) override;
    std::unique_ptr<InverterCommandProcessor> MakeDisconnectCommand() override;
    std::unique_ptr<InverterCommandProcessor> MakeReadValueCommand(uint32_t id) override;
    uint32_t GetReadGroup(uint32_t id) const override;
    void PostConnectionState(bool open) override;

private:
    // The listener, else the thread's notifier (kept alive meanwhile).
    std::shared_ptr<InverterScopeEventNotifier> NotifierFor(InverterScopeEventNotifier* listener) const;

    std::unique_ptr<SPF::Connection> m_link;
};

// A thread, not started and owned by the caller, when the protocol library
// has a free copy; else null.
MovrixComThread* CreateMovrixComThread();
// The same without asking for the library: for the simulator port.
MovrixComThread* CreateMovrixSimulatorComThread();

// Plugs the first family into the document core: every port text but the
// second family's gets a MovrixComThread while the protocol library has a
// free copy.
void RegisterMovrixFamily();

// Read requests (50 ms lock): the id's read group in the normal or the
// priority queue; the current errors and every parameter, id by id, in the
// normal queue. False without a thread or when an id was not queued.
bool RequestMovrixValue(MovrixComThread* thread, uint32_t id);
bool RequestMovrixValueUrgent(MovrixComThread* thread, uint32_t id);
bool RequestMovrixCurrentErrors(MovrixComThread* thread);
bool RequestAllMovrixParameters(MovrixComThread* thread);

// Posts the link state (0 online, 3 lost) to the thread's reply handler;
// nothing without a thread or handler.
void PostMovrixConnectionState(MovrixComThread* thread, bool online);
