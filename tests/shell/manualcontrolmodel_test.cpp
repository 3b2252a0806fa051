// The model that the program's manual control is held against: the rules it
// states on short sequences of acts, and over random ones that the motor
// runs only when the last act that decides it was Start, with the on/off
// under the PC's override, and no stop since.
#include "manualcontrolmodel.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <vector>

namespace
{
using shelltest::ManualControlModel;
using Act = ManualControlModel::Act;

struct Move
{
    Act act;
    Act within;
};

struct Sequence
{
    const char* name;
    std::vector<Move> moves;
    // After the last act.
    bool runs;
    bool holds;
    int notConfirmedSaid;
    int givenBackSaid;
};

const Sequence Sequences[] = {
    {"StartUnderOverrideRuns", {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}}, true, true, 0, 0},
    {"StartWithoutOverrideIsNotKept", {{Act::Start, Act::Stop}, {Act::TickOnOff, Act::Stop}}, false, true, 0, 0},
    {"UntickStops", {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::UntickOnOff, Act::Stop}}, false,
     false, 0, 0},
    {"TickAgainStartsNothing",
     {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::UntickOnOff, Act::Stop}, {Act::TickOnOff, Act::Stop}},
     false, true, 0, 0},
    {"UntickOfTheSetpointRunsOn",
     {{Act::TickOnOff, Act::Stop}, {Act::TickSetpoint, Act::Stop}, {Act::Start, Act::Stop},
      {Act::UntickSetpoint, Act::Stop}},
     true, true, 0, 0},
    {"AllOffGivesBack", {{Act::TickSetpoint, Act::Stop}, {Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop},
                         {Act::AllOff, Act::Stop}},
     false, false, 0, 0},
    {"StopWhileSilentIsSaidAndTheReturnGivesBack",
     {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Silence, Act::Stop}}, false, false, 1, 1},
    {"SilenceWithNothingHeldSaysNothing", {{Act::Silence, Act::SwitchView}}, false, false, 0, 0},
    {"RefusedGiveBackAtTheLinksReturnIsSaidAndOwed",
     {{Act::TickSetpoint, Act::Stop}, {Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Silence, Act::Refusal}},
     true, true, 1, 0},
    {"StartLostWithTheLineStartsNothingAndIsGivenBack", {{Act::TickOnOff, Act::Stop}, {Act::Silence, Act::Start}},
     false, false, 0, 1},
    {"TickLostWithTheLineIsGivenBack", {{Act::Silence, Act::TickOnOff}}, false, false, 0, 1},
    {"RefusalAtTheLinksReturnWithNothingHeldSaysNothing", {{Act::Silence, Act::Refusal}}, false, false, 0, 0},
    {"RefusedStartStartsNothingAndOwesNothing",
     {{Act::TickOnOff, Act::Stop}, {Act::Refusal, Act::Start}}, false, true, 0, 0},
    {"RefusedStopKeepsTheMotorAndIsOwed",
     {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Refusal, Act::Stop}}, true, true, 1, 0},
    {"ConfirmedStopEndsWhatWasOwed",
     {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Refusal, Act::Stop}, {Act::Stop, Act::Stop}},
     false, true, 0, 0},
    {"RefusedAllOffGivesBackAllButTheOnOff",
     {{Act::TickInput, Act::Stop}, {Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Refusal, Act::AllOff}},
     true, true, 1, 0},
    {"DisconnectGivesBack", {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Disconnect, Act::Stop},
                             {Act::Connect, Act::Stop}},
     false, false, 0, 0},
    {"ResetAfterAFaultStartsNothing",
     {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::Fault, Act::Stop}, {Act::Reset, Act::Stop}}, false,
     true, 0, 0},
    {"CloseOfADocumentLostToAnotherDriveSaysTheStop",
     {{Act::TickOnOff, Act::Stop}, {Act::Start, Act::Stop}, {Act::OtherDrive, Act::Stop}, {Act::Close, Act::Stop}},
     false, false, 1, 0},
};

class ManualControlModelSequences : public testing::TestWithParam<Sequence>
{
};

TEST_P(ManualControlModelSequences, HoldWhatTheDriveShould)
{
    const Sequence& sequence = GetParam();
    ManualControlModel model(true);
    for (const Move& move : sequence.moves)
    {
        ASSERT_TRUE(model.Offers(move.act, move.within)) << ManualControlModel::Name(move.act);
        model.Do(move.act, move.within);
    }
    EXPECT_EQ(sequence.runs, model.Runs());
    EXPECT_EQ(sequence.holds, model.Holds());
    EXPECT_EQ(sequence.notConfirmedSaid, model.NotConfirmedSaid());
    EXPECT_EQ(sequence.givenBackSaid, model.GivenBackSaid());
}

