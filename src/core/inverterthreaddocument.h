// The document base of both families' drives: it owns the family's
// communication thread (ComThread, an InverterComThread with a link that
// tells whether it is open), makes, starts, stops, hands over and deletes it,
// and tells the listeners when the link changes. The families add the
// connect, the reads and the writes.
//
// Everything here runs on the GUI thread.
#pragma once
#include "common.wx/ui/kqxmessagebox.h"
#include "core/communicationtiming.h"
#include "core/deviceport.h"
#include "core/documenttexts.h"
#include "core/drivestatelook.h"
#include "core/invertercomthread.h"
#include "core/inverterdocument.h"

#include <wx/timer.h>

#include <memory>
#include <utility>

template <class ComThread>
class InverterThreadDocument : public InverterDocument
{
public:
    // The drive state that the status bar shows.
    static constexpr uint32_t DriveStateId = 0x70058;
    // The connect time-out: a connect whose answer does not come in time is
    // reported and given up (a family may wait longer on a slower link).
    static constexpr int ConnectTimerId = 6051;
    static constexpr int ConnectTimeoutMs = 5000;

    InverterThreadDocument(std::unique_ptr<InverterParameterObjectVector> parameters,
                           std::unique_ptr<InverterParameterTemplates> templates)
        : InverterDocument(std::move(parameters), std::move(templates))
    {
        Bind(wxEVT_TIMER, &InverterThreadDocument::OnConnectTimeout, this, ConnectTimerId);
    }

    ~InverterThreadDocument() override
    {
        m_connectTimer.Stop();
        // A close's all-off is queued: it goes out before the thread stops.
        FinishQueuedCommands();
        const CommunicationTiming& timing = CommunicationTiming::Get();
        DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    }

    // Binds the document to the port text and connects: state opening, then
    // connecting; false (the state stays opening) when no connection started.
    bool OpenDevicePort(const wxString& portText)
    {
        DevicePort port;
        port.Assign(portText);
        SetDevicePort(port);
        SetTitle(port.GetDisplayName());
        SetFilename(wxString(), true);
        SetState(StateOpening);
        UpdateAllViews();
        if (!OpenConnection())
            return false;
        SetState(StateConnecting);
        return true;
    }

    bool CreateComThread() override
    {
        if (m_thread)
            return false;
        m_thread = MakeComThread();
        if (!m_thread)
        {
            // A thread is refused when every copy of the library is taken.
            const int links = CountLinkPlaces();
            const wxString message = links > 0 ? DocumentText::NoFreeLinkMessage.Format1(wxString::Format("%d", links))
                                                : DocumentText::NoThreadMessage.GetText();
            kqx::ShowMessageBox(nullptr, message, DocumentText::NoThreadTitle.GetText(),
                                kqx::MsgIconWarning | kqx::MsgOk);
            return false;
        }
        return true;
    }

    void DeleteComThread(int tries, int waitMs) override
    {
        const wxObject* ended = m_thread;
        // A thread that does not stop in time is deleted once its body ended.
        InverterComThread::StopAndDelete(m_thread, tries, waitMs);
        m_thread = nullptr;
        m_lentThread = nullptr;
        SettleAnswersOf(ended);
    }

    InverterComThread* DetachComThread() override
    {
        StopScope();
        ComThread* thread = m_thread;
        if (thread)
        {
            // What is queued goes out while the thread is still the
            // document's, as before a stop: a stop or an all-off must not be
            // lost to the borrower.
            if (!FinishQueuedCommands())
                NoteCommandsDropped();
            thread->DetachReplyHandler();
        }
        m_thread = nullptr;
        m_lentThread = thread;
        // Further answers go to the borrower.
        SettleAnswersOf(thread);
        UpdateAllViews();
        NotifyLinkState();
        return thread;
    }

    InverterComThread* GetComThread() const override { return m_thread; }

    bool AttachComThread(InverterComThread* thread) override
    {
        auto* own = dynamic_cast<ComThread*>(thread);
        if (thread && !own)
            return false;
        m_thread = own;
        m_lentThread = nullptr;
        if (m_thread)
            m_thread->AttachReplyHandler(this);
        SetAttaching(true);
        UpdateAllViews();
        NotifyLinkState();
        SetAttaching(false);
        // The borrower had the link's changes: a drive owed its give-back
        // gets it now.
        if (IsLinkOnline())
            NoteLinkChange(true);
        return true;
    }

    bool StartComThread() override
    {
        if (!m_thread || m_thread->IsRunning())
            return false;
        m_thread->ExchangeReplyHandler(this);
        return m_thread->Start() == 0;
    }

    bool StopComThread(int tries, int waitMs) override
    {
        if (!m_thread)
            return true;
        m_thread->RequestStop();
        const bool ended = m_thread->WaitUntilStopped(tries, waitMs);
        SettleAnswersOf(m_thread);
        UpdateAllViews();
        NotifyLinkState();
        return ended;
    }

    bool HasComThread() override { return m_thread != nullptr; }
    // While the thread is lent to a transfer, that thread's link: the drive
    // is not gone because a dialog talks to it.
    bool IsLinkOnline() const override
    {
        ComThread* thread = m_thread ? m_thread : m_lentThread;
        return thread && thread->IsRunning() && thread->GetLink().IsOpen();
    }

    // How the drive state shows, by the family's states and colours.
    using DriveStateLook = ::DriveStateLook;
    virtual DriveStateLook GetDriveStateLook() = 0;
    void UpdateDriveStateDisplay(wxWindow* window) override
    {
        if (window)
            ShowDriveStateLook(window, GetDriveStateLook());
    }

    // The drive state and then the link state to the listeners.
    void NotifyLinkState()
    {
        NotifyKey(DriveStateId);
        NotifyKey(KeyLinkState);
    }

protected:
    // The thread for the document's port; null when none can be made.
    virtual ComThread* MakeComThread() = 0;
    // How many links of the family one program holds at once (the copies of
    // its protocol library); 0 when the library is missing or none is used.
    virtual int CountLinkPlaces() const { return 0; }
    // The one-shot connect time-out, started with the connect command and
    // stopped by its answer.
    void StartConnectTimeout(int timeoutMs) { m_connectTimer.StartOnce(timeoutMs); }
    void StopConnectTimeout() { m_connectTimer.Stop(); }
    // Where the command texts for the main window go: the document window.
    virtual wxEvtHandler* GetCommandTarget() const { return GetDocumentWindow(); }

    ComThread* m_thread = nullptr;
    // The thread while a transfer borrows it (CommunicationPauseGuard); not owned.
    ComThread* m_lentThread = nullptr;

private:
    // A connect that hangs is reported and, unless the document is ready,
    // given up: its reply, should it still come, finds no thread.
    void OnConnectTimeout(wxTimerEvent&)
    {
        if (GetState() != StateReady)
        {
            SetState(StateReportingFailure);
            UpdateAllViews();
        }
        kqx::ShowErrorMessageBox(GetDocumentWindow(), DocumentText::ErrorCommunicationHanging.GetText(), nullptr,
                                 kqx::MsgIconError | kqx::MsgClose);
        if (GetState() == StateReady)
            return;
        const CommunicationTiming& timing = CommunicationTiming::Get();
        DeleteComThread(timing.stopTries, timing.stopIntervalMs);
        LeaveState(StateNotConnected);
        NotifyLinkState();
    }

    wxTimer m_connectTimer{this, ConnectTimerId};
};
