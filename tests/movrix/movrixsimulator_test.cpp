// The drive simulator on a clock of the test's own: the demonstration cycle,
// remote control, the set-up from a parameter set, the motor model's values,
// the simulated answers of the protocol library, and the simulator port of the link.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "core/deviceport.h"
#include "movrix/movrixsimulator.h"
#include "movrix/spf_lq_simulation.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spfconnection.h"
#include "movrix/spftableoperations.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
namespace Key = kqx::ParamKey;
using Bytes = std::vector<uint8_t>;

// Copies the bytes instead of casting the pointer, since offsets in an answer buffer need not be
// aligned for a float and the cast would break the aliasing rules. The bytes are read in the
// host's order.
float FloatAt(const uint8_t* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

uint32_t WordAt(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// The inverse of FloatAt: each value adds four bytes in the host's order, so six values make a
// table of 24 bytes.
Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes bytes;
    for (float value : values)
    {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

// May be called repeatedly for one id: creating an existing object must keep its properties, as
// the tests set several keys of the same parameter. A later value for the same key replaces the
// earlier one.
void SetValue(kqx::ParameterObjectVector& parameters, uint32_t id, const wxString& key, const kq::TypedValue& value)
{
    parameters.Create(id, nullptr);
    parameters.SetProperty(id, key, value, kq::CreateOrSet, nullptr);
}

// A 4 kW asynchronous motor of 1450 rpm at 50 Hz (two pole pairs).
void AddMotor(kqx::ParameterObjectVector& parameters)
{
    const std::pair<uint32_t, double> values[] = {{0x20144, 400.0}, {0x20146, 7.9},  {0x20147, 4000.0},
                                                  {0x2014A, 50.0},  {0x20149, 1450.0}, {0x20148, 0.82},
                                                  {0x20170, 1.0},   {0x20173, 1.45}, {0x20001, 50.0}};
    for (const auto& value : values)
        SetValue(parameters, value.first, Key::Value, value.second);
}

// Runs the simulator on a clock and a noise source that the test sets, so results are exact and no
// real time passes. Tests start the model, choose its mode, advance the clock and then read actual
// values by table number.
class MovrixSimulatorTest : public testing::Test
{
protected:
    // The timer's ticks over the time, 50 ms apart.
    void Advance(int ms)
    {
        // A time that is not a multiple of the interval is rounded up to the next tick: 120 ms
        // would run three ticks, or 150 ms.
        for (int passed = 0; passed < ms; passed += MovrixSimulator::TimerIntervalMs)
        {
            // The clock counts in units of 100 ns, so one interval of 50 ms adds 500000. It moves
            // before the tick, because the tick takes the elapsed time from it.
            now += 10000 * MovrixSimulator::TimerIntervalMs;
            simulator.Tick();
        }
    }

    void StartWithMotor()
    {
        // Start has to come before SetUp, as the first start resets the model and would discard
        // the motor data.
        simulator.Start();
        kqx::ParameterObjectVector parameters;
        AddMotor(parameters);
        simulator.SetUp(parameters);
    }

    uint64_t now = 130000000000000000ULL;
    int noise = 0; // the noise at its lowest: half the amplitude
    // Declared last, so the clock and the noise are initialised before the simulator can call the
    // lambdas that read them.
    MovrixSimulator simulator{[this]() { return now; }, [this]() { return noise; }};
};
}

TEST_F(MovrixSimulatorTest, TheDemonstrationCycleRunsThroughItsStatesAndRamps)
{
    StartWithMotor();
    struct Point
    {
        int ms; // since Start
        uint32_t state;
        double frequency;
        double target;
    };
    // Most steps are checked one tick before the change and at the change. Ramps run at 50 Hz per
    // 3 s, so 50 to -50 Hz takes from 8000 to 14000 ms. State 0 occurs only after the start: the
    // cycle returns to the ready step at 19000 ms, 17 s after it was first reached.
    const Point cycle[] = {
        {1950, 0, 0, 0},      {2000, 2, 0, 0},      {2950, 2, 0, 0},       {3000, 3, 0, 0},
        {3950, 3, 0, 0},      {4000, 3, 0, 50},     {5500, 3, 25, 50},     {7000, 3, 50, 50},
        {7950, 3, 50, 50},    {8000, 3, 50, -50},   {11000, 3, 0, -50},    {14000, 3, -50, -50},
        {14950, 3, -50, -50}, {15000, 3, -50, 0},   {16500, 3, -25, 0},    {18000, 3, 0, 0},
        {18950, 3, 0, 0},     {19000, 2, 0, 0},     {19950, 2, 0, 0},      {20000, 3, 0, 0},
        {21000, 3, 0, 50},
    };
    int passed = 0;
    for (const Point& point : cycle)
    {
        SCOPED_TRACE(point.ms);
        // The times count from the start while Advance takes a duration, so the points must stay
        // in ascending order.
        Advance(point.ms - passed);
        passed = point.ms;
        EXPECT_EQ(point.state, simulator.GetDriveState());
        EXPECT_NEAR(point.frequency, simulator.GetActualValue(73), 1e-3);
        EXPECT_NEAR(point.target, simulator.GetActualValue(78), 1e-3);
    }
}

TEST_F(MovrixSimulatorTest, TheMotorModelAnswersForItsOperatingPoint)
{
    StartWithMotor();
    simulator.SetRemoteControl(true);
    // The setpoint is a percentage of the 50 Hz maximum, giving 25 Hz. The ramp needs 1500 ms for
    // that, so after 3000 ms the values are steady.
    simulator.SetSetpoint(50.0f);
    simulator.SetRunning(true);
    Advance(3000);

    // 25 Hz at half the load curve (torque share 0.25), two pole pairs, noise
    // at half its amplitude: torque current 6.524 A, magnetising current
    // 4.455 A, rated torque 26.343 Nm; the powers in kW.
    struct Value
    {
        unsigned table;
        double expected;
    };
    // Table 74 is the voltage, rising linearly from the 4 V boost to 400 V at 50 Hz: 4 + 396 * 25
    // / 50 = 202. Table 101 is a quarter of the rated torque, 6.5858 Nm, plus half of a noise
    // amplitude of one percent of the rated torque, 0.1317 Nm.
    const Value values[] = {
        {73, 25.0},      {104, 25.0},     {78, 25.0},      {74, 202.0},      {75, 4.7838},
        {76, 22.6},      {77, 580.75},    {96, 412.75},    {97, 0.7041094},   {98, 1.17950},
        {100, 0.5286207}, {101, 6.71744},  {102, 32.4},     {106, 0.0},       {250, 0.0},
    };
    for (const Value& value : values)
    {
        SCOPED_TRACE(value.table);
        // The tolerance has an absolute and a relative part: about 0.058 for 580.75, and 0.0001
        // where zero is expected.
        EXPECT_NEAR(value.expected, simulator.GetActualValue(value.table), 1e-4 * (1.0 + std::fabs(value.expected)));
    }
    noise = 32767;
    // The noise source runs from 0 to 32767, which scales the amplitude from 0.5 to 1.5. With an
    // amplitude of 1.5 the value moves from 580.75 to 582.25.
    EXPECT_NEAR(580.0 + 1.5 * 1.5, simulator.GetActualValue(77), 1e-3) << "the noise at its highest";
}

TEST_F(MovrixSimulatorTest, AMotorAtRestDrawsNoCurrentTorqueOrPower)
{
    StartWithMotor();
    simulator.SetRemoteControl(true);
    simulator.SetRunning(false);
    Advance(3000);
    // Ends the test if the motor turns, since the zeros below are required only at standstill.
    // They are compared exactly: even the lowest noise is half an amplitude and would be seen.
    ASSERT_EQ(0.0f, simulator.GetActualValue(73)) << "the motor stands";
    // Motor current, DC link power, torque current, motor power, torque: the
    // noise of a running motor is not shown for one at rest.
    for (const unsigned table : {75u, 97u, 98u, 100u, 101u})
        EXPECT_EQ(0.0f, simulator.GetActualValue(table)) << table;
}

TEST_F(MovrixSimulatorTest, AMotorWithoutNamePlateGivesFiniteValues)
{
    // No SetUp here, so the motor data is absent. After 5000 ms the cycle is one second into its
    // first ramp, which exercises the formulas at a frequency other than zero, where a division by
    // missing data would give infinity or NaN.
    simulator.Start();
    Advance(5000);
    ASSERT_EQ(3u, simulator.GetDriveState());
    for (unsigned table = 70; table < 120; ++table)
    {
        SCOPED_TRACE(table);
        EXPECT_TRUE(std::isfinite(simulator.GetActualValue(table)));
    }
}

TEST_F(MovrixSimulatorTest, RemoteControlFollowsTheSetpointAndHandsBackToTheCycle)
{
    StartWithMotor();
    // One second into the ramp the cycle stands at about 16.7 Hz. Taking remote control drops this
    // to zero at once, without a ramp.
    Advance(5000);
    simulator.SetRemoteControl(true);
    EXPECT_EQ(2u, simulator.GetDriveState()) << "manual mode starts ready";
    EXPECT_EQ(0.0, simulator.GetActualValue(73));

    // 40 percent of 50 Hz is 20 Hz, which the ramp reaches after 1200 ms and then holds.
    simulator.SetSetpoint(40.0f);
    Advance(1000);
    EXPECT_EQ(0.0, simulator.GetActualValue(73)) << "a setpoint alone does not start the drive";
    simulator.SetRunning(true);
    EXPECT_EQ(3u, simulator.GetDriveState());
    Advance(600);
    EXPECT_NEAR(10.0, simulator.GetActualValue(73), 1e-3) << "50 Hz per 3 s";
    Advance(600);
    EXPECT_NEAR(20.0, simulator.GetActualValue(73), 1e-3);
    Advance(5000);
    EXPECT_NEAR(20.0, simulator.GetActualValue(73), 1e-3);

    simulator.SetSetpoint(60.0f);
    Advance(600);
    EXPECT_NEAR(30.0, simulator.GetActualValue(73), 1e-3);

    // Stopping uses the same ramp: from 30 Hz, 900 ms take off 15 Hz. The state stays at 3 until
    // the frequency is zero, another 900 ms later.
    simulator.SetRunning(false);
    Advance(900);
    EXPECT_NEAR(15.0, simulator.GetActualValue(73), 1e-3);
    EXPECT_EQ(3u, simulator.GetDriveState()) << "still turning";
    Advance(1000);
    EXPECT_EQ(0.0, simulator.GetActualValue(73));
    EXPECT_EQ(2u, simulator.GetDriveState());

    simulator.SetRemoteControl(false);
    Advance(50);
    EXPECT_EQ(2u, simulator.GetDriveState()) << "the cycle resumes at the ready step";
    // The ready step's second counts from the first tick after the hand-over, so the state is
    // still 2 after 1000 ms and becomes 3 at 1050 ms.
    Advance(950);
    EXPECT_EQ(2u, simulator.GetDriveState());
    Advance(50);
    EXPECT_EQ(3u, simulator.GetDriveState());
}

TEST_F(MovrixSimulatorTest, SetUpTakesTheControlValuesAndWritesTheActualValues)
{
    simulator.Start();
    kqx::ParameterObjectVector parameters;
    AddMotor(parameters);
    // The override flag selects remote control and the value of the same parameter is the run
    // command. The setpoint is scaled by its upper limit: 30 of 60 is 50 percent, hence 25 Hz.
    SetValue(parameters, 0xD005E, Key::ManualOverride, true);
    SetValue(parameters, 0xD005E, Key::Value, true);
    SetValue(parameters, 0xD005D, Key::Value, 30.0);
    SetValue(parameters, 0xD005D, Key::LimitHi, 60.0);
    // The actual values as their templates type them.
    const uint32_t written[] = {0x60049, 0x6004A, 0x6004B, 0x6004E, 0x60061, 0x60062, 0x60064,
                                0x60065, 0x60068, 0x70058, 0x70076, 0x70077, 0x7008D, 0x70075};
    for (uint32_t id : written)
    {
        if (id == 0x70058)
            SetValue(parameters, id, Key::Value, 99u);
        else if (id >> 16 == 7)
            SetValue(parameters, id, Key::Value, 99);
        else
            SetValue(parameters, id, Key::Value, 99.0f);
    }
    // Marks the setpoint as edited beforehand, so the check below proves that the set-up clears
    // the mark and does not merely avoid setting it.
    parameters.MarkPropertyModified(0xD005D, Key::Value);

    simulator.SetUp(parameters);
    EXPECT_EQ(3u, simulator.GetDriveState()) << "remote control, running";
    EXPECT_FALSE(parameters.IsPropertyModified(0xD005D, Key::Value)) << "the set-up is no user edit";
    EXPECT_EQ(25.0, parameters.GetDouble(0x6004E, Key::Value, -1)) << "half the setpoint's range: 25 Hz";
    EXPECT_EQ(3u, parameters.GetULong(0x70058, Key::Value, 0));
    EXPECT_EQ(0, parameters.GetLong(0x70076, Key::Value, -1));
    EXPECT_NEAR(4.0, parameters.GetDouble(0x6004A, Key::Value, -1), 1e-6) << "the boost voltage at 0 Hz";
    for (uint32_t id : written)
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(parameters.IsAnyPropertyModified(id));
    }
    EXPECT_FALSE(parameters.Has(0x60063)) << "values the set lacks are not created";

    // SetUp has already started the drive, so the ramp to 25 Hz takes exactly these 1500 ms.
    Advance(1500);
    EXPECT_NEAR(25.0, simulator.GetActualValue(73), 1e-3);
}

TEST_F(MovrixSimulatorTest, SetUpTakesTheBoostOfAnAsynchronousMotorOnly)
{
    struct Case
    {
        double motorType;
        double voltageAtHalfSpeed;
    };
    // Half speed gives the boost plus half the span up to the rated voltage. With motor type 1 the
    // boost becomes 2.3 V, one percent of 230 V, and the result is 116.15 V; with type 0 it stays
    // at the initial 4 V, giving 117 V.
    const Case cases[] = {{1.0, (230.0 - 2.3) / 2 + 2.3}, {0.0, (230.0 - 4.0) / 2 + 4.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.motorType);
        // Ends the use from the previous pass, so that the next Start counts as a first one and
        // resets the boost. In the first pass nothing is in use and the call has no effect.
        simulator.Stop();
        simulator.Start();
        kqx::ParameterObjectVector parameters;
        AddMotor(parameters);
        SetValue(parameters, 0x20144, Key::Value, 230.0);
        SetValue(parameters, 0x20170, Key::Value, c.motorType);
        simulator.SetUp(parameters);
        simulator.SetRemoteControl(true);
        simulator.SetSetpoint(50.0f);
        simulator.SetRunning(true);
        Advance(2000);
        EXPECT_NEAR(c.voltageAtHalfSpeed, simulator.GetActualValue(74), 1e-3);
        // Hands back to the cycle, so the next pass does not begin under remote control.
        simulator.SetRemoteControl(false);
    }
}

TEST_F(MovrixSimulatorTest, TheTimerRunsWhileADocumentUsesTheSimulator)
{
    EXPECT_FALSE(simulator.IsTimerRunning());
    simulator.Start();
    simulator.Start();
    EXPECT_TRUE(simulator.IsTimerRunning());
    simulator.Stop();
    EXPECT_TRUE(simulator.IsTimerRunning()) << "one document still uses it";
    simulator.Stop();
    EXPECT_FALSE(simulator.IsTimerRunning());
    // A surplus Stop must not take the use count below zero, or the next Start would not bring the
    // timer back.
    simulator.Stop();
    EXPECT_FALSE(simulator.IsTimerRunning());

    // The ticks come from the test, not from the timer, so the model moves on while the timer is
    // off.
    Advance(5000);
    EXPECT_EQ(3u, simulator.GetDriveState()) << "the model keeps its state";
    simulator.Start();
    EXPECT_TRUE(simulator.IsTimerRunning());
    EXPECT_EQ(0u, simulator.GetDriveState()) << "the first start resets the model";
    // Switches the timer off although one Start is still without its Stop.
    simulator.ReleaseTimer();
    EXPECT_FALSE(simulator.IsTimerRunning());
}

TEST_F(MovrixSimulatorTest, TheBindingAnswersEachCallAsTheSimulatedDrive)
{
    StartWithMotor();
    SPF::SPF_LQ_Simulation spf(simulator, 0);
    enum Call
    {
        ReadTable,
        WriteTable,
        ReadPage,
        WritePage,
        Write,
        Query,
        OtherDirection
    };
    struct Case
    {
        Call call;
        unsigned short table;
        int code;
        int length; // of the answer; -1 when not looked at
    };
    // The order matters for table 1: its query comes before its write, so no codes have been
    // requested yet and the answer has length 0. Code 7 marks table 200 and a direction other than
    // 0 or 1.
    const Case cases[] = {
        {ReadTable, 73, 0, 4},     {ReadTable, 88, 0, 4},     {ReadTable, 115, 0, 16},  {ReadTable, 117, 0, 4},
        {ReadTable, 141, 0, 4},    {ReadTable, 85, 0, 28},    {ReadTable, 2, 41, -1},   {ReadTable, 250, 41, -1},
        {WriteTable, 3, 0, -1},    {WriteTable, 999, 0, -1},  {ReadPage, 0, 41, -1},    {WritePage, 0, 0, -1},
        {Query, 1, 0, 0},          {Write, 9, 0, -1},         {Write, 1, 0, -1},        {Query, 116, 0, 3},
        // Queries of the program that the simulator does not play answer
        // "unknown table", so that the link stays up.
        {Query, 9, 41, -1},        {Query, 90, 41, -1},       {Query, 197, 41, -1},
        {Query, 200, 7, -1},       {OtherDirection, 1, 7, -1},
    };
    char* noAddress = nullptr;
    char login[] = "VEVODE";
    EXPECT_EQ(0, spf.SetCOMPort(5, 38400));
    EXPECT_EQ(0, spf.SetTCPPort(1, &noAddress));
    EXPECT_EQ(0, spf.SetContrDataFormat(1));
    EXPECT_EQ(0, spf.SetBusAdr(1, &noAddress));
    EXPECT_EQ(0, spf.Online());
    EXPECT_EQ(0, spf.Login(login));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "call " << c.call << " table " << c.table);
        // Three marker bytes and a matching length of 3 show whether a call touched the buffer or
        // the length. The query of table 116 succeeds yet leaves both as they are.
        uint8_t data[250] = {0xAA, 0xBB, 0xCC};
        unsigned char length = 3;
        // None of the cases expects -1, so a case that reaches no call fails.
        int code = -1;
        switch (c.call)
        {
        case ReadTable:
            code = spf.RD_Table(c.table, &length, data);
            break;
        case WriteTable:
            code = spf.WR_Table(c.table, length, data);
            break;
        case ReadPage:
            code = spf.RD_Page(0, 0x1007000, 16, data);
            break;
        case WritePage:
            code = spf.WR_Page(0, 0x1007000, 16, data);
            break;
        case Write:
            code = spf.WR_RD_Table(c.table, 0, &length, data);
            break;
        case Query:
            code = spf.WR_RD_Table(c.table, 1, &length, data);
            break;
        case OtherDirection:
            code = spf.WR_RD_Table(c.table, 2, &length, data);
            break;
        }
        EXPECT_EQ(c.code, code);
        if (c.length >= 0)
        {
            EXPECT_EQ(c.length, length);
        }
        if (c.table == 116 || c.call == WriteTable)
        {
            EXPECT_EQ(0xAA, data[0]) << "the buffer stays as it was";
        }
        // These answers are all zeros, 4 bytes for table 117 and 28 for table 85. The markers at
        // the front must have been overwritten for this to hold.
        if (c.table == 117 || c.table == 85)
        {
            EXPECT_EQ(Bytes(length, 0), Bytes(data, data + length));
        }
    }
    spf.Offline();
}

