/*
 * Drives a choice control as a user does, with simulated keys and clicks, and checks the list it
 * opens, the number and text it keeps and the command events it posts. A form with text fields
 * before and after the control records those events and shows where the focus goes. Keys reach the
 * control only while it has the focus, so the tests assert that first and then run events until
 * the popup or the expected events have come. Two tests need no input and look at the control's
 * texts and numbers alone.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/choicepopupwindow.h"
#include "support/guiwait.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
const wxString ChoiceTableSep(wxUniChar(0x1F));

// Searches by window name at every call, so the result is null before the popup appears and after
// it is gone. A pointer kept from an earlier call can outlive its window.
kqx::ChoicePopupWindow* OpenChoicePopup()
{
    return wxDynamicCast(wxWindow::FindWindowByName("kqxChoicePopupWindowNameStr"), kqx::ChoicePopupWindow);
}

// A control item's choice control between two text fields, and the events its parent receives.
struct ChoiceForm
{
    explicit ChoiceForm(bool readOnly = false)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "choice control", wxPoint(150, 150), wxSize(360, 200));
        panel = new wxPanel(frame);
        before = new wxTextCtrl(panel, wxID_ANY, "before");
        control = new kqx::ChoiceCtrl(panel);
        control->SetChoices(wxArrayString(3, std::vector<wxString>{"alpha", "beta", "Bravo"}.data()));
        // Choice 1 is beta. The number is set before the events are bound, so the first entry
        // recorded comes from what the test does later.
        control->SetValue(1);
        if (readOnly)
            control->SetReadOnly(true);
        after = new wxTextCtrl(panel, wxID_ANY, "after");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(before, 0, wxALL, 6);
        sizer->Add(control, 0, wxALL, 6);
        sizer->Add(after, 0, wxALL, 6);
        panel->SetSizer(sizer);
        frame->Layout();
        // Command events travel up from the control to its parent, so the panel sees them without
        // a handler on the control.
        for (const wxEventTypeTag<wxCommandEvent>& type : {kqxEVT_CHOICECTRL_ENTER, kqxEVT_CHOICECTRL_POPUP_CANCEL,
                                                           kqxEVT_CHOICECTRL_POPUP_OPEN, kqxEVT_CHOICECTRL_CHANGED})
            panel->Bind(type, [this](wxCommandEvent& event) {
                events.push_back(event.GetEventType());
                numbers.push_back(event.GetInt());
                ids.push_back(event.GetId());
            });
        activated = kqtest::ActivateAndWait(frame);
        control->SetFocus();
        // ASSERT_TRUE cannot be used in a constructor, so the outcome is kept for the test to
        // assert before it sends any key.
        focused = kqtest::RunEventsUntil([this] { return wxWindow::FindFocus() == control; });
    }
    ~ChoiceForm()
    {
        // An open list is cancelled while the frame still exists, and the events this causes run
        // while the vectors they write to are alive. Destroy only marks the frame for deletion, so
        // events are run once more after it.
        if (kqx::ChoicePopupWindow* popup = OpenChoicePopup())
            popup->Cancel();
        kqtest::FlushEvents();
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Returns null if no popup has opened by the end of the wait. A dropped-down list counts as
    // open even when the popup itself is not the active window.
    kqx::ChoicePopupWindow* WaitForPopup()
    {
        kqtest::RunEventsUntil([] {
            return OpenChoicePopup() && (OpenChoicePopup()->IsActive() || OpenChoicePopup()->IsListDropped());
        });
        kqtest::FlushEvents();
        return OpenChoicePopup();
    }

    wxFrame* frame;
    wxPanel* panel;
    wxTextCtrl* before;
    kqx::ChoiceCtrl* control;
    wxTextCtrl* after;
    // Each event adds one entry to all three vectors, so the same index gives the type, number and
    // window id of one event.
    std::vector<wxEventType> events;
    std::vector<int> numbers;
    std::vector<int> ids;
    bool activated = false;
    bool focused = false;
};

TEST(ChoiceCtrl, TheTextShownComesFromTheValueTableElseFromTheChoiceList)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "texts");
    struct Row
    {
        const char* list;     // null: no key
        // Only null or not null matters here: a row with "t" gets the shared table string below,
        // not the text t.
        const char* table;    // null: no key
        int value;
        const char* shown;
    };
    const wxString table = "1:one" + ChoiceTableSep + "4:four";
    // Numbers index the list from 0, so 1 shows b, while 2 and -1 lie outside it and show nothing.
    // With both keys the table wins: 4 has no place in a list of two but is found as "4: four".
    for (const Row& row : {Row{nullptr, nullptr, 0, ""}, Row{"a,b", nullptr, 1, "b"}, Row{"a,b", nullptr, 2, ""},
                           Row{"a,b", nullptr, -1, ""}, Row{"a,b", "t", 4, "4: four"}, Row{nullptr, "t", 2, ""}})
    {
        kq::PropertyMap settings;
        if (row.list)
            settings.SetString("choice_list", row.list);
        if (row.table)
            settings.SetString("value_table", table);
        auto* control = new kqx::ChoiceCtrl(settings, frame, wxID_ANY);
        control->SetValue(row.value);
        EXPECT_EQ(wxString(row.shown), control->GetText()) << row.value;
        EXPECT_EQ(row.value, control->GetValue());
    }
    kq::PropertyMap numberList;
    numberList.SetLong("choice_list", 5);
    auto* notAString = new kqx::ChoiceCtrl(numberList, frame, wxID_ANY);
    EXPECT_EQ("", notAString->GetText()) << "only a string is a list";
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(ChoiceCtrl, SetValueAndTheListOperationsPostNothing)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
    int posted = 0;
    frame->Bind(kqxEVT_CHOICECTRL_CHANGED, [&](wxCommandEvent&) { ++posted; });
    auto* control = new kqx::ChoiceCtrl(wxArrayString(2, std::vector<wxString>{"x,1", "y"}.data()), frame,
                                        wxSize(120, 24));
    EXPECT_EQ(6059, control->GetId());
    EXPECT_EQ("x,1", control->GetText()) << "a choice holding the separator survives the CSV line";
    // There are two choices, so 2 is past the end: the number is accepted, the text becomes empty,
    // and the second call returns false because the number stays the same.
    EXPECT_TRUE(control->SetValue(2));
    EXPECT_FALSE(control->SetValue(2));
    EXPECT_EQ("", control->GetText());
    control->AppendChoice("z");
    EXPECT_EQ("", control->GetText()) << "appending does not update the text shown";
    // The number is 2 already, yet setting it again looks up its text, which the appended choice
    // now supplies.
    control->SetValue(2);
    EXPECT_EQ("z", control->GetText());
    control->SetChoices(wxArrayString(1, std::vector<wxString>{"only"}.data()));
    EXPECT_EQ(0, control->GetValue());
    EXPECT_EQ("only", control->GetText());
    // Posted events may still be queued, so they are run before the count is checked.
    kqtest::FlushEvents();
    EXPECT_EQ(0, posted);
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(ChoiceCtrl, F2OpensTheListClosedAndF4DroppedDown)
{
    for (const int key : {WXK_F2, WXK_F4})
    {
        // Each key gets a new form: the destructor closes the list, and settings left by F2 cannot
        // reach the F4 pass.
        ChoiceForm form;
        ASSERT_TRUE(form.focused);
        kqtest::PressKey(key);
        kqx::ChoicePopupWindow* popup = form.WaitForPopup();
        ASSERT_NE(nullptr, popup) << key;
        EXPECT_EQ(key == WXK_F4, form.control->GetSettings().GetBool("show_drop_down_list", false));
        EXPECT_FALSE(form.control->GetSettings().Has("choice_start_key"));
        EXPECT_EQ(1, popup->GetList()->GetSelection());
        ASSERT_FALSE(form.events.empty());
        EXPECT_EQ(kqxEVT_CHOICECTRL_POPUP_OPEN, form.events[0]);
        EXPECT_EQ(1, form.numbers[0]);
        // A control made with only a parent has the id 6049; the constructor taking choices and a
        // size gives 6059.
        EXPECT_EQ(6049, form.ids[0]);
    }
}

TEST(ChoiceCtrl, ACharacterKeyOpensTheListAtTheFirstChoiceBeginningWithIt)
{
    ChoiceForm form;
    ASSERT_TRUE(form.focused);
    kqtest::PressKey('B', wxMOD_SHIFT);
    kqx::ChoicePopupWindow* popup = form.WaitForPopup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("B", form.control->GetSettings().GetText("choice_start_key", wxString()));
    EXPECT_EQ(1, popup->GetList()->GetSelection()) << "beta: the start key ignores case";
    kqtest::SaveScreenshot(form.frame->GetScreenRect(), "choicectrl_popup");
    EXPECT_EQ(form.control->GetBestSize(), form.control->GetSize());
    EXPECT_EQ(100, form.control->GetSize().GetWidth());
    kqtest::PressKey(WXK_DOWN);
    kqtest::PressKey(WXK_RETURN);
    // Event 0 is the opening of the list, so the outcome of the Enter is event 1.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return form.events.size() >= 2; }));
    EXPECT_EQ(kqxEVT_CHOICECTRL_CHANGED, form.events[1]);
    EXPECT_EQ(2, form.numbers[1]);
    EXPECT_EQ(2, form.control->GetValue());
    EXPECT_EQ("Bravo", form.control->GetText());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == form.after; }))
        << "accepting moves the focus on";
}

// Letters typed on while the list is still being opened all reach it: the
// first opens it at beta, the second moves on to Bravo, Enter takes it.
TEST(ChoiceCtrl, LettersTypedAheadOfTheOpeningListAllReachIt)
{
    ChoiceForm form;
    ASSERT_TRUE(form.focused);
    EXPECT_TRUE(kqtest::TypeAheadInto(form.control, "bb")) << "the list closes with the Enter";
    // A lost letter would leave the selection at beta, number 1, so 2 shows that both arrived.
    EXPECT_EQ(2, form.control->GetValue());
    EXPECT_EQ("Bravo", form.control->GetText());
}

// A user who clicks the field twice, as a double click or as two clicks a
// moment apart, and types letters on at once: every letter reaches one list,
// in order, Enter takes the choice, and no list opens after it. The window
// manager may pass the clicks on after the keys; several tries give it the chance.
TEST(ChoiceCtrl, LettersTypedAheadAfterTwoClicksAllReachTheList)
{
    ChoiceForm form;
    ASSERT_TRUE(form.focused);
    kqtest::WaitUntilPlaced(form.frame);
    for (const int gapMs : {0, 150, 0, 150, 0, 150})
    {
        SCOPED_TRACE(gapMs == 0 ? "double click" : "two clicks 150 ms apart");
        // Each try starts from alpha, so that a Bravo left from the try before cannot pass for a
        // result.
        form.control->SetValue(0);
        EXPECT_TRUE(kqtest::TypeAheadAfterTwoClicksInto(form.control, "bb", gapMs)) << "a list open after the Enter";
        EXPECT_EQ(2, form.control->GetValue());
        EXPECT_EQ("Bravo", form.control->GetText());
        if (kqx::ChoicePopupWindow* popup = OpenChoicePopup())
            popup->Cancel();
        // Apart from the next try by more than a double click's time.
        kqtest::RunEventsUntil([] { return false; }, 600);
    }
}

TEST(ChoiceCtrl, AcceptingTheSameNumberPostsEnterAndCancellingKeepsTheNumber)
{
    ChoiceForm form;
    ASSERT_TRUE(form.focused);
    kqtest::PressKey(WXK_F2);
    ASSERT_NE(nullptr, form.WaitForPopup());
    // Shift+Tab accepts the selection. It is still beta, the number already set, so the event is
    // ENTER and not CHANGED.
    kqtest::PressKey(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return form.events.size() >= 2; }));
    EXPECT_EQ(kqxEVT_CHOICECTRL_ENTER, form.events[1]);
    EXPECT_EQ(1, form.numbers[1]);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == form.before; }))
        << "Shift+Tab moves the focus back";

    // Shift+Tab took the focus to the field before, so the control needs it again for F2 to reach
    // it. The events go on counting: 0 and 1 belong to the first list, 2 is the second opening and
    // 3 the cancel.
    form.control->SetFocus();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == form.control; }));
    kqtest::PressKey(WXK_F2);
    ASSERT_NE(nullptr, form.WaitForPopup());
    kqtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return form.events.size() >= 4; }));
    EXPECT_EQ(kqxEVT_CHOICECTRL_POPUP_CANCEL, form.events[3]);
    EXPECT_EQ(1, form.numbers[3]);
    EXPECT_EQ(1, form.control->GetValue());
}

TEST(ChoiceCtrl, ReturnPostsEnterAndMovesTheFocusOnButNotOnAReadOnlyControl)
{
    for (const bool readOnly : {false, true})
    {
        ChoiceForm form(readOnly);
        ASSERT_TRUE(form.focused);
        kqtest::PressKey(WXK_RETURN);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == form.after; })) << readOnly;
        // A late event has to arrive before the read-only case can say that there was none.
        kqtest::FlushEvents();
        if (readOnly)
            EXPECT_TRUE(form.events.empty());
        else
        {
            ASSERT_EQ(1u, form.events.size());
            EXPECT_EQ(kqxEVT_CHOICECTRL_ENTER, form.events[0]);
            EXPECT_EQ(1, form.numbers[0]);
        }
    }
}

TEST(ChoiceCtrl, AReadOnlyControlOpensNothingButCopiesItsText)
{
    ChoiceForm form(true);
    ASSERT_TRUE(form.focused);
    EXPECT_FALSE(form.control->OpenPopup(false, wxString()));
    kqtest::PressKey(WXK_F2);
    kqtest::PressKey(WXK_F4);
    kqtest::PressKey('a');
    wxUIActionSimulator simulator;
    simulator.MouseMove(form.control->GetScreenRect().GetPosition() + wxPoint(10, 5));
    kqtest::FlushEvents();
    simulator.MouseDblClick();
    kqtest::FlushEvents();
    EXPECT_EQ(nullptr, OpenChoicePopup());
    kqtest::PressKey('C', wxMOD_CONTROL);
    kqtest::FlushEvents();
    wxString copied;
    {
        // The locker closes the clipboard at the end of this block, so the text is copied into a
        // string that outlives it.
        wxClipboardLocker clipboard;
        wxTextDataObject data;
        ASSERT_TRUE(!!clipboard);
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        copied = data.GetText();
    }
    EXPECT_EQ("beta", copied);
    EXPECT_TRUE(form.events.empty());
}

TEST(ChoiceCtrl, ADoubleClickOpensTheListDroppedDown)
{
    ChoiceForm form;
    ASSERT_TRUE(form.focused);
    wxUIActionSimulator simulator;
    simulator.MouseMove(form.control->GetScreenRect().GetPosition() + wxPoint(10, 5));
    kqtest::FlushEvents();
    simulator.MouseDblClick();
    ASSERT_NE(nullptr, form.WaitForPopup());
    EXPECT_TRUE(form.control->GetSettings().GetBool("show_drop_down_list", false));
}

TEST(ChoiceCtrl, ADisabledControlPassesKeysOnAndPaintsInTheAccentColour)
{
    ChoiceForm form;
    ASSERT_TRUE(form.focused);
    form.control->SetAccentColour(*wxRED);
    form.control->Enable(false);
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_F2;
    key.SetEventObject(form.control);
    // A disabled window gets no keys from the system, so the event is handed to its handler
    // directly.
    form.control->GetEventHandler()->ProcessEvent(key);
    kqtest::FlushEvents();
    EXPECT_EQ(nullptr, OpenChoicePopup());
    EXPECT_TRUE(form.events.empty());
    form.after->SetFocus();
    // The condition is never true, so this runs events for the full 300 ms and gives the control
    // time to repaint before the picture is taken. The accent colour shows only in that picture.
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(form.frame, "choicectrl_disabled");
}
}
