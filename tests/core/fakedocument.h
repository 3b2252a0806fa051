// The fake family's document: it drives a FakeComThread through the family
// operations of the document core and handles the fake replies as a family
// does: connect info (states 5/6 to 7 or 1/2, link state notices), values
// (stored and notified; the end of the parameter list makes it ready) and the
// connect time-out.
#pragma once
#include "common.wx/ui/kqxmessagebox.h"
#include "core/communicationtiming.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "fakecomthread.h"
#include "testtemplates.h"

#include <wx/timer.h>

namespace fake
{
// Counts the reloads.
class FakeTemplates : public TestTemplates
{
public:
    void Reload(wxWindow*) override { ++reloads; }

    int reloads = 0;
};

class FakeDocument : public InverterDocument
{
public:
    static const int ConnectTimerId = 6051;
    static const int ConnectTimeoutMs = 5000;
    // The parameter list that ReadAllParameters reads, its end marked by the internal key.
    const kqx::ValueIdList parameterList = {0x20001, 0x20002, 0x60001};

    // The drive and the log are kept by reference and pointer and handed on to the thread, so both
    // must outlive the document. A null log is allowed.
    explicit FakeDocument(Drive& drive, kqtest::EventLog* log = nullptr,
                          std::unique_ptr<InverterParameterObjectVector> parameters =
                              std::make_unique<InverterParameterObjectVector>())
        : InverterDocument(std::move(parameters), std::make_unique<FakeTemplates>()),
          m_drive(drive), m_log(log), m_connectTimer(this, ConnectTimerId)
    {
        Bind(ConnectInfoEvent, &FakeDocument::OnConnectInfo, this);
        Bind(ValueEvent, &FakeDocument::OnValue, this);
        Bind(wxEVT_TIMER, &FakeDocument::OnConnectTimeout, this, ConnectTimerId);
    }
    ~FakeDocument() override
    {
        // The timer and the thread end here, while this object is still whole. Once the base
        // destructor runs, a virtual call no longer reaches this class's DeleteComThread, and the
        // thread would keep a handler that is being destroyed.
        m_connectTimer.Stop();
        const CommunicationTiming& timing = CommunicationTiming::Get();
        DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    }

    // The family's opening of a drive document for a port text.
    bool OpenDevicePort(const wxString& portText)
    {
        // The port must be set first, because ConnectDevice takes its text from GetDevicePort.
        SetDevicePort(DevicePort(portText));
        SetState(StateOpening);
        if (!OpenConnection())
            return false;
        // Setting this after the connect was posted is early enough: the answer is a queued event,
        // which is handled only when the event loop runs again.
        SetState(StateConnecting);
        return true;
    }

