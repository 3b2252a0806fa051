#include "common.wx/ui/kqxmodalstack.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <vector>

namespace kqx
{
namespace
{
class ModalHook : public wxModalDialogHook
{
public:
    std::vector<const wxDialog*> open;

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
}
