// The manual-control warning, the control window and the control pane: the
// warning's buttons, keys and copy; the window's fixed size, manuals, context
// copy to the side bar and "Manual" status; the layout's internal error for a
// document of neither family.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/statusbar.h"
#include "control/controlframe.h"
#include "control/controlitem.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemwithchoice.h"
#include "control/controlmainpanel.h"
#include "control/controlwarningdialog.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "movrix/movrixdevicedocument.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
using namespace kqx::ParamKey;

// Takes the first top-level dialog that runs modally, and gives null as long as there is none. The
// modal check passes over dialogs that exist but are not being run.
wxDialog* FindWarning()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Runs the warning and acts on it once it is up; the warning's result.
int RunWarning(wxWindow* parent, std::function<void(wxDialog*)> act)
{
    // The call is queued first, because ShowControlWarningDialog blocks until the dialog ends; its
    // modal loop then runs the queued call. The action must therefore end the dialog, or
    // RunWarning does not return.
    wxTheApp->CallAfter([act] {
        wxDialog* dialog = nullptr;
        if (!kqtest::RunEventsUntil([&] { return (dialog = FindWarning()) != nullptr && dialog->IsShown(); }))
            return;
        act(dialog);
    });
    return ShowControlWarningDialog(parent);
}

// Gives an empty string when the clipboard cannot be opened or holds no text.
wxString ClipboardText()
{
    wxClipboardLocker locker;
    wxTextDataObject data;
    if (!locker || !wxTheClipboard->GetData(data))
        return wxString();
    return data.GetText();
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker locker;
    // The locker offers just operator!, hence the double negation. The clipboard takes ownership
    // of the data object, so it is not deleted here.
    if (!!locker)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

class ControlWarningTest : public testing::Test
{
protected:
    void SetUp() override
    {
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(500, 400));
        // A failed assertion in SetUp skips the test body, but TearDown still runs and destroys
        // the frame.
        ASSERT_TRUE(kqtest::ShowAndWait(main));
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
    }
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    wxFrame* main = nullptr;
};
}

TEST_F(ControlWarningTest, ContinueOnlyWhileTickedAndEscapeOrCloseCancel)
{
    bool disabledAtFirst = false;
    bool enabledWhenTicked = false;
    bool disabledWhenCleared = false;
    // The lambda runs inside the modal loop, before RunWarning returns. It stores the button's
    // states in locals, which are compared once the dialog has gone.
    const int continued = RunWarning(main, [&](wxDialog* dialog) {
        auto* check = wxDynamicCast(dialog->FindWindow("check"), wxCheckBox);
        wxWindow* forward = dialog->FindWindow(wxID_FORWARD);
        ASSERT_TRUE(check && forward);
        disabledAtFirst = !forward->IsEnabled();
        // SetValue changes the box without sending an event, so the click event is built and
        // processed by hand; without it the dialog would not learn of the change.
        auto tick = [&](bool on) {
            check->SetValue(on);
            wxCommandEvent click(wxEVT_CHECKBOX, check->GetId());
            click.SetEventObject(check);
            click.SetInt(on ? 1 : 0);
            check->GetEventHandler()->ProcessEvent(click);
        };
        tick(true);
        enabledWhenTicked = forward->IsEnabled();
        tick(false);
        disabledWhenCleared = !forward->IsEnabled();
        tick(true);
        // Pending painting is handled first, so that the picture shows the ticked state.
        kqtest::FlushEvents();
        kqtest::SaveScreenshot(dialog, "control_warning");
        wxCommandEvent press(wxEVT_BUTTON, wxID_FORWARD);
        press.SetEventObject(forward);
        forward->GetEventHandler()->ProcessEvent(press);
    });
    // Continue gives 5106; Escape and closing the window both give 5101 below.
    EXPECT_EQ(continued, 5106);
    EXPECT_TRUE(disabledAtFirst);
    EXPECT_TRUE(enabledWhenTicked);
    EXPECT_TRUE(disabledWhenCleared);

    EXPECT_EQ(RunWarning(main, [](wxDialog* dialog) {
                  kqtest::ActivateAndWait(dialog);
                  kqtest::PressKey(WXK_ESCAPE);
              }),
              5101);
    EXPECT_EQ(RunWarning(main, [](wxDialog* dialog) { dialog->Close(); }), 5101);
}