    // Creates the thread but does not start it. It refuses when a thread exists, so a held thread
    // cannot be overwritten and lost.
    bool CreateComThread() override
    {
        if (m_thread)
            return false;
        if (libraryMissing)
        {
            kqx::ShowMessageBox(nullptr, "Unable to start communication thread", "Error",
                                kqx::MsgIconWarning | kqx::MsgOk);
            return false;
        }
        m_thread = new FakeComThread(m_drive, m_log);
        return true;
    }
    void DeleteComThread(int tries, int waitMs) override
    {
        // StopAndDelete accepts null. The pointer is cleared whatever the result, since a thread
        // that does not stop in time deletes itself later and must not be used again.
        InverterComThread::StopAndDelete(m_thread, tries, waitMs);
        m_thread = nullptr;
    }
    InverterComThread* DetachComThread() override
    {
        // Must come before the pointer is cleared: the stop command is queued through m_thread,
        // and ScopeCommand fails without it.
        StopScope();
        InverterComThread* thread = m_thread;
        if (thread)
            thread->DetachReplyHandler();
        m_thread = nullptr;
        UpdateAllViews();
        NotifyKey(KeyLinkState);
        return thread;
    }
    InverterComThread* GetComThread() const override { return m_thread; }
    // Takes over the thread on success. For null or another thread type the cast gives null,
    // nothing changes and the caller keeps the thread.
    bool AttachComThread(InverterComThread* thread) override
    {
        auto* own = dynamic_cast<FakeComThread*>(thread);
        if (!own)
            return false;
        own->AttachReplyHandler(this);
        m_thread = own;
        SetAttaching(true);
        UpdateAllViews();
        NotifyKey(KeyLinkState);
        SetAttaching(false);
        return true;
    }
    bool StartComThread() override
    {
        if (!m_thread || m_thread->IsRunning())
            return false;
        // The handler is set before the start, so that the first reply already has a receiver.
        m_thread->ExchangeReplyHandler(this);
        return m_thread->Start() == 0;
    }
    // Only stops the thread; the object stays until DeleteComThread. Having no thread counts as
    // stopped.
    bool StopComThread(int tries, int waitMs) override
    {
        if (!m_thread)
            return true;
        m_thread->RequestStop();
        const bool ended = m_thread->WaitUntilStopped(tries, waitMs);
        UpdateAllViews();
        return ended;
    }
    bool ConnectDevice() override
    {
        // PostConnect returns false for a null thread, so the timer runs only when an answer can
        // be expected. OnConnectInfo stops it.
        if (!InverterComThread::PostConnect(m_thread, GetDevicePort().ToString()))
            return false;
        m_connectTimer.StartOnce(connectTimeoutMs);
        return true;
    }
    bool HasComThread() override { return m_thread != nullptr; }
    bool ReadParameter(uint32_t id) override
    {
        // Single reads are refused until the first full read is done. ReadAllParameters posts
        // directly instead, because it runs in StateReading.
        return GetState() == StateReady && InverterComThread::PostRead(m_thread, id);
    }
    bool ReadParameterPriority(uint32_t id) override
    {
        // AddRequest is called on the object itself, so null is checked here; PostRead does that
        // on its own.
        return GetState() == StateReady && m_thread &&
               m_thread->AddRequest(id, kqx::DeviceComThread::PriorityQueue, 50);
    }
    bool ReadAllParameters() override
    {
        if (!m_thread)
            return false;
        // The results of the single posts are ignored. The closing key is posted last, so its
        // reply follows the values and tells OnValue that the list is through.
        for (uint32_t id : parameterList)
            InverterComThread::PostRead(m_thread, id);
        return InverterComThread::PostRead(m_thread, KeyReadComplete);
    }
    bool ReadFilterGroupParameters() override
    {
        kqx::ValueIdList ids;
        CollectFilterGroupParameterIds(ids);
        bool queued = true;
        // ReadParameter stands left of the && so that the remaining ids are still tried after one
        // has failed. An empty list gives true.
        for (uint32_t id : ids)
            queued = ReadParameter(id) && queued;
        return queued;
    }
    bool ReadErrorState() override { return InverterComThread::PostRead(m_thread, 0xB0000); }
    bool IsLinkOnline() const override { return m_thread && m_thread->IsBusy(); }
    // Kind 1 starts and every other kind stops; the other arguments are ignored. The call is
    // counted even when it fails, and 4 is returned when nothing could be queued.
    int32_t ScopeCommand(int kind, int, int, int, int, int) override
    {
        ++scopeCommands;
        const bool start = kind == 1;
        if (!m_thread || !m_thread->AddCommand(std::make_unique<fake::ScopeCommand>(start), 50))
            return 4;
        if (start)
            SetScopeState(2);
        return 0;
    }
    void StartReadAll() override {}

    // Editing: the writes and the changed values are recorded.
    struct Write
    {
        uint32_t id;
        wxString key;
        wxEvtHandler* handler;
        int32_t eventId;
    };
    int32_t WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler, int32_t eventId) override
    {
        // Nothing is sent to the drive. The test reads the record and sets the answer through
        // writeResult.
        writes.push_back({id, key, handler, eventId});
        return writeResult;
    }
    int32_t OnParameterChanged(uint32_t id) override
    {
        changedIds.push_back(id);
        return 0;
    }
    void GetDeviceIdentification(DeviceIdentification& block) override { block = identification; }
    bool IsDeviceDocument() override { return family.device; }
    bool IsMovrixDocument() override { return family.movrix; }
    bool IsVariantQLQR() override { return family.qlqr; }
    bool IsVariantQS() override { return family.qs; }
    bool IsVariantQST() override { return family.qst; }
    bool IsNubraxoVariantA() override { return family.nubraxoA; }
    bool IsNubraxoVariantB() override { return family.nubraxoB; }

