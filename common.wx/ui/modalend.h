// Ends a modal dialog from its own logic (a procedure that finished, a
// timer). A box shown over the dialog still runs its own loop, and the
// toolkit leaves a modal loop only while it is the innermost one: a dialog
// ended under the box would stay in its loop, hidden, with nothing on the
// screen and the program's windows disabled. The end waits until the boxes
// over the dialog have closed. While the dialog exists it counts as one that
// ends by itself (ModalStack): boxes about other things wait for its end.
#pragma once
#include <wx/timer.h>

class wxDialog;

namespace kqx
{
class ModalEnd
{
public:
    // How often an end that waits for a box over the dialog is tried again.
    static constexpr int RetryMs = 50;

    explicit ModalEnd(wxDialog& dialog);
    ~ModalEnd();
    ModalEnd(const ModalEnd&) = delete;
    ModalEnd& operator=(const ModalEnd&) = delete;

    // Ends the modal loop with the result now, or once no box runs over the
    // dialog; a dialog not shown modally is hidden with the result.
    void End(int result);

private:
    wxDialog& m_dialog;
    wxTimer m_retry;
    int m_result = 0;
};
}
