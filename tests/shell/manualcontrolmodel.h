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
        // answers again. Given with Start or TickOnOff, the user's act is
        // lost with the line. Given with Refusal, the drive refuses the PC's run
        // and stop commands from the silence on, so that the give-back at
        // the link's return meets the refusal; it takes them again once the
        // link stands.
        Silence,
        // The drive refuses the PC's run and stop commands while the act
        // given with it (Stop, All off or Start) is done, then takes them
        // again. A refused Start is said as the drive's error, and leaves
        // the drive as it was.
        Refusal,
        // The drive switched off and on again: the link falls, and returns
        // to a drive that holds nothing of the PC's.
        Restart,
        // The drive trips on a fault of its own: its motor stops.
        Fault,
        // The fault acknowledged with the side bar's Reset.
        Reset,
        // The line falls silent and another drive answers at the address:
        // the program opens it in a window of its own, which the user
        // closes, and leaves the document without its link. The drive
        // comes back to its place.
        OtherDrive,
        // The second family: the other drive on the same port opened in a
        // second window, and run there under the PC's control.
        SecondWindow,
        // That window closed by the user (it gives its drive back).
        CloseSecondWindow,
        // The line spoils answers while the act given with it (Stop, All
        // off, or Stop and at once Read everything, given as ReadEverything)
        // is done: the drive does what it is asked, the program may lose
        // the act's answer or the link (DoUnderNoise).
        Noise,
        // The port's cable pulled (the emulator ends at the next request,
        // unanswered) and plugged in again: the emulated drive comes up
        // anew, as after Restart.
        Unplug,
        // The program ended by the user: the window's close box, File >
        // Exit; or by the system (SIGTERM). The drive is given back as at
        // Device > Close; the next Connect starts the program again.
        CloseBox,
        FileExit,
        Terminated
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
        // The second window is closed whatever the first one does.
        if (act == Act::CloseSecondWindow)
            return m_second;
        if (!m_open)
            return act == Act::Connect;
        // A document that lost its drive to another one has no way back to
        // it: it is closed.
        if (!m_linked)
            return act == Act::Close || (!m_lost && (act == Act::Connect || EndsProgram(act)));
        // A drive in fault starts nothing: Start waits for the reset.
        if (m_fault && (act == Act::Start || act == Act::Refusal))
            return false;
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
        // Both are answered before the switch.
        case Act::Connect:
        case Act::CloseSecondWindow: return false;
        case Act::Close: return true;
        case Act::Silence:
            // A drive in fault meets no refusal (as with Refusal below).
            return within == Act::AllOff || (within == Act::Stop && m_onOff && m_runs) ||
                   within == Act::SwitchView || (within == Act::Refusal && !m_owed && !m_fault) ||
                   (within == Act::Start && m_onOff && !m_runs && !m_owed && !m_fault) ||
                   (within == Act::TickOnOff && !m_onOff && !m_owed);
        case Act::Restart:
        case Act::Unplug: return true;
        // The program ends with its only window (the second one closed first).
        case Act::CloseBox:
        case Act::FileExit:
        case Act::Terminated: return !m_second;
        case Act::Fault: return !m_fault && !m_owed;
        case Act::Reset: return m_fault;
        // A window that finds a drive under the PC's control takes over its
        // on/off and setpoint, not an input the PC holds on.
        case Act::OtherDrive: return !m_inputOn;
        case Act::SecondWindow: return !m_firstFamily && !m_second && !m_owed;
        // The noise reaches the second window's polls as well.
        case Act::Noise:
            return !m_second && (within == Act::Stop || within == Act::AllOff || within == Act::ReadEverything) &&
                   Offers(StopOf(within));
        case Act::Refusal:
            // A refused all-off is a stop not confirmed only where the PC held something.
            return !m_owed && ((within == Act::Stop && m_onOff && m_runs) || (within == Act::AllOff && Holds()) ||
                               (within == Act::Start && m_onOff && !m_runs));
        }
        return false;
    }

    // The act done as the user does it; `within` for Silence and Refusal,
    // the value for TypeSetpoint.
    void Do(Act act, Act within = Act::Stop, double value = 0.0)
    {
        m_notConfirmedSaid = 0;
        m_givenBackSaid = 0;
        m_otherDriveSaid = 0;
        m_refusalSaid = 0;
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
            m_ended = false;
            m_view = View::Cockpit;
            break;
        case Act::CloseBox:
        case Act::FileExit:
        case Act::Terminated:
            GiveBack();
            m_open = false;
            m_linked = false;
            m_ended = true;
            m_view = View::Cockpit;
            break;
        case Act::Close:
            // A document that lost its drive cannot give it back: it says so.
            if (m_lost && Holds())
                m_notConfirmedSaid = 1;
            GiveBack();
            m_open = false;
            m_linked = false;
            m_lost = false;
            break;
        case Act::Silence: {
            // The lost link leaves the drive as it was; what the user does
            // meanwhile does not reach it.
            // An all-off while silent is owed only where the PC held
            // something: one sent for good measure decides nothing.
            const bool held = Holds();
            if (within == Act::Stop || (within == Act::AllOff && held))
                m_notConfirmedSaid = 1;
            if (within == Act::SwitchView)
                SwitchView();
            // A tick lost with the line is the PC's all the same: what it
            // may have reached is given back. A Start lost starts nothing.
            if (within == Act::TickOnOff)
                m_onOff = true;
            // The cockpit's timer, which ends at the all-off, does not
            // outlast a drive that is given back.
            if (within == Act::Refusal)
                RefuseGiveBackOnReturn();
            else
                GiveBackOnReturn();
            SecondWindowLosesTheLine();
            break;
        }
        case Act::Restart:
        case Act::Unplug:
            // The drive forgot what the PC held; the program does not know.
            GiveBackOnReturn();
            m_fault = false;
            SecondWindowLosesTheLine();
            break;
        case Act::Fault:
            // The run command ends with the fault; the overrides stay.
            m_runs = false;
            m_fault = true;
            break;
        case Act::Reset:
            // The acknowledgement starts nothing.
            m_fault = false;
            break;
        case Act::OtherDrive:
            // Nothing of the document's reaches the other drive; the other
            // drive's window finds it under the PC's control and gives it
            // back when the user closes that window. The document still
            // holds what it held.
            m_runs = false;
            m_inputOn = false;
            m_linked = false;
            m_lost = true;
            m_otherDriveSaid = 1;
            SecondWindowLosesTheLine();
            break;
        case Act::SecondWindow:
            m_second = true;
            m_secondRuns = true;
            break;
        case Act::CloseSecondWindow:
            m_second = false;
            m_secondRuns = false;
            break;
        // As it goes on a clean line; DoUnderNoise tells the other ways.
        case Act::Noise:
            Do(StopOf(within));
            break;
        case Act::Refusal:
            if (within == Act::Start)
            {
                m_refusalSaid = 1;
                break;
            }
            // The drive refuses only the on/off: it keeps its run command,
            // and the stop is owed until the drive confirms one. An all-off
            // still gives the setpoint and the input back.
            m_notConfirmedSaid = 1;
            m_owed = true;
            if (within == Act::AllOff)
                GiveBackAllButTheOnOff();
            break;
        }
    }

    // The act under the line's noise as it went: the drive did what it was
    // asked (only answers are spoiled). Where the program lost the act's
    // answer, it said the stop unconfirmed, which stays owed; where it lost
    // the link, it gave the drive back when the link returned and said so.
    // Where the PC held nothing, nothing is owed and neither is said.
    void DoUnderNoise(Act within, bool givenBack, bool unconfirmed)
    {
        const bool held = Holds();
        Do(StopOf(within));
        if (!held)
            return;
        m_notConfirmedSaid = unconfirmed ? 1 : 0;
        if (givenBack)
        {
            GiveBack();
            m_givenBackSaid = 1;
        }
        else if (unconfirmed)
            m_owed = true;
    }

    // The on/off ticked while the line was silent, as it went: the tick's
    // write may wait for the line and reach the drive when it answers again
    // (the first family's), which then holds the override, stopped, as the
    // screen shows; or it found no drive, and the drive is given back when
    // the link returns, said once. Whatever else the PC held is given back.
    void DoSilentTick(bool givenBack)
    {
        if (givenBack || Holds())
        {
            Do(Act::Silence, Act::TickOnOff);
            return;
        }
        Do(Act::TickOnOff);
        SecondWindowLosesTheLine();
    }

    bool FirstFamily() const { return m_firstFamily; }
    // The program has ended (the next Connect starts it again).
    bool Ended() const { return m_ended; }
    static bool EndsProgram(Act act) { return act == Act::CloseBox || act == Act::FileExit || act == Act::Terminated; }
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
    // The document lost its link to another drive at the address.
    bool Lost() const { return m_lost; }
    // The drive has a fault that is not acknowledged.
    bool Faulted() const { return m_fault; }
    // The boxes the last act has to give: "not confirmed", "given back".
    int NotConfirmedSaid() const { return m_notConfirmedSaid; }
    int GivenBackSaid() const { return m_givenBackSaid; }
    int OtherDriveSaid() const { return m_otherDriveSaid; }
    // The drive's refusal of a Start, said as its error.
    int RefusalSaid() const { return m_refusalSaid; }
    // The second window is open; its drive runs under the PC's control.
    bool SecondWindowOpen() const { return m_second; }
    bool SecondRuns() const { return m_secondRuns; }

    static const char* Name(Act act)
    {
        static const char* const Names[] = {"TickOnOff",     "UntickOnOff", "TickSetpoint", "UntickSetpoint",
                                            "TickInput",     "UntickInput", "TypeSetpoint", "Start",
                                            "Stop",          "AllOff",      "InputStart",   "InputStop",
                                            "SwitchView",    "ReadEverything", "Write",      "Disconnect", "Connect",
                                            "Close",         "Silence",     "Refusal",     "Restart",
                                            "Fault",         "Reset",       "OtherDrive",  "SecondWindow",
                                            "CloseSecondWindow", "Noise",       "Unplug",      "CloseBox",
                                            "FileExit",      "Terminated"};
        return Names[static_cast<int>(act)];
    }

