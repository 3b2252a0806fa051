// The items of manual control on real windows over a document of the test
// family: setpoints typed, stepped and dragged; the start and stop toggles
// after clicks and refused writes; the "all off" button; choice and LED; the
// timer's countdown; both layouts and a bad one.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/awxled.h"
#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "control/controlitemfactory.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemsetpointcontroller.h"
#include "control/controlitemtimer.h"
#include "control/controlitemwithchoice.h"
#include "control/controlitemwithedit.h"
#include "control/controlitemwithled.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/testsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>

#include <vector>

namespace
{
using namespace kqx::ParamKey;

// The setpoint object behind the item with start and stop toggles. SetUp gives it the same limits
// as the PC setpoint, plus its own started flag.
constexpr uint32_t ControllerId = 0xD005B;
using namespace kqtest::manualcontrol;
// The timer tests pass this id as the "listener" attribute. The timer writes 1 to its value while
// counting and 0 once it has stopped.
constexpr uint32_t StimulatedInputId = 0xD0015;
constexpr uint32_t DurationId = 0xD0016;

// The setpoint sources as the drive's value table has them.
wxString Table()
{
    // The entries of a value table are parted by the control character 0x1F, so an entry may hold
    // spaces or punctuation. In each entry the number before the colon is the value written and
    // the rest is the text shown.
    const wxString separator(wxUniChar(0x1F));
    return "0:terminal" + separator + "1:PC" + separator + "2:fieldbus";
}

// Each test gets its own frame, document and drive, with the parameters already seeded, and builds
// its items itself through Make. Events are sent straight to the handlers or typed as real input,
// and the outcome is read back from the document and the controls.
class ManualControlItemsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Image handlers are registered once for the whole process, while SetUp runs before each
        // test, so they are added only if PNG is still unknown.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "manual control", wxPoint(30, 30), wxSize(900, 700));
        pane = new wxPanel(frame);
        // A fatal failure here makes gtest skip the test body, so no test runs on a frame that did
        // not show.
        ASSERT_TRUE(kqtest::ShowAndWait(frame));
        // Both setpoints run from -100 to 100 with a gap around zero: between -10 and 10 only 0
        // itself is a setpoint. The expected numbers of the setpoint test rest on these limits.
        for (uint32_t id : {ControllerId, PCSetpointId})
        {
            Set(id, Value, 0.0);
            Set(id, LimitLo, -100.0);
            Set(id, LimitHi, 100.0);
            Set(id, MinValueNeg, -10.0);
            Set(id, MinValuePos, 10.0);
            Set(id, ManualOverride, false);
            Set(id, Unit, wxString("%"));
        }
        Set(ControllerId, SpcIsStarted, false);
        Set(ControllerId, Label, wxString("Controller setpoint"));
        Set(PCSetpointId, Label, wxString("PC setpoint"));
        // The override starts out false here and for the setpoints, so a test that wants a start
        // to be taken has to set it first.
        Set(RemoteOnOffId, Value, false);
        Set(RemoteOnOffId, ManualOverride, false);
        Set(RemoteOnOffId, Label, wxString("PC on/off"));
        Set(PushButtonId, Value, false);
        Set(PushButtonId, Label, wxString("All off"));
        Set(PushButtonId, ButtonLabel, wxString("all off"));
        Set(StimulatedInputId, Value, 0.0);
        Set(DurationId, Value, 3.0);
        Set(DurationId, Label, wxString("Jog time"));
    }
    void TearDown() override
    {
        // Destroying a top-level window is deferred to the event loop. Flushing here lets the
        // items go while the document they point to, a member of the fixture, still exists.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Seeds a property, creating it if needed, and clears the parameter's modified mark so that
    // seeded values do not count as changes. A test that changes a value this way behind an
    // existing item calls UpdateFromDocument where the item has to show it.
    template <class T>
    void Set(uint32_t id, const wxString& key, const T& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, kq::TypedValue(value), kq::CreateOrSet, nullptr);
        document.GetParameters()->ClearModified(id);
    }
    // Builds an item through the factory, as a child of the pane, with the same id for parameter
    // and value. The attributes are taken by copy, so a caller's map can be used again. A wrong
    // type is reported and gives null, hence the callers' check before use.
    template <class Item>
    Item* Make(const wxString& type, uint32_t id, const wxString& layout = "left", kq::PropertyMap attributes = {})
    {
        attributes.SetULong("paramobjid", id);
        attributes.SetULong("valueid", id);
        attributes.SetString("layout", layout);
        ControlItem* item = CreateControlItem(type, attributes, &document, pane);
        auto* typed = dynamic_cast<Item*>(item);
        EXPECT_NE(nullptr, typed) << type;
        return typed;
    }
    // The fallback -999 is a value no test expects, so a missing parameter cannot pass for a
    // written one.
    double ValueOf(uint32_t id) { return document.GetParameterDouble(id, Value, -999.0); }
    // Delivers the event synchronously with the window as its source, then runs the posted
    // notifications, so the caller can check document and item straight away.
    static void Process(wxWindow* window, wxEvent& event)
    {
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        // The document's notifications are posted.
        kqtest::FlushEvents();
    }
    // Plays the answer to a write: the event id tells the item which kind of answer it is, and the
    // extra long carries the result. In these tests 0 is success, while 23 and 24 are errors that
    // bring up a message box.
    static void Answer(wxWindow* item, int eventId, long code)
    {
        wxCommandEvent event(wxEVT_COMMAND_ENTER, eventId);
        event.SetExtraLong(code);
        item->GetEventHandler()->ProcessEvent(event);
        kqtest::FlushEvents();
    }
    static void Key(wxWindow* window, int code, int modifiers = 0)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        Process(window, key);
    }
    struct ToggleState
    {
        // The order matters for the brace lists in the tests. A stopped pair is {false, true,
        // true, false}: stop is pressed and only start can be clicked. A running pair is the exact
        // reverse.
        bool startPressed, startEnabled, stopPressed, stopEnabled;
        bool operator==(const ToggleState& o) const
        {
            return startPressed == o.startPressed && startEnabled == o.startEnabled &&
                   stopPressed == o.stopPressed && stopEnabled == o.stopEnabled;
        }
    };
    static ToggleState StateOf(wxToggleButton* start, wxToggleButton* stop)
    {
        return {start->GetValue(), start->IsEnabled(), stop->GetValue(), stop->IsEnabled()};
    }

    // Members are built in this order and destroyed in reverse. The document takes the drive in
    // its constructor, so the drive has to stand before it.
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel level{5};
    fake::Drive drive;
    fake::FakeDocument document{drive};
    wxFrame* frame = nullptr;
    wxPanel* pane = nullptr;
};

}

