// The trends schematic on the simulated drive: opened from the cockpit, its
// time graph records the drive's values and writes their means, which are no
// edit of the user's (closing the document asks nothing), the V/f line
// follows the rated voltage and the XY trace follows the voltage against the
// frequency.
#include <gtest/gtest.h>

#include "common.wx/widgets/xygraphcontrol.h"
#include "control/controlitemclickable.h"
#include "control/controlitemtimegraph.h"
#include "control/controlitemwithled.h"
#include "control/controlitemxygraph.h"
#include "control/controlitemxytimegraph.h"
#include "control/xygraphwithmeanvalue.h"
#include "movrix/movrixdevicedocument.h"
#include "shell/schematicdialog.h"
#include "shell/schematicmainpanel.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <map>
#include <memory>

namespace
{
// Parameter ids, not item positions: the tests pass them to the document to read values, and the
// last one is also compared with GetParamObjId to find the switch on the panel.
const uint32_t RatedVoltageId = 0x20144;
const uint32_t MeanFrequencyId = 0x110511;
const uint32_t RecordTrendsId = 0x110502;

// Gives the first item on the panel that is an Item or derives from it, so with several the
// panel's order decides. Without a match it gives null, which the callers assert against before
// use.
template <class Item>
Item* FindItem(SchematicDialog& dialog)
{
    for (ControlItem* item : dialog.GetPanel()->GetItems())
    {
        if (auto* found = dynamic_cast<Item*>(item))
            return found;
    }
    return nullptr;
}

// The scales a graph lays out: each label inside the graph, off the plot and
// off every other label; counted by kind.
struct Scales
{
    int xLabels = 0;
    // Keyed by curve index. A second unit label for the same curve would replace the first.
    std::map<int, wxString> units;
    // Counts only labels that are not units. A curve without value labels has no entry here, so
    // look it up with count before at.
    std::map<int, int> values;
};

// Uses EXPECT throughout, so one misplaced label does not stop the check of the rest, and the
// caller still gets complete counts. xUnit is the ending each x label must have, leading space
// included, as in " s".
Scales ScalesOf(const kqx::XYGraphControl& graph, const wxString& xUnit)
{
    Scales found;
    const kqx::GraphAxisLayout scales = graph.LayoutScales();
    // Built from a size alone, the rectangle starts at 0,0, so the labels are compared in the
    // graph's own coordinates.
    const wxRect client(graph.GetClientSize());
    for (size_t i = 0; i < scales.labels.size(); ++i)
    {
        const kqx::GraphAxisLabel& label = scales.labels[i];
        SCOPED_TRACE(label.text.ToStdString());
        EXPECT_TRUE(client.Contains(label.rect)) << "inside the graph";
        EXPECT_FALSE(label.rect.Intersects(scales.plot)) << "off the plot";
        // Starting at i + 1 compares each pair once and no label with itself: four labels give six
        // comparisons.
        for (size_t j = i + 1; j < scales.labels.size(); ++j)
            EXPECT_FALSE(label.rect.Intersects(scales.labels[j].rect)) << scales.labels[j].text;
        // This test has to come first: an x label that is no unit would otherwise be counted as a
        // curve's value under the key XAxis.
        if (label.curve == kqx::GraphAxisLabel::XAxis)
        {
            ++found.xLabels;
            EXPECT_TRUE(label.text.EndsWith(xUnit));
        }
        else if (label.unit)
            found.units[label.curve] = label.text;
        else
            ++found.values[label.curve];
    }
    return found;
}

class TrendsSchematicTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        // Image handlers are global to the process, so a later test finds the PNG handler and does
        // not register them all again.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
};
}

