/*
 * Exercises a small editor window that opens over a field, with a text box, an optional unit and
 * buttons for OK and Cancel. Settings() builds its start values, Owner::Open() shows it and waits
 * until it is active, and the tests then type, click or call it. The editor reports to the panel
 * by an OK event with text and leave code, or by a cancel event, and then destroys itself. The
 * tests therefore hold it by a weak reference and run events until that turns null.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/textvalidatorstring.h"
#include "support/guiwait.h"

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <vector>

namespace
{
struct Owner
{
    Owner()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(400, 300));
        panel = new wxPanel(frame, wxID_ANY, wxPoint(20, 20), wxSize(150, 24));
        // The event is gone after the handler, so its value and leave code are copied for the
        // tests to look at later.
        panel->Bind(EVT_POPUPWINDOW_OK, [this](PopupWindowOKEvent& event) {
            values.push_back(event.GetValue().ToString());
            leaveCodes.push_back(event.GetLeaveCode());
        });
        panel->Bind(EVT_POPUPWINDOW_CANCEL, [this](PopupWindowCancelEvent&) { ++cancelled; });
        activated = kqtest::ActivateAndWait(frame);
    }
    ~Owner()
    {
        frame->Destroy();
        // Destroy() on a top-level window deletes it later, from the event loop. Running the
        // events here finishes that while the members its handlers use still exist.
        kqtest::FlushEvents();
    }
    // The editor belongs to the panel and ends by itself; callers must not delete it. It is placed
    // one pixel inside the panel's corner, where the first test expects the text field.
    kqx::TextEditWithUnitPopupWindow* Open(const kq::PropertyMap& settings, const wxValidator& validator,
                                           const wxSize& size = wxSize(150, 24))
    {
        auto* editor = new kqx::TextEditWithUnitPopupWindow(settings, panel, wxID_ANY,
                                                            panel->GetScreenPosition() + wxPoint(1, 1), size,
                                                            wxBORDER_NONE, validator, "editor");
        editor->Show(true);
        EXPECT_TRUE(activated);
        EXPECT_TRUE(kqtest::RunEventsUntil([editor] { return editor->IsActive(); }));
        // The text field takes the focus, and its selection is settled, after the activation.
        kqtest::FlushEvents();
        return editor;
    }

    wxFrame* frame;
    wxPanel* panel;
    std::vector<wxString> values;
    std::vector<int> leaveCodes;
    int cancelled = 0;
    bool activated = false;
};

kq::PropertyMap Settings(const wxString& value, const wxString& unit, bool selectAll)
{
    kq::PropertyMap settings;
    settings.SetString("value", value);
    // The key is left out altogether for an empty unit, so that the editor sees no unit rather
    // than an empty one.
    if (!unit.empty())
        settings.SetString("unit", unit);
    settings.SetBool("selectall", selectAll);
    return settings;
}

// Looks at the direct children only and gives the buttons in the order in which they were added.
std::vector<wxBitmapButton*> Buttons(wxWindow* editor)
{
    std::vector<wxBitmapButton*> buttons;
    for (wxWindow* child : editor->GetChildren())
        if (auto* button = dynamic_cast<wxBitmapButton*>(child))
            buttons.push_back(button);
    return buttons;
}

TEST(TextEditWithUnitPopupWindow, TheTextFieldLiesOverTheEditedFieldWithTheUnitBeside)
{
    Owner owner;
    wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor =
        owner.Open(Settings("12.5", " V ", true), kqx::TextValidator());
    ASSERT_TRUE(editor);
    EXPECT_EQ(owner.panel->GetScreenPosition() + wxPoint(1, 1), editor->GetTextCtrl()->GetScreenPosition());
    long from = 0, to = 0;
    editor->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(4, to) << "select-all selects the start text";
    auto* unit = wxDynamicCast(editor->FindWindow(kqx::TextEditWithUnitPopupWindow::IdUnit), wxStaticText);
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(" V ", unit->GetLabel());
    // The unit must begin to the right of the text field's last pixel, so the two do not overlap.
    EXPECT_GT(unit->GetScreenPosition().x, editor->GetTextCtrl()->GetScreenRect().GetRight());
    const auto buttons = Buttons(editor);
    ASSERT_EQ(2u, buttons.size());
    // The buttons are squares as high as the text field, and that height chooses the picture: 16
    // pixels from a height of 22 on, 10 below it.
    const int h = editor->GetTextCtrl()->GetSize().GetHeight();
    for (wxBitmapButton* button : buttons)
    {
        EXPECT_EQ(wxSize(h, h), button->GetSize());
        const int image = h >= 22 ? 16 : 10;
        EXPECT_EQ(wxSize(image, image), button->GetBitmap().GetSize());
    }
    EXPECT_FALSE(editor->IsMessageShown());
    editor->Cancel();
    // The window does not vanish within Cancel(); the weak reference turns null once the event
    // loop has deleted it.
    kqtest::RunEventsUntil([&] { return !editor; });
    EXPECT_EQ(1, owner.cancelled);
}

TEST(TextEditWithUnitPopupWindow, WithoutUnitThereIsNoUnitLabel)
{
    Owner owner;
    wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor = owner.Open(Settings("x", "", false), kqx::TextValidator());
    EXPECT_EQ(nullptr, editor->FindWindow(kqx::TextEditWithUnitPopupWindow::IdUnit));
    EXPECT_EQ(1, editor->GetTextCtrl()->GetInsertionPoint()) << "the cursor at the end";
    editor->Cancel();
    kqtest::RunEventsUntil([&] { return !editor; });
}

TEST(TextEditWithUnitPopupWindow, ATooLongTextSpeaksUpWhileTyping)
{
    Owner owner;
    // The limit is four characters: "abcd" is still accepted, the fifth brings up the message at
    // once, and deleting it takes the message away again.
    wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor =
        owner.Open(Settings("abc", "", false), kqx::TextValidatorString(4));
    // Typed keys go to whichever window has the focus, so there is no point in typing unless the
    // editor is active.
    ASSERT_TRUE(editor && editor->IsActive());
    kqtest::TypeText("d");
    EXPECT_FALSE(editor->IsMessageShown());
    kqtest::TypeText("e");
    EXPECT_TRUE(editor->IsMessageShown());
    EXPECT_EQ("Text too long!", editor->GetMessage());
    kqtest::PressKey(WXK_BACK);
    EXPECT_FALSE(editor->IsMessageShown());
    kqtest::PressKey(WXK_RETURN);
    kqtest::RunEventsUntil([&] { return !editor; });
    // Lets any event still waiting reach the panel before the results are counted.
    kqtest::FlushEvents();
    ASSERT_EQ(1u, owner.values.size());
    EXPECT_EQ("abcd", owner.values[0]);
    EXPECT_EQ(PopupLeaveReturn, owner.leaveCodes[0]);
}

TEST(TextEditWithUnitPopupWindow, TheOkButtonFinishesAndTheCancelButtonCancels)
{
    for (const int id : {kqx::TextEditWithUnitPopupWindow::IdOk, kqx::TextEditWithUnitPopupWindow::IdCancel})
    {
        // A new owner for each button starts with empty lists and a count of 0, so the two passes
        // cannot mix.
        Owner owner;
        wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor =
            owner.Open(Settings("7", "", false), kqx::TextValidator());
        wxWindow* button = editor->FindWindow(id);
        ASSERT_NE(nullptr, button);
        kqtest::ClickAt(button->GetScreenRect().GetPosition() + wxPoint(3, 3));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !editor; }));
        kqtest::FlushEvents();
        if (id == kqx::TextEditWithUnitPopupWindow::IdOk)
        {
            EXPECT_EQ(std::vector<wxString>{"7"}, owner.values);
            // The button finishes with the same leave code as the Return key.
            EXPECT_EQ(std::vector<int>{PopupLeaveReturn}, owner.leaveCodes);
            EXPECT_EQ(0, owner.cancelled);
        }
        else
        {
            EXPECT_TRUE(owner.values.empty());
            EXPECT_EQ(1, owner.cancelled);
        }
    }
}

TEST(TextEditWithUnitPopupWindow, StartWithKeyTakesTheFirstCharacter)
{
    Owner owner;
    wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor =
        owner.Open(Settings("123", "", false), kqx::TextValidator());
    // An event built by hand has no key in it, so both the key code and the character are filled
    // in.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '9';
    key.m_uniChar = '9';
    editor->StartWithKey(key);
    // The first character replaces the start text, "123", as if it had been typed over a
    // selection.
    EXPECT_EQ("9", editor->GetTextCtrl()->GetValue());
    // F2 stands for no character: it leaves the "9" in place and selects it, from 0 to 1.
    wxKeyEvent f2(wxEVT_KEY_DOWN);
    f2.m_keyCode = WXK_F2;
    f2.m_uniChar = WXK_NONE;
    editor->StartWithKey(f2);
    long from = 0, to = 0;
    editor->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(1, to);
    editor->Cancel();
    kqtest::RunEventsUntil([&] { return !editor; });
}

TEST(TextEditWithUnitPopupWindow, AKeyBeforeTheSelectionIsGivenBackFollowsTheStartingKey)
{
    Owner owner;
    wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor = owner.Open(Settings("50.0", "Hz", true), kqx::TextValidator());
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '5';
    key.m_uniChar = '5';
    editor->StartWithKey(key);
    // GTK selects the whole field when it takes the focus; the editor gives
    // its own selection back only after that round of events.
    editor->GetTextCtrl()->SelectAll();
    kqtest::TypeText("5");
    // Had the second 5 met the whole field selected, it would have replaced the first and left a
    // single "5".
    EXPECT_EQ("55", editor->GetTextCtrl()->GetValue());
    editor->Cancel();
    kqtest::RunEventsUntil([&] { return !editor; });
}

TEST(TextEditWithUnitPopupWindow, TheButtonPicturesAreShownWhole)
{
    // A grid row's height and a taller field: the small and the large pictures.
    for (const int height : {20, 28})
    {
        Owner owner;
        wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor =
            owner.Open(Settings("50.0", "Hz", false), kqx::TextValidator(), wxSize(150, height));
        for (const int id : {kqx::TextEditWithUnitPopupWindow::IdOk, kqx::TextEditWithUnitPopupWindow::IdCancel})
        {
            auto* button = wxDynamicCast(editor->FindWindow(id), wxBitmapButton);
            ASSERT_NE(nullptr, button);
            const wxSize picture = button->GetBitmap().GetSize();
            // The room the button really leaves for drawing; if it is smaller than the picture in
            // either direction, the edges are cut off.
            const wxSize room = kqtest::ButtonPictureSize(button);
            EXPECT_TRUE(room.x >= picture.x && room.y >= picture.y)
                << "a " << picture.x << " pixel picture drawn in " << room.x << " x " << room.y;
        }
        if (height == 20)
            kqtest::SaveScreenshot(editor->GetScreenRect(), "texteditwithunitpopup_buttons");
        editor->Cancel();
        kqtest::RunEventsUntil([&] { return !editor; });
    }
}

TEST(TextEditWithUnitPopupWindow, AHelpTextIsShownLineByLineWithItsAmpersand)
{
    Owner owner;
    kq::PropertyMap settings = Settings("1", "", false);
    // The empty line between the two texts must give no label of its own.
    settings.SetString("helptext", "Speed & torque\n\nMax value = 100");
    wxWeakRef<kqx::TextEditWithUnitPopupWindow> editor = owner.Open(settings, kqx::TextValidator());
    // Children are listed in the order of their making, so the result also tells the order of the
    // lines. GetLabelText() drops mnemonic marks, so an ampersand that was set as a mark would be
    // missing from the text.
    std::vector<wxString> labels;
    for (wxWindow* child : editor->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && child->GetId() != kqx::TextEditWithUnitPopupWindow::IdUnit)
            labels.push_back(text->GetLabelText());
    // The message text ("!", hidden) comes first, then one text per line.
    EXPECT_EQ((std::vector<wxString>{"!", "Speed & torque", "Max value = 100"}), labels);
    editor->Cancel();
    kqtest::RunEventsUntil([&] { return !editor; });
}
}
