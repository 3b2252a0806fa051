// The first-family drive behind the emulator's serial line. It answers each
// request frame of the stand-in protocol (platform/README.md) from its
// description, its memory pages and its flash, and plays the faults it is set
// to. After the reboot command it stays silent for the reboot time and then
// waits for a new session.
//
// Firmware update: the command 4 starts programming, which erases the flash;
// each flash record written then is checked (a whole number of 16-byte rows
// inside the flash) and kept in the flash image, from which the verification
// reads. The command 0 ends programming: when the image holds a firmware
// information block ("MVXF" and the version word at 0x100), the drive reboots
// into that version (table 89). Once programming has begun, the old firmware
// is gone: an update that ends otherwise (the command 128, a cut line, an
// image without its information block) leaves the drive in its loader. The
// loader answers the identification (table 2) and table 89 with the erased
// version word 0xFFFF, takes the commands of table 3 and the flash, and
// refuses every other table (41) and memory page (30), after every reboot,
// until an update is finished.
//
// Its actual values come from the program's motor
// model, set up from the motor parameters of its description and moved on by
// Tick; with a manual clock, time passes only when the emulator is told. From
// firmware 4.0 on it also answers the actual values that version added (motor
// and encoder speed, analog outputs, phase currents, mains voltages).
//
// Remote control: table 186 takes the remote on/off word (0 the drive's own
// sources, 1118 the PC's and stopped, 1119 running) and reads back the word
// the motor follows, so a program can learn at connect that the PC controls it.
//
// Self-commissioning: the first use of the release input takes the drive out
// of its demonstration cycle, without putting it under the PC's control (its
// remote on/off reads 0 until the PC writes it); it then stands (speed
// exactly 0) in state 3 with the release input and 2 without. Table 121 with
// 0xAA in state 3 starts the measurement: state 4 for MeasuringTime, then the
// parameter initialisation (state 0) for InitialisingTime, in which the
// identified motor values of the description replace the parameters' values,
// then 3 or 2 again. A fault during either makes state 5 with the fault's
// number in table 119 (0x70077) until an acknowledgement.
//
// The online scope (table 1) samples the model as the program's simulator
// does; a drive with a QS or QST board has its internal oscilloscope too.
#pragma once
#include "drivedescription.h"
#include "drivefaults.h"
#include "movrixinternalscope.h"
#include "movrix/movrixmotormodel.h"
#include "platform/spfframe.h"

#include <chrono>
#include <memory>

class MovrixDrive
{
public:
    MovrixDrive(const DriveDescription& description, std::chrono::milliseconds rebootTime, bool manualClock);

    // The motor model's step, as the simulator's timer makes it.
    void Tick();
    // Lets the manual clock run on by the time, in steps of the timer; false
    // without a manual clock.
    bool AdvanceClock(std::chrono::milliseconds time);

    // The answer to a request frame; false when the drive stays silent.
    bool Answer(const kqp::SpfFrame& request, kqp::SpfFrame& answer);

    DriveFaults& Faults() { return m_faults; }
    bool IsProgramming() const { return m_programming; }
    // False while the drive runs only its loader (see above).
    bool HasCompleteFirmware() const { return m_firmwareComplete; }
    // The firmware version word of table 89.
    uint16_t FirmwareWord() const;
    bool SetSerialNumber(const std::string& serial) { return m_drive.SetSerialNumber(serial); }
    // The lookup table as the drive's memory holds it: the 32 header bytes, then the 448 point bytes.
    DriveBytes LookupTableMemory() const;
    // The digital inputs 1-4 (bits 0-3) that the PC's I/O stimulation holds on.
    uint8_t StimulatedInputs() const { return m_digitalInputValues & m_stimulationFlags & 0xF; }
    // The current errors that an acknowledgement has not cleared: the bits of the error words.
    size_t CurrentErrorCount() const;
    // The records of the error history, the newest last.
    size_t HistoryRecordCount() const { return m_drive.errors.size(); }

    // How an error is raised: an error the drive records and counts, which an
    // acknowledgement clears; one whose cause is still present, which
    // acknowledgements leave until the cause ends; a warning, which only marks
    // its bit in the active word while it lasts.
    enum class ErrorKind
    {
        Error,
        StillPresent,
        Warning
    };
    // Raises error 1-62: an error keeps a record of the operating time and the
    // motor's values at this moment (the oldest record gives way when all 20
    // are taken), sets its bit in the error word and counts it in the error
    // history. An error (not a warning) trips the drive: its motor stops, the
    // drive state is the fault state (5) until an acknowledgement clears every
    // error, and the run command has ended. False for another number.
    bool RaiseError(unsigned number, ErrorKind kind);
    // The cause of the error ends: its bit leaves the active word.
    bool EndErrorCause(unsigned number);
    // The error word (0x70075 and 0x70077 read tables 117 and 119) or active
    // word (tables 141 and 118) that holds the error's bit.
    uint32_t ErrorWord(uint16_t table) const;
    // The internal oscilloscope; null unless the board is QS or QST.
    MovrixInternalScope* InternalScope() { return m_internalScope.get(); }
    // The values of data sets 1 and 2 of the parameter as the drive holds
    // them; false for a number it has no descriptor of.
    bool ParameterValues(uint16_t number, float& value, float& value2) const;
    // The parameter's user name (its 16 bytes up to the first zero byte);
    // false for a number it has no descriptor of.
    bool ParameterUserName(uint16_t number, std::string& name) const;
    // The station name as the label directory and the labels in memory hold
    // it: the labels present, joined by ".".
    std::string StationName() const;

