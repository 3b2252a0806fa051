// The transfer dialogs of the second family against the emulator's drives:
// "&Read everything" (the parameter list, then the values) to online, a write
// of the modified parameters seen at the drive, a write on an own connection
// to a drive of the other series, a fault in the middle of a read, and the
// restore of the default parameter set.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "core/documentdialogs.h"
#include "core/inverterparameterobjectvector.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "parameters/parametervaluetext.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "parameters/resetparametersetdialog.h"
#include "parameters/writeparametersdialog.h"
#include "support/nubraxoline.h"
#include "support/testsupport.h"

#include <algorithm>
#include <memory>

using namespace kqx::ParamKey;

namespace
{
using kqtest::NubraxoLine;
const int Port = 14;
const uint32_t AccelerationId = 0x20004;

const long NoRaw = -99999;

// A value as the parameter grid shows it: the drive's raw word (NoRaw where
// the value is no single word), the scale the program gives it and the text
// a technician reads.
struct JudgedValue
{
    uint32_t id;
    long raw;
    double scale;
    const char* text;
};

// Every judged value is read as the row says; a value the drive serves that
// no row judges is reported as a row to add.
template <size_t N>
void ExpectEveryValueJudged(const InverterParameterObjectVector& set, const JudgedValue (&rows)[N])
{
    std::vector<uint32_t> judged;
    for (const JudgedValue& row : rows)
    {
        const kqx::ParameterObject* parameter = set.Find(row.id);
        ASSERT_NE(nullptr, parameter) << std::hex << row.id;
        const kq::PropertyMap& map = parameter->GetProperties();
        if (row.raw != NoRaw)
        {
            EXPECT_EQ(row.raw, map.GetLong(RawValue, NoRaw)) << std::hex << row.id;
            EXPECT_NEAR(row.scale, map.GetDouble(ScalingFactor, 0.0), 1e-12) << std::hex << row.id;
        }
        EXPECT_EQ(wxString::FromUTF8(row.text), FormatValueText(map, false)) << std::hex << row.id;
        judged.push_back(row.id);
    }
    for (size_t i = 0; i < set.Size(); ++i)
    {
        const uint32_t id = set.GetIdAt(i);
        const kq::PropertyMap& map = set.Find(id)->GetProperties();
        const uint32_t kind = id >> 16;
        const bool fromDrive = kind == 2 || kind == 5 || kind == 6 || kind == 7 || kind == 0xB || kind == 0x17;
        if (fromDrive && map.Has(Value) && std::find(judged.begin(), judged.end(), id) == judged.end())
            ADD_FAILURE() << "not judged: " << wxString::Format("{0x%X, %ld, %.17g, \"%s\"}, // %s", id,
                                                                static_cast<long>(map.GetLong(RawValue, NoRaw)),
                                                                map.GetDouble(ScalingFactor, 0.0),
                                                                FormatValueText(map, false),
                                                                map.GetString(Label, wxString()));
    }
}

class NubraxoTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterNubraxoFamily();
        ASSERT_TRUE(line.Emulator().IsRunning());
        InstallWriteParametersDialog({});
    }
    void TearDown() override { DocumentDialogs::SetWriteParametersRunner({}); }

    void Connect(nxtest::TestNubraxoDocument& document, int address)
    {
        ASSERT_TRUE(document.OpenDevicePort(line.PortText(address)));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() != 5; }));
        ASSERT_EQ(InverterDocument::StateReading, document.GetState());
    }
    // "&Read everything": the parameter list, then the values, then online.
    void ReadToOnline(nxtest::TestNubraxoDocument& document, int address)
    {
        Connect(document, address);
        ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &document));
        // The list handed on reaches the document before the values are read, as in the program's loop.
        document.HandleQueued();
        ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &document));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() == 10; }));
    }
    double DriveValue(uint32_t id)
    {
        nxtest::TestNubraxoDocument fresh;
        ReadToOnline(fresh, NubraxoLine::StandardDrive);
        return fresh.GetParameterDouble(id, Value, -1.0);
    }

    aptest::ScopedFastTiming timing;
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line{ports, Port};
    nxtest::TestNubraxoDocument doc;
};
}

