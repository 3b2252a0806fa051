// The rules of what the PC holds at a drive under manual control and owes it,
// without a document or windows: which events leave a give-back owed, to
// which drive it goes, and when the stop counts as confirmed.
#include <gtest/gtest.h>

#include "core/manualcontrolstate.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace
{
using Answer = ManualControlState::Answer;
const wxString OwnDrive = "1234567890123";
const wxString OtherDrive = "9999999999999";

struct Row
{
    const char* name;
    // The steps from a drive under manual control (confirmed, overridden, named OwnDrive).
    std::function<void(ManualControlState&)> steps;
    bool owed;
    bool stopConfirmed;
    // Whether the PC still holds the drive once no value is overridden any more.
    bool holdsWithoutOverride;
};

const WriteTicket AllOff(7);
const WriteTicket Neutral(8);
const WriteTicket Start(9);

const Row Rows[] = {
    {"AllOffConfirmed",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Confirmed, false);
     },
     false, true, false},
    {"AllOffAwaited", [](ManualControlState& s) { s.NoteStopSent(AllOff); }, false, false, true},
    {"AllOffRefused",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Refused, false);
     },
     true, false, true},
    // A later all-off that the drive confirms gives it back after all.
    {"AllOffRefusedThenConfirmed",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Refused, false);
         s.NoteStopSent(Neutral);
         s.NoteAnswer(Neutral, Answer::Confirmed, false);
     },
     false, true, false},
    {"AllOffUnheard",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::NoDrive, false);
     },
     true, false, true},
    {"AllOffNotQueued", [](ManualControlState& s) { s.NoteStopSent(WriteTicket()); }, true, false, true},
    // An all-off sent while the PC held nothing and owed nothing, for good
    // measure: lost, refused or never queued, it leaves the drive as it was.
    {"AllOffForGoodMeasureUnheardAndTheLinkLost",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff, false);
         s.NoteAnswer(AllOff, Answer::NoDrive, false);
         s.NoteLinkDown(false);
     },
     false, true, false},
    {"AllOffForGoodMeasureRefused",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff, false);
         s.NoteAnswer(AllOff, Answer::Refused, false);
     },
     false, true, false},
    {"AllOffForGoodMeasureNotQueued", [](ManualControlState& s) { s.NoteStopSent(WriteTicket(), false); }, false,
     true, false},
    {"OneOfTwoNeutralValuesRefused",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteStopSent(Neutral);
         s.NoteAnswer(AllOff, Answer::Confirmed, false);
         s.NoteAnswer(Neutral, Answer::Refused, false);
     },
     true, false, true},
    // A refused start leaves the drive where it was, under the PC's eyes.
    {"StartRefusedUnderOverride", [](ManualControlState& s) { s.NoteAnswer(Start, Answer::Refused, true); }, false,
     true, false},
    {"StartUnheardUnderOverride", [](ManualControlState& s) { s.NoteAnswer(Start, Answer::NoDrive, true); }, true,
     false, true},
    {"LinkLostUnderOverride", [](ManualControlState& s) { s.NoteLinkDown(true); }, true, false, true},
    {"LinkLostAfterAConfirmedAllOff",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Confirmed, false);
         s.NoteLinkDown(false);
     },
     false, true, false},
    {"CommandsDroppedUnderOverride", [](ManualControlState& s) { s.NoteCommandsDropped(true); }, true, false, true},
    {"CommandsDroppedWithTheAllOff",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteCommandsDropped(false);
     },
     true, false, true},
    // Long after manual control ended, nothing that is dropped was the PC's control.
    {"CommandsDroppedAfterAConfirmedAllOff",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Confirmed, false);
         s.NoteCommandsDropped(false);
     },
     false, true, false},
    {"GivenBackToItsDrive",
     [](ManualControlState& s) {
         s.NoteLinkDown(true);
         EXPECT_TRUE(s.TakeGiveBack(OwnDrive));
     },
     false, true, false},
    {"AnotherDriveAtTheAddress",
     [](ManualControlState& s) {
         s.NoteLinkDown(true);
         EXPECT_FALSE(s.TakeGiveBack(OtherDrive));
     },
     true, false, true},
    {"ClosedAnyway",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Refused, false);
         s.ForgetGiveBack();
     },
     false, true, false},
    // A drive that answers and refuses its stop is not sent it again at each answer; once its link fell and
    // returned it is.
    {"RefusedWhileTheLinkStands",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Refused, false);
         EXPECT_FALSE(s.TakeGiveBack(OwnDrive));
     },
     true, false, true},
    {"RefusedThenTheLinkFellAndReturned",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteAnswer(AllOff, Answer::Refused, false);
         s.NoteLinkDown(false);
         EXPECT_TRUE(s.TakeGiveBack(OwnDrive));
     },
     false, true, false},
    // A late refusal of an all-off sent before the user's Retry says nothing
    // of the all-off that the Retry sent and the drive confirmed.
    {"OldAllOffRefusedAfterARetryConfirmed",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.ForgetGiveBack();
         s.NoteStopSent(Neutral);
         s.NoteAnswer(Neutral, Answer::Confirmed, false);
         s.NoteAnswer(AllOff, Answer::Refused, false);
     },
     false, true, false},
    // Nor does the late confirmation of the old one confirm the new one.
    {"OldAllOffConfirmedWhileTheRetryIsAwaited",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.ForgetGiveBack();
         s.NoteStopSent(Neutral);
         s.NoteAnswer(AllOff, Answer::Confirmed, false);
     },
     false, false, true},
    // The user closed anyway, told: the all-off's answer that comes later
    // owes nothing again.
    {"ClosedAnywayThenTheAllOffUnheard",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.ForgetGiveBack();
         s.NoteAnswer(AllOff, Answer::NoDrive, false);
     },
     false, true, false},
    // The give-back sent when the link returned decides; a stop from before
    // the link fell that is answered late does not.
    {"StopFromBeforeTheLossAnsweredAfterTheGiveBack",
     [](ManualControlState& s) {
         s.NoteStopSent(AllOff);
         s.NoteLinkDown(false);
         EXPECT_TRUE(s.TakeGiveBack(OwnDrive));
         s.NoteStopSent(Neutral);
         s.NoteAnswer(Neutral, Answer::Confirmed, false);
         s.NoteAnswer(AllOff, Answer::NoDrive, false);
     },
     false, true, false},
    {"GiveBackSentAgainAndAwaited",
     [](ManualControlState& s) {
         s.NoteLinkDown(true);
         EXPECT_TRUE(s.TakeGiveBack(OwnDrive));
         s.NoteStopSent(AllOff);
     },
     false, false, true},
};

