// The modal dialogs whose loops run, innermost last. The toolkit ends a modal
// dialog's loop only while that loop is the innermost one: a dialog that
// ends itself (a transfer that finished) while a box opened over it still
// runs its own loop would stay in its loop, hidden, with nobody able to end it.
// Such a dialog asks here whether its loop is the innermost, and else waits.
#pragma once

class wxDialog;

namespace kqx
{
class ModalStack
{
public:
    // Starts following the modal dialogs (once; later calls do nothing).
    static void Follow();
    // Whether the dialog's modal loop runs and no other modal dialog runs one inside it.
    static bool IsInnermost(const wxDialog* dialog);
};
}