TEST_F(ManualControlItemsTest, TypedSteppedAndDraggedSetpointsAreRoundedClampedAndWritten)
{
    auto* item = Make<ControlItemPCSetpoint>("CtrlItemPCSetpoint", PCSetpointId);
    ASSERT_TRUE(item && item->IsValid());
    kqx::DoubleWithUnitCtrl* field = item->GetValueCtrl();
    wxSlider* slider = item->GetSlider();
    // Stands in for the user's entry: the value is put into the field, then the field's Enter
    // event is sent under the id the item listens for.
    auto type = [&](double value) {
        field->SetValue(value);
        wxCommandEvent enter(EVT_TEXTWITHUNIT_ENTER, ControlItemPCSetpoint::ValueCtrlId);
        Process(field, enter);
    };
    // Setpoints are kept to one decimal, so 42.46 becomes 42.5.
    type(42.46);
    EXPECT_DOUBLE_EQ(ValueOf(PCSetpointId), 42.5);
    EXPECT_DOUBLE_EQ(item->GetCurrentSetpoint(), 42.5) << "the document's notification refreshed the item";
    // 3 lies in the gap between 0 and the smallest positive setpoint 10 and is raised to 10, not
    // dropped to 0. The same holds mirrored for -3.
    type(3.0);
    EXPECT_DOUBLE_EQ(ValueOf(PCSetpointId), 10.0) << "below the smallest positive setpoint";
    type(-3.0);
    EXPECT_DOUBLE_EQ(ValueOf(PCSetpointId), -10.0);
    // Rounding comes before the gap is applied: 0.04 rounds to 0.0, which is allowed. The other
    // way round it would have been raised to 10.
    type(0.04);
    EXPECT_DOUBLE_EQ(ValueOf(PCSetpointId), 0.0);

    // The slider's keys, handled before the slider sees them.
    struct Step
    {
        // Each row starts from the setpoint the row before left, the first from 0, so the order
        // counts. The arrows jump the gap (0 to 10, 10 to 0, 0 to -10), Shift with Page Up adds 10
        // to -100, and the digit 5 gives -50 because the setpoint is negative at that moment.
        int key;
        int modifiers;
        double expected;
    } steps[] = {{WXK_RIGHT, 0, 10.0},  {WXK_LEFT, 0, 0.0},           {WXK_LEFT, 0, -10.0},
                 {WXK_HOME, 0, -100.0}, {WXK_PAGEUP, wxMOD_SHIFT, -90.0}, {'5', 0, -50.0},
                 {WXK_END, 0, 100.0},   {'0', 0, 0.0}};
    for (const Step& s : steps)
    {
        Key(slider, s.key, s.modifiers);
        EXPECT_DOUBLE_EQ(ValueOf(PCSetpointId), s.expected) << s.key;
    }

    // A drag: every thumb-track position is a setpoint.
    const int deadZone = item->GetDeadZone();
    EXPECT_GT(deadZone, 0);
    // The positions go from inside the dead zone to the slider's end. Position 10000 stands for
    // the upper limit, so the last one must leave 100 in the document.
    for (int position : {deadZone / 2, 5000, 10000})
    {
        wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, ControlItemPCSetpoint::SliderId, position);
        Process(slider, track);
    }
    EXPECT_DOUBLE_EQ(ValueOf(PCSetpointId), 100.0);
    EXPECT_EQ(slider->GetValue(), 10000);
    Set(PCSetpointId, Value, 5.0);
    item->UpdateFromDocument();
    EXPECT_EQ(slider->GetValue(), 0) << "inside the smallest value the slider stays centred";
    // Rounding and clamping are silent; an entry out of range is corrected without a message box.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ManualControlItemsTest, ControllerTogglesShowTheStateAndARefusedStopCanBeSentAgain)
{
    auto* item = Make<ControlItemSetpointController>("ItemSetpointController", ControllerId);
    ASSERT_TRUE(item && item->IsValid());
    wxToggleButton* start = item->GetStartButton();
    wxToggleButton* stop = item->GetStopButton();
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // argument at the commas inside the braces.
    EXPECT_TRUE((StateOf(start, stop) == ToggleState{false, true, true, false}));
    // As a number the item's value is 2 when stopped and 1 when started, not 0 and 1.
    EXPECT_EQ(item->GetValue().ToInt32(0), 2);

    // A start is taken only under the PC's override.
    Set(ControllerId, ManualOverride, true);
    item->Switch(true);
    EXPECT_TRUE(document.GetParameterBool(ControllerId, SpcIsStarted, false));
    // The pair already shows the new state when Switch returns; no answer from the drive has been
    // played yet.
    EXPECT_TRUE((StateOf(start, stop) == ToggleState{true, false, false, true}));
    EXPECT_EQ(item->GetValue().ToInt32(0), 1);

    // The drive refuses the stop later: stop stays clickable.
    item->Switch(false);
    // The stop was sent and the toggles had changed over before this error arrives. Since the true
    // state is then in doubt, both buttons must be clickable, or the user could not repeat the
    // stop.
    Answer(item, 6054, 23);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(stop->IsEnabled() && start->IsEnabled());
    item->Switch(false);
    EXPECT_TRUE((StateOf(start, stop) == ToggleState{false, true, true, false})) << "a stop taken re-arms the pair";

    // A setpoint answer is not a start's or stop's.
    Answer(item, ControlItemPCSetpoint::WriteResultId, 0);
    // Had the item taken this answer for one of its own switching commands, the pair could have
    // changed. Stop must still be disabled after the stop that was taken.
    EXPECT_FALSE(stop->IsEnabled());
}