INSTANTIATE_TEST_SUITE_P(Acts, ManualControlModelSequences, testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// Start is offered while the motor stands, with the on/off under the PC's
// override or without it (then it starts nothing), never while it runs.
TEST(ManualControlModelOffers, StartWhileTheMotorStands)
{
    ManualControlModel model(false);
    EXPECT_TRUE(model.Offers(Act::Start));
    model.Do(Act::Start);
    EXPECT_FALSE(model.Runs());
    EXPECT_TRUE(model.Offers(Act::Start));
    model.Do(Act::TickOnOff);
    model.Do(Act::Start);
    EXPECT_TRUE(model.Runs());
    EXPECT_FALSE(model.Offers(Act::Start));
}

// The way an act under the line's noise went: the act's answer lost, the
// link lost and returned (a give-back said).
struct NoiseWay
{
    const char* name;
    bool heldBefore;
    bool givenBack;
    bool unconfirmed;
    // After the act.
    bool holds;
    int notConfirmedSaid;
    int givenBackSaid;
};

const NoiseWay NoiseWays[] = {
    {"Clean", true, false, false, false, 0, 0},
    {"AnswerLost", true, false, true, true, 1, 0},
    {"LinkLost", true, true, true, false, 1, 1},
    {"LinkLostAfterTheAnswer", true, true, false, false, 0, 1},
    // An all-off sent for good measure owes nothing: whatever the program
    // said of it is more than happened.
    {"AnswerLostWithNothingHeld", false, false, true, false, 0, 0},
    {"LinkLostWithNothingHeld", false, true, true, false, 0, 0},
};

class ManualControlModelNoise : public testing::TestWithParam<NoiseWay>
{
};

TEST_P(ManualControlModelNoise, AnAllOffGoesTheWayTheProgramTook)
{
    const NoiseWay& way = GetParam();
    ManualControlModel model(false);
    if (way.heldBefore)
        model.Do(Act::TickSetpoint);
    ASSERT_TRUE(model.Offers(Act::Noise, Act::AllOff));
    model.DoUnderNoise(Act::AllOff, way.givenBack, way.unconfirmed);
    EXPECT_FALSE(model.Runs());
    EXPECT_FALSE(model.SetpointOverridden());
    EXPECT_EQ(way.holds, model.Holds());
    EXPECT_EQ(way.notConfirmedSaid, model.NotConfirmedSaid());
    EXPECT_EQ(way.givenBackSaid, model.GivenBackSaid());
}

INSTANTIATE_TEST_SUITE_P(Ways, ManualControlModelNoise, testing::ValuesIn(NoiseWays),
                         [](const testing::TestParamInfo<NoiseWay>& info) { return info.param.name; });

const std::vector<Act> Acts = {
    Act::TickOnOff,  Act::UntickOnOff, Act::TickSetpoint,   Act::UntickSetpoint, Act::TickInput,    Act::UntickInput,
    Act::TypeSetpoint, Act::Start,     Act::Stop,           Act::AllOff,         Act::InputStart,   Act::InputStop,
    Act::SwitchView, Act::ReadEverything, Act::Write,       Act::Disconnect,     Act::Connect,      Act::Close,
    Act::Silence,    Act::Refusal,     Act::Restart,        Act::Fault,          Act::Reset,        Act::OtherDrive,
    Act::SecondWindow, Act::CloseSecondWindow, Act::Noise, Act::Unplug,
    Act::CloseBox, Act::FileExit, Act::Terminated};
const std::vector<Act> Withins = {Act::Stop, Act::AllOff, Act::SwitchView, Act::ReadEverything, Act::Refusal,
                                 Act::Start, Act::TickOnOff};

// Over any sequence that the model offers, the motor runs exactly when the
// last act that decides it was Start under the on/off's override, or when a
// stop since then was refused (and said, and is owed).
RC_GTEST_PROP(ManualControlModelProperty, TheMotorRunsOnlyAfterStartAndNoStopSince, (bool firstFamily))
{
    ManualControlModel model(firstFamily);
    bool startedLast = false;
    const int count = *rc::gen::inRange(1, 40);
    for (int i = 0; i < count; ++i)
    {
        const Act act = *rc::gen::elementOf(Acts);
        const Act within = *rc::gen::elementOf(Withins);
        if (!model.Offers(act, within))
            continue;
        const bool refused = act == Act::Refusal && within != Act::Start;
        const bool overridden = model.OnOffOverridden();
        model.Do(act, within);
        // A Start without the override starts nothing.
        if (act == Act::Start)
            startedLast = overridden;
        else if (!refused && (act == Act::Stop || act == Act::UntickOnOff || act == Act::AllOff ||
                              act == Act::Disconnect || act == Act::Close || act == Act::Restart || act == Act::Unplug ||
                              act == Act::CloseBox || act == Act::FileExit || act == Act::Terminated ||
                              act == Act::Fault || act == Act::OtherDrive || act == Act::Noise ||
                              (act == Act::Silence && !model.Runs())))
            startedLast = false;
        RC_ASSERT(model.Runs() == startedLast);
        // A stop that the drive did not confirm is said.
        if (refused)
            RC_ASSERT(model.NotConfirmedSaid() == 1);
        RC_ASSERT(!model.Runs() || model.OnOffOverridden());
    }
}

// A tick lost with the line: given back at the link's return where the
// program says so, or taken by the drive late where nothing else was held;
// whatever else the PC held is given back whatever the program says.
TEST(ManualControlModelSilentTick, GoesTheWayTheProgramTookOrIsGivenBack)
{
    ManualControlModel late(true);
    late.DoSilentTick(false);
    EXPECT_TRUE(late.OnOffOverridden());
    EXPECT_EQ(0, late.GivenBackSaid());
    ManualControlModel givenBack(true);
    givenBack.DoSilentTick(true);
    EXPECT_FALSE(givenBack.Holds());
    EXPECT_EQ(1, givenBack.GivenBackSaid());
    ManualControlModel held(true);
    held.Do(Act::TickSetpoint);
    held.DoSilentTick(false);
    EXPECT_FALSE(held.Holds());
    EXPECT_EQ(1, held.GivenBackSaid());
}
}
