#include "core/manualcontrolstate.h"

#include <algorithm>

void ManualControlState::NoteStopSent(const WriteTicket& ticket, bool held)
{
    if (!m_confirmed)
        return;
    if (!held)
    {
        // Set aside: its answer, lost or refused, owes nothing.
        if (ticket)
            m_stopsSetAside.push_back(ticket);
        return;
    }
    if (ticket)
        m_stopsAwaited.push_back(ticket);
    else
        Owe();
}

bool ManualControlState::IsStopAwaited(const WriteTicket& ticket) const
{
    return std::find(m_stopsAwaited.begin(), m_stopsAwaited.end(), ticket) != m_stopsAwaited.end();
}

bool ManualControlState::NoteAnswer(const WriteTicket& ticket, Answer answer, bool overridden)
{
    // A late answer to a stop set aside tells nothing of the stops sent
    // since: a refusal must not make a later confirmed stop unconfirmed, nor
    // owe again what the user let go of.
    const auto aside = std::find(m_stopsSetAside.begin(), m_stopsSetAside.end(), ticket);
    if (aside != m_stopsSetAside.end())
    {
        m_stopsSetAside.erase(aside);
        return false;
    }
    const auto awaited = std::find(m_stopsAwaited.begin(), m_stopsAwaited.end(), ticket);
    const bool stop = awaited != m_stopsAwaited.end();
    if (stop)
        m_stopsAwaited.erase(awaited);
    if (answer == Answer::Confirmed && stop && m_stopsAwaited.empty())
    {
        // Every stop sent since the last one that failed is confirmed: the
        // drive is given back, whatever was owed before.
        m_giveBackOwed = false;
        m_awaitsLink = false;
        m_owedDrive.clear();
    }
    if (answer == Answer::Confirmed || !m_confirmed)
        return false;
    // A refused setpoint or start leaves the drive where it was, still under
    // the PC's control; a stop that did not arrive, a write that found no
    // drive, or any control write after manual control ended leaves the drive
    // the PC's without anybody watching it.
    if (!stop && answer == Answer::Refused && overridden)
        return false;
    const bool owedBefore = m_giveBackOwed;
    Owe(answer == Answer::NoDrive);
    return !owedBefore;
}

void ManualControlState::NoteLinkDown(bool overridden)
{
    if (m_confirmed && HoldsDrive(overridden))
        Owe();
}

void ManualControlState::NoteCommandsDropped(bool overridden)
{
    // Only a drive that the PC still holds, or whose stop is still on its
    // way, can have lost something that mattered.
    if (m_confirmed && HoldsDrive(overridden))
        Owe();
}

void ManualControlState::OweGiveBack()
{
    if (m_confirmed)
        Owe();
}

bool ManualControlState::IsOwedTo(const wxString& serialNumber) const
{
    return m_owedDrive.empty() || serialNumber.empty() || m_owedDrive == serialNumber;
}

bool ManualControlState::TakeGiveBack(const wxString& serialNumber)
{
    if (!m_giveBackOwed || !m_awaitsLink || !IsOwedTo(serialNumber))
        return false;
    m_giveBackOwed = false;
    m_awaitsLink = false;
    m_owedDrive.clear();
    SetStopsAside();
    return true;
}

void ManualControlState::ForgetGiveBack()
{
    // Nothing is said of a give-back the user has left behind.
    m_giveBackAwaited.clear();
    m_giveBackOwed = false;
    m_awaitsLink = false;
    m_owedDrive.clear();
    SetStopsAside();
}

void ManualControlState::NoteGiveBackSent()
{
    m_giveBackAwaited = m_stopsAwaited;
    m_giveBackOutcome = GiveBackOutcome();
}

std::optional<ManualControlState::GiveBackOutcome>
ManualControlState::NoteGiveBackAnswer(const WriteTicket& ticket, Answer answer, int32_t code, uint32_t id)
{
    const auto awaited = std::find(m_giveBackAwaited.begin(), m_giveBackAwaited.end(), ticket);
    if (awaited == m_giveBackAwaited.end())
        return std::nullopt;
    m_giveBackAwaited.erase(awaited);
    // A drive that was not reached tells less than one that refused: the
    // link's next return sends the give-back again and says it then.
    if (answer == Answer::Refused && m_giveBackOutcome.answer != Answer::Refused)
        m_giveBackOutcome = GiveBackOutcome{answer, code, id};
    else if (answer == Answer::NoDrive && m_giveBackOutcome.answer == Answer::Confirmed)
        m_giveBackOutcome = GiveBackOutcome{answer, code, id};
    if (!m_giveBackAwaited.empty())
        return std::nullopt;
    return m_giveBackOutcome;
}

void ManualControlState::SetStopsAside()
{
    m_stopsSetAside.insert(m_stopsSetAside.end(), m_stopsAwaited.begin(), m_stopsAwaited.end());
    m_stopsAwaited.clear();
}

void ManualControlState::Owe(bool linkLost)
{
    // The stops awaited are part of what is owed: the give-back sends them anew.
    if (!m_giveBackOwed)
        m_owedDrive = m_drive;
    m_giveBackOwed = true;
    m_awaitsLink = m_awaitsLink || linkLost;
    SetStopsAside();
}
