/*
 * Simulates the drive without integrating anything: Step moves a small state machine on, while
 * each reading is computed from the clock at the moment it is asked for. The step handlers choose
 * ramp targets through RampTo, FrequencyAt turns ramp and time into a frequency, and
 * ComputeOutputs derives voltage, torque, current and power from it. m_stateStart is shared: it is
 * the origin of the current ramp and also of the current step's wait. A handler therefore calls
 * RampTo first and MoveTo afterwards. SetMotorData has to supply the name plate before the cycle
 * turns the motor, because the default rated frequency is 0.
 */
#include "movrix/movrixmotormodel.h"

#include "common.wx/text/clocaleguard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// x is the frequency as a share of the rated one, y the share of the rated torque. The points
// follow a square law that keeps the sign, so half speed gives 0.25 and half speed in reverse
// -0.25.
const char LoadTorqueCurve[] =
    "-1;-1|-0.75;-0.5625|-0.5;-0.25|-0.25;-0.0625|0;0|0.25;0.0625|0.5;0.25|0.75;0.5625|1.0;1.0";
// Table 0 is the load curve; the analog inputs use their own numbers 1 and 2 as table numbers, see
// AnalogInput.
const unsigned LoadTorqueTable = 0;
const unsigned MotorStateTable = 88;
const unsigned AnalogInputTable = 115;
const uint8_t ScopeAnalogInput1 = 135;
const uint8_t ScopeAnalogInput2 = 136;
// A scope answer carries at most this many floats (the 250 bytes of a table).
const size_t MaxScopeCodes = 62;
// Bits 5, 6 and 20 of the flags, the same positions that BuildIoStimulationRecords sets in its
// mask.
const uint32_t StimulateInput1 = 0x20;
const uint32_t StimulateInput2 = 0x40;
const uint32_t StimulateInput3 = 0x100000;
const double TicksPerSecond = 1e7;
// The slope of the standard ramp (50 Hz in 3 s) in Hz per 100 ns: the ramp's
// extra torque is 10 % of the rated torque at this slope.
const double StandardSlope = 1.666e-6;
const double Pi = 3.14159265358979323846;

// a / b, or 0 where a motor without name-plate data would divide by zero.
double Ratio(double a, double b)
{
    return b != 0.0 ? a / b : 0.0;
}

// Copies the bytes, since a float inside a byte buffer need not be aligned. The byte order is the
// host's.
float FloatAt(const uint8_t* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

void PutFloat(uint8_t* at, float value)
{
    std::memcpy(at, &value, sizeof(value));
}

// Writes the low byte first on any host, whereas PutFloat keeps the host's order; the two agree on
// a little-endian machine.
void PutUInt32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
}

// Reset already reads the clock, so an empty clock function would throw here.
MovrixMotorModel::MovrixMotorModel(Clock clock, Noise noise) : m_clock(std::move(clock)), m_noise(std::move(noise))
{
    SetSplineTable(LoadTorqueTable, LoadTorqueCurve);
    Reset();
}

// The spline tables, m_torqueCurrent and m_ratedTorque are not touched. Since ratedFrequency goes
// back to 0, the cycle stays at 0 Hz until SetMotorData is called again.
void MovrixMotorModel::Reset()
{
    const float ratedSpeed = m_motor.ratedSpeed;
    const float currentShare = m_motor.currentShare;
    m_motor = MotorData();
    m_motor.ratedSpeed = ratedSpeed;
    m_motor.currentShare = currentShare;
    m_polePairs = 1.0f;
    m_magnetizingCurrent = 0.0f;
    m_boostVoltage = 4.0;

    m_stateStart = m_clock();
    m_driveState = StateInitial;
    m_stepHandler = &MovrixMotorModel::StepInitial;
    m_scopeCodes.clear();
    m_stimulationA.fill(0);
    m_stimulationB.fill(0);
    m_stimulationFlags = 0;
    m_running = false;
    m_setpointPercent = 0.0f;
    m_analogInput1Default = 2.1f;
    m_analogInput2Default = 4.7f;
    m_temperature1 = 22.5f;
    m_dcLinkVoltage = 580.0f;
    m_targetFrequency = 0.0f;
    m_mainsVoltage = 412.0f;
    m_temperature2 = 32.3f;
    m_baseFrequency = 0.0f;
    m_value106 = 0.0f;
    m_value107 = 0.0f;
    m_maxFrequency = 50.0f;
    m_rampTime = 3.0f;
    m_holdTime = 3.0f;
    m_rampSlope = 0.0;
    m_rampDistance = 0.0;
}

