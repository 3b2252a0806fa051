/*
 * One simulated drive serves the whole program: a motor model does the arithmetic, a timer steps
 * it, and this class puts a mutex around it so that other threads can read and steer it between
 * steps. SetUp feeds the model from a parameter set and writes the model's actual values back into
 * the same set. Start and Stop are counted, so several users can share the timer. The counter and
 * the timer are not covered by the mutex and belong to the GUI thread, where wxWidgets timers must
 * be used.
 */
#include "movrix/movrixsimulator.h"

#include "common.wx/system/filetime.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"

#include <wx/module.h>
#include <wx/timer.h>

#include <atomic>
#include <random>

namespace
{
namespace Key = kqx::ParamKey;

const uint32_t RatedVoltageId = 0x20144;
const uint32_t RatedCurrentId = 0x20146;
const uint32_t RatedPowerId = 0x20147;
const uint32_t CurrentShareId = 0x20148;
const uint32_t RatedSpeedId = 0x20149;
const uint32_t RatedFrequencyId = 0x2014A;
const uint32_t MotorTypeId = 0x20170;
const uint32_t StatorResistanceId = 0x20173;
const uint32_t SimMaxFrequencyId = 0x20001;
const uint32_t ControllerSetpointId = 0xD005B;
const uint32_t PcSetpointId = 0xD005D;
const uint32_t PcOnOffId = 0xD005E;
const uint32_t FirstSplineId = 0x120000;
const uint32_t SimDriveStateId = 0x70058;

// The actual values that the set-up writes, with the table each comes from.
struct SimulatedValue
{
    uint32_t id;
    unsigned table;
};
// The table number repeats the lower half of the id: 0x60049 ends in 0x49, which is 73. Keep the
// two in step when adding a row.
const SimulatedValue SimulatedValues[] = {{0x60049, 73},  {0x6004A, 74},  {0x6004B, 75},
                                          {0x6004E, 78},  {0x60061, 97},  {0x60062, 98},
                                          {0x60064, 100}, {0x60065, 101}, {0x60068, 104}};
// The set-up writes these as plain 0 without asking the model.
const uint32_t ZeroedValues[] = {0x70076, 0x70077, 0x7008D, 0x70075};

// Null until the simulator is first asked for, so the clean-up at exit does not create one just to
// release its timer.
std::atomic<MovrixSimulator*> processSimulator{nullptr};

MovrixMotorModel::Noise SystemNoise()
{
    // The engine is held by a shared pointer because the lambda may be copied: the copies then
    // continue one random sequence instead of each repeating it. Values run from 0 to 32767, both
    // included.
    auto engine = std::make_shared<std::minstd_rand>(std::random_device()());
    return [engine]() { return std::uniform_int_distribution<int>(0, 32767)(*engine); };
}

// A parameter missing from the set leaves the model's current value in place.
float ValueOr(const kqx::ParameterObjectVector& parameters, uint32_t id, float current)
{
    return static_cast<float>(parameters.GetDouble(id, Key::Value, current));
}

// The bool of the first parameter that has the key, else the current one.
bool FirstBool(const kqx::ParameterObjectVector& parameters, uint32_t firstId, const wxString& firstKey,
               uint32_t secondId, const wxString& secondKey, bool current)
{
    // Presence decides, not the value: a stored false in the first parameter wins over a true in
    // the second.
    if (parameters.HasProperty(firstId, firstKey))
        return parameters.GetBool(firstId, firstKey, current);
    return parameters.GetBool(secondId, secondKey, current);
}

// The simulator's timer must not outlive the toolkit: it goes when the
// toolkit's modules are cleaned up, before the toolkit itself shuts down.
class MovrixSimulatorModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        if (MovrixSimulator* simulator = processSimulator.load())
            simulator->ReleaseTimer();
    }

private:
    wxDECLARE_DYNAMIC_CLASS(MovrixSimulatorModule);
};
// wxWidgets finds the module through this class information and creates it at start-up; no other
// code has to register it.
wxIMPLEMENT_DYNAMIC_CLASS(MovrixSimulatorModule, wxModule);
}