TEST_F(ManualControlItemsTest, OnOffItemWritesValueAndKeepsARefusedStopClickable)
{
    auto* item = Make<ControlItemPCOnOff>("ItemPCOnOff", RemoteOnOffId);
    ASSERT_TRUE(item && item->IsValid());
    wxToggleButton* start = item->GetStartButton();
    wxToggleButton* stop = item->GetStopButton();
    // A start is taken only under the PC's override.
    Set(RemoteOnOffId, ManualOverride, true);
    item->Switch(true);
    // This item switches the parameter's Value itself, where the controller item uses
    // SpcIsStarted.
    EXPECT_TRUE(document.GetParameterBool(RemoteOnOffId, Value, false));
    EXPECT_TRUE((StateOf(start, stop) == ToggleState{true, false, false, true}));

    // A notification from the document sets the pair back.
    document.GetParameters()->SetProperty(RemoteOnOffId, Value, kq::TypedValue(false), kq::ConvertExisting, nullptr);
    // The property was set directly in the document, so the notification is handed to the item
    // here. The item then reads the value again and shows the stopped pair.
    Answer(item, ControlItemPCOnOff::ValueNotifyId, 0);
    EXPECT_TRUE((StateOf(start, stop) == ToggleState{false, true, true, false}));

    // The start is needed first so that the following stop is a real change, which the error
    // answer can then refuse.
    item->Switch(true);
    item->Switch(false);
    Answer(item, ControlItemPCOnOff::WriteResultId, 23);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(stop->IsEnabled()) << "the refused stop can be sent again";
    item->Switch(false);
    EXPECT_FALSE(stop->IsEnabled());
}

