// The online oscilloscope's control panel on a second-family drive of the
// drive emulator: a channel given a signal, a scale of its own, switched off
// and given a signal again shows the scale and offset it is drawn with.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/spinbutton.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>

// Drives the online control panel in a shown window against an emulated second-family drive. The
// document is read from the drive first, because it makes the scope data that the panel then shows
// and changes. Each call on the panel is checked in the channel's fields, and at the end also in
// the scope data, so the two must agree. The frame owns the panel and has to go before the
// document, to which the panel holds a pointer.
TEST(OscilloscopeOnSecondFamily, AChannelSwitchedOffAndOnAgainShowsItsScaleAndOffset)
{
    using kqtest::NubraxoLine;
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line{ports, 18};
    ASSERT_TRUE(line.Emulator().IsRunning());
    nxtest::TestNubraxoDocument doc;
    ASSERT_NO_FATAL_FAILURE(nxtest::ReadToOnline(doc, line.PortText(NubraxoLine::StandardDrive)));
    kqx::ScopeData* scope = doc.CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxPoint(20, 20), wxSize(420, 860));
    auto* panel = new OscilloscopeControlPanelOnline(scope, &doc, frame);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->Show();
    frame->Show();
    frame->Layout();
    kqtest::WaitUntilPlaced(frame);

    const auto& sources = panel->GetChannelSources();
    // Guards the indexing of sources[0] and sources[1] below.
    ASSERT_GE(sources.size(), 3u) << "the drive offers signals";
    const auto shown = [](kqx::DoubleWithUnitCtrl* field) { return field->GetLabel().ToStdString(); };
    const auto& fields = panel->GetChannelControls().at(0);
    panel->ApplyChannelSource(0, sources[0].id);
    EXPECT_EQ("1", shown(fields.scale)) << "a first signal's scale";
    EXPECT_EQ("0", shown(fields.position));
    panel->SetChannelValuePerDiv(0, 5.0);
    panel->SetChannelPosition(0, 2.0);
    // The first 0 is the channel, the second the source id, which switches the channel off: its
    // fields go blank.
    panel->ApplyChannelSource(0, 0);
    EXPECT_EQ("", shown(fields.scale));
    EXPECT_EQ("", shown(fields.position));
    panel->ApplyChannelSource(0, sources[1].id);
    // The condition never holds, so events run for the full 300 ms and a late update that
    // overwrites the fields would still be caught.
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "oscilloscope_second_family_channel_on_again");
    EXPECT_TRUE(fields.scaleSpin->IsEnabled());
    EXPECT_TRUE(fields.positionSpin->IsEnabled());
    EXPECT_TRUE(fields.shown->GetValue());
    EXPECT_EQ("5", shown(fields.scale));
    EXPECT_EQ("2", shown(fields.position));
    // The store kept 5 and 2 while the channel was off, although the signal given afterwards is
    // another one.
    EXPECT_DOUBLE_EQ(5.0, scope->GetValuePerDiv(0));
    EXPECT_DOUBLE_EQ(2.0, scope->GetPosition(0));
    EXPECT_EQ(scope->GetChannelInfo(0).GetPerDivText().ToStdString(),
              (fields.scale->GetLabel() + " " + fields.scale->GetUnit()).ToStdString());
    // Destroy only schedules the deletion of a top-level window; flushing the events carries it
    // out while the document still exists.
    frame->Destroy();
    kqtest::FlushEvents();
    doc.StopCommunication();
}
