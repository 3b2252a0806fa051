// The records of the first family's drive as they travel in tables 9, 90 and
// 116: plain little-endian layouts, copied byte for byte to and from the
// drive (this program runs on little-endian machines only).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The first 44 bytes of a parameter descriptor and of an MMI record.
struct SpfRecordHeader
{
    // Bits 0-9 the number, 10-14 the group, 15 the controller select.
    uint16_t word;
    // Bits 0-2 read access level, 3-5 write access level, 6-7 status.
    uint8_t access;
    uint8_t groupIndex;
    char defName[16]; // not necessarily terminated
    char usrName[16];
    char unit[8];

    // A record whose first word is 0xFFFF holds nothing.
    static constexpr uint16_t InvalidWord = 0xFFFF;

    uint16_t Number() const { return word & 0x3FF; }
    unsigned Group() const { return word >> 10 & 0x1F; }
    unsigned Ucsel() const { return word >> 15; }
    unsigned ReadLevel() const { return access & 0x07; }
    unsigned WriteLevel() const { return access >> 3 & 0x07; }
    unsigned Status() const { return access >> 6; }
    bool IsValid() const { return word != InvalidWord; }
};

// The descriptor of one parameter (table 9).
struct SpfParameterRecord
{
    SpfRecordHeader header;
    float limitLo;
    float limitHi;
    float value2;
    float value;
};

// One MMI data entry (table 90).
struct SpfMmiDataRecord
{
    SpfRecordHeader header;
    uint32_t mmiLimitLo;
    uint32_t mmiLimitHi;
    uint32_t mmiValueDef;
    uint32_t mmiValue;
};

// A current error (table 116): the operating values are the heat-sink
// temperature, setpoint, filtered frequency, DC-link voltage, mains voltage,
// motor current, motor voltage, DC-link power, inside temperature, ramp
// setpoint, speed and torque at the time of the error. QL/QR boards send
// neither the last three values nor the customer flag.
struct SpfFloatRecord
{
    uint32_t errorNumber;
    uint32_t timeStamp;
    uint32_t driveActive;
    float operatingValues[12];
    uint32_t visibleToCustomer;
};

static_assert(sizeof(SpfRecordHeader) == 44 && offsetof(SpfRecordHeader, defName) == 4 &&
                  offsetof(SpfRecordHeader, unit) == 36,
              "record header layout");
static_assert(sizeof(SpfParameterRecord) == 60 && offsetof(SpfParameterRecord, value2) == 52,
              "parameter record layout");
static_assert(sizeof(SpfMmiDataRecord) == 60 && offsetof(SpfMmiDataRecord, mmiValue) == 56, "MMI record layout");
static_assert(sizeof(SpfFloatRecord) == 64 && offsetof(SpfFloatRecord, visibleToCustomer) == 60,
              "float record layout");

// The I/O stimulation written to tables 154, 155 and 153.
using IoStimulationValues = std::array<uint8_t, 24>;
using IoStimulationSettings = std::array<uint8_t, 12>;
using IoStimulationMask = uint32_t;
