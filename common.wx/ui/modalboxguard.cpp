#include "common.wx/ui/modalboxguard.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <algorithm>

namespace kqx
{
namespace
{
bool IsInside(const wxWindow* inner, const wxWindow* outer)
{
    for (const wxWindow* window = inner; window; window = window->GetParent())
        if (window == outer)
            return true;
    return false;
}

bool IsOverAny(const wxDialog* dialog, const std::vector<wxWindow*>& windows)
{
    return std::any_of(windows.begin(), windows.end(),
                       [dialog](const wxWindow* window) { return window && IsInside(dialog->GetParent(), window); });
}

// The answer of the user who closes the box: its Escape button, Cancel when
// it names none.
int CancellingAnswer(const wxDialog* dialog)
{
    const int id = dialog->GetEscapeId();
    return id == wxID_ANY || id == wxID_NONE ? wxID_CANCEL : id;
}

ModalBoxGuard* TheGuard = nullptr;
}

ModalBoxGuard& ModalBoxGuard::Instance()
{
    // Never deleted: dialogs may still close while the program's statics go.
    if (!TheGuard)
    {
        TheGuard = new ModalBoxGuard;
        TheGuard->Register();
    }
    return *TheGuard;
}

void ModalBoxGuard::Install()
{
    Instance();
}

bool ModalBoxGuard::IsBoxOpenOver(const wxWindow* window)
{
    const std::vector<wxDialog*>& open = Instance().m_open;
    return window && std::any_of(open.begin(), open.end(),
                                 [window](const wxDialog* dialog) { return IsInside(dialog->GetParent(), window); });
}

void ModalBoxGuard::WhenNoBoxOver(WindowList windows, std::function<void()> action)
{
    ModalBoxGuard& guard = Instance();
    const std::vector<wxWindow*> now = windows();
    const bool waits = std::any_of(guard.m_open.begin(), guard.m_open.end(),
                                   [&now](const wxDialog* dialog) { return IsOverAny(dialog, now); });
    if (!waits)
    {
        action();
        return;
    }
    // Only the innermost loop can be left: a box further down is ended when
    // the boxes above it have returned.
    wxDialog* innermost = guard.m_open.back();
    if (IsOverAny(innermost, now) && innermost->IsModal())
        innermost->EndModal(CancellingAnswer(innermost));
    guard.m_waiting.push_back({std::move(windows), std::move(action)});
}

size_t ModalBoxGuard::CountOpen()
{
    return Instance().m_open.size();
}

void ModalBoxGuard::WhenOpenAtMost(size_t count, std::function<void()> action)
{
    ModalBoxGuard& guard = Instance();
    if (guard.m_open.size() <= count && wxTheApp)
    {
        wxTheApp->CallAfter(std::move(action));
        return;
    }
    guard.m_waitingForCount.push_back({count, std::move(action)});
}

int ModalBoxGuard::Enter(wxDialog* dialog)
{
    m_open.push_back(dialog);
    return wxID_NONE;
}

void ModalBoxGuard::Exit(wxDialog* dialog)
{
    m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
    // The box's caller goes on when the dialog has returned: the waiting
    // actions are tried from the event loop after it.
    if ((m_waiting.empty() && m_waitingForCount.empty()) || !wxTheApp)
        return;
    wxTheApp->CallAfter([this] { TryWaiting(); });
}

void ModalBoxGuard::TryWaiting()
{
    std::vector<Waiting> waiting;
    waiting.swap(m_waiting);
    for (Waiting& each : waiting)
        WhenNoBoxOver(std::move(each.windows), std::move(each.action));
    std::vector<WaitingForCount> waitingForCount;
    waitingForCount.swap(m_waitingForCount);
    for (WaitingForCount& each : waitingForCount)
    {
        // Another box may have opened meanwhile: the action waits for it too.
        if (m_open.size() <= each.count)
            each.action();
        else
            m_waitingForCount.push_back(std::move(each));
    }
}
}
