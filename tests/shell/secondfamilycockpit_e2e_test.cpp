// The second family's cockpit as the program shows it after a drive of either
// series was connected and read: the all-off button's value carries its
// picture file, and the button shows that picture (or at least a caption)
// beside its visible label.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "panewidths.h"
#include "secondfamilyprogram.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"

#include "common.wx/parameters/parameterkeys.h"
#include "control/controlitempushbutton.h"
#include "core/inverterdocument.h"
#include "shell/mainframe.h"
#include "shell/schematicmainpanel.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/stattext.h>

namespace
{
using namespace kqtest::manualcontrol;

struct CockpitDrive
{
    const char* name;
    int address;
};
const CockpitDrive Drives[] = {{"standard", kqtest::NubraxoLine::StandardDrive},
                               {"e", kqtest::NubraxoLine::EDrive}};

class SecondFamilyCockpit : public testing::TestWithParam<CockpitDrive>
{
};
}

// One start of the program in a program folder of its own, connected to the drive and read.
static void ExpectTheCockpitsAllOffShown(const CockpitDrive& drive, int start)
{
    SCOPED_TRACE(start);
    shelltest::SecondFamilyProgram program(drive.address);
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(program.Start(frame));
    const std::string status = program.Line().Emulator().Control("status " + std::to_string(drive.address));
    EXPECT_NE(std::string::npos, status.find("run 0")) << status;

    const InverterDocument* document = shelltest::DocumentOf(frame);
    ASSERT_NE(nullptr, document);
    const wxString picture = document->GetParameterString(PushButtonId, kqx::ParamKey::BitmapFile, wxString());
    EXPECT_TRUE(picture.EndsWith("controlstop.png")) << "picture file: '" << picture << "'";
    EXPECT_TRUE(wxFileName::FileExists(picture)) << picture;

    shelltest::ShowPane(frame, "cockpit()");
    SchematicMainPanel* cockpit = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        cockpit = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
        return cockpit && !cockpit->GetItems().empty();
    }, 20000));
    kqtest::RunEventsUntil([] { return false; }, 500);
    ControlItemPushButton* allOff = nullptr;
    for (ControlItem* item : cockpit->GetItems())
        if (auto* button = dynamic_cast<ControlItemPushButton*>(item); button && item->GetParamObjId() == PushButtonId)
            allOff = button;
    ASSERT_NE(nullptr, allOff);
    kqtest::SaveScreenshot(frame, wxString("second_family_cockpit_") + drive.name + wxString::Format("_%d", start));
    auto* pictured = dynamic_cast<wxBitmapButton*>(allOff->GetButton());
    EXPECT_TRUE(pictured || !allOff->GetButton()->GetLabel().empty()) << "a button without caption or picture";
    EXPECT_NE(nullptr, pictured) << "the all-off button shows no picture";
    // The label beside the button is seen whole.
    wxStaticText* label = nullptr;
    for (wxWindow* child : allOff->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel() == "All off")
            label = text;
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->IsShownOnScreen());
    EXPECT_GE(label->GetSize().GetWidth(), label->GetTextExtent(label->GetLabel()).GetWidth());

    program.Stop();
}

// The program started again in one process, from another program folder (the
// first one is gone), reads what it shows from the folder it runs in.
TEST_P(SecondFamilyCockpit, ShowsTheAllOffButtonsPictureBesideItsLabelOnEveryStart)
{
    for (int start = 1; start <= 2; ++start)
        ExpectTheCockpitsAllOffShown(GetParam(), start);
}

INSTANTIATE_TEST_SUITE_P(BothSeries, SecondFamilyCockpit, testing::ValuesIn(Drives),
                         [](const testing::TestParamInfo<CockpitDrive>& info) { return std::string(info.param.name); });
