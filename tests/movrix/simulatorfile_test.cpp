/*
 * Checks the parameter file that the simulator starts from, and that the simulator can run on it.
 * The fixture decodes the file and loads it into a parameter vector before each test. The tests
 * then look at the descriptors, at the values the simulator needs and at a simulated run-up of the
 * motor. The last one goes back to the raw bytes, damages them in three ways and expects the
 * reader to report an error for each.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixsimulator.h"
#include "movrix/movrixvalueids.h"
#include "support/testsupport.h"

#include <wx/ffile.h>

#include <cmath>

// The simulator's parameter file as the build writes it into the program folder.
namespace
{
namespace Key = kqx::ParamKey;

class SimulatorFileTest : public testing::Test
{
protected:
    // A failed ASSERT here makes the framework skip the test body, so the tests can rely on loaded
    // parameters.
    void SetUp() override
    {
        path = folder.File("files", "@SIMULATOR@.mxp");
        kqxEncodedXMLFile file(MakeMovrixParameterFileDescription());
        const EncodedFileResult result = file.Read(path);
        ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(result)) << kqxEncodedXMLFile::GetErrorText(path, result);
        ASSERT_TRUE(parameters.LoadFromXml(file.GetRoot()));
    }

    // Reads the file in binary mode, because a translation of line ends would change the encoded
    // bytes.
    std::string FileBytes() const
    {
        std::string bytes;
        wxFFile file(path, "rb");
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(&bytes[0], bytes.size());
        return bytes;
    }

    // Declared first, so the folder exists before the other members and is removed after them.
    kqtest::ScopedProgramFolder folder{true};
    wxString path;
    MovrixParameterObjectVector parameters;
};

TEST_F(SimulatorFileTest, HoldsEveryParameterWithItsDescriptor)
{
    // The numbers 0 to 480 are the complete range of parameters, 481 in all.
    for (uint16_t number = 0; number <= 480; ++number)
    {
        SCOPED_TRACE(number);
        const uint32_t id = ParameterIdFromIndex(number);
        ASSERT_TRUE(parameters.Has(id));
        for (const wchar_t* key : {Key::DefName, Key::Value, Key::Value2, Key::LimitLo, Key::LimitHi, Key::Unit})
            EXPECT_TRUE(parameters.HasProperty(id, key)) << wxString(key);
        EXPECT_LE(parameters.GetDouble(id, Key::LimitLo, 0.0), parameters.GetDouble(id, Key::LimitHi, 0.0));
    }
    // The emulator's drive: its descriptors come over unchanged.
    struct Expected
    {
        uint32_t id;
        const char* name;
        const char* unit;
        double value;
    };
    const Expected drive[] = {
        {0x20001, "Max. frequency", "Hz", 50.0}, {0x20144, "Rated voltage", "V", 400.0},
        {0x20146, "Rated current", "A", 7.9},    {0x20149, "Rated speed", "rpm", 1450.0},
        {0x2014A, "Rated frequency", "Hz", 50.0}, {0x20173, "Stator resist.", "Ohm", 1.45},
        // The simulator's motor model works in watts.
        {0x20147, "Rated power", "W", 4000.0},
    };
    for (const Expected& expected : drive)
    {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(expected.name, parameters.GetString(expected.id, Key::DefName, wxString()));
        EXPECT_EQ(expected.unit, parameters.GetString(expected.id, Key::Unit, wxString()));
        EXPECT_NEAR(expected.value, parameters.GetDouble(expected.id, Key::Value, 0.0), 1e-4);
    }
}

TEST_F(SimulatorFileTest, HoldsWhatTheSimulatorReadsAndWrites)
{
    const uint32_t needed[] = {0xD005B, 0xD005C, 0xD005D, 0xD005E, 0x120000, 0x120001, 0x120002,
                               0x60049, 0x6004A, 0x6004B, 0x6004E, 0x60061, 0x60062, 0x60064,
                               0x60065, 0x60068, 0x70058, 0x70075, 0x70076, 0x70077, 0x7008D};
    for (uint32_t id : needed)
    {
        SCOPED_TRACE(id);
        // Some of these ids hold a curve in SplineDataPoints in place of a single Value, so either
        // one is enough.
        EXPECT_TRUE(parameters.HasProperty(id, Key::Value) || parameters.HasProperty(id, Key::SplineDataPoints));
    }
    EXPECT_GT(parameters.GetDouble(0xD005D, Key::LimitHi, 0.0), 0.0);
}

TEST_F(SimulatorFileTest, SetsUpASaneMotor)
{
    // The simulator takes its time from this variable, so the six seconds below pass without
    // waiting. The lambda refers to it, and it must outlive the simulator.
    uint64_t now = 130000000000000000ULL;
    MovrixSimulator simulator{[&now]() { return now; }, []() { return 0; }};
    simulator.Start();
    simulator.SetUp(parameters);
    simulator.SetRemoteControl(true);
    simulator.SetSetpoint(100.0f);
    simulator.SetRunning(true);
    // The motor gets 6 s of simulated time to run up and settle before the values are read.
    for (int ms = 0; ms < 6000; ms += MovrixSimulator::TimerIntervalMs)
    {
        // The clock counts 10000 units per millisecond and has to advance before the tick that
        // uses it.
        now += 10000 * MovrixSimulator::TimerIntervalMs;
        simulator.Tick();
    }
    // 4 kW at 1450 rpm: 26.3 Nm rated torque, reached at full speed on the pump curve.
    const float frequency = simulator.GetActualValue(73);
    const float current = simulator.GetActualValue(75);
    const float torque = simulator.GetActualValue(101);
    ASSERT_TRUE(std::isfinite(frequency) && std::isfinite(current) && std::isfinite(torque));
    EXPECT_NEAR(50.0, frequency, 1.0);
    // The bounds leave about a quarter on either side of the rated 26.3 Nm.
    EXPECT_GT(torque, 20.0f);
    EXPECT_LT(torque, 33.0f);
    EXPECT_GT(current, 0.5f * 7.9f);
    EXPECT_LT(current, 1.5f * 7.9f);
    simulator.Stop();
}

TEST_F(SimulatorFileTest, IsFoundAsADeviceFileAndADamagedCopyGivesTheContainersError)
{
    kqxEncodedFile description;
    ASSERT_TRUE(DetectMovrixFileType(path, description, nullptr));
    EXPECT_EQ("Movrix", description.GetFamily());

    const std::string bytes = FileBytes();
    std::string flipped = bytes;
    // XOR with a value other than zero is sure to change the byte, whatever it was.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5A);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated.mxp", bytes.substr(0, bytes.size() / 2)},
        {"flipped.mxp", flipped},
        {"head only.mxp", bytes.substr(0, 11)},
    };
    kqtest::TempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString damaged = dir.Write(c.name, c.bytes);
        kqxEncodedXMLFile file(MakeMovrixParameterFileDescription());
        const EncodedFileResult result = file.Read(damaged);
        EXPECT_NE(EncodedFileOk, EncodedFileResultCode(result));
        // The error text has to name the damaged file, so that a user can tell which one failed.
        EXPECT_NE(wxNOT_FOUND, kqxEncodedXMLFile::GetErrorText(damaged, result).Find(c.name));
    }
}
}