    static constexpr std::chrono::milliseconds MeasuringTime{3000};
    static constexpr std::chrono::milliseconds InitialisingTime{2000};
    void SetReleaseInput(bool on);
    // The fault ends a running self-commissioning; false when none runs or the number is not 1-62.
    bool FailSelfCommissioning(unsigned number);

    // What manual control made of the motor: its drive state, whether a run
    // command holds, the output frequency in Hz, the last setpoint in percent
    // of the maximum frequency and whether the PC controls it.
    struct MotorState
    {
        uint32_t state;
        bool running;
        double frequency;
        float setpoint;
        bool remote;
    };
    MotorState Motor();

private:
    struct MemoryRegion
    {
        uint32_t base;
        DriveBytes bytes;
    };
    using FlashBlock = std::array<uint8_t, 256>;

    uint8_t Handle(kqp::SpfOperation operation, const DriveBytes& request, DriveBytes& answer);
    // The loader's answer while the firmware is incomplete.
    uint8_t LoaderHandle(kqp::SpfOperation operation, const DriveBytes& request, DriveBytes& answer);
    uint8_t Login(const DriveBytes& name);
    uint8_t ReadTable(const DriveBytes& request, DriveBytes& answer);
    uint8_t WriteTable(const DriveBytes& request);
    uint8_t WriteReadTable(const DriveBytes& request, DriveBytes& answer);
    uint8_t ReadPage(const DriveBytes& request, DriveBytes& answer) const;
    uint8_t WritePage(const DriveBytes& request);
    uint8_t QueryRecord(const std::map<uint16_t, DriveRecord>& records, const uint8_t* data, size_t size,
                        DriveBytes& answer) const;
    uint8_t QueryErrorRecord(const uint8_t* data, size_t size, DriveBytes& answer) const;
    uint8_t WriteParameter(const uint8_t* data, size_t size);
    uint8_t WriteMmiRecord(const uint8_t* data, size_t size);
    void TakeSetpoint(float percent);
    uint8_t TakeRemoteOnOff(const uint8_t* data, size_t size);
    // The actual values that firmware 4.0 added; false for another table or older firmware.
    bool Firmware400Value(uint16_t table, DriveBytes& answer);
    // The memory bytes from address on, null when they are not all in one region.
    uint8_t* Memory(uint32_t address, size_t length);
    const uint8_t* Memory(uint32_t address, size_t length) const;
    void ReadFlash(uint32_t address, size_t length, DriveBytes& answer) const;
    void WriteFlash(uint32_t address, const uint8_t* data, size_t length);
    uint8_t ProgramFlash(uint32_t address, const uint8_t* data, size_t length);
    void Command(uint8_t code);
    void StoreStationName(const std::string& name);
    void StoreErrorCounts(const std::array<uint16_t, 64>& counts);
    void StoreLookupTable();
    void AcknowledgeErrors();
    void Trip();
    void SetErrorWord(uint16_t table, uint32_t word);
    // The drive's operating time in seconds: table 85's time at the start and
    // the model's time since.
    uint32_t OperatingSeconds() const;

    enum class SelfCommissioningPhase
    {
        Idle,
        Measuring,
        Initialising,
        Fault
    };
    uint8_t StartSelfCommissioning(const uint8_t* data, size_t size);
    // Moves the self-commissioning on by the clock.
    void StepSelfCommissioning();
    // The drive state of table 88 while the release input rules it.
    uint32_t SelfCommissioningState() const;

    // The model's clock in 100 ns units.
    uint64_t Now() const;
    void SetUpMotor();
    // Moves the internal oscilloscope on to the model's time.
    void AdvanceInternalScope();

    DriveDescription m_drive;
    bool m_manualClock;
    uint64_t m_manualTime = 0;
    MovrixMotorModel m_model;
    DriveFaults m_faults;
    std::chrono::milliseconds m_rebootTime;
    std::chrono::steady_clock::time_point m_silentUntil;
    bool m_rebootRequested = false;
    bool m_programming = false;
    bool m_firmwareComplete = true;
    unsigned m_recordsProgrammed = 0;
    bool m_dropAnswer = false;
    bool m_online = false;
    bool m_loggedIn = false;
    std::vector<MemoryRegion> m_memory;
    std::map<uint32_t, FlashBlock> m_flash;
    std::array<uint16_t, 64> m_errorCounts{};
    uint64_t m_startTime = 0;
    // A drive whose on/off sources (parameter 7) end below the PC's (14) has
    // no remote on/off: a setpoint from the PC starts and stops its motor.
    // Such a drive takes table 186 only to give it back its own sources (0).
    bool m_setpointStarts = false;
    // The PC holds the drive: its last remote on/off word was not 0, or the
    // PC's setpoint started a drive without a remote on/off. The motor model
    // also follows commands, standing, while the release input rules it.
    bool m_pcControl = false;
    bool m_tripped = false;
    float m_setpoint = 0.0f;
    // The I/O stimulation's digital input values (table 154's first byte) and
    // what it stimulates (table 153).
    uint8_t m_digitalInputValues = 0;
    uint32_t m_stimulationFlags = 0;
    bool m_releaseMode = false;
    bool m_release = false;
    SelfCommissioningPhase m_selfCommissioning = SelfCommissioningPhase::Idle;
    uint64_t m_phaseStart = 0;
    std::unique_ptr<MovrixInternalScope> m_internalScope;
};
