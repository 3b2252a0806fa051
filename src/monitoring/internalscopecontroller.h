// The internal mode of the online oscilloscope panel, without windows: the
// status polling of a drive's own oscilloscope (one request outstanding at a
// time), the commands of its control group, and the read-out that fetches the
// rings block by block into the scope data, with a time-out per request.
//
// The panel keeps the widgets and the timers; the controller tells it through
// its Host what to show and which timer to run, and the panel hands the
// controller the timer ticks, the button presses and the document's answers.
#pragma once
#include "core/internalscopekind.h"
#include "frames/refreshcyclegate.h"
#include "monitoring/internalscopefetch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class InverterDocument;

namespace kqx
{
class ScopeData;
}

class InternalScopeController
{
public:
    // A data request without an answer for this long has failed.
    static constexpr int FetchTimeoutMs = 3000;
    // The result code a request that timed out is reported with: the link's "no answer".
    static constexpr int32_t FetchNoAnswer = 7;
    // The channels of the drive's oscilloscope.
    static constexpr uint32_t Channels = 4;

    // One of the drive oscilloscope's signals: value class 26, the number in
    // the low 16 bits. Fixed texts of the drive, not language texts.
    struct Signal
    {
        uint32_t id;
        const char* name;
        const char* unit;
    };
    static constexpr uint32_t SignalCount = 32;
    static const std::array<Signal, SignalCount>& Signals();
    // The value id of a signal number as a configuration word holds it; 0
    // (no signal) gives an id that is no signal's.
    static uint32_t SignalId(uint32_t number);

    // What the control group shows after a status answer.
    struct View
    {
        // Some channel records a signal: there is something to start.
        bool startEnabled = false;
        // The drive's oscilloscope runs: Start reads Stop, Pause is enabled.
        bool running = false;
        // Paused, and past state 0: Pause reads Play.
        bool paused = false;
        // States 0, 4 and 5: Get Data and the time controls are enabled.
        bool readable = false;
        // Whether the mode may be left (states 0 and 5); none for a state
        // beyond 5, which leaves the switch as it is.
        std::optional<bool> leavable;
    };

    class Host
    {
    public:
        virtual ~Host() = default;
        // The first status answer: the panel takes over the drive's channel
        // assignment (the value ids of channels 1 to 4, SignalId of their words).
        virtual void EnterInternalMode(const std::array<uint32_t, Channels>& channelSignals) = 0;
        virtual void ShowInternalState(const View& view) = 0;
        // The periodic tick that polls the status: paused while a fetch runs.
        virtual void ResumePolling() = 0;
        virtual void PausePolling() = 0;
        // The time-out of the data request that is out.
        virtual void StartFetchTimeout(int ms) = 0;
        virtual void StopFetchTimeout() = 0;
        // The store, emptied, is about to take a run from the drive: roll mode
        // off, and every result code counts as new again.
        virtual void PrepareFetch() = 0;
        // The fetched run is in the store, kept as a stopped trace.
        virtual void ShowFetchedRun() = 0;
        // These two may show a message box, whose event loop may close the
        // panel and this controller with it: the controller touches nothing of
        // itself afterwards then.
        virtual void ReportResult(int32_t code) = 0;
        virtual void ReportRingStartInvalid(uint32_t ringStart) = 0;
    };

    InternalScopeController(InverterDocument* document, kqx::ScopeData* scope, Host& host);
    InternalScopeController(const InternalScopeController&) = delete;
    InternalScopeController& operator=(const InternalScopeController&) = delete;

    // Null forgets the scope data too: the controller does nothing more.
    void SetDocument(InverterDocument* document);

    // A tick of the polling: a status request, unless one is out.
    void OnTick();
    // The drive's answer to a status request (key 0x1000C).
    void OnStatusAnswer();
    // The drive's answer to a data request (key 0x1000D).
    void OnDataAnswer();
    // The data request that is out had no answer in time.
    void OnFetchTimeout();
    // The mode is left: a fetch it leaves behind ends, and the polling goes on.
    void Leave();

    // The control group's buttons.
    void PressStart();
    void PressConfigure();
    void PressPause();
    void PressGetData();
    void PressStopGetData();

    bool IsEntered() const { return m_entered; }
    bool IsFetching() const { return m_fetching; }
    bool IsAwaitingData() const { return m_awaitingData; }
    bool IsStatusRequestOut() const { return m_statusGate.IsCycleRunning(); }
    // What Start sends: InternalScopeStart or InternalScopeStop.
    int32_t GetStartCommand() const { return m_startCommand; }
    const InternalScopeFetch& GetFetch() const { return m_fetch; }

private:
    // The command with the scope data's threshold, prescaler and trigger;
    // a refusal is reported. False when the report closed the controller.
    bool Command(int32_t kind, uint32_t pausedFlag);
    // False when the report closed the controller.
    bool Report(int32_t code);
    void RequestData();
    // The fetch is over: the status polling goes on.
    void EndFetch();

    InverterDocument* m_document;
    kqx::ScopeData* m_scope;
    Host& m_host;
    // Gone with the controller: a report's box may close it.
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
    bool m_entered = false;
    bool m_fetching = false;
    // A data request is out and its answer awaited.
    bool m_awaitingData = false;
    int32_t m_startCommand = InternalScopeStart;
    kq::ScopeConfig m_config{};
    kq::ScopeState m_state{};
    InternalScopeFetch m_fetch;
    // A status request is out and its answer awaited.
    RefreshCycleGate m_statusGate;
};