TEST_F(MovrixSimulatorTest, TheScopeAnswersOneFloatPerRequestedCode)
{
    StartWithMotor();
    Advance(5500);
    SPF::SPF_LQ_Simulation spf(simulator, 0);
    // The trigger byte is followed by the requested codes, here 74 and 135; the zero bytes after
    // them request nothing. The answer holds the trigger's float and one for each code, so 3 * 4 =
    // 12 bytes.
    uint8_t request[250] = {'X', 74, 135, 0, 0, 0, 0, 0};
    unsigned char length = 8;
    ASSERT_EQ(0, spf.WR_RD_Table(1, 0, &length, request));

    uint8_t answer[250] = {};
    length = 0;
    ASSERT_EQ(0, spf.WR_RD_Table(1, 1, &length, answer));
    ASSERT_EQ(12, length);
    EXPECT_EQ(0.0f, FloatAt(answer)) << "'X': no trigger";
    EXPECT_NEAR(simulator.GetActualValue(74), FloatAt(answer + 4), 1e-3) << "the voltage";
    // The fixed number backs up the comparison with the model: at 5500 ms the cycle is at 25 Hz,
    // which gives 202 V.
    EXPECT_NEAR(202.0, FloatAt(answer + 4), 1e-3);
    EXPECT_NEAR(2.1 + 0.025, FloatAt(answer + 8), 1e-5) << "analog input 1 without its curve";
}