TEST_F(ManualControlItemsTest, AnErrorArrivingWhileTheBoxIsOpenIsShownAfterIt)
{
    auto* item = Make<ControlItemPCOnOff>("ItemPCOnOff", RemoteOnOffId);
    ASSERT_TRUE(item);
    std::vector<wxString> shown;
    int open = 0;
    // Replaces the fixture's responder for this test. The lambda holds references to locals, so
    // the previous one has to be put back before the test returns.
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        EXPECT_EQ(open, 0) << "no box over an open one";
        ++open;
        // The message is stored before the size is checked, so only the first box sends a second
        // error. Otherwise each box would call up another without end.
        shown.push_back(box.message);
        if (shown.size() == 1)
            Answer(item, ControlItemPCOnOff::WriteResultId, 24);  // through the open box's event loop
        --open;
        return static_cast<int>(wxID_CLOSE);
    });
    Answer(item, ControlItemPCOnOff::WriteResultId, 23);
    // Restored ahead of the ASSERT below, because a failing ASSERT leaves the function at once and
    // would leave a responder with dangling references behind.
    kqx::SetMessageBoxResponder(previous);
    // Answer flushes the events after the first box has closed, so the error held back has had its
    // box by now. Codes 23 and 24 give different texts, which shows that neither was lost nor
    // shown twice.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
}

TEST_F(ManualControlItemsTest, AllOffButtonWritesTrueEachClickAndShowsAFailure)
{
    kqtest::TempDir dir;
    wxImage picture(32, 16);
    picture.SetRGB(wxRect(0, 0, 32, 16), 200, 30, 30);
    const wxString path = dir.File("alloff.png");
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    kq::PropertyMap withPicture;
    withPicture.SetString("bitmap_file", path);
    auto* pictured = Make<ControlItemPushButton>("ControlItemPushButton", PushButtonId, "left", withPicture);
    ASSERT_TRUE(pictured && pictured->IsValid());
    // The button is the picture plus one pixel on each side: 32 + 2 by 16 + 2.
    EXPECT_EQ(pictured->GetButton()->GetSize(), wxSize(34, 18));

    auto* item = Make<ControlItemPushButton>("ControlItemPushButton", PushButtonId, "sidebar");
    ASSERT_TRUE(item && item->IsValid());
    // Without a picture the button shows the ButtonLabel property, not the parameter's Label.
    EXPECT_EQ(item->GetButton()->GetLabel(), "all off");
    for (int click = 0; click < 2; ++click)
    {
        // The value is put back to false before each click, so the second true can only come from
        // a second write.
        Set(PushButtonId, Value, false);
        item->Press();
        EXPECT_TRUE(document.GetParameterBool(PushButtonId, Value, false)) << click;
    }
    // A release of manual control that the drive refused is reported.
    Answer(item, ControlItemPushButton::WriteResultId, 23);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // No parameter with this id was created. The item is still valid, and the failure shows only
    // when the press tries to write.
    auto* missing = Make<ControlItemPushButton>("ControlItemPushButton", 0xD0099);
    ASSERT_TRUE(missing && missing->IsValid());
    missing->Press();
    EXPECT_EQ(boxes.Boxes().size(), 2u) << "no such parameter";
}