TEST_F(NubraxoTransfer, ReadEverythingGoesOnlineWithProgress)
{
    kqtest::ExpectMessageBoxes boxes;
    Connect(doc, NubraxoLine::StandardDrive);
    aptest::TransferWatch watch;
    ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &doc));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Reading parameter list"));
    doc.HandleQueued();
    ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &doc)) << aptest::BoxTexts(boxes);
    EXPECT_EQ(2, watch.dialogs);
    for (int value : watch.progress)
        EXPECT_LE(value, 100);
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetState() == 10; }));
    EXPECT_DOUBLE_EQ(30.0, doc.GetParameterDouble(AccelerationId, Value, 0.0));
    EXPECT_NE(nullptr, doc.GetComThread());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTransfer, ModifiedParametersAreWrittenAndTheDefaultsRestored)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationId, Value, kq::TypedValue(45.0), false, nullptr, -1));
    kqx::ValueIdList written;
    ASSERT_EQ(5100, doc.Transfer(nullptr, InverterDocument::WriteModified, &written)) << aptest::BoxTexts(boxes);
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), AccelerationId));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetComThread() != nullptr; }));
    doc.Disconnect();
    EXPECT_DOUBLE_EQ(45.0, DriveValue(AccelerationId));

    nxtest::TestNubraxoDocument other;
    ReadToOnline(other, NubraxoLine::StandardDrive);
    aptest::TransferWatch watch;
    ASSERT_EQ(5100, ResetParameterSetDialog::Run(nullptr, &other));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Reset parameter set"));
    for (int value : watch.progress)
        EXPECT_LE(value, 100);
    // The document connects again after the dialog.
    ASSERT_TRUE(aptest::HandleRepliesUntil(other, [&] { return other.IsLinkOnline(); }));
    other.Disconnect();
    EXPECT_DOUBLE_EQ(30.0, DriveValue(AccelerationId));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTransfer, ASetOfOneSeriesIsNotWrittenToADriveOfTheOther)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    doc.Disconnect();
    kqtest::ExpectMessageBoxes boxes;
    kqx::ValueIdList written;
    EXPECT_EQ(5101, WriteParametersDialog::Run(nullptr, nullptr, doc.GetParameters(), {AccelerationId}, 2, 0,
                                               &written, {}, line.PortText(NubraxoLine::EDrive)));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E414 Invalid device!", boxes.Boxes()[0].message);
    EXPECT_TRUE(written.empty());
}

// A set edited by hand: the acceleration time below the limits that the set
// holds, the deceleration time below the drive's limits (the set's own limit
// edited down), and the torque boost within them. What lies outside is
// refused unsent, without a question, and the rest is written.
TEST_F(NubraxoTransfer, ValuesOutsideTheDrivesLimitsAreRefusedUnsent)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    doc.Disconnect();
    InverterParameterObjectVector* set = doc.GetParameters();
    ASSERT_DOUBLE_EQ(1.0, set->GetDouble(0x20005, LimitLo, -1.0));
    set->SetProperty(0x20005, LimitLo, kq::TypedValue(0.0), kq::CreateOrSet, nullptr);
    for (const auto& [id, value] : {std::pair{AccelerationId, 0.5}, std::pair{0x20005u, 0.5}, std::pair{0x2000Bu, 3.5}})
        set->SetProperty(id, Value, kq::TypedValue(value), kq::CreateOrSet, nullptr);

    kqtest::ExpectMessageBoxes boxes;
    kqx::ValueIdList written;
    kqx::ValueIdList refused;
    WriteParametersDialog::Run(nullptr, nullptr, set, {AccelerationId, 0x20005, 0x2000B}, 2, 0, &written, {},
                               line.PortText(NubraxoLine::StandardDrive), &refused);
    EXPECT_TRUE(boxes.Boxes().empty()) << aptest::BoxTexts(boxes);
    EXPECT_EQ((kqx::ValueIdList{AccelerationId, 0x20005}), refused);
    EXPECT_EQ(kqx::ValueIdList{0x2000B}, written);
    EXPECT_EQ("ok 30.0", line.ParameterValue(NubraxoLine::StandardDrive, 4, 0, 0));
    EXPECT_EQ("ok 30.0", line.ParameterValue(NubraxoLine::StandardDrive, 5, 0, 0));
    EXPECT_EQ("ok 3.50", line.ParameterValue(NubraxoLine::StandardDrive, 11, 0, 0));
}

