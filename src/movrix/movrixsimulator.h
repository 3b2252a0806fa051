// The process-wide simulated first-family drive that stands in for a drive
// behind the simulator port: a motor model moved on by a 50 ms timer, set up
// from the simulator document's parameter set, switched by its remote on/off
// and setpoint, and read through the simulation binding of the protocol
// library.
//
// Shared by the GUI thread (timer, set-up, remote control) and the simulator
// document's communication thread (every simulated answer): every operation
// runs under the simulator's own mutex, held once for the whole operation.
// Start, Stop and the timer belong to the GUI thread.
#pragma once
#include "movrix/movrixmotormodel.h"

#include <wx/event.h>

#include <memory>
#include <mutex>

class wxTimer;
class wxTimerEvent;

namespace kqx
{
class ParameterObjectVector;
}

class MovrixSimulator : public wxEvtHandler
{
public:
    static constexpr int TimerId = 100;
    static constexpr int TimerIntervalMs = 50;

    // The system clock and a pseudo-random source; tests give their own.
    MovrixSimulator();
    MovrixSimulator(MovrixMotorModel::Clock clock, MovrixMotorModel::Noise noise);
    ~MovrixSimulator() override;

    // The first Start resets the model and starts the timer; each Start counts
    // one document that uses the simulator.
    void Start();
    // The last Stop stops the timer; the model keeps its state.
    void Stop();
    bool IsTimerRunning() const;
    // Stops and releases the timer whatever the count: the toolkit is about
    // to shut down.
    void ReleaseTimer();

    // Takes the motor data and control values from the parameter set and
    // writes the simulated actual values into it, as values read from a drive.
    void SetUp(kqx::ParameterObjectVector& parameters);

    // The timer's step (the automatic cycle or the manual mode).
    void Tick();
    void SetRemoteControl(bool on);
    void SetRunning(bool run);
    void SetSetpoint(float percent);

    float GetActualValue(unsigned table);
    uint32_t GetDriveState();
    double GetFrequency();
    std::array<uint8_t, 16> GetAnalogInputs();
    // The answer of a table that the model makes; false for any other table.
    bool ReadTable(unsigned table, std::vector<uint8_t>& answer);
    void SetScopeCodes(const uint8_t* request, size_t length);
    std::vector<uint8_t> GetScopeAnswer();
    void SetStimulationA(const uint8_t* data, size_t length);
    void SetStimulationB(const uint8_t* data, size_t length);
    void SetStimulationFlags(uint32_t flags);

private:
    void OnTimer(wxTimerEvent& event);
    void SetUpLocked(kqx::ParameterObjectVector& parameters);

    std::mutex m_mutex;
    MovrixMotorModel m_model;
    // GUI thread only: the timer exists while documents use the simulator.
    std::unique_ptr<wxTimer> m_timer;
    int m_startCount = 0;

    wxDECLARE_EVENT_TABLE();
};

// The one simulator of the process, made on first use.
MovrixSimulator& GetMovrixSimulator();
