// The drive simulator shared by the GUI thread (timer ticks, set-up, remote
// control) and a communication thread (the simulated answers) at once.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "movrix/movrixsimulator.h"
#include "movrix/spf_lq_simulation.h"

#include <atomic>
#include <cstring>
#include <thread>

// Drives one MovrixSimulator from two threads at once, so that a race, deadlock or crash has a
// chance to show. The communication thread sends table reads and writes through an
// SPF_LQ_Simulation, while the test's own thread ticks, sets up and switches the drive. The clock
// and noise callbacks can run on either thread, so both work on atomics. The interleaving differs
// from run to run, and the test therefore checks a set of possible end states after the join.
TEST(MovrixSimulatorThreads, TheGuiAndACommunicationThreadShareTheSimulator)
{
    std::atomic<uint64_t> now{130000000000000000ULL};
    std::atomic<int> noise{0};
    MovrixSimulator simulator([&now]() { return now.load(); }, [&noise]() { return noise.fetch_add(7) % 32768; });
    const int rounds = 2000;

    std::thread communication([&simulator]() {
        SPF::SPF_LQ_Simulation spf(simulator, 0);
        for (int i = 0; i < rounds; ++i)
        {
            uint8_t data[250] = {'X', 73, 74, 135, 0, 0, 0, 0};
            unsigned char length = 8;
            spf.WR_RD_Table(1, 0, &length, data);
            spf.WR_RD_Table(1, 1, &length, data);
            const unsigned short tables[] = {73, 75, 88, 97, 101, 115};
            for (unsigned short table : tables)
                spf.RD_Table(table, &length, data);
            const float setpoint = static_cast<float>(i % 100);
            std::memcpy(data, &setpoint, sizeof(setpoint));
            spf.WR_Table(108, 4, data);
            spf.WR_Table(154, 24, data);
            length = 4;
            spf.WR_RD_Table(153, 0, &length, data);
        }
    });

    // The GUI thread's part: ticks, a set-up now and then, remote on and off.
    kqx::ParameterObjectVector parameters;
    parameters.Create(0x2014A, nullptr);
    parameters.SetProperty(0x2014A, kqx::ParamKey::Value, 50.0, kq::CreateOrSet, nullptr);
    parameters.Create(0x60049, nullptr);
    parameters.SetProperty(0x60049, kqx::ParamKey::Value, 0.0f, kq::CreateOrSet, nullptr);
    for (int i = 0; i < rounds; ++i)
    {
        // At 10000 units per millisecond this moves the simulated clock on by 50 ms before each
        // tick.
        now += 500000;
        simulator.Tick();
        if (i % 100 == 0)
            simulator.SetUp(parameters);
        simulator.SetRemoteControl(i % 300 > 150);
        simulator.SetRunning(i % 50 > 10);
        simulator.SetSetpoint(static_cast<float>(i % 80));
    }
    // The thread uses the simulator by reference, so it has to end before the simulator is
    // destroyed. Joining first also makes the state read below the final one.
    communication.join();

    const uint32_t state = simulator.GetDriveState();
    EXPECT_TRUE(state == 0 || state == 2 || state == 3) << state;
}
