// A drive of either family at the drive emulator, for the tests of manual
// control: linked as a COM name, left behind by a program that was killed, and
// what its motor does as the emulator tells it.
#pragma once
#include "emulatorstats.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"

#include <gtest/gtest.h>

#include <wx/string.h>

#include <cstdio>
#include <memory>
#include <string>

namespace shelltest
{
enum class Family
{
    Movrix,
    Nubraxo,
    // The second family's E series.
    NubraxoE
};

// A number of the status line of the second-family drive at the address
// ("ok state S error E run R speed V reference F"); -1 without it.
inline double StatusOf(kqtest::NubraxoLine& line, int address, const std::string& name)
{
    return NumberAfter(line.Emulator().Control("status " + std::to_string(address)), name, -1.0);
}

// A drive of the family at the emulator, linked as a COM name, and what its
// motor does as the emulator tells it.
class EmulatedDrive
{
public:
    EmulatedDrive(Family family, const kqtest::ScopedPortsFolder& ports)
        : m_family(family),
          m_address(family == Family::NubraxoE ? kqtest::NubraxoLine::EDrive : kqtest::NubraxoLine::StandardDrive),
          m_ports(ports)
    {
        Start();
    }

    // The drive switched off and on again: the emulator killed and started
    // anew behind the same COM name, the drive as it comes up (no run command).
    bool Restart()
    {
        m_movrix.reset();
        m_nubraxo.reset();
        const std::string name = m_family == Family::Movrix ? "COM5" : "COM6";
        std::remove((m_ports.Path() + "/" + name).c_str());
        return Start();
    }

    wxString PortText() const
    {
        return m_family == Family::Movrix ? wxString("serial.spf:COM5")
                                          : m_nubraxo->PortText(m_address);
    }
    // What a program killed while it ran the motor leaves behind; or, with
    // running false, one killed after it had stopped the motor.
    void LeaveRunningUnderPCControl(bool running = true)
    {
        if (m_family == Family::Movrix)
            kqtest::LeaveDriveRunningUnderPCControl(5, 60.0f, running);
        else
            // 5 Hz in the drive's steps of 1/60 Hz.
            m_nubraxo->LeaveRunningUnderPCControl(m_address, 300, running);
    }
    // The drive has a run command (the motor may still be ramping up or down).
    bool HasRunCommand()
    {
        if (m_family != Family::Movrix)
            return Status("run") == 1;
        return kqtest::MotorAt(*m_movrix).run == 1;
    }
    // The drive trips on a fault of its own (first family: error 3; second
    // family: fault code 9).
    bool Trip()
    {
        return Control(m_family == Family::Movrix ? "raise 3" : "fault " + std::to_string(m_address) + " 9") == "ok";
    }
    // The drive has a fault that is not acknowledged.
    bool Faulted()
    {
        if (m_family != Family::Movrix)
            return Status("error") != 0;
        return m_movrix->Control("errors") != "ok 0";
    }
    // The first family's digital inputs as the emulator tells them ("ok 4": input 3 on).
    std::string Inputs() { return m_family == Family::Movrix ? m_movrix->Control("inputs") : std::string(); }
    // The answers the emulator has sent on the line since its start (-1 without them).
    long Answers() { return NumberAfter(Control("stats"), "answers", -1L); }
    // Another drive of the same kind answers in this one's place.
    bool ChangeSerialNumber(const std::string& serial)
    {
        return Control(m_family == Family::Movrix ? "serial " + serial
                                                  : "serial " + serial + " " + std::to_string(m_address)) == "ok";
    }
    Family GetFamily() const { return m_family; }
    // The second-family drive's bus address.
    int Address() const { return m_address; }
    // The second family's other drive on the same port: its port text, and
    // whether it has a run command.
    int OtherAddress() const
    {
        return m_address == kqtest::NubraxoLine::EDrive ? kqtest::NubraxoLine::StandardDrive
                                                        : kqtest::NubraxoLine::EDrive;
    }
    wxString OtherPortText() const { return m_nubraxo->PortText(OtherAddress()); }
    bool OtherHasRunCommand() { return StatusOf(*m_nubraxo, OtherAddress(), "run") == 1; }
    std::string OtherStatus() { return m_nubraxo->Emulator().Control("status " + std::to_string(OtherAddress())); }
    // The motor turns under the PC's run command.
    bool Runs() { return m_family == Family::Movrix ? RunsMovrix() : Status("run") == 1 && Status("speed") > 0.0; }
    // The run command is gone and the PC no longer controls the drive.
    bool GivenBack()
    {
        if (m_family != Family::Movrix)
            return Status("run") == 0;
        const kqtest::EmulatedMotor motor = kqtest::MotorAt(*m_movrix);
        return motor.run == 0 && motor.remote == 0;
    }
    // The PC's setpoint that the second-family drive holds, in Hz (its steps of 1/60 Hz).
    double HeldSetpoint() { return Status("reference") / 60.0; }
    std::string Tell()
    {
        if (m_family != Family::Movrix)
            return StatusLine();
        return m_movrix->Control("motor");
    }
    std::string Control(const std::string& command)
    {
        return m_family == Family::Movrix ? m_movrix->Control(command) : m_nubraxo->Emulator().Control(command);
    }

private:
    bool Start()
    {
        if (m_family != Family::Movrix)
        {
            m_nubraxo = std::make_unique<kqtest::NubraxoLine>(m_ports, 6);
            return m_nubraxo->Emulator().IsRunning();
        }
        m_movrix = std::make_unique<kqtest::DriveEmulator>();
        EXPECT_TRUE(m_movrix->IsRunning());
        const bool linked = m_ports.Link("COM5", m_movrix->Device());
        EXPECT_TRUE(linked);
        return m_movrix->IsRunning() && linked;
    }
    bool RunsMovrix()
    {
        const kqtest::EmulatedMotor motor = kqtest::MotorAt(*m_movrix);
        return motor.run == 1 && motor.remote == 1 && motor.frequency > 5.0;
    }
    std::string StatusLine() { return m_nubraxo->Emulator().Control("status " + std::to_string(m_address)); }
    double Status(const std::string& name) { return StatusOf(*m_nubraxo, m_address, name); }

    Family m_family;
    // The second-family drive's bus address.
    int m_address;
    const kqtest::ScopedPortsFolder& m_ports;
    std::unique_ptr<kqtest::DriveEmulator> m_movrix;
    std::unique_ptr<kqtest::NubraxoLine> m_nubraxo;
};
}
