// The small motor model of a simulated first-family drive: a V/f voltage, a
// load torque from a curve, slip, current, power and temperatures, driven by
// an automatic demonstration cycle (ready, ramp up, reverse, stop, again) or by
// a remote-control setpoint. It answers the drive's actual-value tables, its
// analog inputs and its online scope, and takes the setpoint and the I/O
// stimulation that the program writes.
//
// The clock and the noise source come from the owner, so tests run the cycle
// without waiting. No lock: the owner serialises every call (the program's
// simulator holds its mutex, the drive emulator has one thread).
#pragma once
#include "common.wx/formulas/splinetableset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class MovrixMotorModel
{
public:
    // The time in 100 ns units (file-time form).
    using Clock = std::function<uint64_t()>;
    // A pseudo-random integer from 0 to 32767.
    using Noise = std::function<int()>;

    // Drive states of table 88 and of the value 0x70058.
    static constexpr uint32_t StateInitial = 0;
    static constexpr uint32_t StateReady = 2;
    static constexpr uint32_t StateRunning = 3;

    // The motor's name plate; derived values (pole pairs, torque current,
    // magnetising current, boost, rated torque) follow from it.
    struct MotorData
    {
        float ratedVoltage = 400.0f;
        float ratedCurrent = 0.0f;
        float ratedPower = 400.0f;
        float ratedFrequency = 0.0f;
        float ratedSpeed = 0.0f; // rpm
        float currentShare = 0.0f;
        float motorType = 0.0f; // 1: asynchronous motor
        float statorResistance = 1.0f;
    };

    MovrixMotorModel(Clock clock, Noise noise);

    // The model as it starts: the initial step, no ramp, the default motor.
    // Remote control, the rated speed and the values derived from it stay.
    void Reset();
    // One step of the cycle or of the manual mode (the owner's timer tick).
    void Step();

    void SetMotorData(const MotorData& data);
    MotorData GetMotorData() const;
    void SetMaxFrequency(float frequency) { m_maxFrequency = frequency; }
    // Spline table n (0 the load-torque curve, 1 and 2 the analog inputs) from
    // "x;y|x;y..." read with "." as the decimal point; false for bad text.
    bool SetSplineTable(unsigned n, const wxString& text);

    void SetRemoteControl(bool on);
    bool IsRemoteControl() const { return m_remoteControl; }
    void SetRunning(bool run);
    bool IsRunning() const { return m_running; }
    void SetSetpoint(float percent);

    // The float that a drive answers for an actual-value table; 0 for others.
    float GetActualValue(unsigned table);
    uint32_t GetDriveState() const { return m_driveState; }
    // The output frequency now, in Hz.
    double GetFrequency();
    // The 16 bytes of table 115: the analog inputs, stimulation applied.
    std::array<uint8_t, 16> GetAnalogInputs();

    // The answer of a table that the model makes (the actual values, the
    // drive state, the analog inputs); false for any other table.
    static bool MakesTable(unsigned table);
    bool ReadTable(unsigned table, std::vector<uint8_t>& answer);

    // The online scope: the request's channel codes (its zero padding
    // dropped), and one float per code as the poll's answer.
    void SetScopeCodes(const uint8_t* request, size_t length);
    std::vector<uint8_t> GetScopeAnswer();

    // The I/O stimulation of tables 154, 155 and 153.
    void SetStimulationA(const uint8_t* data, size_t length);
    void SetStimulationB(const uint8_t* data, size_t length);
    void SetStimulationFlags(uint32_t flags) { m_stimulationFlags = flags; }

private:
    using StepHandler = void (MovrixMotorModel::*)(uint64_t now);

    struct Outputs
    {
        double voltage = 0.0;
        double torque = 0.0;
        double current = 0.0;
        double mechanicalPower = 0.0;
        double electricalPower = 0.0;
    };

    bool Elapsed(uint64_t now, uint32_t ms) const;
    uint32_t WaitMs(float seconds) const;
    void MoveTo(uint64_t now, StepHandler handler);
    void RampTo(double target);
    void EnterReady(uint64_t now);
    void EnterManual();
    void ApplySetpoint();
    void StepInitial(uint64_t now);
    void StepReady(uint64_t now);
    void StepStart(uint64_t now);
    void StepForward(uint64_t now);
    void StepReverse(uint64_t now);
    void StepStop(uint64_t now);
    void StepManual(uint64_t now);
    double FrequencyAt(uint64_t now);
    Outputs ComputeOutputs(double frequency) const;
    double AnalogInput(unsigned input, double frequency) const;
    float Noisy(double value, double amplitude);
    bool IsDriveRunning() const { return m_driveState == StateRunning; }

    Clock m_clock;
    Noise m_noise;

    uint64_t m_stateStart = 0;
    uint32_t m_driveState = StateInitial;
    StepHandler m_stepHandler = &MovrixMotorModel::StepInitial;
    std::vector<uint8_t> m_scopeCodes;
    std::array<uint8_t, 24> m_stimulationA{};
    std::array<uint8_t, 12> m_stimulationB{};
    uint32_t m_stimulationFlags = 0;
    bool m_remoteControl = false;
    bool m_running = false;
    float m_setpointPercent = 0.0f;
    float m_analogInput1Default = 2.1f;
    float m_analogInput2Default = 4.7f;

    MotorData m_motor;
    float m_polePairs = 1.0f;
    float m_magnetizingCurrent = 0.0f;
    float m_torqueCurrent = 0.0f;
    float m_ratedTorque = 0.0f;
    double m_boostVoltage = 4.0;

    float m_temperature1 = 22.5f;
    float m_dcLinkVoltage = 580.0f;
    float m_targetFrequency = 0.0f;
    float m_mainsVoltage = 412.0f;
    float m_temperature2 = 32.3f;
    float m_baseFrequency = 0.0f;
    float m_value106 = 0.0f;
    float m_value107 = 0.0f;
    float m_maxFrequency = 50.0f;
    float m_rampTime = 3.0f;
    float m_holdTime = 3.0f;
    double m_rampSlope = 0.0; // Hz per 100 ns
    double m_rampDistance = 0.0;

    SplineTableSet m_splines;
};