wxBEGIN_EVENT_TABLE(MovrixSimulator, wxEvtHandler)
    EVT_TIMER(MovrixSimulator::TimerId, MovrixSimulator::OnTimer)
wxEND_EVENT_TABLE()

MovrixSimulator::MovrixSimulator() : MovrixSimulator(&kq::GetCurrentFileTime, SystemNoise())
{
}

// Passing in a clock and a noise source lets a caller run the model without system time or random
// numbers.
MovrixSimulator::MovrixSimulator(MovrixMotorModel::Clock clock, MovrixMotorModel::Noise noise)
    : m_model(std::move(clock), std::move(noise))
{
}

MovrixSimulator::~MovrixSimulator() = default;

void MovrixSimulator::Start()
{
    // Only the first start resets the model; later ones just raise the count, so a second user
    // does not disturb a running simulation.
    if (m_startCount == 0)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_model.Reset();
        }
        // The timer is created at the first start, not in the constructor, and is reused after a
        // stop.
        if (!m_timer)
            m_timer = std::make_unique<wxTimer>(this, TimerId);
        m_timer->Start(TimerIntervalMs);
    }
    ++m_startCount;
}

void MovrixSimulator::Stop()
{
    // With two starts, the first stop lowers the count to 1 and the timer runs on; the second
    // stops it. A surplus stop leaves the count at 0.
    if (m_startCount > 1)
    {
        --m_startCount;
        return;
    }
    m_startCount = 0;
    if (m_timer)
        m_timer->Stop();
}

bool MovrixSimulator::IsTimerRunning() const
{
    return m_timer && m_timer->IsRunning();
}

// Must run while the toolkit is still up; afterwards IsTimerRunning gives false.
void MovrixSimulator::ReleaseTimer()
{
    m_timer.reset();
}

void MovrixSimulator::SetUp(kqx::ParameterObjectVector& parameters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SetUpLocked(parameters);
}

// The caller must hold the mutex. The model is used directly here, because this class's own
// setters would lock the same non-recursive mutex again.
void MovrixSimulator::SetUpLocked(kqx::ParameterObjectVector& parameters)
{
    // Starts from the model's present data, so a partial parameter set changes only the fields it
    // contains.
    MovrixMotorModel::MotorData motor = m_model.GetMotorData();
    motor.ratedVoltage = ValueOr(parameters, RatedVoltageId, motor.ratedVoltage);
    motor.ratedCurrent = ValueOr(parameters, RatedCurrentId, motor.ratedCurrent);
    motor.ratedPower = ValueOr(parameters, RatedPowerId, motor.ratedPower);
    motor.ratedFrequency = ValueOr(parameters, RatedFrequencyId, motor.ratedFrequency);
    motor.ratedSpeed = ValueOr(parameters, RatedSpeedId, motor.ratedSpeed);
    motor.currentShare = ValueOr(parameters, CurrentShareId, motor.currentShare);
    motor.motorType = ValueOr(parameters, MotorTypeId, motor.motorType);
    motor.statorResistance = ValueOr(parameters, StatorResistanceId, motor.statorResistance);

    const bool remote = FirstBool(parameters, PcOnOffId, Key::ManualOverride, ControllerSetpointId,
                                  Key::ManualOverride, m_model.IsRemoteControl());
    m_model.SetRemoteControl(remote);
    m_model.SetRunning(
        FirstBool(parameters, PcOnOffId, Key::Value, ControllerSetpointId, Key::SpcIsStarted,
                                m_model.IsRunning()));

    m_model.SetMotorData(motor);
    // Unlike the motor data, a missing maximum frequency falls back to 50 rather than to the
    // model's current value.
    m_model.SetMaxFrequency(ValueOr(parameters, SimMaxFrequencyId, 50.0f));
    for (unsigned n = 0; n < 3; ++n)
    {
        // Ids 0x120000 to 0x120002 belong to tables 0 to 2; a table without data points in the set
        // keeps its old curve.
        if (parameters.HasProperty(FirstSplineId + n, Key::SplineDataPoints))
            m_model.SetSplineTable(n, parameters.GetString(FirstSplineId + n, Key::SplineDataPoints, wxString()));
    }

    kqx::ValueIdList changed;
    if (remote)
    {
        // The PC setpoint takes precedence when the set has it; its limit and value are then both
        // read from that one parameter.
        const uint32_t setpointId = parameters.Has(PcSetpointId) ? PcSetpointId : ControllerSetpointId;
        const double limit = parameters.GetDouble(setpointId, Key::LimitHi, 0.0);
        const double value = parameters.GetDouble(setpointId, Key::Value, 0.0);
        // The model takes a percentage of the upper limit: value 25 with limit 50 gives 50. A
        // missing or zero limit gives 0 instead of a division by zero.
        m_model.SetSetpoint(limit != 0.0 ? static_cast<float>(value * 100.0 / limit) : 0.0f);
        kqx::AddUniqueId(changed, setpointId);
    }

    // The values are read back only after the motor data, curves and setpoint have been handed
    // over, so the model answers with the new settings in place.
    for (const SimulatedValue& simulated : SimulatedValues)
    {
        parameters.SetProperty(simulated.id, Key::Value, kq::TypedValue(m_model.GetActualValue(simulated.table)),
                               kq::SetIfPresent, nullptr);
        kqx::AddUniqueId(changed, simulated.id);
    }
    parameters.SetProperty(SimDriveStateId, Key::Value, kq::TypedValue(static_cast<unsigned>(m_model.GetDriveState())),
                           kq::SetIfPresent, nullptr);
    kqx::AddUniqueId(changed, SimDriveStateId);
    for (uint32_t id : ZeroedValues)
    {
        parameters.SetProperty(id, Key::Value, kq::TypedValue(0), kq::SetIfPresent, nullptr);
        kqx::AddUniqueId(changed, id);
    }
    // The list holds the ids written above and, under remote control, the setpoint that was read;
    // edits to other parameters are not in it.
    parameters.ClearModifiedInList(&changed);
}

