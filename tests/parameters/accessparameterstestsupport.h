// Helpers of the transfer dialog tests: shortened waits, a watch over the
// transfer dialog that a Run function shows modally, and a handler of a
// document's queued replies.
#pragma once
#include "parameters/accessparametersdialog.h"
#include "parameters/accessparametersprocedure.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/gauge.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace aptest
{
// A close after 10 ms, the abort timer after 300 ms.
class ScopedFastTiming
{
public:
    ScopedFastTiming()
    {
        AccessParametersTiming timing;
        timing.closeDelayMs = 10;
        timing.abortTimeoutMs = 300;
        timing.progressPollMs = 20;
        m_previous = AccessParametersTiming::Set(timing);
    }
    ~ScopedFastTiming() { AccessParametersTiming::Set(m_previous); }
    ScopedFastTiming(const ScopedFastTiming&) = delete;
    ScopedFastTiming& operator=(const ScopedFastTiming&) = delete;

private:
    AccessParametersTiming m_previous;
};

// The transfer dialog on screen, if any.
inline AccessParametersDialog* FindTransferDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<AccessParametersDialog*>(window))
            if (dialog->IsShown())
                return dialog;
    return nullptr;
}

// Looks at the transfer dialog on every tick of its modal loop: records the
// values of its bar and its messages and calls the watch; a dialog that runs
// longer than a minute is ended with -1.
// The dialog's message and gauge are also looked at before every event the
// program handles: a step whose reply is already waiting may end before the
// timer's next tick, and its message would go unseen.
class TransferWatch : public wxEvtHandler, public wxEventFilter
{
public:
    explicit TransferWatch(std::function<void(AccessParametersDialog&)> watch = {})
        : m_watch(std::move(watch)), m_timer(this)
    {
        m_start = std::chrono::steady_clock::now();
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(5);
        wxEvtHandler::AddFilter(this);
    }
    ~TransferWatch() override
    {
        wxEvtHandler::RemoveFilter(this);
        m_timer.Stop();
    }

    int FilterEvent(wxEvent&) override
    {
        if (AccessParametersDialog* dialog = FindTransferDialog())
            Sample(*dialog);
        return Event_Skip;
    }

    std::vector<int> progress;
    std::vector<wxString> messages;
    int dialogs = 0;

private:
    void Tick()
    {
        AccessParametersDialog* dialog = FindTransferDialog();
        if (!dialog)
            return;
        if (dialog != m_last)
        {
            m_last = dialog;
            ++dialogs;
        }
        if (std::chrono::steady_clock::now() - m_start > std::chrono::minutes(1))
        {
            ADD_FAILURE() << "the transfer did not end";
            m_timer.Stop();
            dialog->EndModal(-1);
            return;
        }
        Sample(*dialog);
        if (m_watch)
            m_watch(*dialog);
    }

    void Sample(AccessParametersDialog& dialog)
    {
        if (!dialog.GetGauge())
            return;
        const int value = dialog.GetGauge()->GetValue();
        if (progress.empty() || progress.back() != value)
            progress.push_back(value);
        if (messages.empty() || messages.back() != dialog.GetMessage())
            messages.push_back(dialog.GetMessage());
    }

    std::function<void(AccessParametersDialog&)> m_watch;
    wxTimer m_timer;
    std::chrono::steady_clock::time_point m_start;
    AccessParametersDialog* m_last = nullptr;
};

// The boxes shown so far, for a failure message.
inline std::string BoxTexts(const kqtest::ExpectMessageBoxes& boxes)
{
    std::string texts;
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        texts += std::string(box.message.utf8_str()) + "\n";
    return texts;
}

// Handles the document's queued replies until the condition holds; false on the generous time-out.
template <typename Document, typename Condition>
bool HandleRepliesUntil(Document& document, Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->ProcessPendingEvents();
        if (document.HandleQueued() == 0)
            wxMilliSleep(2);
    }
    return true;
}
}