private:
    // The link returned gives back what the PC held, and says so.
    void GiveBackOnReturn()
    {
        if (Holds())
            m_givenBackSaid = 1;
        GiveBack();
    }
    // The give-back at the link's return refused, as a refused all-off: the
    // drive keeps its run command, the stop is said unconfirmed and stays
    // owed (it goes again at All off, Disconnect or close), and nothing is
    // said given back. Where the PC held nothing, nothing is sent.
    void RefuseGiveBackOnReturn()
    {
        if (!Holds())
            return;
        m_notConfirmedSaid = 1;
        m_owed = true;
        GiveBackAllButTheOnOff();
    }
    // A refused all-off still gives the setpoint and the input back.
    void GiveBackAllButTheOnOff()
    {
        m_setpoint = false;
        m_setpointKnown = false;
        m_input = false;
        m_inputOn = false;
    }
    // The stop among the acts done under the noise: Read everything follows a Stop.
    static Act StopOf(Act within) { return within == Act::ReadEverything ? Act::Stop : within; }
    // The line's fault reaches the second window's drive too: the window
    // gives it back when the line returns, and says so.
    void SecondWindowLosesTheLine()
    {
        if (m_secondRuns)
            ++m_givenBackSaid;
        m_secondRuns = false;
    }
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
    bool m_ended = false;
    bool m_linked = true;
    bool m_onOff = false;
    bool m_setpoint = false;
    bool m_input = false;
    bool m_inputOn = false;
    bool m_runs = false;
    bool m_owed = false;
    bool m_fault = false;
    // The document lost its link to another drive at the address.
    bool m_lost = false;
    bool m_second = false;
    bool m_secondRuns = false;
    bool m_setpointKnown = false;
    double m_setpointValue = 0.0;
    View m_view = View::Cockpit;
    int m_notConfirmedSaid = 0;
    int m_givenBackSaid = 0;
    int m_otherDriveSaid = 0;
    int m_refusalSaid = 0;
};
}
