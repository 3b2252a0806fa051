// One second-family drive on the emulator's line: it answers the requests of
// the stand-in drive-support library (platform/README.md) from its
// description. Run, stop, reset and restore-defaults change its state and
// values; while it runs, the speed (the status value, in the steps of the
// speed reference) follows the reference by a ramp that Tick moves on, and
// drive variable 1, the motor current, and the output current rise with it.
// A run command outlasts a fault: the reset of the fault starts the drive
// again unless a stop command came in between. While a run command of the
// PC holds, the drive says so by bit 0 ("Remote control") of its further
// status word, so that a program can learn at connect that the PC runs it.
// Run and stop commands can be refused with a code of the emulator's choice:
// the drive then keeps what it held.
//
// Self-commissioning: 1 written to the drive's start parameter at standstill
// (state 0) measures the motor in state 5 for MeasuringTime; then the
// identified values of the description replace the drive's, the start
// parameter reads 0 again and the drive stands in state 0. A fault ends the
// measurement. States 3 (release input open) and 7 (safe torque off) come by
// the emulator's switch.
#pragma once
#include "nubraxodrivedescription.h"
#include "platform/drivesupportprotocol.h"

#include <chrono>
#include <string>
#include <vector>

class NubraxoDrive
{
public:
    // The drive states of the status record.
    enum State : int32_t
    {
        Stopped = 0,
        Running = 1,
        Fault = 2,
        ReleaseOpen = 3,
        AutoTuning = 5,
        SafeTorqueOff = 7,
    };
    static constexpr std::chrono::milliseconds MeasuringTime{3000};
    // The bits of the first status word, as the drive's texts name them: a
    // drive without fault is ready, a fault takes ready and running away.
    static constexpr uint32_t ReadyBit = 0x1;
    static constexpr uint32_t RunningBit = 0x2;
    static constexpr uint32_t FaultBit = 0x8;
    // The bit of the further status word that a run command of the PC sets.
    static constexpr uint32_t RemoteControlBit = 0x1;
    // The most that the speed moves towards the speed reference in one step.
    static constexpr int32_t RampStep = 500;
    // Speed steps (1/60 Hz) per tenth of an ampere of motor current: 5.0 A at 50 Hz.
    static constexpr int32_t StepsPerCurrentTenth = 60;
    // The speed steps of 50 Hz, at which a value that follows the speed has its given raw value.
    static constexpr int32_t StepsAt50Hz = 3000;

    explicit NubraxoDrive(const NubraxoDriveDescription& description);

    int Address() const { return m_drive.address; }
    // The answer's status to a request (the payload after the bus address).
    uint8_t Handle(kqp::DriveSupportOperation operation, const std::vector<uint8_t>& request,
                   std::vector<uint8_t>& answer);
    void Tick();
    // The fault state with its error number; 0 leaves it as by a reset.
    void SetFault(int32_t error);
    // State 0, 3 or 7 of a drive that neither runs, measures nor has a fault; false otherwise.
    bool SetStandingState(int32_t state);
    void SetSerialNumber(const std::string& serial) { m_drive.serial = serial; }
    // Every run (or stop) command from now on is answered with the code and
    // changes nothing; 0 takes the refusal back.
    void RefuseRun(uint8_t code) { m_refuseRun = code; }
    void RefuseStop(uint8_t code) { m_refuseStop = code; }
    // "state S error E run R speed V reference F": the drive state, its error
    // number, whether a run command holds (1) or not (0), the speed and the
    // speed reference.
    std::string StatusText() const;
    // The value at the coordinates in the drive's units, its decimals
    // written out ("45.5" for 455 with one decimal); false when the drive
    // has no value there.
    bool ParameterText(int32_t c1, int32_t c2, int32_t c3, std::string& text) const;

private:
    NubraxoDriveDescription::Parameter* Find(int32_t c1, int32_t c2, int32_t c3);
    const NubraxoDriveDescription::Parameter* Find(int32_t c1, int32_t c2, int32_t c3) const;
    NubraxoDriveDescription::Parameter* FindForWrite(int32_t c1, int32_t c2);
    uint8_t ReadParameter(const std::vector<uint8_t>& request, std::vector<uint8_t>& answer);
    uint8_t WriteParameter(const std::vector<uint8_t>& request);
    uint8_t ReadList(const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) const;
    void StatusRecord(std::vector<uint8_t>& answer) const;
    void VariablesRecord(std::vector<uint8_t>& answer) const;
    void InfoRecord(std::vector<uint8_t>& answer) const;

    NubraxoDriveDescription m_drive;
    int32_t m_speedReference = 0;
    int32_t m_speed = 0;
    // The last run command holds until a stop command, through a fault: a
    // reset of the fault lets a drive that still has it run again.
    bool m_runCommand = false;
    // The code that answers a run or a stop command; 0: the command is taken.
    uint8_t m_refuseRun = 0;
    uint8_t m_refuseStop = 0;
    std::chrono::steady_clock::time_point m_measuringSince;
};