TEST_F(ManualControlItemsTest, ABadLayoutGivesTheInternalErrorAndNoItem)
{
    Set(0x20004, Value, true);
    for (const char* type : {"ControlItemPushButton", "ChoiceWithLabel", "ItemWithLed"})
    {
        // The boxes add up over the loop, so each type is checked for exactly one more.
        const size_t before = boxes.Boxes().size();
        kq::PropertyMap attributes;
        // Comparing with a wxString compares the text; two plain char pointers would compare
        // addresses.
        attributes.SetULong("paramobjid", type == wxString("ItemWithLed") ? 0x20004u : PushButtonId);
        attributes.SetString("layout", "right");
        ControlItem* item = CreateControlItem(type, attributes, &document, pane);
        // The factory returns an object even for a layout it does not know. Callers must ask
        // IsValid, as a check for null does not catch this.
        ASSERT_NE(nullptr, item);
        EXPECT_FALSE(item->IsValid()) << type;
        ASSERT_EQ(boxes.Boxes().size(), before + 1) << type;
        EXPECT_TRUE(boxes.Boxes().back().message.StartsWith("E99998")) << boxes.Boxes().back().message;
        item->Destroy();
    }
}

TEST_F(ManualControlItemsTest, ChoiceAndLedShowAndWriteTheirValues)
{
    Set(0x20003, Value, 1);
    Set(0x20003, ValueTable, Table());
    Set(0x20003, Label, wxString("Setpoint source"));
    Set(0x20003, MovrixId, wxString("1.05"));
    auto* choice = Make<ControlItemWithChoice>("ChoiceWithLabel", 0x20003);
    ASSERT_TRUE(choice && choice->IsValid());
    EXPECT_EQ(choice->GetChoiceCtrl()->GetText(), "1: PC");
    EXPECT_EQ(choice->GetNumberText()->GetLabel(), "1.05");
    // SetValue only selects the entry in the item; the document changes with WriteChoice.
    choice->SetValue(kq::TypedValue(2));
    choice->WriteChoice();
    kqtest::FlushEvents();
    EXPECT_EQ(document.GetParameterLong(0x20003, Value, -1), 2);

    Set(0xD000B, Value, true);
    Set(0xD000B, ManualOverride, false);
    Set(0xD000B, Label, wxString("Digital input 1"));
    Set(0xD000B, "pwl_wr", 2);
    auto* led = Make<ControlItemWithLed>("ItemWithLed", 0xD000B);
    ASSERT_TRUE(led && led->IsValid());
    EXPECT_EQ(led->GetLed()->GetState(), awxLed::On);
    EXPECT_NE(nullptr, led->GetManualOverrideBox());
    ASSERT_NE(nullptr, led->GetButton());
    led->Toggle();
    kqtest::FlushEvents();
    EXPECT_FALSE(document.GetParameterBool(0xD000B, Value, true));
    EXPECT_EQ(led->GetLed()->GetState(), awxLed::Off) << "the notification turned the LED off";
    EXPECT_EQ(led->GetMarker()->GetLabel(), "!");
    // The blink state is set on the item alone, while the document still holds false from the
    // toggle before. A toggle that took blinking for off would write true and fail the check
    // below.
    led->SetValue(kq::TypedValue(awxLed::Blink));
    led->Toggle();
    EXPECT_FALSE(document.GetParameterBool(0xD000B, Value, true)) << "a blinking LED toggles to off";
}

