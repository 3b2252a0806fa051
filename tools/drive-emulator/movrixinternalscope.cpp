/*
 * Synthesises the signals of a motor from a few model values and records them like a triggered
 * oscilloscope. WriteConfig takes over the settings and starts, pauses or ends a run; Advance
 * turns elapsed time into sample periods and has RecordPoint store one point for each while the
 * run is armed or recording. RecordPoint itself moves the run from armed over recording to
 * complete. The time axis and the channels share the write index, so one index means the same
 * moment in every ring, and StateTable must be read with the pages to know where the oldest point
 * lies.
 */
#include "movrixinternalscope.h"

#include "platform/spfframe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
const double Pi = 3.14159265358979323846;
const double Sqrt2 = 1.4142135623730951;
const double Sqrt3 = 1.7320508075688772;
// The share of the current amplitude that magnetises the motor (direct axis).
const double DirectShare = 0.35;
// The voltage leads the current by the motor's load angle.
const double LoadAngle = 0.5;
// The compare values of the modulator run from 0 to this count.
const double CompareCount = 4000.0;
const float NoPoint = std::numeric_limits<float>::quiet_NaN();

enum Trigger : uint32_t
{
    FreeRun = 0,
    DriveError = 1,
    MotorCurrent = 2,
    DcVoltage = 3
};

uint32_t Word(const uint8_t* data)
{
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

void PutWord(DriveBytes& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
}

// Rounding down, not towards zero, brings negative angles into the range from 0 to 2 pi as well:
// -pi/2 becomes 3 pi/2.
double Wrap(double angle)
{
    return angle - 2.0 * Pi * std::floor(angle / (2.0 * Pi));
}
}

MovrixInternalScope::MovrixInternalScope()
{
    m_config[7] = 0x3F800000; // prescaler 1.0
    for (auto& ring : m_rings)
        ring.fill(NoPoint);
}

bool MovrixInternalScope::WriteConfig(const uint8_t* data, size_t size)
{
    // The loop below reads nine words of four bytes, so a block of another length is refused
    // before anything changes.
    if (size != ConfigBytes)
        return false;
    const bool running = m_state == Armed || m_state == Recording || m_state == Paused;
    for (size_t i = 0; i < m_config.size(); ++i)
        m_config[i] = Word(data + 4 * i);
    const bool run = m_config[0] != 0;
    const bool paused = m_config[1] != 0;
    // A write during a run changes the settings but keeps the points and counters. When a pause
    // ends, m_afterTrigger tells where to go on: it is at least 1 once the trigger has fired, so
    // the run returns to recording, otherwise to waiting for the trigger. Without the run word, a
    // run under way becomes Stopped and any other state Idle.
    if (run && running)
        m_state = paused ? Paused : m_afterTrigger > 0 ? Recording : Armed;
    else if (run)
        StartRun();
    else
        m_state = running ? Stopped : Idle;
    return true;
}

void MovrixInternalScope::StartRun()
{
    for (auto& ring : m_rings)
        ring.fill(NoPoint);
    // The write index is left where it is. m_pointTime is not reset either: the times stored
    // before the trigger are provisional, and RecordPoint overwrites them when the trigger fires.
    m_written = 0;
    m_afterTrigger = 0;
    m_carry = 0;
    m_state = m_config[1] != 0 ? Paused : Armed;
}

DriveBytes MovrixInternalScope::StateTable() const
{
    DriveBytes answer;
    PutWord(answer, m_state);
    PutWord(answer, PageAddress);
    PutWord(answer, m_write);
    for (uint32_t word : m_config)
        PutWord(answer, word);
    return answer;
}

uint8_t MovrixInternalScope::ReadPage(uint32_t address, size_t length, DriveBytes& answer)
{
    // The injected code comes before the address checks, so a read with an invalid address uses it
    // up too.
    if (m_failNextRead != 0)
    {
        const uint8_t code = m_failNextRead;
        m_failNextRead = 0;
        return code;
    }
    if (address < PageAddress || length % 4 != 0)
        return kqp::SpfAddressInvalid;
    // An offset of 8064 gives phase 1 and byte 64 in it, which is the float at index 16 of channel
    // 1. A page may not run over the end of its phase. Points are delivered in ring order, not by
    // age.
    const uint32_t offset = address - PageAddress;
    const uint32_t phase = offset / PhaseBytes;
    const uint32_t first = offset % PhaseBytes;
    if (phase >= m_rings.size() || first % 4 != 0 || first + length > PhaseBytes)
        return kqp::SpfAddressInvalid;
    answer.resize(length);
    std::memcpy(answer.data(), &m_rings[phase][first / 4], length);
    return kqp::SpfOk;
}

uint32_t MovrixInternalScope::Prescaler() const
{
    float prescaler;
    std::memcpy(&prescaler, &m_config[7], sizeof(prescaler));
    // The negated comparison also catches NaN, which the configuration word can hold. The result
    // lies between 1 and 10000, so the period in Advance is never 0 and its loop ends.
    if (!(prescaler >= 1.0f))
        return 1;
    return prescaler > 10000.0f ? 10000u : static_cast<uint32_t>(std::lround(prescaler));
}