TEST_F(ControlWarningTest, CtrlCCopiesTheMessageAndCtrlShiftCDoesNot)
{
    kqtest::ClipboardLock lock;
    wxString afterShift;
    wxString afterCopy;
    RunWarning(main, [&](wxDialog* dialog) {
        kqtest::ActivateAndWait(dialog);
        // Simulated keys go to the window with the focus, so a button of the dialog gets it before
        // the keys are pressed.
        dialog->FindWindow(wxID_CANCEL)->SetFocus();
        kqtest::FlushEvents();
        // A known text serves as a marker: as long as it can be read back, nothing has been copied
        // over it.
        SetClipboardText("before");
        kqtest::PressKey('C', wxMOD_CONTROL | wxMOD_SHIFT);
        // The condition stays false, so events run for the full 300 ms. That gives an unwanted
        // copy the time to show itself.
        kqtest::RunEventsUntil([] { return false; }, 300);
        afterShift = ClipboardText();
        kqtest::PressKey('C', wxMOD_CONTROL);
        // Here the wait ends as soon as the marker is replaced, or after 3 seconds, in which case
        // the check on the text below fails.
        kqtest::RunEventsUntil([] { return ClipboardText() != "before"; }, 3000);
        afterCopy = ClipboardText();
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(afterShift, "before");
    EXPECT_TRUE(afterCopy.StartsWith("Please make sure that no danger is caused by the drive")) << afterCopy;
    EXPECT_FALSE(afterCopy.Contains("Manual Control")) << "the message, not the title";
}

namespace
{
class ControlFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The handlers are global to the program, so they are added just when PNG is not yet
        // known.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 300));
        // Two digital inputs, both without override. Subtracting 0xD000A turns the ids into the
        // labels "Digital input 1" and "Digital input 2"; the frame is expected to make one item
        // for each.
        for (uint32_t id : {0xD000Bu, 0xD000Cu})
        {
            Set(id, Value, false);
            Set(id, ManualOverride, false);
            Set(id, Label, wxString::Format("Digital input %u", id - 0xD000A));
        }
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
    }
    template <class T>
    void Set(uint32_t id, const wxString& key, const T& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, kq::TypedValue(value), kq::CreateOrSet, nullptr);
        // Clears the modified mark after the write, so that the prepared values are not taken for
        // changes.
        document.GetParameters()->ClearModified(id);
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel level{5};
    // The document is built on the drive, so the drive must be declared before it; it is then also
    // destroyed after it.
    fake::Drive drive;
    fake::FakeDocument document{drive};
    wxFrame* main = nullptr;
};
}

TEST_F(ControlFrameTest, FixedSizeFrameWithManualsAndTheSideBarCopy)
{
    auto* frame = new ControlFrame(&document, nullptr, main, "Control");
    // Neither style bit may be set: the user can neither drag the border nor maximize the window.
    EXPECT_EQ(frame->GetWindowStyleFlag() & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0);
    EXPECT_EQ(frame->GetItems().size(), 2u);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 1u) << "no manuals, no Help menu";
    EXPECT_TRUE(boxes.Boxes().empty());

    std::vector<wxString> commands;
    // The frame's command is caught at the main window, its parent. The vector must outlive the
    // binding's use, and the wait below allows for a command that arrives later.
    main->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { commands.push_back(event.GetString()); });
    frame->Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ControlItem* second = frame->GetItems()[1];
    const wxPoint onItem = second->GetScreenRect().GetPosition() + wxPoint(3, 3);
    const wxRect grid = frame->GetPanel()->GetScreenRect();
    // Two pixels inside the bottom right corner of the panel lies no item, so no menu opens and
    // the context item stays -1.
    EXPECT_FALSE(frame->ShowContextMenu(grid.GetBottomRight() - wxPoint(2, 2))) << "a gap has no menu";
    EXPECT_EQ(frame->GetContextItem(), -1);
    frame->AddItemToSideBar(1);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !commands.empty(); }, 3000));
    // Index 1 is the second item, whose id 0xD000C is written in decimal as 851980.
    EXPECT_EQ(commands, std::vector<wxString>{"add2sidebar(851980)"});
    EXPECT_TRUE(second->GetScreenRect().Contains(onItem));

    // "Manual" on yellow while an override is on.
    kqx::StatusBar* status = frame->GetFrameStatusBar();
    // The value is changed in the document alone; UpdateContents carries it to the status bar. The
    // field 6042 exists while the override is on and is gone after the second update.
    document.GetParameters()->SetProperty(0xD000B, ManualOverride, kq::TypedValue(true), kq::ConvertExisting, nullptr);
    frame->UpdateContents();
    wxTextCtrl* field = status->FindTextField(6042);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(field->GetValue(), "Manual");
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 255, 0));
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "control_frame_manual");
    document.GetParameters()->SetProperty(0xD000B, ManualOverride, kq::TypedValue(false), kq::ConvertExisting, nullptr);
    frame->UpdateContents();
    EXPECT_EQ(nullptr, status->FindTextField(6042));

    // Kept before the frame is destroyed, to compare its width with that of the frame with the
    // Help menu.
    const wxSize size = frame->GetSize();
    frame->Destroy();
    kqtest::FlushEvents();

    // The files must be there before the next frame is created, as its menu bar is checked right
    // after construction. They add a second menu with the entries 6004 and 6005.
    folder.Write("manuals", "Operating instructions.pdf", "%PDF-1.4");
    folder.Write("manuals", "Safety notes.pdf", "%PDF-1.4");
    auto* withManuals = new ControlFrame(&document, nullptr, main, "Control");
    wxMenuBar* bar = withManuals->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_NE(nullptr, bar->FindItem(6004));
    EXPECT_NE(nullptr, bar->FindItem(6005));
    EXPECT_EQ(bar->FindItem(6004)->GetItemLabelText(), "Operating instructions.pdf");
    EXPECT_EQ(withManuals->GetSize().GetWidth(), size.GetWidth());
    withManuals->Destroy();
}