    // The family and variant answers the document core asks for.
    struct Family
    {
        bool device = false;
        bool movrix = false;
        bool qlqr = false;
        bool qs = false;
        bool qst = false;
        bool nubraxoA = false;
        bool nubraxoB = false;
    };
    Family family;

    // Counts the events queued on the document, from any thread.
    void QueueEvent(wxEvent* event) override
    {
        ++queuedEvents;
        InverterDocument::QueueEvent(event);
    }

    FakeComThread* GetFakeThread() const { return m_thread; }
    bool IsConnectTimerRunning() const { return m_connectTimer.IsRunning(); }

    bool libraryMissing = false;
    int connectTimeoutMs = ConnectTimeoutMs;
    int scopeCommands = 0;
    // Replies that were not from the document's own thread.
    int droppedReplies = 0;
    // Atomic because the communication thread queues replies while the test thread reads the
    // count.
    std::atomic<int> queuedEvents{0};
    std::vector<Write> writes;
    int32_t writeResult = 0;
    kqx::ValueIdList changedIds;
    DeviceIdentification identification{};

private:
    void OnConnectInfo(wxCommandEvent& event)
    {
        // A reply from a thread that was lent or replaced must neither stop the timer nor change
        // the state.
        if (!IsReplyFromOwnThread(event))
        {
            ++droppedReplies;
            return;
        }
        m_connectTimer.Stop();
        const int result = event.GetInt();
        // In other states this is a mere link notice. A late answer after the time-out, or a lost
        // link of a ready document, leaves the state as it is.
        if (GetState() == StateConnecting || GetState() == StateReconnecting)
        {
            if (result != 0)
            {
                // Silence on an automatic port may mean a drive of another family:
                // serial.auto:COM1 with NoAnswer ends in StateOtherFamily, but with result 25 in
                // StateNotConnected.
                if (result == NoAnswer && GetDevicePort().IsSerialAuto())
                {
                    LeaveState(StateOtherFamily);
                    return;
                }
                SetState(StateReportingFailure);
                LeaveState(StateNotConnected);
                return;
            }
            SetState(StateReading);
            ReadAllParameters();
        }
        UpdateAllViews();
        NotifyKey(KeyLinkState);
    }
    void OnValue(wxCommandEvent& event)
    {
        if (!IsReplyFromOwnThread(event))
        {
            ++droppedReplies;
            return;
        }
        const uint32_t id = static_cast<uint32_t>(event.GetInt());
        // A nonzero extra long is an error code. It ends the first read; later the stored value is
        // kept and listeners hear nothing.
        if (event.GetExtraLong() != 0)
        {
            if (GetState() == StateReading)
                LeaveState(StateNotConnected);
            return;
        }
        if (id == KeyReadComplete)
        {
            // Only the first read makes the document ready; a repeated full read just refreshes
            // the views.
            if (GetState() == StateReading)
                SetReady();
            UpdateAllViews();
        }
        else
        {
            double value = 0.0;
            // ToCDouble expects a decimal point whatever the user's locale is.
            event.GetString().ToCDouble(&value);
            StoreValue(0, id, kq::TypedValue(value));
        }
        // Comes after the storing, so a listener that asks for the value gets the new one.
        NotifyKey(id);
    }
    void OnConnectTimeout(wxTimerEvent&)
    {
        // The message box runs its own event loop. Leaving StateConnecting first keeps an answer
        // that arrives meanwhile from starting the read. The state is checked again afterwards,
        // since events may have been handled.
        if (GetState() != StateReady)
            SetState(StateReportingFailure);
        kqx::ShowErrorMessageBox(GetDocumentWindow(), "Communication hanging", nullptr,
                                 kqx::MsgIconError | kqx::MsgClose);
        if (GetState() != StateReady)
            SetState(StateNotConnected);
    }

    Drive& m_drive;
    kqtest::EventLog* m_log;
    // Owned while it is set. DetachComThread passes the ownership to its caller.
    FakeComThread* m_thread = nullptr;
    wxTimer m_connectTimer;
};
}