void MovrixInternalScope::Advance(uint64_t now, const Motor& motor)
{
    // The first call only sets the time reference, and a clock that steps back counts as no time
    // passed.
    const uint64_t elapsed = m_timeSet && now > m_lastTime ? now - m_lastTime : 0;
    m_lastTime = now;
    m_timeSet = true;
    const uint64_t period = BasePeriod * Prescaler();
    m_carry += elapsed;
    // The factor 1e-7 turns the 100 ns units into seconds. At 50 Hz and prescaler 1 the angle
    // moves 1/160 of a turn per point.
    const double step = 2.0 * Pi * motor.frequency * static_cast<double>(period) * 1e-7;
    // What is left below a whole period waits for the next call: with prescaler 2 the period is
    // 2500, so 6000 units make two points and leave 1000. The angle turns whether or not a point
    // is recorded.
    for (; m_carry >= period; m_carry -= period)
    {
        m_angle = Wrap(m_angle + step);
        if (m_state == Armed || m_state == Recording)
            RecordPoint(motor);
    }
    if (m_state != Armed && m_state != Recording)
        m_carry = 0;
}

bool MovrixInternalScope::Triggered(const Motor& motor) const
{
    // The threshold word is signed, so 0xFFFFFFFF means -1. The comparison is by level, not by
    // edge: a value already above the threshold fires as soon as the pretrigger part is full.
    const double threshold = static_cast<double>(static_cast<int32_t>(m_config[6]));
    switch (m_config[8])
    {
    case DriveError: return motor.error;
    case MotorCurrent: return motor.current >= threshold;
    case DcVoltage: return motor.dcVoltage >= threshold;
    default: return true;
    }
}

void MovrixInternalScope::RecordPoint(const Motor& motor)
{
    // The time axis counts in tenths of a second.
    const double period = static_cast<double>(BasePeriod * Prescaler()) * 1e-6;
    if (m_state == Armed && m_written >= PretriggerPoints && Triggered(motor))
    {
        // The points before the trigger get their times counted back from it.
        m_state = Recording;
        // The number of points rewritten is capped at one lap, as an armed run may have gone round
        // the ring several times. Adding Points first keeps the unsigned index from falling below
        // 0: from slot 0, one point back is slot 1999.
        for (uint32_t back = 1; back <= std::min(m_written, Points); ++back)
            m_rings[0][(m_write + Points - back) % Points] = static_cast<float>(-period * back);
        m_pointTime = 0.0;
    }
    m_rings[0][m_write] = static_cast<float>(m_pointTime);
    for (size_t channel = 1; channel < m_rings.size(); ++channel)
    {
        // Channel 1 takes its signal from word 2, and so on. A channel without a signal keeps its
        // slot as it was, NaN since the start of the run.
        const uint32_t number = m_config[1 + channel] & 0xFFFF;
        if (number != 0)
            m_rings[channel][m_write] = static_cast<float>(Signal(number, motor, m_angle));
    }
    m_write = (m_write + 1) % Points;
    ++m_written;
    m_pointTime += period;
    // The trigger point counts as the first of 1800; with the 200 or more before it, all 2000
    // slots are filled.
    if (m_state == Recording && ++m_afterTrigger >= Points - PretriggerPoints)
    {
        m_state = Complete;
        // Clearing the run word lets a query show that the run has ended by itself.
        m_config[0] = 0;
    }
}

double MovrixInternalScope::Signal(uint32_t number, const Motor& motor, double angle)
{
    const double current = Sqrt2 * motor.current;
    // Direct and quadrature current are the sides of a right triangle with the amplitude as its
    // hypotenuse: shares of 0.35 and about 0.937.
    const double direct = current * DirectShare;
    const double quadrature = current * std::sqrt(1.0 - DirectShare * DirectShare);
    // Turns the r.m.s. line voltage into the amplitude of a phase: 400 V gives about 327 V.
    const double voltage = Sqrt2 * motor.voltage / Sqrt3;
    const double voltageAngle = angle + LoadAngle;
    const double speed = 2.0 * Pi * motor.frequency;
    // Without a DC voltage the modulation is 0, which avoids the division and leaves the compare
    // values at 2000, the middle of their range.
    const double modulation = motor.dcVoltage > 0.0 ? voltage / motor.dcVoltage : 0.0;
    const auto compare = [&](double shift) {
        return CompareCount * (0.5 + 0.5 * modulation * std::cos(voltageAngle + shift));
    };
    switch (number)
    {
    case 1: case 20: return voltage * std::sin(voltageAngle);   // U beta, output voltage beta
    case 2: case 12: return current * std::cos(angle);          // I alpha, phase current U
    case 3: return current * std::sin(angle);                   // I beta
    case 4: case 24: return voltage * std::sin(LoadAngle);      // U direct
    case 5: case 25: return voltage * std::cos(LoadAngle);      // U quadrature
    case 6: case 10: case 26: return direct;
    case 7: case 11: case 27: return quadrature;
    case 8: return motor.dcVoltage;
    case 9: return motor.current;
    case 13: return current * std::cos(angle - 2.0 * Pi / 3.0);
    case 14: return current * std::cos(angle + 2.0 * Pi / 3.0);
    case 15: case 32: return angle;
    case 16: return Wrap(angle / motor.polePairs);
    case 17: return 0.0;
    case 18: case 19: return voltage * std::cos(voltageAngle); // ULA, output voltage alpha
    case 21: return compare(0.0);
    case 22: return compare(-2.0 * Pi / 3.0);
    case 23: return compare(2.0 * Pi / 3.0);
    case 28: case 29: return speed;
    default: return 0.0; // the test variables and signals the drive lacks
    }
}