TEST_F(ControlFrameTest, ADocumentOfNeitherFamilyWithThePCSetpointReportsTheInternalError)
{
    // Adding this parameter to the two digital inputs gives the third item expected below.
    Set(0xD005D, Value, 0.0);
    Set(0xD005D, ManualOverride, false);
    auto* panel = new ControlMainPanel(&document, main);
    // Asserted, not just expected, because the next line reads the first box.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
    EXPECT_EQ(panel->GetItems().size(), 3u) << "the PC setpoint, without a setpoint source";
}

namespace
{
class ControlSimulatorTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(1100, 800));
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
        // The windows were given a plain pointer to the document, so it is released after they
        // have been destroyed and the events handled.
        document.reset();
    }

    // Each choice field shows its whole text, drawn 3 pixels inside either edge.
    static void ExpectWholeTexts(const std::vector<ControlItem*>& items, const char* where)
    {
        // The count keeps the test from passing emptily: if no item were a choice, the loop would
        // compare nothing.
        int choices = 0;
        for (ControlItem* item : items)
            if (auto* choice = dynamic_cast<ControlItemWithChoice*>(item))
            {
                ++choices;
                kqx::ChoiceCtrl* field = choice->GetChoiceCtrl();
                // A text 80 pixels wide thus needs a field of at least 86.
                EXPECT_GE(field->GetSize().GetWidth(), field->GetTextExtent(field->GetText()).GetWidth() + 6)
                    << where << ": '" << field->GetText() << "'";
            }
        EXPECT_EQ(choices, 2) << where << ": the two digital inputs' functions";
    }

    // The texts as above, and each pictured button shows its whole picture.
    static void ExpectWholeTextsAndPictures(const std::vector<ControlItem*>& items, const char* where)
    {
        ExpectWholeTexts(items, where);
        int pictures = 0;
        for (ControlItem* item : items)
        {
            auto* button = dynamic_cast<ControlItemPushButton*>(item);
            // Items that are no push buttons, and push buttons without a bitmap, both end as null
            // and are passed over.
            if (auto* pictured = button ? dynamic_cast<wxBitmapButton*>(button->GetButton()) : nullptr)
            {
                ++pictures;
                const wxSize picture = pictured->GetBitmap().GetSize();
                const wxSize room = kqtest::ButtonPictureSize(pictured);
                EXPECT_TRUE(room.x >= picture.x && room.y >= picture.y)
                    << where << ": a " << picture.x << " pixel picture drawn in " << room.x << " x " << room.y;
            }
        }
        EXPECT_EQ(pictures, 1) << where << ": Manual control off";
    }

    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* main = nullptr;
};
}

TEST_F(ControlSimulatorTest, TheWindowAndThePaneShowTheSimulatorsControlValues)
{
    fake::ScopedAccessLevel access{5};
    kqtest::ExpectMessageBoxes boxes;
    auto* frame = new ControlFrame(document.get(), nullptr, main, "Control");
    // Every remote-control value of the simulated drive, and its setpoint
    // source and frequency limit.
    EXPECT_EQ(frame->GetItems().size(), 17u);
    frame->Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    // Lets events run for 800 ms, so that the contents are drawn before the picture is taken and
    // the sizes are measured.
    kqtest::RunEventsUntil([] { return false; }, 800);
    kqtest::SaveScreenshot(frame, "control_frame_simulator");
    ExpectWholeTextsAndPictures(frame->GetItems(), "frame");
    frame->Destroy();
    kqtest::FlushEvents();

    // The same items are now shown as a pane inside the main window. The sizer holds the pane
    // window, not the panel, and Layout gives it its size before the fields are measured.
    auto* panel = new ControlMainPanel(document.get(), main);
    main->SetSizer(new wxBoxSizer(wxVERTICAL));
    main->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
    EXPECT_EQ(panel->GetItems().size(), 17u);
    panel->Show();
    main->Show();
    main->Layout();
    ASSERT_TRUE(kqtest::ActivateAndWait(main));
    kqtest::RunEventsUntil([] { return false; }, 800);
    kqtest::SaveScreenshot(main, "control_pane_simulator");
    // The pane is checked for its texts alone; the picture check was made on the frame.
    ExpectWholeTexts(panel->GetItems(), "pane");
    EXPECT_FALSE(panel->HasActiveItems());
    EXPECT_TRUE(boxes.Boxes().empty());
}
