// What a drive under the program's manual control should hold after each of
// the user's acts and each fault of the line, without windows: the model that
// the program's windows and the emulated drive are held against. It says
// which acts a user can do at a moment, what the drive holds after each (the
// run command, the overrides, the PC's setpoint, the stimulated input) and
// which boxes the act has to give: a stop that the drive did not confirm is
// said once, a give-back when the link returned is said once, nothing else.
#pragma once
#include <string>
#include <vector>

namespace shelltest
{
class ManualControlModel
{
public:
    enum class Act
    {
        TickOnOff,
        UntickOnOff,
        TickSetpoint,
        UntickSetpoint,
        TickInput,
        UntickInput,
        TypeSetpoint,
        Start,
        Stop,
        AllOff,
        // The timer of digital input 3 started open-ended and stopped (the
        // first family's cockpit).
        InputStart,
        InputStop,
        SwitchView,
        ReadEverything,
        // Device > Write: every value written to the drive.
        Write,
        Disconnect,
        Connect,
        Close,
        // The line falls silent (the program sees the link lost), the act
        // given with it is done meanwhile (none, Stop or All off), the line
        // answers again.
        Silence,
        // The drive refuses the PC's run and stop commands while the act
        // given with it (Stop or All off) is done, then takes them again.
        Refusal,
        // The drive switched off and on again: the link falls, and returns
        // to a drive that holds nothing of the PC's.
        Restart
    };
    // The views that show manual control.
    enum class View
    {
        Cockpit,
        ControlView
    };

    explicit ManualControlModel(bool firstFamily) : m_firstFamily(firstFamily) {}

    // Whether the user can do the act now (with the act done within it, for
    // Silence and Refusal).
    bool Offers(Act act, Act within = Act::Stop) const
    {
        if (!m_open)
            return act == Act::Connect;
        if (!m_linked)
            return act == Act::Connect || act == Act::Close;
        switch (act)
        {
        case Act::TickOnOff: return !m_onOff && !m_owed;
        case Act::UntickOnOff: return m_onOff && !m_owed;
        case Act::TickSetpoint: return !m_setpoint && !m_owed;
        case Act::UntickSetpoint: return m_setpoint && !m_owed;
        // The input's override and timer are the first family's cockpit's.
        case Act::TickInput: return m_firstFamily && m_view == View::Cockpit && !m_input && !m_owed;
        case Act::UntickInput: return m_firstFamily && m_view == View::Cockpit && m_input && !m_owed;
        case Act::InputStart: return m_firstFamily && m_view == View::Cockpit && m_input && !m_inputOn && !m_owed;
        case Act::InputStop: return m_firstFamily && m_view == View::Cockpit && m_inputOn && !m_owed;
        case Act::TypeSetpoint: return m_setpoint && !m_owed;
        // Start is pressed also without the on/off under the PC's override:
        // then it starts nothing and nothing is kept for a later tick.
        case Act::Start: return !m_runs && !m_owed;
        case Act::Stop: return m_onOff && m_runs;
        case Act::AllOff: return true;
        case Act::SwitchView: return !m_owed;
        case Act::ReadEverything:
        case Act::Write: return !m_owed;
        case Act::Disconnect: return true;
        case Act::Connect: return false;
        case Act::Close: return true;
        case Act::Silence:
            // An all-off while silent is owed only where the PC held something.
            return (within == Act::AllOff && Holds()) || (within == Act::Stop && m_onOff && m_runs) ||
                   within == Act::SwitchView;
        case Act::Restart: return true;
        case Act::Refusal:
            // A refused all-off is a stop not confirmed only where the PC held something.
            return !m_owed && ((within == Act::Stop && m_onOff && m_runs) || (within == Act::AllOff && Holds()));
        }
        return false;
    }

