/*
 * Opens real choice popups over a panel in an active frame and checks which entries they offer,
 * where the selection starts and which answer they send back. Each test fills a property map, lets
 * ChoiceOwner open the popup, and acts on it by direct calls, key presses or clicks. It then waits
 * in Closed until the popup is gone and an answer has been recorded. The popup destroys itself
 * after answering and is held by weak reference, so nothing may be read from it afterwards. Key
 * and click tests depend on the frame being active and on keyboard focus.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/choicepopupwindow.h"
#include "support/guiwait.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <vector>

namespace
{
// Separates the number:text entries of a value_table; a choice_list is split at commas instead.
const wxString TableSep(wxUniChar(0x1F));

// The owner of the popups: a panel in an active frame that records each answer.
struct ChoiceOwner
{
    // The handlers are bound before a popup can exist, so no answer is missed. They capture this,
    // and the destructor destroys the frame, so an owner must not be copied or moved.
    ChoiceOwner()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "choice owner", wxPoint(120, 120), wxSize(420, 260));
        // The opener keeps its size inside a background panel.
        auto* background = new wxPanel(frame);
        panel = new wxPanel(background, wxID_ANY, wxPoint(20, 20), wxSize(160, 26));
        panel->Bind(EVT_POPUPWINDOW_OK, [this](PopupWindowOKEvent& event) {
            // -999 is a number no test expects. It must differ from -1, which is a genuine answer
            // when nothing is selected.
            numbers.push_back(event.GetValue().ToLong(-999));
            // The three vectors grow together, so one index describes the same answer in each of
            // them.
            types.push_back(event.GetValue().GetType());
            leaveCodes.push_back(event.GetLeaveCode());
        });
        panel->Bind(EVT_POPUPWINDOW_CANCEL, [this](PopupWindowCancelEvent&) { ++cancelled; });
        // Only stored here; Open reports a failed activation in the test that needs it.
        activated = kqtest::ActivateAndWait(frame);
    }
    // Destroying a top-level window is deferred to the event loop, so events are run before the
    // next owner creates its frame. The panels go with the frame.
    ~ChoiceOwner()
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Places the popup exactly over the panel by passing its client origin in screen coordinates
    // and its client size. The result is null if the popup has already closed again, so callers
    // assert on it before use.
    wxWeakRef<kqx::ChoicePopupWindow> Open(const kq::PropertyMap& settings)
    {
        wxWeakRef<kqx::ChoicePopupWindow> popup =
            kqx::ShowChoicePopup(settings, panel, panel->ClientToScreen(wxPoint(0, 0)), panel->GetClientSize());
        EXPECT_TRUE(activated);
        // A dropped list can take the activation from the popup, so either state counts as open.
        // The reference is tested first because the popup may die while events run.
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return popup && (popup->IsActive() || popup->IsListDropped()); }));
        kqtest::FlushEvents();
        return popup;
    }
    // Waits for both the end of the window and an answer, in whichever order they come. The
    // answers are counted over the owner's whole life, so a second popup of the same owner would
    // be satisfied by the first one's answer; use a new owner for each popup.
    bool Closed(const wxWeakRef<kqx::ChoicePopupWindow>& popup)
    {
        return kqtest::RunEventsUntil([&] { return !popup && numbers.size() + cancelled > 0; });
    }

    wxFrame* frame;
    wxPanel* panel;
    std::vector<int> numbers;
    std::vector<uint32_t> types;
    std::vector<int> leaveCodes;
    int cancelled = 0;
    bool activated = false;
};

// The choices of a list are numbered by position from 0, so value 1 with "alpha,beta,gamma" starts
// on beta.
kq::PropertyMap ListSettings(int value, const wxString& list)
{
    kq::PropertyMap settings;
    settings.SetLong("value", value);
    settings.SetString("choice_list", list);
    return settings;
}

wxArrayString Items(kqx::ChoicePopupWindow* popup)
{
    return popup->GetList()->GetStrings();
}

// The limits 2 to 3 drop "1:one", but the current value 7, which is neither in the table nor
// within the limits, still gets an entry behind the others. That makes three items, with 7
// selected at index 2.
TEST(ChoicePopupWindow, AValueTableKeepsTheCurrentNumberSelectableOutsideTheLimits)
{
    ChoiceOwner owner;
    kq::PropertyMap settings;
    settings.SetLong("value", 7);
    settings.SetString("value_table", "1:one" + TableSep + "2:two" + TableSep + "3:three");
    settings.SetLong("limit_lo", 2);
    settings.SetLong("limit_hi", 3);
    settings.SetString("value_table_generate_template", "$");
    auto popup = owner.Open(settings);
    ASSERT_TRUE(popup);
    const wxArrayString items = Items(popup);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("two", items[0]);
    EXPECT_EQ("three", items[1]);
    EXPECT_EQ(2, popup->GetList()->GetSelection()) << "7 is offered with an empty text";
    // Index 1 is "three" with table number 3, so an answer by position would give 1 and be
    // noticed.
    popup->GetList()->SetSelection(1);
    popup->AcceptSelection(PopupLeaveReturn);
    ASSERT_TRUE(owner.Closed(popup));
    ASSERT_EQ(1u, owner.numbers.size());
    EXPECT_EQ(3, owner.numbers[0]) << "the table's number, not the position";
    EXPECT_EQ(uint32_t(kq::TvLong), owner.types[0]);
}

// The start key takes precedence over the value 2, which alone would select Bravo. "B" finds beta
// at 1 before Bravo because case is ignored, "a" finds alpha at 0, and "x" matches nothing, so the
// value's selection 2 remains.
TEST(ChoicePopupWindow, TheStartKeySelectsTheFirstChoiceBeginningWithItWithoutRegardToCase)
{
    struct Row
    {
        const char* key;
        int selected;
    };
    for (const Row& row : {Row{"B", 1}, Row{"a", 0}, Row{"x", 2}})
    {
        ChoiceOwner owner;
        kq::PropertyMap settings = ListSettings(2, "alpha,beta,Bravo");
        settings.SetString("choice_start_key", row.key);
        auto popup = owner.Open(settings);
        ASSERT_TRUE(popup);
        EXPECT_EQ(row.selected, popup->GetList()->GetSelection()) << row.key;
        popup->Cancel();
        ASSERT_TRUE(owner.Closed(popup));
    }
}

// Starting on alpha, 'b' selects beta at 1, while 'B' passes over beta and selects Bravo at 2.
// This differs from the choice_start_key setting, which ignores case.
TEST(ChoicePopupWindow, TheGridsStartKeyComparesWithRegardToCase)
{
    ChoiceOwner owner;
    auto popup = owner.Open(ListSettings(0, "alpha,beta,Bravo"));
    ASSERT_TRUE(popup);
    // The event is built by hand and passed straight to the popup, so only the character is filled
    // in and focus plays no part.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_uniChar = 'b';
    popup->StartWithKey(key);
    EXPECT_EQ(1, popup->GetList()->GetSelection());
    key.m_uniChar = 'B';
    popup->StartWithKey(key);
    EXPECT_EQ(2, popup->GetList()->GetSelection());
    key.m_uniChar = 'z';
    popup->StartWithKey(key);
    EXPECT_EQ(2, popup->GetList()->GetSelection()) << "no match changes nothing";
    popup->Cancel();
    ASSERT_TRUE(owner.Closed(popup));
}

// With neither a list nor a table, the value's text becomes the single item but is not selected.
// Accepting then still sends an OK, carrying -1 for the missing selection, and not a cancel.
TEST(ChoicePopupWindow, WithoutChoicesTheListShowsTheValueAndAnOtherValueLeavesItUnselected)
{
    ChoiceOwner owner;
    kq::PropertyMap settings;
    settings.SetString("value", "5");
    auto popup = owner.Open(settings);
    ASSERT_TRUE(popup);
    ASSERT_EQ(1u, Items(popup).size());
    EXPECT_EQ("5", Items(popup)[0]);
    EXPECT_EQ(wxNOT_FOUND, popup->GetList()->GetSelection());
    popup->AcceptSelection(PopupLeaveReturn);
    ASSERT_TRUE(owner.Closed(popup));
    ASSERT_EQ(1u, owner.numbers.size());
    EXPECT_EQ(-1, owner.numbers[0]);
}

TEST(ChoicePopupWindow, KeysOfTheListAnswerWithTheirNavigationCodeOrCancel)
{
    struct Row
    {
        int key;
        int modifiers;
        int code;  // 0: cancelled
    };
    for (const Row& row : {Row{WXK_RETURN, 0, PopupLeaveReturn}, Row{WXK_TAB, 0, PopupLeaveTab},
                           Row{WXK_TAB, wxMOD_SHIFT, PopupLeaveShiftTab}, Row{WXK_ESCAPE, 0, 0},
                           Row{WXK_F4, wxMOD_ALT, 0}})
    {
        ChoiceOwner owner;
        auto popup = owner.Open(ListSettings(1, "alpha,beta,gamma"));
        ASSERT_TRUE(popup);
        // Key presses go to the focused window, so the focus is checked first. A failed ASSERT
        // ends the whole test, including the rows still to come.
        ASSERT_EQ(popup->GetList(), wxWindow::FindFocus()) << "the list has the keyboard";
        kqtest::PressKey(row.key, row.modifiers);
        ASSERT_TRUE(owner.Closed(popup)) << row.key;
        if (row.code == 0)
        {
            EXPECT_EQ(1, owner.cancelled) << row.key;
            EXPECT_TRUE(owner.numbers.empty());
            // A cancel records no number and no leave code, so the checks below would index empty
            // vectors.
            continue;
        }
        EXPECT_EQ(0, owner.cancelled);
        ASSERT_EQ(1u, owner.numbers.size());
        // The keys do not move the selection: the start value 1 comes back unchanged.
        EXPECT_EQ(1, owner.numbers[0]);
        EXPECT_EQ(row.code, owner.leaveCodes[0]) << row.key;
    }
}

// Two passes answer the same popup, first with the OK button and then with the cancel button.
TEST(ChoicePopupWindow, TheButtonsAnswerAndTheirImagesFollowTheListHeight)
{
    for (const bool ok : {true, false})
    {
        ChoiceOwner owner;
        kq::PropertyMap settings = ListSettings(0, "alpha,beta");
        settings.SetString("helptext", "Pick one of the two.");
        auto popup = owner.Open(settings);
        ASSERT_TRUE(popup);
        std::vector<wxBitmapButton*> buttons;
        // The popup has other children too, such as the list, so the cast picks out the bitmap
        // buttons.
        for (wxWindow* child : popup->GetChildren())
            if (auto* button = dynamic_cast<wxBitmapButton*>(child))
                buttons.push_back(button);
        ASSERT_EQ(2u, buttons.size());
        const int h = popup->GetList()->GetSize().GetHeight();
        // Buttons are squares of the list's height. A height of 23 gives 16 pixel images, a height
        // of 22 still gives 10.
        const int image = h > 22 ? 16 : 10;
        for (wxBitmapButton* button : buttons)
        {
            EXPECT_EQ(wxSize(h, h), button->GetSize());
            EXPECT_EQ(wxSize(image, image), button->GetBitmap().GetSize());
        }
        EXPECT_EQ(owner.panel->GetScreenPosition() + wxPoint(1, 1), popup->GetList()->GetScreenPosition())
            << "the list lies over the opener, one pixel in";
        if (ok)
            kqtest::SaveScreenshot(popup->GetScreenRect().Union(owner.frame->GetScreenRect()), "choicepopupwindow");
        // Looked up by id, because the order of the children does not say which button is which.
        wxWindow* button = popup->FindWindow(ok ? kqx::ChoicePopupWindow::IdOk : kqx::ChoicePopupWindow::IdCancel);
        ASSERT_NE(nullptr, button);
        // Half the height in both directions is the middle of the square button.
        kqtest::ClickAt(button->GetScreenRect().GetPosition() + wxPoint(h / 2, h / 2));
        ASSERT_TRUE(owner.Closed(popup));
        EXPECT_EQ(ok ? 1u : 0u, owner.numbers.size());
        EXPECT_EQ(ok ? 0 : 1, owner.cancelled);
        if (ok)
        {
            EXPECT_EQ(PopupLeaveReturn, owner.leaveCodes[0]);
        }
    }
}

TEST(ChoicePopupWindow, ClickingElsewhereCancelsOnce)
{
    ChoiceOwner owner;
    auto popup = owner.Open(ListSettings(0, "alpha,beta"));
    ASSERT_TRUE(popup);
    // The point is 30 pixels in from the frame's lower right corner, well away from the opener at
    // the upper left that the popup covers.
    kqtest::ClickAt(owner.frame->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
    ASSERT_TRUE(owner.Closed(popup));
    // Closed returns at the first cancel; running the remaining events gives a second one the
    // chance to show up in the count.
    kqtest::FlushEvents();
    EXPECT_EQ(1, owner.cancelled);
    EXPECT_TRUE(owner.numbers.empty());
}

TEST(ChoicePopupWindow, ADropDownRequestDropsTheListOnceShownWithoutCancellingThePopup)
{
    ChoiceOwner owner;
    kq::PropertyMap settings = ListSettings(1, "alpha,beta,gamma");
    settings.SetBool("show_drop_down_list", true);
    auto popup = owner.Open(settings);
    ASSERT_TRUE(popup);
    // Open is already content with an active popup, so the drop needs a wait of its own.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return popup && popup->IsListDropped(); }));
    // The condition is never met, so events run for the full time and a late cancel would be
    // noticed below.
    kqtest::RunEventsUntil([] { return false; }, 1500);
    kqtest::SaveScreenshot(owner.frame->GetScreenRect().Inflate(0, 120), "choicepopupwindow_dropped");
    ASSERT_TRUE(popup) << "the list's grab does not cancel the popup";
    // The toolkit's list has the keyboard: a choice in it is taken over into the popup's list.
    kqtest::PressKey(WXK_DOWN);
    // Down moves from beta to gamma. This Return closes only the dropped list, and the popup stays
    // open with the new selection.
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return popup && !popup->IsListDropped() && popup->IsActive(); }));
    kqtest::FlushEvents();
    EXPECT_EQ(2, popup->GetList()->GetSelection());
    EXPECT_EQ(0, owner.cancelled);
    // The second Return reaches the popup's own list and sends the answer, gamma's position 2.
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(owner.Closed(popup));
    ASSERT_EQ(1u, owner.numbers.size());
    EXPECT_EQ(2, owner.numbers[0]);
}
}

namespace
{
// The opener is only 160 pixels wide, so the popup has to grow beyond it. The arrow is taken to be
// as wide as the list is high, hence the height added to the text width. The numbers inside the
// texts are plain text that happens to equal the positions.
TEST(ChoicePopupWindow, AChoiceLongerThanTheOpenerIsShownWhole)
{
    ChoiceOwner owner;
    const wxString longest = "2: Sensorless vector control";
    auto popup = owner.Open(ListSettings(2, "0: V/f control,1: V/f with encoder," + longest));
    ASSERT_TRUE(popup);
    wxComboBox* list = popup->GetList();
    EXPECT_EQ(longest, list->GetStringSelection());
    // The text and the list's drop-down arrow beside it.
    EXPECT_GE(list->GetSize().x, list->GetTextExtent(longest).x + list->GetSize().y) << "the list is cut";
    kqtest::SaveScreenshot(popup->GetScreenRect().Union(owner.frame->GetScreenRect()), "choicepopup_long_choice");
    popup->Cancel();
    EXPECT_TRUE(owner.Closed(popup));
}
}
