#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"

#include <vector>

namespace
{
constexpr int64_t TagsPerSecond = 10000000;

// A store of two channels, channel 0 assigned, and its view.
struct ScopeDataTest : testing::Test
{
    kq::ScopeRawData store{ 64, 2, true };
    kqx::ScopeData scope{ store };

    ScopeDataTest() { store.SetChannelAssignment(0, 7); }

    // One record a value, at the given seconds (default: 10 ms apart).
    void Add(const std::vector<double>& values, double secondsApart = 0.01)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const double record[] = { values[i] };
            ASSERT_TRUE(store.AddSamplesTagged(record, 1, int64_t(i * secondsApart * TagsPerSecond)));
        }
    }
};
}

TEST_F(ScopeDataTest, DefaultsAndOutOfRangeChannels)
{
    EXPECT_EQ(kqx::ScopeData::StateReady, scope.GetState());
    EXPECT_EQ(2u, scope.GetChannelCount());
    EXPECT_DOUBLE_EQ(0.02, scope.GetSampleInterval());
    EXPECT_DOUBLE_EQ(1.0, scope.GetDuration());
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(1));
    EXPECT_EQ(*wxBLACK, scope.GetChannelInfo(1).GetColour());
    const int32_t counter = scope.Update();
    scope.SetChannelInfo(2, kqx::ScopeChannelInfo("x", "V", 1, *wxRED));
    scope.SetValuePerDiv(2, 5.0);
    EXPECT_EQ(counter, scope.Update());
    EXPECT_TRUE(scope.GetChannelInfo(2).GetName().empty());
    EXPECT_DOUBLE_EQ(0.0, scope.GetValuePerDiv(2));
    EXPECT_DOUBLE_EQ(0.0, scope.GetTopValue(2));
}

TEST_F(ScopeDataTest, AllocateTablesReturnsTheViewToItsDefaults)
{
    scope.SetComment("run 4");
    scope.SetSampleInterval(0.5);
    scope.SetValuePerDiv(0, 20.0);
    scope.SetChannelInfo(0, kqx::ScopeChannelInfo("Speed", "rpm", 1, *wxBLUE));
    scope.SetState(kqx::ScopeData::StateSampling);
    store.Init(8, 3, false);
    scope.AllocateTables();
    EXPECT_TRUE(scope.GetComment().empty());
    EXPECT_DOUBLE_EQ(0.02, scope.GetSampleInterval());
    EXPECT_EQ(kqx::ScopeData::StateReady, scope.GetState());
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(2));
    EXPECT_TRUE(scope.GetChannelInfo(0).GetName().empty());
}

TEST_F(ScopeDataTest, StoppingSetsTheDurationFromTheSamples)
{
    struct Case
    {
        double span;
        double duration;
    };
    for (const Case& c : std::vector<Case>{ { 2.37, 3.0 }, { 2.04, 2.0 }, { 0.0, 0.0 } })
    {
        SCOPED_TRACE(c.span);
        store.Clear();
        scope.SetState(kqx::ScopeData::StateSampling);
        Add({ 0.0, 1.0 }, c.span);
        scope.SetState(kqx::ScopeData::StateStopped);
        EXPECT_EQ(2u, scope.GetSampleCount());
        EXPECT_DOUBLE_EQ(c.duration, scope.GetDuration());
    }
}

TEST_F(ScopeDataTest, AutoScalingStepsUntilTheSamplesFit)
{
    struct Case
    {
        std::vector<double> samples;
        double start;
        double position;
        double result;
    };
    const std::vector<Case> cases = {
        { { -1.2, 3.7 }, 1.0, 0.0, 1.0 },   // 5 above and below the centre take them in
        { { -1.2, 7.3 }, 1.0, 0.0, 2.0 },   // one step: top 10
        { { -60.0 }, 3.0, 0.0, 20.0 },      // 3 -> 5 -> 10 -> 20: bottom -100
        { { 1000.0 }, 1.0, 5.0, 1.0 },      // the top sits at 0: no step helps
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        store.Clear();
        scope.SetAutoScale(true);
        scope.SetValuePerDiv(0, c.start);
        scope.SetPosition(0, c.position);
        scope.Update();
        Add(c.samples);
        scope.Update();
        EXPECT_DOUBLE_EQ(c.result, scope.GetValuePerDiv(0));
        EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(1)) << "inactive channels keep their scale";
    }
}

TEST_F(ScopeDataTest, AutoScalingSeesEachRecordOnceAndOnlyWhenOn)
{
    Add({ 7.3 });
    scope.Update();
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(0));
    scope.SetAutoScale(true);
    const double more[] = { 30.0 };
    ASSERT_TRUE(store.AddSamplesTagged(more, 1, TagsPerSecond));
    scope.Update();
    EXPECT_DOUBLE_EQ(10.0, scope.GetValuePerDiv(0));
    scope.SetValuePerDiv(0, 1.0);
    scope.Update();
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(0)) << "records already seen do not scale again";
}

TEST_F(ScopeDataTest, SampleTimesAndValues)
{
    Add({ 1.5, -0.25, 4.0 }, 0.5);
    scope.Update();
    const uint32_t first = store.GetFirstIndex();
    EXPECT_DOUBLE_EQ(0.5, scope.GetSampleTime(first + 1));
    EXPECT_DOUBLE_EQ(1.0, scope.GetLastSampleTime());
    EXPECT_DOUBLE_EQ(0.0, scope.GetSampleTime(first + 3));
    EXPECT_DOUBLE_EQ(-0.25, scope.GetValue(0, first + 1));
    EXPECT_DOUBLE_EQ(0.0, scope.GetValue(1, first + 1)) << "inactive channel";
    EXPECT_DOUBLE_EQ(0.0, scope.GetValue(0, first + 3));
}
