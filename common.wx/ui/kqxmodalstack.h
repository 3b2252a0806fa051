// The modal dialogs whose loops run, innermost last. The toolkit ends a modal
// dialog's loop only while that loop is the innermost one: a dialog that
// ends itself (a transfer that finished) while a box opened over it still
// runs its own loop would stay in its loop, hidden, with nobody able to end it.
// Such a dialog asks here whether its loop is the innermost, and else waits.
//
// A box over such a dialog also takes its buttons from the user: its Abort
// does nothing until the box is closed. Dialogs that end by themselves are
// therefore noted here, and a box about anything else can wait until they
// have ended.
#pragma once
#include <functional>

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

    // Notes a dialog that ends by itself, for as long as it exists (until
    // ForgetSelfEnding).
    static void NoteSelfEnding(const wxDialog* dialog);
    static void ForgetSelfEnding(const wxDialog* dialog);
    // Whether the modal loop of a dialog that ends by itself runs.
    static bool IsSelfEndingDialogOpen();
    // Runs the call at once when no dialog that ends by itself runs its
    // loop; else once the last of them has ended and its caller has taken
    // its result, unless another has begun meanwhile: then after that one.
    // Calls run in the order they came.
    static void AfterSelfEndingDialogs(std::function<void()> call);
};
}
