/*
 * Drives the integer controls the way a user does, with simulated keys and clicks, and checks the
 * events, the value, the label and the focus that follow. A key opens a separate editor window,
 * which is found by its window name; leaving it closes the window and makes the control post its
 * outcome. Most tests follow one order: show the form, press a key, wait for the editor, act, wait
 * until it is gone, then wait for the second event before comparing the list. Each wait matters,
 * because focus, activation and window deletion arrive through the event loop.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/int32withunitctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/uint32withunitctrl.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
// A frame with a field before and after the control; the panel records what
// the control posts.
struct Form
{
    explicit Form(const kq::PropertyMap& settings, const wxString& unit = "V")
    {
        frame = new wxFrame(nullptr, wxID_ANY, "form", wxPoint(150, 150), wxSize(420, 260));
        panel = new wxPanel(frame);
        // The three fields are created in the order in which Tab visits them, which the focus
        // checks rely on.
        before = new wxTextCtrl(panel, wxID_ANY, "before");
        control = new kqx::Int32WithUnitCtrl(panel, 1234, "0", unit, settings);
        after = new wxTextCtrl(panel, wxID_ANY, "after");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(before, 0, wxALL, 8);
        sizer->Add(control, 0, wxALL, 8);
        sizer->Add(after, 0, wxALL, 8);
        panel->SetSizer(sizer);
        for (auto [type, name] : {std::pair{EVT_TEXTWITHUNIT_EDIT, "EDIT"}, {EVT_TEXTWITHUNIT_ENTER, "ENTER"},
                                  {EVT_TEXTWITHUNIT_CHANGED, "CHANGED"}, {EVT_TEXTWITHUNIT_CANCEL, "CANCEL"}})
        {
            // The name is copied into a variable of its own, since a lambda cannot capture a
            // structured binding before C++20. Label and id are pushed together, so equal indexes
            // in both vectors belong to one event.
            const wxString label = name;
            panel->Bind(type, [this, label](wxCommandEvent& event) {
                events.push_back(label);
                ids.push_back(event.GetId());
            });
        }
        frame->Layout();
    }
    // The handlers hold a pointer to this form, so the events are flushed while it still exists.
    // Flushing also keeps a leftover editor from being found by name in the next test.
    ~Form()
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Activation comes first, because focus set in an inactive frame need not receive the keys. It
    // may be called again to bring the focus back after another window was shown.
    bool Show()
    {
        if (!kqtest::ActivateAndWait(frame))
            return false;
        control->SetFocus();
        return kqtest::RunEventsUntil([this] { return wxWindow::FindFocus() == control; });
    }
    // Gives null when no window has that name or when it is of another class. It is static, so the
    // waiting lambdas need no form.
    static kqx::TextEditWithUnitPopupWindow* Editor()
    {
        return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                             kqx::TextEditWithUnitPopupWindow);
    }
    bool WaitForEditor()
    {
        // Existing is not enough: until the editor is active, simulated keys would still go to the
        // form.
        return kqtest::RunEventsUntil([] { return Editor() && Editor()->IsActive(); });
    }
    bool WaitForNoEditor()
    {
        // Waits until the window can no longer be found, so an editor that is merely hidden still
        // counts as open.
        return kqtest::RunEventsUntil([] { return Editor() == nullptr; });
    }
    std::vector<wxString> Events() const { return events; }

    wxFrame* frame;
    wxPanel* panel;
    wxTextCtrl* before;
    kqx::Int32WithUnitCtrl* control;
    wxTextCtrl* after;
    std::vector<wxString> events;
    std::vector<int> ids;
};

// Settings with only the two limits, to which the tests add further keys.
kq::PropertyMap Limits(int32_t minimum, int32_t maximum)
{
    kq::PropertyMap settings;
    settings.SetLong("minvalue", minimum);
    settings.SetLong("maxvalue", maximum);
    return settings;
}

using Events = std::vector<wxString>;

TEST(Int32WithUnitCtrl, TypingADigitOpensTheEditorAndReturnConfirmsTheChange)
{
    Form form(Limits(0, 100));
    ASSERT_TRUE(form.Show());
    // The control was created with 1234 but reports another id, and its events carry that same id.
    EXPECT_EQ(6049, form.control->GetId());
    kqtest::PressKey('5');
    ASSERT_TRUE(form.WaitForEditor()) << "the editor takes the keyboard";
    EXPECT_EQ("5", Form::Editor()->GetTextCtrl()->GetValue());
    kqtest::TypeText("0");
    EXPECT_EQ("50", Form::Editor()->GetTextCtrl()->GetValue()) << "the start text is not selected";
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(form.WaitForNoEditor());
    // The result is not checked here; if the second event is missing, the comparison of the lists
    // below fails and shows what did arrive.
    kqtest::RunEventsUntil([&] { return form.events.size() >= 2; });
    EXPECT_EQ((Events{"EDIT", "CHANGED"}), form.Events());
    EXPECT_EQ((std::vector<int>{6049, 6049}), form.ids);
    EXPECT_EQ(50, form.control->GetValue());
    EXPECT_EQ("50", form.control->GetLabel());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == form.after; }))
        << "Return moves the focus on";
}

TEST(Int32WithUnitCtrl, AnInvalidEntryKeepsTheEditorOpenWithItsMessage)
{
    kq::PropertyMap settings = Limits(0, 100);
    settings.SetString("helptext", "Output voltage & limit");
    Form form(settings);
    ASSERT_TRUE(form.Show());
    kqtest::PressKey('5');
    ASSERT_TRUE(form.WaitForEditor());
    // The entry becomes 500, above the maximum of 100, but it is judged only when Return is
    // pressed.
    kqtest::TypeText("00");
    EXPECT_FALSE(Form::Editor()->IsMessageShown()) << "only a too long text speaks up while typing";
    kqtest::PressKey(WXK_RETURN);
    ASSERT_NE(nullptr, Form::Editor());
    EXPECT_TRUE(Form::Editor()->IsMessageShown());
    EXPECT_EQ("Value too large!\nThe largest value is 100.", Form::Editor()->GetMessage()) << "the limit is named";
    EXPECT_EQ(Events{"EDIT"}, form.Events());

    // The editor is a window of its own and may reach beyond the frame, so the picture covers both
    // rectangles.
    const wxRect shown = form.frame->GetScreenRect().Union(Form::Editor()->GetScreenRect());
    const wxString shot = kqtest::SaveScreenshot(shown, "int32withunitctrl_editor_invalid");
    EXPECT_FALSE(shot.empty());

    // Removes the last digit: 500 becomes 50, which is within the limits again.
    kqtest::PressKey(WXK_BACK);
    EXPECT_FALSE(Form::Editor()->IsMessageShown()) << "the message follows each change until the entry is valid";
    kqtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(form.WaitForNoEditor());
    kqtest::RunEventsUntil([&] { return form.events.size() >= 2; });
    EXPECT_EQ((Events{"EDIT", "CANCEL"}), form.Events());
    // Escape drops the entry although 50 was valid, so the control keeps its starting 0.
    EXPECT_EQ(0, form.control->GetValue());
}

// One way to leave the editor. The field is given by name because the windows exist only once the
// loop has built a form.
struct LeaveRow
{
    int key;
    int modifiers;
    const char* focus;  // "before" or "after"
};

TEST(Int32WithUnitCtrl, TabAndShiftTabLeaveTheEditorAndMoveTheFocus)
{
    for (const LeaveRow& row : {LeaveRow{WXK_TAB, wxMOD_NONE, "after"}, LeaveRow{WXK_TAB, wxMOD_SHIFT, "before"}})
    {
        // A new form for each row, so the second one starts again with the value 0 and no events;
        // 7 then counts as a change both times.
        Form form(Limits(0, 100));
        ASSERT_TRUE(form.Show());
        kqtest::PressKey('7');
        ASSERT_TRUE(form.WaitForEditor());
        kqtest::PressKey(row.key, row.modifiers);
        ASSERT_TRUE(form.WaitForNoEditor()) << row.focus;
        wxWindow* expected = wxString(row.focus) == "after" ? form.after : form.before;
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == expected; })) << row.focus;
        EXPECT_EQ((Events{"EDIT", "CHANGED"}), form.Events()) << row.focus;
        EXPECT_EQ(7, form.control->GetValue());
    }
}

TEST(Int32WithUnitCtrl, ConfirmingAnUnchangedValuePostsEnter)
{
    Form form(Limits(-10, 10));
    ASSERT_TRUE(form.Show());
    // Setting the value from the program posts nothing: the list checked at the end holds only
    // what the editor caused.
    form.control->SetValue(3);
    kqtest::PressKey(WXK_F2);
    ASSERT_TRUE(form.WaitForEditor());
    EXPECT_EQ("3", Form::Editor()->GetTextCtrl()->GetValue());
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(form.WaitForNoEditor());
    kqtest::RunEventsUntil([&] { return form.events.size() >= 2; });
    // Return on an untouched 3 gives ENTER, where a different value would have given CHANGED.
    EXPECT_EQ((Events{"EDIT", "ENTER"}), form.Events());
}

TEST(Int32WithUnitCtrl, AClickIntoAnotherWindowCancelsTheEditor)
{
    Form form(Limits(0, 100));
    ASSERT_TRUE(form.Show());
    // Placed at x = 700, clear of the form, which spans 150 to 570, so the click cannot land on
    // the form.
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(700, 150), wxSize(200, 200));
    other->Show();
    ASSERT_TRUE(kqtest::RunEventsUntil([other] { return other->IsShownOnScreen(); }));
    // Showing the second frame may take the activation away, so the form is activated and focused
    // once more before the key.
    ASSERT_TRUE(form.Show());
    kqtest::PressKey('4');
    ASSERT_TRUE(form.WaitForEditor());
    kqtest::ClickAt(other->GetScreenRect().GetPosition() + wxPoint(100, 100));
    ASSERT_TRUE(form.WaitForNoEditor());
    kqtest::RunEventsUntil([&] { return form.events.size() >= 2; });
    EXPECT_EQ((Events{"EDIT", "CANCEL"}), form.Events());
    EXPECT_EQ(0, form.control->GetValue());
    // This frame does not belong to the form and needs its own Destroy; the form's destructor
    // flushes the events afterwards.
    other->Destroy();
}

TEST(Int32WithUnitCtrl, HexadecimalDisplayShowsAndReadsBackHex)
{
    kq::PropertyMap settings = Limits(0, 0xFFFF);
    settings.SetBool("display int as hex", true);
    settings.SetLong("prec", 4);
    Form form(settings);
    form.control->SetValue(255);
    // 255 is FF, padded to the four digits of "prec" and marked with a trailing h.
    EXPECT_EQ("00FFh", form.control->GetLabel());
    ASSERT_TRUE(form.Show());
    kqtest::PressKey(WXK_F2);
    ASSERT_TRUE(form.WaitForEditor());
    EXPECT_EQ("00FFh", Form::Editor()->GetTextCtrl()->GetValue());
    // Opened with F2, the shown text is replaced by what is typed, unlike after opening with a
    // digit. The 0x prefix is read as well as the h form, and 0x1A comes back as 001Ah.
    kqtest::TypeText("0x1A");
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(form.WaitForNoEditor());
    EXPECT_EQ(0x1A, form.control->GetValue());
    EXPECT_EQ("001Ah", form.control->GetLabel());
}

TEST(Int32WithUnitCtrl, HelpTextCarriesTheLimitsWithTheShownUnit)
{
    kq::PropertyMap settings = Limits(0, 100);
    Form form(settings, "1/min");
    EXPECT_EQ("Min value = 0 [1/min] \nMax value = 100 [1/min] ", form.control->GetHelpText());
    // The tolerable value lies below the minimum of 0 and is still accepted. Setting it after
    // creation must reach both the validator and the help text.
    form.control->SetSetting("value_tolerable", kq::TypedValue(-1), kq::CreateOrSet);
    EXPECT_EQ(0, form.control->GetEditValidator().CheckText("-1"));
    EXPECT_TRUE(form.control->GetHelpText().Contains("Tolerable value = -1"));
}

TEST(UInt32WithUnitCtrl, ShowsTheFullUnsignedRange)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "u");
    auto* control = new kqx::UInt32WithUnitCtrl(frame, 1, "", "", kq::PropertyMap());
    EXPECT_EQ(6057, control->GetId());
    // The largest 32-bit value, 2^32 - 1; handled as signed it would show as -1. The frame stays
    // hidden, as nothing here needs focus.
    control->SetValue(4294967295u);
    EXPECT_EQ("4294967295", control->GetLabel());
    EXPECT_EQ("4294967295", control->GetValueText());
    // An empty unit is shown as one space, not as an empty string.
    EXPECT_EQ(" ", control->GetShownUnit());
    frame->Destroy();
    kqtest::FlushEvents();
}
}