// Reads the clock once, so the whole step works with one time. A call runs a single handler, hence
// a late tick lengthens the current step and skips none.
void MovrixMotorModel::Step()
{
    (this->*m_stepHandler)(m_clock());
}

void MovrixMotorModel::SetMotorData(const MotorData& data)
{
    m_motor = data;
    const float fr = data.ratedFrequency;
    const float speedHz = data.ratedSpeed / 60.0f;
    m_polePairs = 1.0f;
    // Counts how often the shaft speed fits into the rated frequency. With 50 Hz and 1450 rpm
    // speedHz is 24.17: 50 > 48.33 raises the count to 2, and 50 > 72.5 fails. The first condition
    // keeps a zero speed from looping endlessly and limits the count to 11.
    if (12.0f * speedHz > fr && fr > 2.0f * speedHz)
    {
        while (fr > (m_polePairs + 1.0f) * speedHz)
            m_polePairs += 1.0f;
    }
    m_torqueCurrent = data.ratedCurrent;
    m_magnetizingCurrent = 0.0f;
    if (data.motorType == 1.0f)
    {
        // Rated frequency over shaft frequency, slightly above 1: 50 Hz, 1450 rpm and 2 pole pairs
        // give 50 / 48.33 = 1.034.
        const double slip = Ratio(fr, data.ratedSpeed * m_polePairs / 60.0);
        const double x = slip * 1.1 * Ratio(data.ratedPower, std::sqrt(3.0) * data.ratedVoltage);
        // The mean of two estimates, one from power and voltage, one from the given share. 5500 W,
        // 400 V, 11 A and share 0.8 give (9.03 + 8.8) / 2 = 8.92 A, which leaves 6.44 A of
        // magnetising current.
        m_torqueCurrent = static_cast<float>((x + data.currentShare * data.ratedCurrent) / 2.0);
        // A torque share above the rated current leaves no magnetising current.
        const double rest = double(data.ratedCurrent) * data.ratedCurrent - double(m_torqueCurrent) * m_torqueCurrent;
        m_magnetizingCurrent = static_cast<float>(std::sqrt(std::max(0.0, rest)));
        m_boostVoltage = data.ratedVoltage / 100.0;
    }
    // Power over angular speed: 5500 W at 1450 rpm is 36.2 Nm. A speed of 0 gives torque 0.
    m_ratedTorque = static_cast<float>(Ratio(data.ratedPower, data.ratedSpeed * 2.0 * Pi / 60.0));
}

MovrixMotorModel::MotorData MovrixMotorModel::GetMotorData() const
{
    return m_motor;
}

bool MovrixMotorModel::SetSplineTable(unsigned n, const wxString& text)
{
    // The guard has to live until SetTable has parsed the text, or a locale with a decimal comma
    // could misread "0.25".
    kq::CLocaleGuard cLocale(LC_NUMERIC);
    return m_splines.SetTable(n, text);
}

void MovrixMotorModel::SetRemoteControl(bool on)
{
    // Only the change from off to on enters manual mode, because EnterManual drops the frequency
    // to 0. Switching off merely clears the flag; StepManual notices it at the next Step.
    if (on && !m_remoteControl)
        EnterManual();
    m_remoteControl = on;
}

void MovrixMotorModel::SetRunning(bool run)
{
    if (run && m_remoteControl)
    {
        // A repeated run command is ignored so that it does not restart the ramp.
        if (!m_running)
        {
            m_running = true;
            ApplySetpoint();
        }
        return;
    }
    // The drive state stays at running while the motor slows down; StepManual changes it once the
    // frequency is 0.
    m_running = false;
    RampTo(0.0);
}

void MovrixMotorModel::SetSetpoint(float percent)
{
    // Kept even while stopped, since the next start takes it up through ApplySetpoint.
    m_setpointPercent = percent;
    if (m_running && m_remoteControl)
        ApplySetpoint();
}

double MovrixMotorModel::GetFrequency()
{
    return FrequencyAt(m_clock());
}

