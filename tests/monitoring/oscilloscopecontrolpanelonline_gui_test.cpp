// The online panel's settings: a damaged configuration read back keeps every
// value within its limits (no recording of 0 ms, no division by 0), and the
// second family's drive text cannot lead the keys out of the panel's group.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/config.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

TEST(OscilloscopeControlPanelOnline, DamagedSettingsKeepToTheirLimits)
{
    struct Case
    {
        const char* what;
        const char* time;
        const char* duration;
        const char* interval;
        const char* scale;
        const char* position;
        double durationSeconds, intervalSeconds, scaleValue, positionValue;
    };
    const std::vector<Case> cases = {
        { "no numbers", "abc", "x", "y", "z", "w", 60, 0.02, 1, 0 },
        { "zeros", "0", "0", "0", "0", "0", 1, 0.02, 1, 0 },
        { "negative", "-1", "-5", "-0.5", "-3", "-99", 1, 0.02, 1, -5 },
        { "too large", "1e9", "1e9", "100", "250", "7.5", 345600, 30, 250, 5 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kqtest::ScopedConfig config;
        const wxString group = "/LastRun/WndOscilloscopeControlPanelOnline/";
        config.Config().Write(group + "NumberOfChannels", 1);
        config.Config().Write(group + "TimeValue", wxString(c.time));
        config.Config().Write(group + "TimeUnit", wxString("s/div"));
        config.Config().Write(group + "DurationValue", wxString(c.duration));
        config.Config().Write(group + "DurationUnit", wxString("s"));
        config.Config().Write(group + "SampleRate", wxString(c.interval));
        config.Config().Write(group + "Scale0", wxString(c.scale));
        config.Config().Write(group + "Position0", wxString(c.position));
        config.Config().Write(group + "PositionX", wxString("x"));

        MovrixOscilloscopeDocument document;
        kqx::ScopeData* scope = document.CreateScopeData(0x60000, 4);
        wxFrame frame(nullptr, wxID_ANY, "Oscilloscope");
        auto panel = std::make_unique<OscilloscopeControlPanelOnline>(scope, &document, &frame);
        const double time = panel->GetTimePerDivisionSeconds();
        EXPECT_GE(time, 0.01);
        EXPECT_LE(time, 43200);
        EXPECT_DOUBLE_EQ(time, scope->GetTimePerDiv());
        EXPECT_DOUBLE_EQ(c.durationSeconds, panel->GetDurationSeconds());
        EXPECT_DOUBLE_EQ(c.intervalSeconds, panel->GetSampleIntervalField()->GetValue());
        EXPECT_GT(panel->EstimateSampleCount(), 1u);
        EXPECT_DOUBLE_EQ(c.scaleValue, scope->GetValuePerDiv(0));
        EXPECT_DOUBLE_EQ(c.positionValue, scope->GetPosition(0));
        EXPECT_DOUBLE_EQ(0, scope->GetPositionX());
        panel.reset();
        kqtest::FlushEvents();
    }
}

TEST(OscilloscopeControlPanelOnline, SettingsPrefixes)
{
    struct Case
    {
        bool firstFamily;
        const char* driveText;
        const char* prefix;
    };
    const std::vector<Case> cases = {
        { true, "QX 4/7", "" },
        { false, "NX-2200", "NX-2200" },
        { false, "../../Paths/NX", "..%2F..%2FPaths%2FNX" },
        { false, "a\\b 100%", "a%5Cb 100%25" },
        { false, "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.prefix, OscilloscopeControlPanelOnline::SettingsPrefix(c.firstFamily, c.driveText)) << c.driveText;
}
