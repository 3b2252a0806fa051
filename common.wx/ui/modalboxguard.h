// The modal dialogs that are open, innermost last, and the windows they stand
// over. The code that shows a modal box goes on with its window (and the
// document behind it) when the box returns; a window that went while the box
// was open leaves that code in freed memory, and the box itself, a child of
// the window, would be freed twice. So a window goes only when none of its
// own boxes is open: such a box is ended first with its cancelling answer,
// and the going waits until the box has returned.
#pragma once
#include <wx/modalhook.h>

#include <cstddef>
#include <functional>
#include <vector>

class wxWindow;

namespace kqx
{
class ModalBoxGuard : public wxModalDialogHook
{
public:
    // Whether a modal dialog is open over the window: its parent is the
    // window or lies inside it.
    static bool IsBoxOpenOver(const wxWindow* window);
    // Runs the action at once when no modal dialog is open over any of the
    // windows that `windows` gives (asked anew at each try). Otherwise the
    // innermost open dialog, when it is over one of them, is ended with its
    // cancelling answer (its Escape button), and the action runs once the
    // dialogs over the windows have returned and their callers have gone on.
    using WindowList = std::function<std::vector<wxWindow*>()>;
    static void WhenNoBoxOver(WindowList windows, std::function<void()> action);
    // How many modal dialogs are open.
    static size_t CountOpen();
    // Runs the action from the event loop once no more than `count` modal
    // dialogs are open and the callers of those that closed have gone on;
    // nothing is ended for it.
    static void WhenOpenAtMost(size_t count, std::function<void()> action);
    // Starts keeping count; the program's windows call it before any dialog
    // of theirs can open.
    static void Install();

private:
    ModalBoxGuard() = default;
    static ModalBoxGuard& Instance();
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
    void TryWaiting();

    struct Waiting
    {
        WindowList windows;
        std::function<void()> action;
    };
    struct WaitingForCount
    {
        size_t count;
        std::function<void()> action;
    };
    std::vector<wxDialog*> m_open;
    std::vector<Waiting> m_waiting;
    std::vector<WaitingForCount> m_waitingForCount;
};
}
