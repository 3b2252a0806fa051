// The oscilloscope inside a drive with a QS or QST board. It records up to
// four of its 32 internal signals, with the time axis, into rings of 2000
// points, and is worked over table 197 (written: the nine configuration
// words; queried: the three state words, then the configuration) and read
// out through information pages of 64 bytes.
//
// Configuration words: 0 run, 1 paused, 2-5 the signal recorded on channels
// 1-4 (its number 1-32 in the low 16 bits, 0 for none), 6 the trigger
// threshold (a whole number of amperes or volts), 7 the prescaler (a float:
// one point every prescaler x 125 us), 8 the trigger (0 free run, 1 a drive
// error, 2 motor current, 3 DC voltage at or above the threshold).
// State words: 0 the state, 1 the address of the information pages, 2 the
// index of the oldest point of the ring.
//
// States: 0 idle, 1 armed (the pretrigger part fills, then the trigger is
// awaited), 2 recording after the trigger, 3 paused, 4 stopped before the
// end, 5 complete. A run keeps 200 points before the trigger and records
// until the ring is full; the ring goes on where the last run ended, so its
// start is rarely 0. Points a run has not reached hold NaN.
//
// Page address = state word 1 + 8000 x phase + 64 x block, phase 0 the time
// axis (in tenths of a second from the trigger), 1-4 channels 1-4.
#pragma once
#include "drivedescription.h"

#include <array>
#include <cstdint>

class MovrixInternalScope
{
public:
    static constexpr uint32_t Points = 2000;
    static constexpr uint32_t PretriggerPoints = 200;
    static constexpr uint32_t PageAddress = 0x00200000;
    static constexpr uint32_t PhaseBytes = 4 * Points;
    static constexpr uint8_t PageType = 64;
    // One point every 125 us at prescaler 1, in 100 ns units.
    static constexpr uint64_t BasePeriod = 1250;
    static constexpr size_t ConfigBytes = 36;
    static constexpr size_t StateTableBytes = 48;
    static constexpr uint32_t FirstWriteIndex = 1500;

    enum State : uint32_t
    {
        Idle = 0,
        Armed = 1,
        Recording = 2,
        Paused = 3,
        Stopped = 4,
        Complete = 5
    };

    // What the drive's model gives at a moment; the signals follow from it.
    struct Motor
    {
        double frequency = 0.0;    // Hz of the output
        double current = 0.0;      // A, r.m.s. motor current
        double voltage = 0.0;      // V, output line voltage
        double dcVoltage = 0.0;    // V
        double polePairs = 2.0;
        bool error = false;        // an error is present
    };

    MovrixInternalScope();

    // A write of table 197; false for a block of another length.
    bool WriteConfig(const uint8_t* data, size_t size);
    // The answer of a query of table 197.
    DriveBytes StateTable() const;
    // An information page; the code of the answer.
    uint8_t ReadPage(uint32_t address, size_t length, DriveBytes& answer);
    // The next data read is answered with the code instead.
    void FailNextRead(uint8_t code) { m_failNextRead = code; }

    // Records the points due up to the time (100 ns units) with the model's values now.
    void Advance(uint64_t now, const Motor& motor);

    uint32_t GetState() const { return m_state; }
    uint32_t GetRingStart() const { return m_write; }
    // The value of the internal signal 1-32 at the angle for the motor; 0 for others.
    static double Signal(uint32_t number, const Motor& motor, double angle);

private:
    void StartRun();
    void RecordPoint(const Motor& motor);
    bool Triggered(const Motor& motor) const;
    uint32_t Prescaler() const;

    std::array<uint32_t, 9> m_config{};
    uint32_t m_state = Idle;
    // The index the next point goes to; once the run ends, the oldest point.
    uint32_t m_write = FirstWriteIndex;
    uint32_t m_written = 0;        // points of this run
    uint32_t m_afterTrigger = 0;   // points since the trigger
    uint64_t m_lastTime = 0;
    bool m_timeSet = false;
    uint64_t m_carry = 0;          // 100 ns units not yet a whole point
    double m_angle = 0.0;
    double m_pointTime = 0.0;      // tenths of a second from the trigger to the next point
    uint8_t m_failNextRead = 0;
    std::array<std::array<float, Points>, 5> m_rings{};
};