// Values typed on while the field's editor is still being opened: the
// document gets the whole number, with its sign, in the field's unit; a time
// the timer cannot count is refused.
TEST_F(ManualControlItemsTest, AValueTypedAheadOfItsEditorIsWrittenWhole)
{
    constexpr uint32_t RampId = 0x20011;
    Set(RampId, Value, 10.0);
    Set(RampId, LimitLo, -100.0);
    Set(RampId, LimitHi, 100.0);
    Set(RampId, Label, wxString("Ramp"));
    Set(RampId, wxString("pwl_wr"), 4);
    auto* edit = Make<ControlItemWithEdit>("EditwithLabel", RampId);
    auto* timer = Make<ControlItemTimer>("Timer", DurationId);
    ASSERT_TRUE(edit && timer);
    // Apart, so that one field's click is no double click on the other.
    edit->Move(10, 10);
    timer->Move(10, 200);
    // The rows below send real mouse and keyboard input, which reaches the fields only if the
    // frame is active and has its final place on the screen.
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::WaitUntilPlaced(frame);
    struct Row
    {
        wxWindow* field;
        uint32_t id;
        const char* typed;
        double written;
    };
    // The timer shows whole seconds: what it takes is what it shows.
    for (const Row& row :
         {Row{edit->GetValueCtrl(), RampId, "-15", -15.0}, Row{timer->GetTimeField(), DurationId, "17.5", 18.0}})
    {
        SCOPED_TRACE(row.typed);
        EXPECT_TRUE(kqtest::TypeAheadInto(row.field, row.typed)) << "the editor closes with the Enter";
        EXPECT_DOUBLE_EQ(row.written, ValueOf(row.id));
    }
    // A time typed in minutes is the seconds it makes; one that would switch
    // the input for no time at all, or in a unit that is no time, is refused
    // with its reason, and Escape keeps the time.
    const auto editor = [] {
        // Looks the editor up afresh at each call, since the popup window comes and goes. The
        // result is null when none is open, and the conditions below wait for exactly that.
        return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                             kqx::TextEditWithUnitPopupWindow);
    };
    struct Refused
    {
        const char* typed;
        const char* message; // empty: taken
    };
    for (const Refused& row : {Refused{"12 min", ""}, Refused{"-3 s", "Value too small!\nThe smallest value is 1."},
                               Refused{"0 s", "Value too small!\nThe smallest value is 1."},
                               Refused{"3 V", "Unknown unit!\nType the value in s, or in a unit that converts to it."}})
    {
        SCOPED_TRACE(row.typed);
        // The focus has moved on from the last entry; a click on the same
        // field again would be a double click.
        EXPECT_TRUE(kqtest::ActivateAndWait(frame));
        kqtest::FlushEvents();
        // Here the field is opened by typing into it with the focus set, without a click.
        timer->GetTimeField()->SetFocus();
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return timer->GetTimeField()->HasFocus(); }));
        kqtest::TypeAhead(wxString(row.typed) + "\n");
        if (*row.message)
        {
            // The outcome of this wait is not checked here; the two expectations after it tell a
            // closed editor from a wrong message.
            kqtest::RunEventsUntil([&] { return editor() && !editor()->GetMessage().empty(); }, 2000);
            EXPECT_NE(nullptr, editor()) << "the editor closed without a word";
            EXPECT_EQ(row.message, editor() ? editor()->GetMessage() : wxString());
            kqtest::PressKey(WXK_ESCAPE);
        }
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return editor() == nullptr; }));
        // 12 min is 12 * 60 = 720 s. The first row writes it, and each refused row after it must
        // leave it unchanged, so the accepted row has to stay first.
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ValueOf(DurationId) == 720.0; }, 2000)) << ValueOf(DurationId);
        // The next row starts without an editor, whatever this one left.
        if (editor())
            editor()->Cancel();
        kqtest::RunEventsUntil([&] { return editor() == nullptr; });
        kqtest::FlushEvents();
    }
}

