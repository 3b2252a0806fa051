#include "common.wx/ui/modalend.h"

#include "common.wx/ui/kqxmodalstack.h"

#include <wx/dialog.h>

namespace kqx
{
ModalEnd::ModalEnd(wxDialog& dialog)
    : m_dialog(dialog)
{
    // A dialog that ends by itself: a box about anything else waits for its end.
    ModalStack::NoteSelfEnding(&dialog);
    m_retry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { End(m_result); });
}

ModalEnd::~ModalEnd()
{
    m_retry.Stop();
    ModalStack::ForgetSelfEnding(&m_dialog);
}

void ModalEnd::End(int result)
{
    m_retry.Stop();
    if (!m_dialog.IsModal())
    {
        m_dialog.SetReturnCode(result);
        m_dialog.Hide();
        return;
    }
    if (!ModalStack::IsInnermost(&m_dialog))
    {
        m_result = result;
        m_retry.StartOnce(RetryMs);
        return;
    }
    m_dialog.EndModal(result);
}
}