TEST_F(TrendsSchematicTest, TheCockpitOpensTheTrendsWhoseGraphsFollowTheSimulatedDrive)
{
    std::unique_ptr<MovrixDeviceDocument> document;
    ASSERT_TRUE(OpenSimulator(document));
    ASSERT_FALSE(document->IsModified());
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "trends", wxPoint(0, 0), wxSize(400, 300));
    ASSERT_TRUE(kqtest::ShowAndWait(frame));
    bool shown = false;
    // Receives the dialog that the cockpit's link opens and checks it there. A failed ASSERT
    // leaves only this lambda, with shown still false, so the wait after Activate fails as well.
    const auto previous = SchematicDialog::SetDialogRunner([&](wxDialog* opened) {
        auto* trends = wxDynamicCast(opened, SchematicDialog);
        ASSERT_NE(nullptr, trends);
        auto* timeGraph = FindItem<ControlItemTimeGraph>(*trends);
        auto* vf = FindItem<ControlItemXYGraph>(*trends);
        auto* trace = FindItem<ControlItemXYTimeGraph>(*trends);
        ASSERT_TRUE(timeGraph && vf && trace);
        trends->SetSize(wxSize(1100, 760));
        trends->Show();
        EXPECT_FALSE(timeGraph->IsPaused());
        EXPECT_EQ(30.0, timeGraph->GetTimeWindow());
        const kqx::XYGraphCurve& frequency = timeGraph->GetGraph()->GetCurve(0);
        const kqx::XYGraphCurve& traced = trace->GetGraph()->GetCurve(0);
        // The checks below need recorded samples, so both the recorder and the trace must first
        // hold 30 points.
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] { return frequency.GetCount() >= 30 && traced.GetCount() >= 30; }, 20000));
        EXPECT_LT(0u, timeGraph->GetGraph()->GetCurve(3).GetCount());
        // Reading the parameter back through the document shows that the graph's mean has arrived
        // there, not merely been computed.
        EXPECT_DOUBLE_EQ(timeGraph->GetGraph()->GetMean(0, -1.0),
                         document->GetParameterDouble(MeanFrequencyId, "value", -1.0));
        EXPECT_FALSE(document->IsModified()) << "the means are the program's own values";
        const kqx::XYGraphCurve& line = vf->GetGraph()->GetCurve(0);
        // With 51 points the indices run from 0 to 50, so GetY(50) below is the end of the line:
        // it must reach yMax, which equals the rated voltage.
        EXPECT_EQ(51u, line.GetCount());
        EXPECT_EQ(document->GetParameterDouble(RatedVoltageId, "value", 0.0), line.yMax);
        EXPECT_NEAR(line.yMax, line.GetY(50, 0.0), 1e-6);
        kqtest::FlushEvents();
        kqtest::SaveScreenshot(trends, "trends_schematic");
        shown = true;
        opened->Destroy();
    });
    {
        // The dialog lives on the stack with the frame as its parent. The inner scope ends it
        // before the frame is destroyed, since a parent deletes the children it still has.
        SchematicDialog cockpit(document.get(), "cockpit.xml", frame);
        cockpit.Show();
        kqtest::FlushEvents();
        ControlItemClickable* link = nullptr;
        for (ControlItem* item : cockpit.GetPanel()->GetItems())
        {
            auto* clickable = dynamic_cast<ControlItemClickable*>(item);
            if (clickable && clickable->GetCommand() == "schematic(trends.xml)")
                link = clickable;
        }
        ASSERT_NE(nullptr, link) << cockpit.GetPanel()->GetItems().size() << " items";
        kqtest::SaveScreenshot(&cockpit, "trends_cockpit_link");
        link->Activate();
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return shown; }, 30000));
    }
    // The lambda refers to locals of this test, so it must not stay installed after the test
    // returns.
    SchematicDialog::SetDialogRunner(previous);
    frame->Destroy();
}

