// A user's hands for walks through the program's windows: menu commands chosen with the
// keyboard through the X server, a modal dialog worked from inside its own
// loop, clicks on buttons and list rows, and the screenshots of each step
// (also kept for the README when KQ_DOCS_SCREENSHOTS names a folder).
#pragma once
#include "common.wx/widgets/filedialoghelpers.h"
#include "support/guiwait.h"

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

class wxFrame;
class wxListCtrl;

namespace kqtest
{
// The mnemonic of a menu label ("C&onnect" 'O'); 0 without one.
int Mnemonic(const wxString& label);

// Chooses the command of the frame's menu bar as a user does with the
// keyboard: Alt and the title's mnemonic open the menu, the mnemonics of the
// submenus and of the item choose it. The path is the titles and labels
// without their mnemonic marks ("Device", "Connect"). False (with a test
// failure) when an entry is missing, disabled or has no unique mnemonic.
bool ChooseMenu(wxFrame* frame, const std::vector<wxString>& path);

// A left click in the middle of a window.
void Click(wxWindow* window);
// The window's place on the screen once it has stopped moving: the window
// manager places a new frame in steps, and a layout may still move the window.
wxRect SettledScreenRect(wxWindow* window);
// A left click in the middle of a window once it has stopped moving.
void ClickSettled(wxWindow* window);
// A click on a list's row; false when the row is not in the list's view.
bool ClickRow(wxListBox* list, const wxString& row);
// The first row of a report list that shows the text in the column; -1 without one.
long RowWithText(wxListCtrl* list, int column, const wxString& text);

// Waits (bounded) until the window manager has placed and sized the window's
// top-level window and the toolkit knows where it is.
void WaitUntilPlaced(wxWindow* window);
// Saves build/screenshots/<name>.png; with a docs name and the
// environment variable KQ_DOCS_SCREENSHOTS naming a folder, a copy goes there
// as <docs name>.png.
void Shot(wxWindow* window, const wxString& name, const wxString& docsName = wxString());

// Answers the program's file dialogs while it lives, as a user who picks the
// given path (Cancel for an empty one); keeps the caption of each dialog asked.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const wxString& path);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    std::vector<wxString> captions;

private:
    kqx::FileDialogResponder m_previous;
};

// Chooses an entry of the next context menu that opens while it lives, as a
// user does with the keyboard: once the toolkit reports the menu open (it then
// holds the keyboard), Down moves through the entries until the wanted one is
// highlighted, then Enter. A context menu runs a loop of its own until it
// closes, so the chooser works from a timer; a menu without the entry, or one
// that does not follow the keys, is closed with Escape after a while. The
// label is the entry's text without mnemonic marks; the optional step runs
// once with the entry highlighted (a screenshot of the open menu).
class PopupMenuChooser : public wxTimer, public wxEventFilter
{
public:
    explicit PopupMenuChooser(const wxString& label, std::function<void()> highlighted = {});
    ~PopupMenuChooser() override;
    PopupMenuChooser(const PopupMenuChooser&) = delete;
    PopupMenuChooser& operator=(const PopupMenuChooser&) = delete;

    bool Chosen() const { return m_chosen; }
    bool GaveUp() const { return m_gaveUp; }
    bool Done() const { return m_chosen || m_gaveUp; }
    // The entries of the menu that opened.
    const std::vector<wxString>& Entries() const { return m_entries; }

    void Notify() override;
    int FilterEvent(wxEvent& event) override;

private:
    wxString m_label;
    std::function<void()> m_highlighted;
    wxMenu* m_menu = nullptr;
    std::vector<wxString> m_entries;
    int m_wanted = wxID_NONE;
    int m_current = wxID_NONE;
    int m_ticksOpen = 0;
    bool m_busy = false;
    bool m_chosen = false;
    bool m_gaveUp = false;
};

// Works the modal dialog of the given kind from inside its loop, one step per
// timer tick; a step returns true when it is done. A dialog still open well
// after the last step, or a step that never finishes, is cancelled and the
// driver reports it as timed out. The driver works on the first such dialog
// it finds: a later one, shown while the driver still lives, is left alone.
template <class Dialog>
class DialogDriver : public wxTimer
{
public:
    using Step = std::function<bool(Dialog&)>;
    explicit DialogDriver(std::vector<Step> steps) : m_steps(std::move(steps)) { Start(100); }

    void Notify() override
    {
        // A step that runs the event loop (a screenshot) must not run itself again.
        if (m_busy)
            return;
        m_busy = true;
        Tick();
        m_busy = false;
    }
    bool Finished() const { return m_next >= m_steps.size(); }
    // The step being worked (the number of steps once finished).
    size_t StepsDone() const { return m_next; }

    bool timedOut = false;

private:
    void Tick()
    {
        Dialog* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<Dialog*>(window); found && found->IsModal())
                dialog = found;
        if (!dialog || (m_dialog && dialog != m_dialog))
            return;
        m_dialog = dialog;
        if (++m_ticks > 300 || (Finished() && ++m_ticksAfter > 30))
        {
            timedOut = true;
            Stop();
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (!Finished() && m_steps[m_next](*dialog))
            ++m_next;
        if (Finished() && m_ticksAfter == 0)
            m_ticksAfter = 1;
    }

    std::vector<Step> m_steps;
    bool m_busy = false;
    size_t m_next = 0;
    int m_ticks = 0;
    int m_ticksAfter = 0;
    Dialog* m_dialog = nullptr;
};
}