    // The act done as the user does it; `within` for Silence and Refusal,
    // the value for TypeSetpoint.
    void Do(Act act, Act within = Act::Stop, double value = 0.0)
    {
        m_notConfirmedSaid = 0;
        m_givenBackSaid = 0;
        switch (act)
        {
        case Act::TickOnOff: m_onOff = true; break;
        case Act::UntickOnOff:
            // The untick stops the motor.
            m_onOff = false;
            m_runs = false;
            break;
        case Act::TickSetpoint: m_setpoint = true; break;
        case Act::UntickSetpoint:
            // The drive runs on at its own setpoint.
            m_setpoint = false;
            m_setpointKnown = false;
            break;
        case Act::TickInput: m_input = true; break;
        case Act::UntickInput:
            m_input = false;
            m_inputOn = false;
            break;
        case Act::InputStart: m_inputOn = true; break;
        case Act::InputStop: m_inputOn = false; break;
        case Act::TypeSetpoint:
            m_setpointValue = value;
            m_setpointKnown = true;
            break;
        case Act::Start: m_runs = m_onOff; break;
        case Act::Stop: m_runs = false; m_owed = false; break;
        case Act::AllOff: GiveBack(); break;
        case Act::SwitchView: SwitchView(); break;
        case Act::ReadEverything:
        case Act::Write: break;
        case Act::Disconnect:
            GiveBack();
            m_linked = false;
            break;
        case Act::Connect:
            m_open = true;
            m_linked = true;
            m_view = View::Cockpit;
            break;
        case Act::Close:
            GiveBack();
            m_open = false;
            m_linked = false;
            break;
        case Act::Silence: {
            // The lost link leaves the drive as it was; what the user does
            // meanwhile does not reach it.
            const bool held = Holds();
            if (within == Act::Stop || within == Act::AllOff)
                m_notConfirmedSaid = 1;
            if (within == Act::SwitchView)
                SwitchView();
            // The returned link gives the drive back, and says so.
            if (held)
            {
                GiveBack();
                m_givenBackSaid = 1;
            }
            // The cockpit's timer, which ends at the all-off, does not
            // outlast a drive that is given back.
            break;
        }
        case Act::Restart:
            // The returned link gives back what the PC held at the drive
            // that forgot it, and says so.
            if (Holds())
                m_givenBackSaid = 1;
            GiveBack();
            break;
        case Act::Refusal:
            // The drive refuses only the on/off: it keeps its run command,
            // and the stop is owed until the drive confirms one. An all-off
            // still gives the setpoint and the input back.
            m_notConfirmedSaid = 1;
            m_owed = true;
            if (within == Act::AllOff)
            {
                m_setpoint = false;
                m_setpointKnown = false;
                m_input = false;
                m_inputOn = false;
            }
            break;
        }
    }

    bool FirstFamily() const { return m_firstFamily; }
    // A document of the drive is open in the main frame, and linked to it.
    bool Open() const { return m_open; }
    bool Linked() const { return m_linked; }
    // The drive has the PC's run command.
    bool Runs() const { return m_runs; }
    bool OnOffOverridden() const { return m_onOff; }
    bool SetpointOverridden() const { return m_setpoint; }
    bool InputOverridden() const { return m_input; }
    // Digital input 3 is on by the PC.
    bool InputOn() const { return m_inputOn; }
    // The setpoint the user typed since the override was ticked (else not known).
    bool SetpointKnown() const { return m_setpointKnown; }
    double Setpoint() const { return m_setpointValue; }
    View GetView() const { return m_view; }
    // The PC still holds the drive, or may: "Manual" shows.
    bool Holds() const { return m_onOff || m_setpoint || m_input || m_owed; }
    // The stop that the drive has not confirmed is still owed.
    bool Owed() const { return m_owed; }
    // The boxes the last act has to give: "not confirmed", "given back".
    int NotConfirmedSaid() const { return m_notConfirmedSaid; }
    int GivenBackSaid() const { return m_givenBackSaid; }

    static const char* Name(Act act)
    {
        static const char* const Names[] = {"TickOnOff",     "UntickOnOff", "TickSetpoint", "UntickSetpoint",
                                            "TickInput",     "UntickInput", "TypeSetpoint", "Start",
                                            "Stop",          "AllOff",      "InputStart",   "InputStop",
                                            "SwitchView",    "ReadEverything", "Write",      "Disconnect", "Connect",
                                            "Close",         "Silence",     "Refusal",     "Restart"};
        return Names[static_cast<int>(act)];
    }

private:
    // The cockpit's timer stops counting with its view and leaves the input
    // as the drive holds it, where the Control view shows it; the cockpit's
    // timer shown again starts stopped and switches off an input the PC holds.
    void SwitchView()
    {
        m_view = m_view == View::Cockpit ? View::ControlView : View::Cockpit;
        if (m_view == View::Cockpit && m_input)
            m_inputOn = false;
    }
    // "All off": every override ends, the motor stops, nothing is owed.
    void GiveBack()
    {
        m_onOff = false;
        m_setpoint = false;
        m_input = false;
        m_inputOn = false;
        m_runs = false;
        m_owed = false;
        m_setpointKnown = false;
    }

    bool m_firstFamily;
    bool m_open = true;
    bool m_linked = true;
    bool m_onOff = false;
    bool m_setpoint = false;
    bool m_input = false;
    bool m_inputOn = false;
    bool m_runs = false;
    bool m_owed = false;
    bool m_setpointKnown = false;
    double m_setpointValue = 0.0;
    View m_view = View::Cockpit;
    int m_notConfirmedSaid = 0;
    int m_givenBackSaid = 0;
};
}