// A parameter that the drive does not have (number 999) before one it has:
// it is kept as missing without a question, and the next one is written.
TEST_F(NubraxoTransfer, AParameterTheDriveDoesNotHaveIsSkippedAndTheRestWritten)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    doc.Disconnect();
    InverterParameterObjectVector* set = doc.GetParameters();
    const uint32_t strangerId = 0x203E7;
    auto stranger = std::make_unique<kqx::ParameterObject>(strangerId, set->Find(0x2000B)->GetProperties());
    ASSERT_TRUE(set->Adopt(stranger));
    set->SetProperty(0x2000B, Value, kq::TypedValue(3.5), kq::CreateOrSet, nullptr);

    kqtest::ExpectMessageBoxes boxes;
    kqx::ValueIdList written;
    kqx::ValueIdList refused;
    kqx::ValueIdList missing;
    EXPECT_EQ(5100, WriteParametersDialog::Run(nullptr, nullptr, set, {strangerId, 0x2000B}, 2, 0, &written, {},
                                               line.PortText(NubraxoLine::StandardDrive), &refused, &missing));
    EXPECT_TRUE(boxes.Boxes().empty()) << aptest::BoxTexts(boxes);
    EXPECT_EQ(kqx::ValueIdList{strangerId}, missing);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(kqx::ValueIdList{0x2000B}, written);
    EXPECT_EQ("ok 3.50", line.ParameterValue(NubraxoLine::StandardDrive, 11, 0, 0));
}

TEST_F(NubraxoTransfer, AnOwnConnectionWriteReadsTheDriveFirst)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    doc.Disconnect();
    kqx::ValueIdList written;
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationId, Value, kq::TypedValue(40.0), false, nullptr, -1));
    EXPECT_EQ(5100, WriteParametersDialog::Run(nullptr, nullptr, doc.GetParameters(), {AccelerationId, 0x2000B}, 2,
                                               0, &written, {}, line.PortText(NubraxoLine::StandardDrive)));
    // The drive opens every parameter: the first value it gives is the second plus 100.
    EXPECT_EQ((kqx::ValueIdList{AccelerationId, 0x2000B}), written);
    EXPECT_DOUBLE_EQ(40.0, DriveValue(AccelerationId));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTransfer, SilenceInTheMiddleOfTheReadEndsItWithItsError)
{
    Connect(doc, NubraxoLine::StandardDrive);
    ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &doc));
    doc.HandleQueued();
    bool injected = false;
    aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
        if (!injected && dialog.GetGauge()->GetValue() >= 20)
        {
            injected = true;
            EXPECT_EQ("ok", line.Emulator().Control("silence on"));
        }
    });
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_ABORT);
        EXPECT_EQ(5101, ReadParametersDialog::Run(nullptr, &doc));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("Reading parameter failed!\n")) << boxes.Boxes()[0].message;
    }
    ASSERT_EQ("ok", line.Emulator().Control("silence off"));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetComThread() != nullptr; }));
    EXPECT_NE(10, doc.GetState());
}