TEST_F(ManualControlItemsTest, TimerCountsDownAndSwitchesItsListener)
{
    kq::PropertyMap attributes;
    attributes.SetULong("listener", StimulatedInputId);
    auto* timer = Make<ControlItemTimer>("Timer", DurationId, "left", attributes);
    ASSERT_TRUE(timer && timer->IsValid());
    EXPECT_DOUBLE_EQ(timer->GetTimeField()->GetValue(), 3.0);
    timer->Press(TimerCountdown::Button::StartTimer);
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 1.0);
    EXPECT_TRUE(timer->GetClock().IsRunning());
    std::vector<double> shown;
    // The ticks are called by hand, with no events run in between, so the test does not wait for
    // the real clock. The bound of 5 ends the loop should the timer not stop. From 3 the field
    // shows 2, then 1, and the third tick reaches zero, stops and brings back 3.
    for (int tick = 0; tick < 5 && timer->GetState() == TimerCountdown::State::Counting; ++tick)
    {
        timer->Tick();
        shown.push_back(timer->GetTimeField()->GetValue());
    }
    EXPECT_EQ(shown, (std::vector<double>{2.0, 1.0, 3.0})) << "at zero the duration shows again";
    EXPECT_EQ(timer->GetState(), TimerCountdown::State::Stopped);
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 0.0);
    EXPECT_FALSE(timer->GetClock().IsRunning());

    // A duration that is no positive number ends at the first tick.
    Set(DurationId, Value, -1.0);
    // The item has to take the new duration over before the start.
    timer->UpdateFromDocument();
    timer->Press(TimerCountdown::Button::StartTimer);
    timer->Tick();
    EXPECT_EQ(timer->GetState(), TimerCountdown::State::Stopped);

    // Closed while counting, it leaves the listener as it is; a timer built
    // again starts stopped and switches it off.
    Set(DurationId, Value, 30.0);
    timer->UpdateFromDocument();
    timer->Press(TimerCountdown::Button::StartTimer);
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 1.0);
    // Deleting a child window directly is allowed in wxWidgets: its destructor takes it off its
    // parent.
    delete timer;
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 1.0);

    // Detached from its document while counting (its pane, window or side bar
    // closes and then destroys it), it stops counting and writes nothing.
    auto* detached = Make<ControlItemTimer>("Timer", DurationId, "left", attributes);
    ASSERT_TRUE(detached);
    // Building the timer has just written 0 over the 1 that the deleted one left behind.
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 0.0);
    detached->Press(TimerCountdown::Button::StartTimer);
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 1.0);
    // After this the timer has no document to write to, so the listener keeps its 1.
    detached->SetDocument(nullptr);
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 1.0);
    EXPECT_EQ(detached->GetState(), TimerCountdown::State::Stopped);
    EXPECT_FALSE(detached->GetClock().IsRunning());
    delete detached;

    kq::PropertyMap onInit;
    onInit.SetULong("listener", StimulatedInputId);
    onInit.SetBool("StartOnInit", true);
    auto* started = Make<ControlItemTimer>("Timer", DurationId, "left", onInit);
    ASSERT_TRUE(started);
    // The listener was already 1 from the detached timer. Building a timer without StartOnInit
    // would have set it to 0, so the 1 shows that the count has begun.
    EXPECT_DOUBLE_EQ(ValueOf(StimulatedInputId), 1.0);
    EXPECT_TRUE(started->GetButton(TimerCountdown::Button::Start)->GetValue());
    EXPECT_FALSE(started->GetButton(TimerCountdown::Button::Start)->IsEnabled());
}

TEST_F(ManualControlItemsTest, EveryItemInBothLayouts)
{
    Set(0x20003, Value, 1);
    Set(0x20003, ValueTable, Table());
    Set(0x20003, Label, wxString("Setpoint source"));
    Set(0xD000B, Value, true);
    Set(0xD000B, ManualOverride, false);
    Set(0xD000B, Label, wxString("Digital input 1"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const char* layout : {"left", "sidebar"})
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        kq::PropertyMap timerAttributes;
        timerAttributes.SetULong("listener", StimulatedInputId);
        // Built through the base class, since only validity and size matter here. The timer alone
        // needs an extra attribute, its listener.
        const std::vector<ControlItem*> items = {
            Make<ControlItem>("ItemSetpointController", ControllerId, layout),
            Make<ControlItem>("CtrlItemPCSetpoint", PCSetpointId, layout),
            Make<ControlItem>("ItemPCOnOff", RemoteOnOffId, layout),
            Make<ControlItem>("ChoiceWithLabel", 0x20003, layout),
            Make<ControlItem>("ItemWithLed", 0xD000B, layout),
            Make<ControlItem>("ControlItemPushButton", PushButtonId, layout),
            Make<ControlItem>("Timer", DurationId, layout, timerAttributes),
        };
        for (ControlItem* item : items)
        {
            ASSERT_TRUE(item && item->IsValid()) << layout;
            EXPECT_GT(item->GetSize().GetWidth(), 0);
            column->Add(item, 0, wxEXPAND | wxBOTTOM, 6);
        }
        row->Add(column, 0, wxALL, 10);
    }
    pane->SetSizer(row);
    // The pane is fitted to its sizer first, because the frame then takes its client size from the
    // pane.
    row->SetSizeHints(pane);
    frame->SetClientSize(pane->GetSize());
    frame->Layout();
    // The condition is never true, so the event loop runs for the full 500 ms and the windows can
    // paint before the screenshot.
    kqtest::RunEventsUntil([] { return false; }, 500);
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "manual_control_items").empty());
    EXPECT_TRUE(boxes.Boxes().empty());
}