float MovrixMotorModel::GetActualValue(unsigned table)
{
    const double f = GetFrequency();
    const Outputs out = ComputeOutputs(f);
    // While the drive is not running, current, powers and torque are a plain 0 without noise. The
    // voltage needs no such test, as ComputeOutputs leaves it at 0.
    const bool running = IsDriveRunning();
    switch (table)
    {
    case 73:
    case 104:
        return static_cast<float>(f);
    case 74:
        return static_cast<float>(out.voltage);
    case 75:
        return running ? Noisy(out.current, m_motor.ratedCurrent * 0.01) : 0.0f;
    case 76:
        return Noisy(m_temperature1, 0.2);
    case 77:
        return Noisy(m_dcLinkVoltage, 1.5);
    case 78:
        return m_targetFrequency;
    case 96:
        return Noisy(m_mainsVoltage, 1.5);
    // The powers are shown in kW; the model computes watts.
    case 97:
        return running ? Noisy(out.electricalPower, m_motor.ratedPower * 0.02) / 1000.0f : 0.0f;
    case 98:
        // Link current as power over link voltage, 5800 W at 580 V being 10 A; the noise is scaled
        // the same way.
        return running ? Noisy(out.electricalPower / m_dcLinkVoltage, m_motor.ratedPower * 0.01 / m_dcLinkVoltage)
                       : 0.0f;
    case 100:
        return running ? Noisy(out.mechanicalPower, m_motor.ratedPower * 0.01) / 1000.0f : 0.0f;
    case 101:
        return running ? Noisy(out.torque, m_ratedTorque * 0.01) : 0.0f;
    case 102:
        return Noisy(m_temperature2, 0.2);
    case 106:
        return m_value106;
    case 107:
        return m_value107;
    default:
        return 0.0f;
    }
}

std::array<uint8_t, 16> MovrixMotorModel::GetAnalogInputs()
{
    const double f = GetFrequency();
    std::array<uint8_t, 16> answer{};
    float input1 = Noisy(AnalogInput(1, f), 0.05);
    float input2 = Noisy(AnalogInput(2, f), 0.05);
    // A stimulated value replaces the modelled one together with its noise. This undoes
    // AnalogStimulationValue for the range of -10 to 10: 0 becomes 10, 2.5 becomes 0 and 5 becomes
    // -10.
    if (m_stimulationFlags & StimulateInput1)
        input1 = 10.0f - 4.0f * FloatAt(&m_stimulationA[8]);
    if (m_stimulationFlags & StimulateInput2)
        input2 = 10.0f - 4.0f * FloatAt(&m_stimulationA[12]);
    PutFloat(&answer[0], input1);
    PutFloat(&answer[4], input2);
    // The third value is passed on as raw bytes; without its flag bytes 8 to 11 stay 0, as bytes
    // 12 to 15 do in any case.
    if (m_stimulationFlags & StimulateInput3)
        std::memcpy(&answer[8], &m_stimulationB[4], 4);
    return answer;
}

bool MovrixMotorModel::MakesTable(unsigned table)
{
    // Has to match the cases of GetActualValue. A table missing here is refused by ReadTable, and
    // one missing there answers 0.
    return (table >= 73 && table <= 78) || table == MotorStateTable || (table >= 96 && table <= 98) ||
           (table >= 100 && table <= 102) || table == 104 || table == 106 || table == 107 ||
           table == AnalogInputTable;
}

bool MovrixMotorModel::ReadTable(unsigned table, std::vector<uint8_t>& answer)
{
    // A refused table leaves the caller's buffer as it was.
    if (!MakesTable(table))
        return false;
    if (table == AnalogInputTable)
    {
        const std::array<uint8_t, 16> inputs = GetAnalogInputs();
        answer.assign(inputs.begin(), inputs.end());
        return true;
    }
    answer.assign(4, 0);
    // The state travels as an integer, the other four-byte tables as a float.
    if (table == MotorStateTable)
        PutUInt32(answer.data(), m_driveState);
    else
        PutFloat(answer.data(), GetActualValue(table));
    return true;
}

void MovrixMotorModel::SetScopeCodes(const uint8_t* request, size_t length)
{
    m_scopeCodes.clear();
    for (size_t i = 0; i < length && m_scopeCodes.size() < MaxScopeCodes; ++i)
    {
        // Order and duplicates are kept, because the answer is matched to the request by position.
        if (request[i] != 0)
            m_scopeCodes.push_back(request[i]);
    }
}

std::vector<uint8_t> MovrixMotorModel::GetScopeAnswer()
{
    const double f = GetFrequency();
    std::vector<uint8_t> answer(4 * m_scopeCodes.size());
    for (size_t i = 0; i < m_scopeCodes.size(); ++i)
    {
        const uint8_t code = m_scopeCodes[i];
        float value;
        if (code == ScopeAnalogInput1)
            value = Noisy(AnalogInput(1, f), 0.05);
        else if (code == ScopeAnalogInput2)
            value = Noisy(AnalogInput(2, f), 0.05);
        else
            value = GetActualValue(code);
        PutFloat(&answer[4 * i], value);
    }
    return answer;
}