// Every value that the emulator's standard-series drive serves, read to online
// and shown as the parameter grid shows it, for a 2.2 kW drive on 400 V.
TEST_F(NubraxoTransfer, EveryValueOfTheEmulatedDriveReadsAsThatOfARealDriveOfItsSize)
{
    const JudgedValue rows[] = {
        {0x50032, NoRaw, 0.0, "0x0302"}, // Drive id
        {0x50020, NoRaw, 0.0, ""}, // Inverter
        {0x50006, NoRaw, 0.0, "NXS-2024-00017"}, // Serial number
        {0x20001, 3000, 1.0 / 60, "50.0 [Hz]"}, // Maximum frequency
        {0x20002, 0, 1.0 / 60, "0.0 [Hz]"}, // Minimum frequency
        {0x20003, 1, 1.0, "1: Terminals"}, // Control source
        {0x20004, 300, 0.1, "30.0 [s]"}, // Acceleration time
        {0x20005, 300, 0.1, "30.0 [s]"}, // Deceleration time
        {0x20006, 0, 1.0, "0: Ramp to stop"}, // Stop mode
        {0x20007, 48, 0.1, "4.8 [A]"}, // Motor rated current
        {0x20008, 400, 1.0, "400 [V]"}, // Motor rated voltage
        {0x20009, 500, 0.1, "50.0 [Hz]"}, // Motor rated frequency
        {0x2000A, 0, 1.0, "0 [min⁻¹]"}, // Motor rated speed
        {0x2000B, 200, 0.01, "2.00 [%]"}, // Torque boost
        {0x50033, NoRaw, 0.0, "1"}, // Drive type
        {0x50034, NoRaw, 0.0, "460 V (400 V)/460 V (400 V)"}, // Voltage class
        {0x50035, NoRaw, 0.0, "2.2 [kW]"}, // Rated power
        {0x50037, NoRaw, 0.0, "3 [ph]"}, // Phases
        {0x50038, NoRaw, 0.0, "0x1A2B"}, // Control board
        {0x50039, NoRaw, 0.0, "v 1.05"}, // Control software
        {0x5003A, NoRaw, 0.0, "0x0001"}, // Power board
        {0x5003B, NoRaw, 0.0, "v 2.01"}, // Power software
        {0x5003C, NoRaw, 0.0, "0x00C3"}, // Boot loader
        {0x70058, NoRaw, 0.0, "0: Stopped"}, // Drive state
        {0x70077, NoRaw, 0.0, "0"}, // Error number
        {0x70101, NoRaw, 1.0 / 60, "0.0 [Hz]"}, // Output frequency
        {0x70102, NoRaw, 0.0, "0.0 [A]"}, // Motor current
        {0x170001, NoRaw, 0.0, "0"},
        {0x170002, NoRaw, 0.0, "2 300"},
        {0x170003, NoRaw, 0.0, "5 600"},
        {0x170004, NoRaw, 0.0, "120"},
        {0x170005, NoRaw, 0.0, "0"},
        {0x170006, NoRaw, 0.0, "410"},
        {0x170007, NoRaw, 0.0, "7"},
        {0xB0000, NoRaw, 0.0, "5"},
        {0xB0001, NoRaw, 0.0, "3"},
        {0xB0002, NoRaw, 0.0, "2"},
        {0xB0003, NoRaw, 0.0, "0"},
        {0x60007, 0, 0.1, "0.0 [%]"}, // Motor torque
        {0x60001, 0, 0.01, "0.00 [A]"}, // Output current: none at standstill
        {0x60002, 0, 0.01, "0.00 [A]"}, // Motor current
        {0x60003, 0, 1.0 / 60, "0.0 [Hz]"}, // Output frequency
        {0x60004, 563, 1.0, "563 [V]"}, // DC link voltage
        {0x60005, 0, 1.0, "0 [V]"}, // Output voltage
        {0x60006, 31, 1.0, "31 [°C]"}, // Heatsink temperature
        {0x60008, 0, 0.01, "0.00 [kW]"}, // Output power
        {0x60009, 0, 0.1, "0.0 [%]"}, // Analog input 1
        {0x6000A, NoRaw, 0.0, "1250:20:34"}, // Operating hours
        {0x6000B, NoRaw, 0.0, "1180:05:00"}, // Run time
        {0x6000C, NoRaw, 0.0, "312:45:10"}, // Time since last fault
        {0x6000E, NoRaw, 0.0, "980:00:45"}, // Time since maintenance
        {0x6000F, 3980, 0.1, "398.0 [V]"}, // Mains voltage
        {0x60010, 0, 0.1, "0.0 [%]"}, // Analog input 2
        {0x60011, 1, 1.0, "1"}, // Digital inputs
        {0x60012, 0, 1.0, "0"}, // Digital outputs
        {0x60013, 0, 0.1, "0.0 [%]"}, // Motor thermal load
        {0x60014, 0, 0.1, "0.0 [%]"}, // Drive load
        {0x60017, NoRaw, 0.0, "1100:15:00"}, // Fan run time
        {0x60018, NoRaw, 0.0, "250:01:00"}, // Energy-saving time
        {0x60019, 4310, 1.0, "4310 [kWh]"}, // Energy consumed
        {0x6001B, NoRaw, 0.0, "3:02:00"}, // Time at current limit
        {0x6001E, NoRaw, 0.0, "24201703001"}, // Serial number
        {0x6002B, NoRaw, 0.0, "6:25:00"}, // Time since power-up
        {0x603FD, NoRaw, 0.0, "3.0000"}, // Software version word 1
        {0x607E5, NoRaw, 0.0, "12.0000"}, // Software version word 2
        {0x60BCD, NoRaw, 0.0, "0.0000"}, // Software version word 3
        {0x60FB5, NoRaw, 0.0, "1.0000"}, // Software version word 4
        {0x603FE, NoRaw, 0.0, "2.0000"}, // Hardware version word 1
        {0x607E6, NoRaw, 0.0, "4.0000"}, // Hardware version word 2
        {0x60BCE, NoRaw, 0.0, "0.0000"}, // Hardware version word 3
        {0x60FB6, NoRaw, 0.0, "1.0000"}, // Hardware version word 4
        {0x60402, 612, 0.1, "61.2 [°C]"}, // Highest heatsink temperature
        {0x607EA, 12, 1.0, "12 [°C]"}, // Lowest heatsink temperature
        {0x60407, 62, 0.1, "6.2 [A]"}, // Highest output current
        {0x607EF, 58, 0.1, "5.8 [A]"}, // Highest motor current
    };
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    ExpectEveryValueJudged(*doc.GetParameters(), rows);
    // A technician sets a maximum frequency of 50 Hz.
    EXPECT_LE(doc.GetParameterDouble(0x20001, LimitLo, 99.0), 50.0);
    EXPECT_GE(doc.GetParameterDouble(0x20001, LimitHi, 0.0), 50.0);
    EXPECT_TRUE(boxes.Boxes().empty()) << aptest::BoxTexts(boxes);
}

