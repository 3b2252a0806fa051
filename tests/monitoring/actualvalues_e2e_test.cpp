// The actual values of a second-family drive of the emulator, read to
// online: the window and the pane show the hint to drag values to the side
// bar on yellow above the drive's values, which they read once.
#include <gtest/gtest.h>

#include "common.wx/widgets/textwithunitctrl.h"
#include "control/controlitem.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/testsupport.h"

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <functional>

namespace
{
// The frame reads only while it has a view.
class BareView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

// How many of the items' value fields show a value.
int FilledValues(const std::vector<ControlItem*>& items)
{
    int filled = 0;
    std::function<void(wxWindow*)> count = [&](wxWindow* window) {
        if (auto* field = dynamic_cast<kqx::TextWithUnitCtrl*>(window); field && !field->GetLabel().empty())
            ++filled;
        for (wxWindow* child : window->GetChildren())
            count(child);
    };
    for (ControlItem* item : items)
        count(item);
    return filled;
}
}

TEST(ActualValuesOnSecondFamily, TheWindowAndThePaneShowTheYellowHintAboveTheDrivesValues)
{
    using kqtest::NubraxoLine;
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line{ports, 17};
    ASSERT_TRUE(line.Emulator().IsRunning());
    nxtest::TestNubraxoDocument doc;
    ASSERT_NO_FATAL_FAILURE(nxtest::ReadToOnline(doc, line.PortText(NubraxoLine::StandardDrive)));
    auto* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(1100, 800));
    main->SetSizer(new wxBoxSizer(wxVERTICAL));
    BareView view;
    ActualValuesMainPanel* panel = nullptr;
    ActualValuesFrame* frame = nullptr;
    struct Form
    {
        const char* name;
        // Opens the form and starts its read; the window to look at.
        std::function<wxWindow*()> open;
        std::function<std::vector<ControlItem*>()> items;
    };
    const Form forms[] = {
        // The pane reads at the main frame's first refresh.
        {"pane",
         [&]() -> wxWindow* {
             panel = new ActualValuesMainPanel(&doc, main);
             main->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
             panel->Show();
             main->Show();
             main->Layout();
             panel->UpdateItems();
             return main;
         },
         [&] { return panel->GetItems(); }},
        // The window reads at its first idle time.
        {"window",
         [&]() -> wxWindow* {
             frame = new ActualValuesFrame(&doc, &view, main, "Actual Values");
             frame->Show();
             return frame;
         },
         [&] { return frame->GetItems(); }},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        wxWindow* window = form.open();
        wxWindow* tip = window->FindWindow("tip");
        ASSERT_NE(nullptr, tip);
        EXPECT_EQ(wxColour(255, 255, 0), tip->GetBackgroundColour());
        EXPECT_TRUE(tip->IsShown());
        ASSERT_GT(form.items().size(), 5u);
        EXPECT_TRUE(nxtest::HandleRepliesUntil(doc, [&] {
            wxTheApp->Yield(true);
            return FilledValues(form.items()) > 5;
        })) << FilledValues(form.items());
        ASSERT_TRUE(kqtest::ShowAndWait(window));
        kqtest::SaveScreenshot(window, wxString("actual_values_second_family_") + form.name);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    frame->SetView(nullptr);
    frame->Destroy();
    main->Destroy();
    kqtest::FlushEvents();
}
