/*
 * Runs real message dialogs in their modal loops and checks how they close, which buttons, icons
 * and focus they have, and what they copy to the clipboard. A modal call blocks, so each test
 * first queues an action with CallAfter, directly or through RunModal or RealDialogs, and the loop
 * then carries it out. The last two tests cover boxes that end by themselves when a condition
 * comes true while other dialogs are open. They replace the global message box responder for their
 * duration and must put the former one back.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace
{
// The result of a dialog that the action left open (the test then ends it).
constexpr int StillOpen = -2;

using Action = std::function<void(kqx::MessageDialog&)>;

// Shows the dialog modally and runs the action inside the modal loop.
int RunModal(kqx::MessageDialog& dialog, const Action& action)
{
    // The dialog can be captured by reference because ShowModal does not return before it has
    // ended. The action is copied.
    wxTheApp->CallAfter([&dialog, action] {
        action(dialog);
        // An action that has already ended the dialog leaves it non-modal, and EndModal must not
        // be called a second time.
        if (dialog.IsModal())
            dialog.EndModal(StillOpen);
    });
    return dialog.ShowModal();
}

void PressEscape(kqx::MessageDialog& dialog)
{
    // Dialogs handle Escape in the char hook event. Sending it straight to the handler makes the
    // test independent of the real keyboard focus.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(key);
}

void ClickCloseBox(kqx::MessageDialog& dialog)
{
    // Close sends the same close event as a click on the close box. The dialog may refuse it and
    // then stays open.
    dialog.Close();
}

// A key-up event does not travel up to the parent window as a command event does. The tests
// therefore send it to a button, where it would arrive if that button had the focus.
void ReleaseKey(wxWindow* window, int key, bool control, bool shift, bool alt)
{
    wxKeyEvent event(wxEVT_KEY_UP);
    event.m_keyCode = key;
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetAltDown(alt);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Looks at direct children only and keeps their order, so callers can compare the row of buttons
// and pick one by index.
std::vector<wxButton*> ButtonsOf(const wxWindow& dialog)
{
    std::vector<wxButton*> buttons;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
    return buttons;
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker clipboard;
    // The locker offers only operator!, hence the double negation. A fatal assertion is possible
    // because the function returns void.
    ASSERT_FALSE(!clipboard);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

wxString ClipboardText()
{
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    // The text returned on failure differs from every text the tests expect, so a failed read
    // shows up in the comparison.
    if (!clipboard || !wxTheClipboard->GetData(data))
        return "<nothing on the clipboard>";
    return data.GetText();
}

// The dialog that a show function opened.
kqx::MessageDialog* OpenMessageDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<kqx::MessageDialog*>(window))
            return dialog;
    return nullptr;
}

// For its lifetime the show functions open the real dialog, and the action
// runs inside its modal loop.
class RealDialogs
{
public:
    // Installing the responder returns the former one, which is kept for the destructor. For each
    // request the new responder queues the action first and then opens the dialog, whose result
    // becomes the answer of the show function.
    explicit RealDialogs(Action action)
        : m_previous(kqx::SetMessageBoxResponder([action](const kqx::MessageBoxRequest& box) {
              wxTheApp->CallAfter([action] {
                  kqx::MessageDialog* dialog = OpenMessageDialog();
                  ASSERT_NE(nullptr, dialog);
                  action(*dialog);
                  if (dialog->IsModal())
                      dialog->EndModal(StillOpen);
              });
              return kqx::ShowMessageDialog(box);
          }))
    {
    }
    ~RealDialogs() { kqx::SetMessageBoxResponder(m_previous); }

private:
    kqx::MessageBoxResponder m_previous;
};

class MessageDialogTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Work that is still queued is done first, so that only windows really left open are
        // counted.
        wxTheApp->ProcessPendingEvents();
        EXPECT_TRUE(wxTopLevelWindows.IsEmpty()) << wxTopLevelWindows.GetCount() << " window(s) left open";
    }
};

// One row of the Escape and close box test. StillOpen as an expected value means that the attempt
// has no effect.
struct Box
{
    const char* name;
    // Returns a new dialog that the caller owns.
    std::function<kqx::MessageDialog*()> make;
    int onEscape;
    int onCloseBox;
};

kqx::MessageDialog* Standard(unsigned style)
{
    return new kqx::MessageDialog(nullptr, "message", "caption", style);
}

// Fills the fourth pair with id 0 and an empty label, and by default the third too. Such pairs
// give no button.
kqx::MessageDialog* Custom(unsigned style, int id1, const char* label1, int id2, const char* label2, int id3 = 0,
                           const char* label3 = "")
{
    return new kqx::MessageDialog(nullptr, "message", "caption", style, id1, label1, id2, label2, id3, label3, 0,
                                  "");
}
}

TEST_F(MessageDialogTest, EscapeAndTheCloseBoxForEachStyle)
{
    // With custom buttons the style can name the closing one: 0x100000 the first, 0x200000 the
    // second, 0x400000 the third. This goes before a Cancel button, as the last row shows, where
    // Escape gives Retry. Without such a bit Cancel closes the box; if there is none either,
    // Escape gives OK and the close box does nothing.
    const Box boxes[] = {
        {"warning and OK", [] { return Standard(0x10001); }, wxID_OK, wxID_OK},
        {"error and Close", [] { return Standard(0x20400); }, wxID_CLOSE, wxID_CLOSE},
        {"error, OK and Cancel", [] { return Standard(0x20003); }, wxID_CANCEL, wxID_CANCEL},
        // Every box closes by Escape: a question gives No, a failure Abort;
        // without a Cancel or Close they have no close box.
        {"yes and no", [] { return Standard(0x18); }, wxID_NO, StillOpen},
        {"question, yes and no", [] { return Standard(0x2040018); }, wxID_NO, StillOpen},
        {"abort and ignore", [] { return Standard(0x10280); }, wxID_ABORT, StillOpen},
        {"abort, retry and ignore", [] { return Standard(0x10380); }, wxID_ABORT, StillOpen},
        // A style without any button of this library (the toolkit's own wxOK)
        // would give a box without buttons: it gets Close.
        {"error and no button", [] { return Standard(0x20000 | wxOK); }, wxID_CLOSE, wxID_CLOSE},
        {"no bit at all", [] { return Standard(0); }, wxID_CLOSE, wxID_CLOSE},
        {"custom, the second closes",
         [] { return Custom(0x240000, wxID_OK, "Go", wxID_ABORT, "Stop"); }, wxID_ABORT, wxID_ABORT},
        {"custom, the third closes",
         [] { return Custom(0x440000, wxID_SAVE, "Save", 9, "Other", wxID_ABORT, "Stop"); }, wxID_ABORT,
         wxID_ABORT},
        {"custom without a closing button: Escape presses OK, no close box",
         [] { return Custom(0x40000, wxID_OK, "Go", wxID_ABORT, "Stop"); }, wxID_OK, StillOpen},
        {"custom Cancel without a closing bit",
         [] { return Custom(0x40000, 5106, "Continue", wxID_CANCEL, "Cancel"); }, wxID_CANCEL, wxID_CANCEL},
        {"custom closing bit with a Cancel button",
         [] { return Custom(0x100000, wxID_RETRY, "Again", wxID_CANCEL, "Cancel"); }, wxID_RETRY, wxID_RETRY},
    };
    for (const Box& box : boxes)
    {
        SCOPED_TRACE(box.name);
        for (const auto& [how, action, expected] :
             {std::make_tuple("Escape", &PressEscape, box.onEscape),
              std::make_tuple("close box", &ClickCloseBox, box.onCloseBox)})
        {
            SCOPED_TRACE(how);
            // Escape and the close box each get a dialog of their own, so the first attempt cannot
            // influence the second.
            std::unique_ptr<kqx::MessageDialog> dialog(box.make());
            EXPECT_EQ(expected, RunModal(*dialog, action));
        }
    }
}

TEST_F(MessageDialogTest, ButtonsEndTheDialogWithTheirIds)
{
    kqx::MessageDialog dialog(nullptr, "message", "caption", 0x20003);
    const std::vector<wxButton*> buttons = ButtonsOf(dialog);
    ASSERT_EQ(2u, buttons.size());
    // The same dialog is shown once for each button, which also checks that it can be shown again
    // after it has ended.
    for (wxButton* button : buttons)
    {
        SCOPED_TRACE(button->GetLabel().utf8_str());
        EXPECT_EQ(button->GetId(), RunModal(dialog, [button](kqx::MessageDialog&) {
                      wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                      click.SetEventObject(button);
                      button->GetEventHandler()->ProcessEvent(click);
                  }));
    }
}

TEST_F(MessageDialogTest, ButtonSetsLabelsAndFocus)
{
    struct Case
    {
        const char* name;
        std::function<kqx::MessageDialog*()> make;
        std::vector<std::pair<int, wxString>> buttons;
        int focus;
        bool closeBox;
    };
    const Case cases[] = {
        {"error and Close", [] { return Standard(0x20400); }, {{wxID_CLOSE, "&Close"}}, wxID_CLOSE, true},
        {"question, focus on No", [] { return Standard(0x2040018); },
         {{wxID_YES, "&Yes"}, {wxID_NO, "&No"}}, wxID_NO, false},
        {"abort, retry, ignore", [] { return Standard(0x10380); },
         {{wxID_ABORT, "&Abort"}, {wxID_RETRY, "&Retry"}, {wxID_IGNORE, "&Ignore"}}, wxID_ABORT, false},
        {"custom pairs with id 0 or no label give no button",
         [] { return Custom(0, 0, "zero", 7, "Seven", 8, ""); }, {{7, "Seven"}}, 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<kqx::MessageDialog> dialog(c.make());
        std::vector<std::pair<int, wxString>> shown;
        for (wxButton* button : ButtonsOf(*dialog))
            shown.emplace_back(button->GetId(), button->GetLabel());
        // Compares ids, labels and order together. From Custom(0, 0, "zero", 7, "Seven", 8, "")
        // only the pair with id 7 is left.
        EXPECT_EQ(c.buttons, shown);
        EXPECT_EQ(c.closeBox, dialog->HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
        // 0 is not the id of a button here, so it tells that no window had the focus.
        int focus = 0;
        // The focus is read inside the modal loop, because the dialog has to be on screen to hold
        // it.
        RunModal(*dialog, [&focus](kqx::MessageDialog&) {
            if (wxWindow* focused = wxWindow::FindFocus())
                focus = focused->GetId();
        });
        EXPECT_EQ(c.focus, focus);
    }
}

TEST_F(MessageDialogTest, IconsBesideTheText)
{
    struct Case
    {
        unsigned style;
        bool icon;
        bool image;
    };
    // 0x30001 joins the icon bits of the warning (0x10001) and the error (0x20400 has 0x20000).
    // The bitmap control is then still created, but it holds no valid image.
    for (const Case& c : {Case{0x1, false, false}, Case{0x10001, true, true}, Case{0x20400, true, true},
                          Case{0x40018, true, true}, Case{0x80001, true, true}, Case{0x30001, true, false}})
    {
        SCOPED_TRACE(c.style);
        kqx::MessageDialog dialog(nullptr, "message", "caption", c.style);
        auto* icon = dynamic_cast<wxStaticBitmap*>(dialog.FindWindow("staticBitmap"));
        EXPECT_EQ(c.icon, icon != nullptr);
        if (icon)
        {
            EXPECT_EQ(c.image, icon->GetBitmap().IsOk());
        }
    }
}

TEST_F(MessageDialogTest, CopyTextWithTheDetailListThroughTheClipboard)
{
    // Declared before the dialog and therefore released after it, so the lock covers the whole
    // test.
    kqtest::ClipboardLock clipboard;
    wxArrayString details;
    details.Add("E10103 Format error in line 4: too few fields!");
    details.Add("E10105 Missing entry type='Text', domain='A', key='B'!");
    kqx::MessageDialog dialog(nullptr, "Errors in file 'a.text.csv':\n", "caption", 0x10020400);
    dialog.SetDetails(&details);
    // A null pointer adds nothing and removes nothing: both details are still expected below.
    dialog.SetDetails(nullptr);
    // The copied text is the message, two line breaks, and then each detail with a line break
    // after it. The message here already ends in one, which makes three in a row.
    const wxString expected = "Errors in file 'a.text.csv':\n\n\n"
                              "E10103 Format error in line 4: too few fields!\n"
                              "E10105 Missing entry type='Text', domain='A', key='B'!\n";
    EXPECT_EQ(expected, dialog.GetCopyText());
    // The details make the dialog resizable; the boxes without them in the button set test have no
    // resize border.
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow("listCtrl"));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ(details[1], list->GetItemText(1));

    // The key events go to the Close button, so the dialog has to catch them from its child.
    wxButton* close = ButtonsOf(dialog).at(0);
    struct Key
    {
        const char* name;
        bool control, shift, alt;
        int key;
        bool copies;
    };
    // Only Ctrl without Shift or Alt copies, and the letter counts in both cases.
    const Key keys[] = {
        {"Ctrl+Shift+C", true, true, false, 'C', false},
        {"Ctrl+Alt+C", true, false, true, 'C', false},
        {"C alone", false, false, false, 'C', false},
        {"Ctrl+X", true, false, false, 'X', false},
        {"Ctrl+C", true, false, false, 'C', true},
        {"Ctrl+c", true, false, false, 'c', true},
    };
    for (const Key& key : keys)
    {
        SCOPED_TRACE(key.name);
        // The clipboard is reset for each key, so that a copy made by an earlier one cannot pass
        // for this one's.
        SetClipboardText("before");
        const int result = RunModal(dialog, [&](kqx::MessageDialog&) {
            ReleaseKey(close, key.key, key.control, key.shift, key.alt);
        });
        // Copying must leave the dialog open, and so must the keys that do nothing.
        EXPECT_EQ(StillOpen, result);
        EXPECT_EQ(key.copies ? expected : wxString("before"), ClipboardText());
    }
}

TEST_F(MessageDialogTest, CopyCommandOfTheContextMenu)
{
    kqtest::ClipboardLock clipboard;
    kqx::MessageDialog dialog(nullptr, "message", "caption", 0x10001);
    SetClipboardText("before");
    RunModal(dialog, [](kqx::MessageDialog& shown) {
        // The command goes directly to the dialog, so no context menu has to be opened, which
        // would run a loop of its own.
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        shown.GetEventHandler()->ProcessEvent(copy);
    });
    EXPECT_EQ("message", ClipboardText());
}

TEST_F(MessageDialogTest, CtrlCCopiesInACustomDialogToo)
{
    kqtest::ClipboardLock clipboard;
    kqx::MessageDialog dialog(nullptr, "custom message", "caption", 0x240000, wxID_OK, "Go", wxID_ABORT, "Stop", 0,
                              "", 0, "");
    SetClipboardText("before");
    RunModal(dialog, [](kqx::MessageDialog& shown) {
        // The event goes to the second button, Stop, so copying must not depend on the first
        // button having the focus.
        ReleaseKey(ButtonsOf(shown).at(1), 'C', true, false, false);
    });
    EXPECT_EQ("custom message", ClipboardText());
}

TEST_F(MessageDialogTest, ErrorBoxWithDetailsThroughTheShowFunction)
{
    wxString copied, title;
    bool resizable = false;
    // The action writes to the variables above by reference; they are declared first and so
    // outlive the responder.
    RealDialogs real([&](kqx::MessageDialog& dialog) {
        copied = dialog.GetCopyText();
        title = dialog.GetTitle();
        resizable = dialog.HasFlag(wxRESIZE_BORDER);
        PressEscape(dialog);
    });
    wxArrayString details;
    details.Add("one");
    EXPECT_EQ(wxID_CLOSE, kqx::ShowErrorMessageBox(nullptr, "E10200 File 'x' not found!", &details, 0x20400));
    // These checks have to stand before the next two calls, because each dialog opened overwrites
    // the three variables.
    EXPECT_EQ("E10200 File 'x' not found!\n\none\n", copied);
    EXPECT_EQ(kqx::GetErrorCaption(), title);
    EXPECT_TRUE(resizable);
    // The same action presses Escape in these boxes too, which gives the closing button Abort here
    // and the only button, OK, in the next line.
    EXPECT_EQ(wxID_ABORT, kqx::ShowMessageBoxTwoButtons(nullptr, "m", "c", 0x240000, "Go", "Stop"));
    EXPECT_EQ(wxID_OK, kqx::ShowMessageBox(nullptr, "m", "c", 0x10001));
}

// A box at start-up has no window of its own: the main window that opens
// after it must not cover it.
TEST_F(MessageDialogTest, ABoxWithoutAWindowStaysAboveTheWindowsThatOpenAfterIt)
{
    kqx::MessageDialog alone(nullptr, "Errors in file", "Error", kqx::MsgIconError | kqx::MsgClose);
    EXPECT_TRUE(alone.HasFlag(wxSTAY_ON_TOP));
    wxFrame frame(nullptr, wxID_ANY, "main");
    // The box is declared after its parent frame and is therefore destroyed first. In the other
    // order the frame would delete a child that lives on the stack.
    kqx::MessageDialog owned(&frame, "Errors in file", "Error", kqx::MsgIconError | kqx::MsgClose);
    EXPECT_FALSE(owned.HasFlag(wxSTAY_ON_TOP)) << "a box with a window stays with that window";
}

namespace
{
// Runs the function once, the given time after its start.
class Later : public wxTimer
{
public:
    // A wxTimer stops when it is destroyed, so the object has to be kept until the function has
    // run. It also needs a running event loop, here that of a dialog.
    Later(int ms, std::function<void()> run) : m_run(std::move(run)) { StartOnce(ms); }
    void Notify() override { m_run(); }

private:
    std::function<void()> m_run;
};
}

// A box that ends by itself once what it warns of has gone waits while
// another dialog runs its loop over it, also one made before it (a dialog
// kept for use again), and ends once that one has closed: ending it earlier
// would leave it hidden in its loop under the other one.
TEST_F(MessageDialogTest, ABoxThatEndsByItselfWaitsForTheDialogOverIt)
{
    kqx::MessageDialog made(nullptr, "over", "caption", kqx::MsgClose);
    // Tells the prepared dialog apart from the box under test, since both are in the list of
    // top-level windows.
    kqx::MessageDialog* over = &made;
    bool gone = false;
    bool boxOpenUnderTheOther = false;
    bool otherOpen = false;
    std::unique_ptr<Later> check;
    // The box is ended here only when it does not end by itself, so that the test ends.
    std::unique_ptr<Later> bound;
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& request) {
            // Runs in the loop of the box: it finds the box, sets the two timers and opens the
            // other dialog over it. After 800 ms the state of both is noted and the upper one is
            // closed, and then the box has to end.
            wxTheApp->CallAfter([&] {
                kqx::MessageDialog* box = nullptr;
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* dialog = dynamic_cast<kqx::MessageDialog*>(window); dialog && dialog != over)
                        box = dialog;
                ASSERT_NE(nullptr, box);
                // 5000 ms is far beyond the 800 ms after which the upper dialog closes. If the
                // timer has to end the box, the answer is StillOpen and the last check fails.
                bound = std::make_unique<Later>(5000, [box] {
                    // A box ended out of turn is no longer modal but still in its loop.
                    if (box->IsModal())
                        box->EndModal(StillOpen);
                    else if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                        loop->ScheduleExit(StillOpen);
                });
                // Queued instead of set at once, so that the condition comes true only when the
                // loop of the upper dialog is already running.
                wxTheApp->CallAfter([&gone] { gone = true; });
                check = std::make_unique<Later>(800, [&, box] {
                    // Both are asked, because the box must be waiting in its modal state and must
                    // not have been hidden either.
                    boxOpenUnderTheOther = box->IsModal() && box->IsShown();
                    otherOpen = over->IsModal();
                    over->EndModal(wxID_CLOSE);
                });
                // Blocks inside the callback until the timer above ends this dialog, which is what
                // holds up the box below it.
                over->ShowModal();
            });
            return kqx::ShowMessageDialog(request);
        });
    const int answer =
        kqx::ShowErrorMessageBoxUntil(nullptr, "warning", kqx::MsgRetry | kqx::MsgClose, [&] { return gone; }, wxID_CLOSE);
    // The responder refers to local variables of this test, so it has to be replaced before they
    // go out of scope.
    kqx::SetMessageBoxResponder(previous);
    EXPECT_TRUE(otherOpen);
    EXPECT_TRUE(boxOpenUnderTheOther) << "the box waited for the dialog over it";
    EXPECT_EQ(wxID_CLOSE, answer) << "it ended by itself once that had closed";
}

// A box that ends by itself once what it warns of has gone, and a box that
// waits for the dialogs that end by themselves: the second one comes after
// the first has gone, not over it, where the first could not end and would
// stay open beside it.
TEST_F(MessageDialogTest, ABoxThatWaitsForSelfEndingDialogsComesAfterABoxThatEndsByItself)
{
    bool gone = false;
    bool laterShown = false;
    bool warningOpenUnderLater = false;
    // Finds a dialog by part of its text and only while it is modal, so one that has ended counts
    // as closed even before it is deleted.
    const auto find = [](const wxString& text) -> kqx::MessageDialog* {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<kqx::MessageDialog*>(window);
                dialog && dialog->IsModal() && dialog->GetCopyText().Contains(text))
                return dialog;
        return nullptr;
    };
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& request) {
            // The responder serves both boxes. The warning comes first and its callback asks for
            // the other, which arrives here with the message "later".
            if (request.message == "later")
            {
                laterShown = true;
                // Noted before the later box opens. A warning found now would have the later box
                // placed over it.
                warningOpenUnderLater = find("warning") != nullptr;
                wxTheApp->CallAfter([&] {
                    if (kqx::MessageDialog* later = find("later"))
                        later->EndModal(wxID_CLOSE);
                });
            }
            else
                // What the warning warns of goes while it is open, and the
                // other box is asked for.
                wxTheApp->CallAfter([&] {
                    gone = true;
                    // The function given is expected to run only after the warning has gone,
                    // although the request is made from inside the warning's loop.
                    kqx::ModalStack::AfterSelfEndingDialogs(
                        [] { kqx::ShowErrorMessageBox(nullptr, "later", nullptr, kqx::MsgClose); });
                });
            return kqx::ShowMessageDialog(request);
        });
    // Retry is not among the buttons of this box, so as an answer it can only come from the box
    // ending by itself.
    const int answer = kqx::ShowErrorMessageBoxUntil(nullptr, "warning", kqx::MsgClose, [&] { return gone; },
                                                     wxID_RETRY);
    // The later box may not have been shown yet when the warning returns. Events are run until it
    // has opened and closed, and the responder has to stay in place until then.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return laterShown && !find("later"); }));
    kqx::SetMessageBoxResponder(previous);
    EXPECT_EQ(wxID_RETRY, answer) << "the warning ended by itself";
    EXPECT_FALSE(warningOpenUnderLater) << "the later box came over the warning";
}