// One model step under the lock, so a reader on another thread sees the state before or after it,
// not halfway.
void MovrixSimulator::Tick()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.Step();
}

void MovrixSimulator::SetRemoteControl(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetRemoteControl(on);
}

void MovrixSimulator::SetRunning(bool run)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetRunning(run);
}

// Takes the percentage scale that SetUp calculates, not a frequency.
void MovrixSimulator::SetSetpoint(float percent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetSetpoint(percent);
}

float MovrixSimulator::GetActualValue(unsigned table)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.GetActualValue(table);
}

uint32_t MovrixSimulator::GetDriveState()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.GetDriveState();
}

double MovrixSimulator::GetFrequency()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.GetFrequency();
}

std::array<uint8_t, 16> MovrixSimulator::GetAnalogInputs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.GetAnalogInputs();
}

// The answer is filled while the lock is held, so its bytes belong to one model state.
bool MovrixSimulator::ReadTable(unsigned table, std::vector<uint8_t>& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.ReadTable(table, answer);
}

void MovrixSimulator::SetScopeCodes(const uint8_t* request, size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetScopeCodes(request, length);
}

// Returned by value: the caller owns its bytes and needs no lock to go through them.
std::vector<uint8_t> MovrixSimulator::GetScopeAnswer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.GetScopeAnswer();
}

void MovrixSimulator::SetStimulationA(const uint8_t* data, size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetStimulationA(data, length);
}

void MovrixSimulator::SetStimulationB(const uint8_t* data, size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetStimulationB(data, length);
}

void MovrixSimulator::SetStimulationFlags(uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetStimulationFlags(flags);
}

void MovrixSimulator::OnTimer(wxTimerEvent&)
{
    Tick();
}

MovrixSimulator& GetMovrixSimulator()
{
    // Built on the first call and destroyed at program exit, which is after the toolkit has shut
    // down; that is why the module above releases the timer earlier.
    static MovrixSimulator simulator;
    processSimulator.store(&simulator);
    return simulator;
}