// The same for the E-series drive, a 7.5 kW drive on 525 V: "Read everything"
// completes on it without a message.
TEST_F(NubraxoTransfer, EveryValueOfTheEmulatedESeriesDriveReadsAsThatOfARealDriveOfItsSize)
{
    const JudgedValue rows[] = {
        {0x50006, NoRaw, 0.0, "NXE-2023-00441"}, // Serial number
        {0x50032, NoRaw, 0.0, "0x11"}, // Drive id
        {0x50020, NoRaw, 0.0, ""}, // Inverter
        {0x20065, 3000, 1.0 / 60, "50.0 [Hz]"}, // Maximum frequency
        {0x20066, 0, 1.0 / 60, "0.0 [Hz]"}, // Minimum frequency
        {0x20067, 1, 1.0, "1: Terminals"}, // Control source
        {0x20068, 100, 0.1, "10.0 [s]"}, // Acceleration time
        {0x20069, 100, 0.1, "10.0 [s]"}, // Deceleration time
        {0x2006A, 0, 1.0, "0: Ramp to stop"}, // Stop mode
        {0x2006B, 105, 0.1, "10.5 [A]"}, // Motor rated current
        {0x2006C, 525, 1.0, "525 [V]"}, // Motor rated voltage
        {0x2006D, 500, 0.1, "50.0 [Hz]"}, // Motor rated frequency
        {0x2006E, 0, 1.0, "0 [min⁻¹]"}, // Motor rated speed
        {0x2006F, 20, 0.1, "2.0 [%]"}, // Torque boost
        {0x20070, 1, 1.0, "1: Analog input 1"}, // Setpoint source
        {0x20071, 4, 1.0, "4"}, // Motor poles
        {0x20072, 0, 1.0, "0"}, // Access code
        {0x200C9, 300, 1.0 / 60, "5.0 [Hz]"}, // Preset speed 1
        {0x200CA, 600, 1.0 / 60, "10.0 [Hz]"}, // Preset speed 2
        {0x200CB, 900, 1.0 / 60, "15.0 [Hz]"}, // Preset speed 3
        {0x200CC, 1200, 1.0 / 60, "20.0 [Hz]"}, // Preset speed 4
        {0x200CD, 1500, 1.0 / 60, "25.0 [Hz]"}, // Preset speed 5
        {0x200CE, 1800, 1.0 / 60, "30.0 [Hz]"}, // Preset speed 6
        {0x200CF, 2400, 1.0 / 60, "40.0 [Hz]"}, // Preset speed 7
        {0x200D0, 3000, 1.0 / 60, "50.0 [Hz]"}, // Preset speed 8
        {0x200D1, 300, 1.0 / 60, "5.0 [Hz]"}, // Jog frequency
        {0x200D2, 3000, 1.0 / 60, "50.0 [Hz]"}, // Frequency limit
        {0x200D8, 0, 0.1, "0.0 [Hz]"}, // Skip band 1 low
        {0x200D9, 0, 0.1, "0.0 [Hz]"}, // Skip band 1 high
        {0x200DB, 0, 0.1, "0.0 [Hz]"}, // Skip band 2 low
        {0x200DC, 0, 0.1, "0.0 [Hz]"}, // Skip band 2 high
        {0x200F0, 0, 1.0, "0"}, // Access code for level 2
        {0x2012D, 1, 1.0, "1"}, // Digital input 1 function
        {0x2012E, 2, 1.0, "2"}, // Digital input 2 function
        {0x20133, 0, 0.1, "0.0 [%]"}, // Analog input 1 minimum
        {0x20134, 1000, 0.1, "100.0 [%]"}, // Analog input 1 maximum
        {0x2013A, 3000, 1.0 / 60, "50.0 [Hz]"}, // Analog input frequency range
        {0x20192, 0, 1.0, "0: Off"}, // Motor auto-tune
        {0x201F5, 1, 1.0, "1"}, // Relay output 1 function
        {0x201F6, 3, 1.0, "3"}, // Relay output 2 function
        {0x20259, 250, 0.1, "25.0 [%]"}, // Speed controller gain
        {0x2025A, 100, 0.001, "0.100 [s]"}, // Speed controller integral time
        {0x20260, 1000, 0.1, "100.0 [%]"}, // Slip compensation
        {0x20276, 0, 1.0, "0"}, // Access code for level 1
        {0x202BD, 300, 1.0, "300 [s]"}, // Motor thermal time constant
        {0x20321, 1, 1.0, "1"}, // Fieldbus address
        {0x2032A, 3000, 1.0 / 60, "50.0 [Hz]"}, // Fieldbus speed limit
        {0x20331, 0, 1.0 / 60, "0.0 [Hz]"}, // Fieldbus window low
        {0x20332, 3000, 1.0 / 60, "50.0 [Hz]"}, // Fieldbus window high
        {0x20385, 0, 1.0, "0: No"}, // Factory reset
        {0x50033, NoRaw, 0.0, "2"}, // Drive type
        {0x50034, NoRaw, 0.0, "525 V/525 V"}, // Voltage class
        {0x50035, NoRaw, 0.0, "7.5 [kW]"}, // Rated power
        {0x50037, NoRaw, 0.0, "3 [ph]"}, // Phases
        {0x50038, NoRaw, 0.0, "0x2B3C"}, // Control board
        {0x50039, NoRaw, 0.0, "v 1.12"}, // Control software
        {0x5003A, NoRaw, 0.0, "0x0002"}, // Power board
        {0x5003B, NoRaw, 0.0, "v 2.10"}, // Power software
        {0x5003C, NoRaw, 0.0, "0x00D4"}, // Boot loader
        {0x70058, NoRaw, 0.0, "0: Stopped"}, // Drive state
        {0x70077, NoRaw, 0.0, "0"}, // Error number
        {0x70101, NoRaw, 1.0 / 60, "0.0 [Hz]"}, // Output frequency
        {0x70102, NoRaw, 0.0, "0.0 [A]"}, // Motor current
        {0x170001, NoRaw, 0.0, "0"},
        {0x170002, NoRaw, 0.0, "1 800"},
        {0x170003, NoRaw, 0.0, "4 000"},
        {0x170004, NoRaw, 0.0, "80"},
        {0x170005, NoRaw, 0.0, "0"},
        {0x170006, NoRaw, 0.0, "395"},
        {0x170007, NoRaw, 0.0, "3"},
        {0xB0000, NoRaw, 0.0, "0"},
        {0xB0001, NoRaw, 0.0, "0"},
        {0xB0002, NoRaw, 0.0, "0"},
        {0xB0003, NoRaw, 0.0, "0"},
        {0x6000B, 0, 0.1, "0.0 [A]"}, // Motor current
        {0x60001, 0, 0.1, "0.0 [A]"}, // Output current
        {0x60002, 742, 1.0, "742 [V]"}, // DC link voltage
        {0x60004, 0, 1.0 / 60, "0.0 [Hz]"}, // Output frequency
        {0x60005, 0, 1.0, "0 [V]"}, // Output voltage
        {0x60006, 0, 1.0 / 60, "0.0 [Hz]"}, // Frequency reference
        {0x60007, 0, 1.0 / 60, "0.0 [Hz]"}, // Ramp output
        {0x60008, 0, 0.01, "0.00 [kW]"}, // Output power
        {0x60009, 0, 0.1, "0.0 [%]"}, // Motor torque
        {0x6000A, 0, 0.1, "0.0 [%]"}, // Drive load
        {0x6000C, 120, 0.1, "12.0 [%]"}, // Motor thermal load
        {0x6000E, 28, 1.0, "28 [°C]"}, // Heatsink temperature
        {0x6000F, 5210, 0.1, "521.0 [V]"}, // Mains voltage
        {0x60010, 0, 0.1, "0.0 [%]"}, // Analog input 1
        {0x60011, 842, 0.001, "0.842 [Ω]"}, // Stator resistance
        {0x60013, 0, 1.0, "0"}, // Digital inputs
        {0x60012, 0, 1.0, "0"}, // Digital outputs
        {0x60017, NoRaw, 0.0, "2210:25:30"}, // Operating hours
        {0x60018, NoRaw, 0.0, "1980:10:00"}, // Run time
        {0x60019, 0, 1.0 / 60, "0.0 [Hz]"}, // Speed reference
        {0x6001E, NoRaw, 0.0, "23202304001"}, // Serial number
        {0x6001F, NoRaw, 0.0, "1820:15:00"}, // Fan run time
        {0x60020, NoRaw, 0.0, "645:02:00"}, // Time since last fault
        {0x6002F, 1, 1.0, "1"}, // Active control source
        {0x6003B, 0, 1.0 / 60, "0.0 [Hz]"}, // Fieldbus reference
        {0x6003F, 0, 1.0 / 60, "0.0 [Hz]"}, // Analog reference
        {0x60041, NoRaw, 0.0, "7:25:20"}, // Time since power-up
        {0x60049, NoRaw, 0.0, "10:15"}, // Clock
        {0x6041B, NoRaw, 0.0, "2.0000"}, // Software version word 1
        {0x60803, NoRaw, 0.0, "10.0000"}, // Software version word 2
        {0x60BEB, NoRaw, 0.0, "0.0000"}, // Software version word 3
        {0x60FD3, NoRaw, 0.0, "1.0000"}, // Software version word 4
        {0x6041C, NoRaw, 0.0, "1.0000"}, // Hardware version word 1
        {0x60804, NoRaw, 0.0, "4.0000"}, // Hardware version word 2
        {0x60BEC, NoRaw, 0.0, "0.0000"}, // Hardware version word 3
        {0x60FD4, NoRaw, 0.0, "1.0000"}, // Hardware version word 4
        {0x60437, NoRaw, 0.0, "1.12"}, // Keypad software version
        {0x6081F, NoRaw, 0.0, "2.10"}, // Control board software version
    };
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc, NubraxoLine::EDrive);
    ExpectEveryValueJudged(*doc.GetParameters(), rows);
    EXPECT_TRUE(boxes.Boxes().empty()) << aptest::BoxTexts(boxes);
}