// The run switch of the recorder is shown as what it is, on or off, with its
// button, not as the number 1; and the graphs carry their scales: the
// recorder's time under the plot and each curve's values in its unit beside
// it, the frequency and the voltage on the V/f line and the trace; none of
// them on another or on the plot, all inside the graph.
TEST_F(TrendsSchematicTest, TheRecordingSwitchIsAnOnOffLedAndTheGraphHasTimeAndValueScales)
{
    std::unique_ptr<MovrixDeviceDocument> document;
    ASSERT_TRUE(OpenSimulator(document));
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "trends", wxPoint(0, 0), wxSize(400, 300));
    ASSERT_TRUE(kqtest::ShowAndWait(frame));
    {
        SchematicDialog trends(document.get(), "trends.xml", frame);
        trends.SetSize(wxSize(1100, 760));
        trends.Show();
        kqtest::FlushEvents();
        ControlItem* record = nullptr;
        // Searched by parameter rather than by type, so a switch shown as another kind of item is
        // still found and its value appears in the failure message.
        for (ControlItem* item : trends.GetPanel()->GetItems())
        {
            if (item->GetParamObjId() == RecordTrendsId)
                record = item;
        }
        ASSERT_NE(nullptr, record);
        auto* led = dynamic_cast<ControlItemWithLed*>(record);
        ASSERT_NE(nullptr, led) << "shown as " << record->GetValue().ToString();
        auto* timeGraph = FindItem<ControlItemTimeGraph>(trends);
        ASSERT_NE(nullptr, timeGraph);
        // The fallback is the opposite of what is expected, here 0 against 1 and after the press 1
        // against 0, so a value that cannot be read fails the check.
        EXPECT_EQ(1, led->GetValue().ToInt32(0));
        ASSERT_NE(nullptr, led->GetButton()) << "the user switches the recording";
        EXPECT_FALSE(timeGraph->IsPaused());
        wxCommandEvent pressed(wxEVT_BUTTON, led->GetButton()->GetId());
        pressed.SetEventObject(led->GetButton());
        led->GetButton()->GetEventHandler()->ProcessEvent(pressed);
        // The press takes effect through the event loop, so the parameter and the LED are read
        // only once the graph has paused.
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return timeGraph->IsPaused(); }, 5000));
        EXPECT_FALSE(document->GetParameterBool(RecordTrendsId, "value", true));
        EXPECT_EQ(0, led->GetValue().ToInt32(1));
        // The second press also serves the rest of the test: the graph must record again to reach
        // the ten points awaited below.
        led->GetButton()->GetEventHandler()->ProcessEvent(pressed);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !timeGraph->IsPaused(); }, 5000));

        const XYGraphWithMeanValue* graph = timeGraph->GetGraph();
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return graph->GetCurve(0).GetCount() >= 10; }, 20000));
        {
            SCOPED_TRACE("the recorder");
            const Scales scales = ScalesOf(*graph, " s");
            EXPECT_GE(scales.xLabels, 3) << "the time window's scale";
            // Comparing whole maps also fails on a missing curve or an extra one.
            const std::map<int, wxString> expectedUnits = {{0, "Hz"}, {1, "A"}, {2, "V"}, {3, "Nm"}};
            EXPECT_EQ(expectedUnits, scales.units);
            for (int curve = 0; curve < 4; ++curve)
                EXPECT_GE(scales.values.count(curve) ? scales.values.at(curve) : 0, 3) << "curve " << curve;
        }
        // The V/f line and the trace: frequency under the plot, voltage beside it.
        auto* vf = FindItem<ControlItemXYGraph>(trends);
        auto* trace = FindItem<ControlItemXYTimeGraph>(trends);
        ASSERT_TRUE(vf && trace);
        // Both graphs must meet the same expectations: x labels ending in " Hz", and volts for
        // curve 0 as the only unit.
        for (const kqx::XYGraphControl* xy : {vf->GetGraph(), trace->GetGraph()})
        {
            SCOPED_TRACE(xy == vf->GetGraph() ? "the V/f line" : "the trace");
            const Scales scales = ScalesOf(*xy, " Hz");
            EXPECT_GE(scales.xLabels, 3);
            EXPECT_EQ((std::map<int, wxString>{{0, "V"}}), scales.units);
            EXPECT_GE(scales.values.count(0) ? scales.values.at(0) : 0, 3);
        }
        kqtest::SaveScreenshot(&trends, "trends_schematic_scales");
    }
    frame->Destroy();
}