void MovrixMotorModel::SetStimulationA(const uint8_t* data, size_t length)
{
    // Clears first so that a short write leaves no bytes of the previous one; a longer write is
    // cut at the array's size.
    m_stimulationA.fill(0);
    std::memcpy(m_stimulationA.data(), data, std::min(length, m_stimulationA.size()));
}

void MovrixMotorModel::SetStimulationB(const uint8_t* data, size_t length)
{
    m_stimulationB.fill(0);
    std::memcpy(m_stimulationB.data(), data, std::min(length, m_stimulationB.size()));
}

bool MovrixMotorModel::Elapsed(uint64_t now, uint32_t ms) const
{
    // The first test keeps the unsigned difference from wrapping when the clock has gone back.
    // 10000 units of 100 ns are one millisecond.
    return now >= m_stateStart && (now - m_stateStart) / 10000 >= ms;
}

// The wait of a step: whole milliseconds of a single-precision time.
uint32_t MovrixMotorModel::WaitMs(float seconds) const
{
    // Adds one second at the target after the ramp: 3 s become 4000 ms.
    return static_cast<uint32_t>(seconds * 1000.0f + 1000.0f);
}

void MovrixMotorModel::MoveTo(uint64_t now, StepHandler handler)
{
    // Moving the start while a ramp is under way would shift the frequency, so RampTo has to take
    // its base value before this.
    m_stateStart = now;
    m_stepHandler = handler;
}

// Every ramp runs at maxFrequency per rampTime seconds, from where the
// frequency is now.
void MovrixMotorModel::RampTo(double target)
{
    const uint64_t now = m_clock();
    // Evaluated while the old slope, distance and start are still in place. A ramp broken off at
    // 20 Hz thus goes on from 20 Hz without a jump.
    m_baseFrequency = static_cast<float>(FrequencyAt(now));
    m_rampSlope = 0.0;
    m_targetFrequency = static_cast<float>(target);
    m_rampDistance = std::fabs(m_targetFrequency - m_baseFrequency);
    m_stateStart = now;
    if (m_targetFrequency != m_baseFrequency)
    {
        // With 50 Hz and 3 s this is 50 / 3e7 = 1.667e-6 Hz per 100 ns.
        const double slope = m_maxFrequency / (m_rampTime * TicksPerSecond);
        m_rampSlope = m_targetFrequency > m_baseFrequency ? slope : -slope;
    }
}

void MovrixMotorModel::EnterReady(uint64_t now)
{
    // The frequency drops to 0 at once, without a ramp, also when remote control ends while the
    // motor turns.
    m_driveState = StateReady;
    m_targetFrequency = 0.0f;
    m_baseFrequency = 0.0f;
    m_rampSlope = 0.0;
    m_rampDistance = 0.0;
    MoveTo(now, &MovrixMotorModel::StepReady);
}

void MovrixMotorModel::EnterManual()
{
    MoveTo(m_clock(), &MovrixMotorModel::StepManual);
    m_driveState = StateReady;
    m_targetFrequency = 0.0f;
    m_baseFrequency = 0.0f;
    m_rampSlope = 0.0;
    m_rampDistance = 0.0;
    // m_running survives a switch back to automatic, in which case the motor ramps up at once;
    // otherwise the ready state makes this call return.
    ApplySetpoint();
}

void MovrixMotorModel::ApplySetpoint()
{
    if (m_running)
        m_driveState = StateRunning;
    else if (m_driveState != StateRunning)
        return;
    // A setpoint of 50 % with a maximum of 50 Hz gives 25 Hz; a negative percentage turns the
    // motor backwards.
    RampTo(m_maxFrequency * m_setpointPercent * 0.01);
}

void MovrixMotorModel::StepInitial(uint64_t now)
{
    if (Elapsed(now, 2000))
        EnterReady(now);
}

void MovrixMotorModel::StepReady(uint64_t now)
{
    if (!Elapsed(now, 1000))
        return;
    // The drive runs at 0 Hz for a second before the ramp, so the output voltage already shows the
    // boost.
    m_driveState = StateRunning;
    RampTo(0.0);
    MoveTo(now, &MovrixMotorModel::StepStart);
}

void MovrixMotorModel::StepStart(uint64_t now)
{
    if (!Elapsed(now, 1000))
        return;
    m_driveState = StateRunning;
    RampTo(m_motor.ratedFrequency);
    MoveTo(now, &MovrixMotorModel::StepForward);
}

