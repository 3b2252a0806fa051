/*
 * Puts every instrument widget on one frame, feeds each a fixed value or curve and saves a picture
 * of the result. The checks cover only that the frame becomes active and that a screenshot path
 * comes back; how the widgets look is left to the eye. The widgets are children of the panel or
 * the frame, so destroying the frame at the end removes them too. Layout that depends on the shown
 * window is done after activation, and the picture is taken after waiting for the meter's
 * animation.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/awxled.h"
#include "common.wx/widgets/bargraphcontrol.h"
#include "common.wx/widgets/circularmeter.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "common.wx/widgets/xygraphcontrol.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cmath>

namespace
{
// One panel with every instrument, as a control panel would show them; the
// screenshot is looked at, not compared.
TEST(InstrumentPanel, ShowsEveryInstrument)
{
    // Declared first, so it is destroyed last: the frame is taken down and the events are flushed
    // while this object still exists.
    kqtest::ScopedConfig config;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "instruments", wxPoint(20, 20), wxSize(1040, 620));
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(236, 236, 236));

    kq::PropertyMap gaugeSettings;
    gaugeSettings.SetDouble("start value", -100);
    gaugeSettings.SetDouble("end value", 100);
    gaugeSettings.SetDouble("marker increment", 5);
    gaugeSettings.SetULong("thick marker factor", 4);
    gaugeSettings.SetULong("medium marker factor", 2);
    gaugeSettings.SetULong("scale text factor", 4);
    gaugeSettings.SetString("unit", "%");
    gaugeSettings.SetBool("show extra unit", true);
    gaugeSettings.SetString("label", "Motor load torque");
    gaugeSettings.SetULong("color pointer", 0x0000C0);
    gaugeSettings.SetULong("color value", 0x404040);
    gaugeSettings.SetLong("prec", 1);
    auto* gauge = new kqx::CircularGaugeControl(gaugeSettings, panel, wxID_ANY, wxPoint(10, 10), wxSize(240, 240));
    // 37.5 lies inside -100 to 100 and is no multiple of the marker increment 5, so the pointer
    // belongs between two markers.
    gauge->SetValue(37.5);

    kq::PropertyMap meterSettings;
    meterSettings.SetDouble("limit_lo", 0);
    meterSettings.SetDouble("limit_hi", 1450);
    meterSettings.SetString("unit", "rpm");
    meterSettings.SetString("label", "Speed");
    meterSettings.SetLong("prec", 0);
    meterSettings.SetLong("gauge style", 1);
    meterSettings.SetULong("color gauge background", 0xF0F8FF);
    auto* meter = new kqx::CircularMeter(meterSettings, panel, wxID_ANY, wxPoint(260, 10), wxSize(240, 240));
    meter->SetValue(980);

    auto* bar = new kqx::BarGraphControl(panel, wxID_ANY, "", wxPoint(510, 10), wxSize(110, 240));
    bar->SetMaxValue(10000);
    bar->SetTextAlign(wxALIGN_CENTER_HORIZONTAL);
    bar->SetBackgroundColour(*wxWHITE);
    bar->SetBarColour(wxColour(40, 120, 200));
    bar->SetValue(6200);
    // The text is set apart from the value: 6200 of 10000 fills 62 percent of the bar, while the
    // label is free text.
    bar->SetText("31.0 A");

    auto* graph = new kqx::XYGraphControl(panel, wxID_ANY, "", wxPoint(630, 10), wxSize(390, 240));
    graph->SetBackgroundColour(*wxWHITE);
    // After the curve index come the lower x and y, then the upper x and y. Limits of 1.2 leave a
    // margin around the sine, which reaches 1.
    graph->SetRange(0, 0, -1.2, 6.3, 1.2);
    graph->SetRange(1, 0, -1.2, 6.3, 1.2);
    graph->SetCurveColour(0, wxColour(200, 0, 0));
    graph->SetCurveColour(1, wxColour(0, 120, 0));
    graph->SetPenWidth(1, 2);
    for (int i = 0; i <= 200; ++i)
    {
        // 201 points run from 0 to 6.3, just past one full turn of about 6.283; i = 100 gives
        // 3.15.
        const double t = i * 6.3 / 200;
        graph->AddPoint(0, t, std::sin(t));
        graph->AddPoint(1, t, 0.6 * std::cos(2 * t));
    }

    int x = 10;
    for (int state : {1, 1, 1, 0, 2})
    {
        auto* led = new awxLed(panel, wxPoint(x, 270), wxSize(20, 20));
        // Static, so the count goes on if the test is repeated in the same process. The first run
        // gives the colours 1, 2, 3, 1, 2.
        static int colour = 0;
        led->SetColour(colour++ % 3 + 1);
        led->SetState(state);
        x += 30;
    }
    // The button takes no position of its own: it is placed afterwards.
    auto* button = new wxGradientButton(panel, wxID_ANY, "Start drive", wxDefaultPosition, wxSize(150, 28));
    button->Move(10, 310);
    auto* refresh = new kqx::RefreshTimerCtrl(panel, wxID_ANY);
    refresh->Move(10, 360);

    auto* tasks = new kqx::TaskBar(panel);
    tasks->SetSize(260, 270, 220, 300);
    const int tools = tasks->AddItem(6100, "group", "Parameters");
    tasks->AddItem(6101, "group", "Monitoring");
    // The cast is unchecked and relies on FindItem giving a TaskBarItemGroup for the index that
    // AddItem returned.
    auto* group = static_cast<kqx::TaskBarItemGroup*>(tasks->FindItem(tools));
    group->AddItem(7001, "Read everything", wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_MENU, wxSize(16, 16)));
    group->AddItem(7002, "Write changes", wxArtProvider::GetBitmap(wxART_GO_UP, wxART_MENU, wxSize(16, 16)));
    tasks->ExpandItem(tools);

    auto* status = new kqx::StatusBar(frame);
    frame->SetStatusBar(status);
    status->SetStatusText("Reading parameters", 0);
    status->GetTextField(6200)->SetValue("P1");
    status->GetGauge()->SetValue(40);
    status->SetConnectionState(2);

    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    // The height of 300 was provisional. The best height is asked for only now, with the group
    // expanded and the frame active.
    tasks->SetSize(260, 270, 220, tasks->GetBestSize().y + 4);
    // The result is ignored: if the meter still moves after 3000 ms, the picture is taken anyway.
    kqtest::RunEventsUntil([&] { return !meter->IsAnimating(); }, 3000);
    const wxString path = kqtest::SaveScreenshot(frame, "instruments");
    EXPECT_FALSE(path.empty());
    frame->Destroy();
    kqtest::FlushEvents();
}
}
