// What the PC holds at a drive under manual control, and what it still owes
// that drive, one per document. Every way of sending or ending the PC's
// control asks it: a stop is not lost because one path knew of it and
// another did not, and a drive is given back only when it is known to be the
// drive that is owed. The windows draw from the document, which draws from
// this. No windows here: its rules are tested on their own.
//
// "Overridden" below is whether some control value is under manual override
// at the moment of the call; the document tells it, as the override lives
// with the control values themselves.
#pragma once
#include "core/writeticket.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

class ManualControlState
{
public:
    // How the drive answered one write of the PC's control.
    enum class Answer
    {
        Confirmed,
        // The drive answered and refused it.
        Refused,
        // No drive answered: the link is lost, or the drive is silent.
        NoDrive
    };

    // The user continued the manual-control warning once, or the drive was
    // found under the PC's control at connect: from then on, leaving manual
    // control switches the drive off. Never taken back.
    bool IsConfirmed() const { return m_confirmed; }
    void Confirm() { m_confirmed = true; }

    // The drive of the document, by its serial number, as the link last named
    // it: a give-back owed from now on is owed to it.
    void NoteDrive(const wxString& serialNumber) { m_drive = serialNumber; }
    const wxString& GetDrive() const { return m_drive; }

    // A write that ends the PC's control (an all-off, a stop, the neutral
    // values) was queued: its answer decides whether the drive confirmed the
    // stop. One not queued (no ticket) reached nothing: the give-back is owed
    // at once. Nothing counts before manual control was confirmed, nor where
    // the PC held nothing and owed nothing when it was sent (`held` false:
    // an all-off sent for good measure): lost or refused, it leaves the
    // drive as it was, not the PC's.
    void NoteStopSent(const WriteTicket& ticket, bool held = true);
    // The write of the ticket ends the PC's control and its answer is still awaited.
    bool IsStopAwaited(const WriteTicket& ticket) const;
    bool IsAnyStopAwaited() const { return !m_stopsAwaited.empty(); }
    // The answer of a write of the PC's control. Returns whether a give-back
    // became owed by it.
    bool NoteAnswer(const WriteTicket& ticket, Answer answer, bool overridden);
    // The link fell while the PC held the drive, or commands queued for it
    // (a stop among them, perhaps) were deleted unsent: it is owed its
    // give-back once it answers again.
    void NoteLinkDown(bool overridden);
    void NoteCommandsDropped(bool overridden);
    // A stop that could not be confirmed (the thread did not end in time, the
    // queue was not sent): the drive may still be the PC's.
    void OweGiveBack();

    bool IsGiveBackOwed() const { return m_giveBackOwed; }
    // The serial number of the drive owed; empty when any drive at the link is it.
    const wxString& GetOwedDrive() const { return m_owedDrive; }
    // The drive at the link, as it named itself, is the one owed.
    bool IsOwedTo(const wxString& serialNumber) const;
    // The give-back goes out to that drive now: it is not owed any longer,
    // its answers decide anew. False (and nothing changes) when no give-back
    // is owed, the drive at the link is another one, or the link never fell
    // since the drive refused it: a drive that answers and refuses is not
    // sent it again at each answer.
    bool TakeGiveBack(const wxString& serialNumber);
    // The user leaves the drive as it is, told that it may still run.
    void ForgetGiveBack();

    // The stops awaited now are the give-back taken (TakeGiveBack) at the
    // link's return: whether the drive was given back is known, and said,
    // only once all of them are answered.
    void NoteGiveBackSent();
    // How the give-back went, once its last answer is in: confirmed, the
    // first refusal (with its code and value), or no drive (the link fell
    // again: it is owed at the next return, and said then).
    struct GiveBackOutcome
    {
        Answer answer = Answer::Confirmed;
        int32_t code = 0;
        uint32_t id = 0;
    };
    // An answer to a write of the give-back sent at the link's return; the
    // outcome when it was the last one awaited. Call with every answer of the
    // PC's control, before or after NoteAnswer.
    std::optional<GiveBackOutcome> NoteGiveBackAnswer(const WriteTicket& ticket, Answer answer, int32_t code,
                                                      uint32_t id);

    // The user was told at a close that the drive has not confirmed its
    // stop: the close does not ask again, whatever answer or override shown
    // again comes in afterwards (a close may end manual control more than
    // once: the system's request to end, then the close's own questions).
    // Only a new act of the user's that makes the PC hold the drive again
    // (an override ticked, an on) lets a later close ask again.
    void NoteToldAtClose() { m_toldAtClose = true; }
    bool IsToldAtClose() const { return m_toldAtClose; }
    void NoteTakenAgain() { m_toldAtClose = false; }

    // No stop is awaited and none is owed: the drive confirmed the last one.
    bool IsStopConfirmed() const { return m_stopsAwaited.empty() && !m_giveBackOwed; }
    // The PC still holds the drive, or may: under override, a stop awaited or owed.
    bool HoldsDrive(bool overridden) const { return overridden || !IsStopConfirmed(); }

private:
    void Owe(bool linkLost = true);
    void SetStopsAside();

    bool m_confirmed = false;
    bool m_giveBackOwed = false;
    // The give-back owed waits for the drive's link to return: no drive
    // heard it, or the link fell since.
    bool m_awaitsLink = false;
    bool m_toldAtClose = false;
    wxString m_drive;
    wxString m_owedDrive;
    std::vector<WriteTicket> m_stopsAwaited;
    // Stops whose answers no longer decide anything: sent before a give-back
    // that was owed, sent anew or let go by the user.
    std::vector<WriteTicket> m_stopsSetAside;
    // The writes of the give-back sent at the link's return still awaited,
    // and the worst of their answers so far.
    std::vector<WriteTicket> m_giveBackAwaited;
    GiveBackOutcome m_giveBackOutcome;
};