void MovrixMotorModel::StepForward(uint64_t now)
{
    if (!Elapsed(now, WaitMs(m_rampTime)))
        return;
    RampTo(-m_motor.ratedFrequency);
    MoveTo(now, &MovrixMotorModel::StepReverse);
}

void MovrixMotorModel::StepReverse(uint64_t now)
{
    // From 50 to -50 Hz the ramp needs 6 s at the default slope, and the wait of 3 + 3 + 1 s
    // covers it.
    if (!Elapsed(now, WaitMs(m_holdTime + m_rampTime)))
        return;
    RampTo(0.0);
    MoveTo(now, &MovrixMotorModel::StepStop);
}

void MovrixMotorModel::StepStop(uint64_t now)
{
    // Closes the loop to ready. With the default times one round takes 1 + 1 + 4 + 7 + 4 = 17 s,
    // and the initial step is not repeated.
    if (Elapsed(now, WaitMs(m_rampTime)))
        EnterReady(now);
}

void MovrixMotorModel::StepManual(uint64_t now)
{
    if (!m_remoteControl)
        EnterReady(now);
    else
        m_driveState = m_running || FrequencyAt(now) != 0.0 ? StateRunning : StateReady;
}

double MovrixMotorModel::FrequencyAt(uint64_t now)
{
    // The signed change since the start. From 0 to 50 Hz it is 25 after 1.5 s; after 4 s it would
    // be 66.7, so the ramp is folded into the base value and the slope becomes 0, which also ends
    // the ramp's extra torque.
    double e = m_rampSlope * (static_cast<double>(now) - static_cast<double>(m_stateStart));
    if (e > m_rampDistance)
    {
        m_baseFrequency = static_cast<float>(m_baseFrequency + m_rampDistance);
        m_rampSlope = 0.0;
        e = 0.0;
    }
    else if (e < -m_rampDistance)
    {
        m_baseFrequency = static_cast<float>(m_baseFrequency - m_rampDistance);
        m_rampSlope = 0.0;
        e = 0.0;
    }
    return m_baseFrequency + e;
}

MovrixMotorModel::Outputs MovrixMotorModel::ComputeOutputs(double f) const
{
    Outputs out;
    if (!IsDriveRunning())
        return out;
    const double share = Ratio(f, m_motor.ratedFrequency);
    // A straight line from the boost at 0 Hz to the rated voltage at rated frequency, the same in
    // both directions: 400 V with 4 V boost give 202 V at half frequency.
    out.voltage = (m_motor.ratedVoltage - m_boostVoltage) * std::fabs(share) + m_boostVoltage;
    // The slope has to belong to the same moment as f, so the frequency is read before this method
    // is called. Slowing down from forward running lowers the torque.
    out.torque = m_splines.Evaluate(LoadTorqueTable, share, 0.0) * m_ratedTorque +
                 m_ratedTorque * 0.1 * m_rampSlope / StandardSlope;
    const double torqueCurrent = Ratio(out.torque * m_torqueCurrent, m_ratedTorque);
    // The two currents add at right angles, which for an asynchronous motor gives back the rated
    // current at rated torque if the torque current is not above it.
    out.current = std::sqrt(double(m_magnetizingCurrent) * m_magnetizingCurrent + torqueCurrent * torqueCurrent);
    double speed = f * 60.0 / m_polePairs;
    if (m_motor.motorType == 1.0f)
        speed -= (m_motor.ratedFrequency * 60.0 / m_polePairs - m_motor.ratedSpeed) * Ratio(out.torque, m_ratedTorque);
    out.mechanicalPower = speed * 2.0 * Pi / 60.0 * out.torque;
    // Uses the field's speed instead of the shaft's, so the slip loss is part of the electrical
    // power.
    out.electricalPower = m_motor.statorResistance * 4.5 * out.current * out.current + f * 2.0 * Pi * out.torque / m_polePairs;
    return out;
}

double MovrixMotorModel::AnalogInput(unsigned input, double f) const
{
    const double defaultValue = input == 1 ? m_analogInput1Default : m_analogInput2Default;
    return m_splines.Evaluate(input, Ratio(f, m_motor.ratedFrequency), defaultValue);
}

float MovrixMotorModel::Noisy(double value, double amplitude)
{
    // The noise lies between 0.5 and 1.5 times the amplitude and is added on top: 412 with 1.5
    // gives 412.75 to 414.25.
    return static_cast<float>(value + (m_noise() / 32767.0 + 0.5) * amplitude);
}