class ManualControlRules : public testing::TestWithParam<Row>
{
};
}

TEST_P(ManualControlRules, OweTheGiveBackOnlyWhileTheDriveMayStillBeThePCs)
{
    ManualControlState state;
    state.Confirm();
    state.NoteDrive(OwnDrive);
    GetParam().steps(state);
    EXPECT_EQ(GetParam().owed, state.IsGiveBackOwed());
    EXPECT_EQ(GetParam().stopConfirmed, state.IsStopConfirmed());
    EXPECT_EQ(GetParam().holdsWithoutOverride, state.HoldsDrive(false));
    EXPECT_TRUE(state.HoldsDrive(true));
    if (state.IsGiveBackOwed())
    {
        EXPECT_EQ(OwnDrive, state.GetOwedDrive()) << "owed to the drive that was lost";
        EXPECT_FALSE(state.IsOwedTo(OtherDrive));
    }
}

INSTANTIATE_TEST_SUITE_P(Events, ManualControlRules, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(ManualControlBeforeTheWarning, OwesNothing)
{
    // Nothing of the PC's ever reached the drive.
    ManualControlState state;
    state.NoteStopSent(WriteTicket());
    state.NoteAnswer(Start, Answer::NoDrive, false);
    state.NoteLinkDown(false);
    state.NoteCommandsDropped(false);
    EXPECT_FALSE(state.IsGiveBackOwed());
    EXPECT_TRUE(state.IsStopConfirmed());
}

namespace
{
struct GiveBackRow
{
    const char* name;
    // The answers to the give-back's two writes (AllOff, Neutral), in order,
    // from a drive whose link fell under manual control and returned.
    std::vector<std::pair<WriteTicket, Answer>> answers;
    // The user left the drive (Disconnect, close) before the answers came.
    bool forgotten;
    // The outcome after the last answer; none where nothing is to be said.
    std::optional<Answer> outcome;
    bool owed;
    // The give-back goes again at the link's next return.
    bool takenAtNextReturn;
};

const GiveBackRow GiveBackRows[] = {
    {"Confirmed", {{Neutral, Answer::Confirmed}, {AllOff, Answer::Confirmed}}, false, Answer::Confirmed, false, false},
    // Refused: still owed, sent again by the user's all-off, Disconnect or
    // close, or when the link falls and returns; not at each answer.
    {"Refused", {{AllOff, Answer::Refused}, {Neutral, Answer::Confirmed}}, false, Answer::Refused, true, false},
    // The link fell again: said when it returns and the drive answers.
    {"Unheard", {{AllOff, Answer::NoDrive}, {Neutral, Answer::NoDrive}}, false, Answer::NoDrive, true, true},
    {"Forgotten", {{AllOff, Answer::Refused}, {Neutral, Answer::Refused}}, true, std::nullopt, false, false},
    // An answer to a write from before the give-back decides nothing of it.
    {"OlderWriteAnswered", {{Start, Answer::Refused}}, false, std::nullopt, false, false},
};

class GiveBackAtTheLinksReturn : public testing::TestWithParam<GiveBackRow>
{
};
}

TEST_P(GiveBackAtTheLinksReturn, IsSaidOnceAllItsAnswersAreIn)
{
    const GiveBackRow& row = GetParam();
    ManualControlState state;
    state.Confirm();
    state.NoteDrive(OwnDrive);
    state.NoteLinkDown(true);
    ASSERT_TRUE(state.TakeGiveBack(OwnDrive));
    state.NoteStopSent(AllOff);
    state.NoteStopSent(Neutral);
    state.NoteGiveBackSent();
    if (row.forgotten)
        state.ForgetGiveBack();
    std::optional<ManualControlState::GiveBackOutcome> outcome;
    for (size_t i = 0; i < row.answers.size(); ++i)
    {
        const auto [ticket, answer] = row.answers[i];
        state.NoteAnswer(ticket, answer, true);
        const auto said = state.NoteGiveBackAnswer(ticket, answer, answer == Answer::Refused ? 17 : 0, 42);
        if (i + 1 < row.answers.size())
        {
            EXPECT_FALSE(said) << "said before the last answer";
        }
        else
            outcome = said;
    }
    ASSERT_EQ(row.outcome.has_value(), outcome.has_value());
    if (outcome)
    {
        EXPECT_EQ(*row.outcome, outcome->answer);
        if (outcome->answer == Answer::Refused)
        {
            EXPECT_EQ(17, outcome->code);
        }
    }
    EXPECT_EQ(row.owed, state.IsGiveBackOwed());
    EXPECT_EQ(row.takenAtNextReturn, state.TakeGiveBack(OwnDrive));
}

INSTANTIATE_TEST_SUITE_P(Answers, GiveBackAtTheLinksReturn, testing::ValuesIn(GiveBackRows),
                         [](const testing::TestParamInfo<GiveBackRow>& info) { return std::string(info.param.name); });
