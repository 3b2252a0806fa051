#include "common.wx/ui/kqxmodalstack.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace kqx
{
namespace
{
class ModalHook : public wxModalDialogHook
{
public:
    std::vector<const wxDialog*> open;
    std::set<const wxDialog*> selfEnding;
    std::deque<std::function<void()>> waiting;

    bool IsSelfEndingOpen() const
    {
        return std::any_of(open.begin(), open.end(),
                           [this](const wxDialog* dialog) { return selfEnding.count(dialog) != 0; });
    }

    // The waiting calls, once the loop that ended has handed its result on.
    // A run asked twice finds nothing left the second time.
    void QueueRun()
    {
        if (!waiting.empty() && wxTheApp)
            wxTheApp->CallAfter([this] { RunWaiting(); });
    }

    void RunWaiting()
    {
        // A call may show a box, in whose loop another transfer may begin:
        // the calls after it wait for that one in turn.
        while (!waiting.empty() && !IsSelfEndingOpen())
        {
            std::function<void()> call = std::move(waiting.front());
            waiting.pop_front();
            call();
        }
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        const auto found = std::find(open.rbegin(), open.rend(), dialog);
        if (found != open.rend())
            open.erase(std::next(found).base());
        if (selfEnding.count(dialog) && !IsSelfEndingOpen())
            QueueRun();
    }
};

ModalHook* g_hook = nullptr;
}

void ModalStack::Follow()
{
    if (g_hook)
        return;
    // Lives as long as the process: the toolkit keeps its pointer.
    g_hook = new ModalHook;
    g_hook->Register();
}

bool ModalStack::IsInnermost(const wxDialog* dialog)
{
    if (!g_hook || !dialog || !dialog->IsModal())
        return dialog && dialog->IsModal();
    return !g_hook->open.empty() && g_hook->open.back() == dialog;
}

void ModalStack::NoteSelfEnding(const wxDialog* dialog)
{
    Follow();
    if (dialog)
        g_hook->selfEnding.insert(dialog);
}

void ModalStack::ForgetSelfEnding(const wxDialog* dialog)
{
    if (!g_hook)
        return;
    g_hook->selfEnding.erase(dialog);
    // A dialog destroyed while its loop is still noted (it never left it)
    // does not hold the calls back.
    if (!g_hook->IsSelfEndingOpen())
        g_hook->QueueRun();
}

bool ModalStack::IsSelfEndingDialogOpen()
{
    return g_hook && g_hook->IsSelfEndingOpen();
}

void ModalStack::AfterSelfEndingDialogs(std::function<void()> call)
{
    if (!call)
        return;
    if (!IsSelfEndingDialogOpen() && (!g_hook || g_hook->waiting.empty()))
    {
        call();
        return;
    }
    g_hook->waiting.push_back(std::move(call));
    if (!g_hook->IsSelfEndingOpen())
        g_hook->QueueRun();
}
}