TEST_F(MovrixSimulatorTest, SetpointAndStimulationWritesReachTheModel)
{
    StartWithMotor();
    SPF::SPF_LQ_Simulation spf(simulator, 0);
    uint8_t data[250];
    unsigned char length = 16;
    ASSERT_EQ(0, spf.RD_Table(115, &length, data));
    EXPECT_NEAR(2.125, FloatAt(data), 1e-5);
    EXPECT_NEAR(4.725, FloatAt(data + 4), 1e-5);
    EXPECT_EQ(0u, WordAt(data + 8));

    // The third and fourth floats are the stimulated analog inputs. Bytes 4 and 5 of the settings
    // below hold the digital word, low byte first, so 0x34, 0x12 reads back as 0x1234.
    Bytes values = FloatBytes({0.0f, 0.0f, 1.5f, 2.0f, 0.0f, 0.0f});
    ASSERT_EQ(0, spf.WR_Table(154, static_cast<unsigned char>(values.size()), values.data()));
    Bytes settings = {0, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(0, spf.WR_Table(155, static_cast<unsigned char>(settings.size()), settings.data()));
    ASSERT_EQ(0, spf.RD_Table(115, &length, data));
    EXPECT_NEAR(2.125, FloatAt(data), 1e-5) << "no override flag yet";

    // The stored stimulation takes effect only with these flags. The two inputs then read 10 - 4 *
    // 1.5 = 4 and 10 - 4 * 2 = 2, without noise.
    uint8_t flags[250] = {0x60, 0x00, 0x10, 0x00};
    length = 4;
    ASSERT_EQ(0, spf.WR_RD_Table(153, 0, &length, flags));
    ASSERT_EQ(0, spf.RD_Table(115, &length, data));
    EXPECT_EQ(16, length);
    EXPECT_FLOAT_EQ(10.0f - 4 * 1.5f, FloatAt(data));
    EXPECT_FLOAT_EQ(10.0f - 4 * 2.0f, FloatAt(data + 4));
    EXPECT_EQ(0x1234u, WordAt(data + 8));
    EXPECT_EQ(0u, WordAt(data + 12));

    simulator.SetRemoteControl(true);
    simulator.SetRunning(true);
    Bytes setpoint = FloatBytes({80.0f});
    ASSERT_EQ(0, spf.WR_Table(108, 4, setpoint.data()));
    // The target follows the write at once, so no tick is needed; only the actual frequency has to
    // ramp.
    EXPECT_NEAR(40.0, simulator.GetActualValue(78), 1e-4) << "80 % of 50 Hz";
}

// Uses no fixture: the link finds its simulator through the port name, so neither the clock nor
// the noise is under the test's control, and only return codes and the link's state are checked.
TEST(MovrixSimulatorPort, TheLinkOfTheSimulatorPortTalksToTheSimulator)
{
    SPF::Connection link;
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("simulator.spf:Simulator")));
    SpfAnswerRecord answer;
    EXPECT_EQ(0, SPF::ReadTable4Bytes(link, 88, answer));
    SpfParameterRecord parameter;
    EXPECT_EQ(41, SPF::ReadParameterDescriptor(link, 1, parameter));
    EXPECT_TRUE(link.IsOpen()) << "an unsimulated query keeps the link";
}
