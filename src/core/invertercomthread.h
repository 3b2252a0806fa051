// The base of both families' communication threads. It adds to the device
// communication thread the receiver of replies, the document's oscilloscope
// objects and polling state, and the family operations; its static functions
// create a thread for a port text and queue the common commands.
//
// Replies. A reply goes to the command's own handler, else to the thread's
// reply handler, posted as a copy whose event object is the thread and whose
// id is the command's ticket (WriteTicket::Of). Setting
// the reply handler and posting take one lock, so once ExchangeReplyHandler
// has returned nothing more reaches the old handler through the thread; a
// command that was already running when the thread changed hands no longer
// replies to its own handler either. A receiver tells stale replies that were
// queued before it let go by their event object (IsReplyFrom).
//
// Ending. StopAndDelete clears the handler, asks the thread to stop and waits
// the given time. A thread that does not stop in time holds nothing of its
// owner: no handler, and the scope objects it shares. It is deleted on a
// thread of its own once its body has ended, never abandoned. Until then its
// link still holds the port (and its copy of the outside library): a new link
// to that port waits for the old one's end before it opens the port.
#pragma once
#include "common.wx/threads/devicecomthread.h"

#include <wx/object.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class Connection;
class InverterCommandProcessor;
class InverterScopeEventNotifier;
class wxEvent;
class wxEvtHandler;

namespace kq
{
class ScopeRawData;
}

class InverterComThread : public kqx::DeviceComThread, public wxObject
{
public:
    // Result of a scope start without a scope store.
    static constexpr int NoScopeStore = 4201;
    // The families, told apart by the kind of the port text.
    enum Family
    {
        SpfFamily,          // every port text but "serial.drivesupport"
        DriveSupportFamily  // "serial.drivesupport"
    };
    // How the application plugs a family in at start-up.
    struct FamilyFactory
    {
        // True while the family's outside library has a free copy.
        bool (*isLibraryAvailable)() = nullptr;
        // A new thread, not started, owned by the caller.
        InverterComThread* (*create)() = nullptr;
    };
    static void SetFamilyFactory(Family family, const FamilyFactory& factory);
    // True when some family's outside library can be loaded for one more link.
    static bool IsAnyFamilyLibraryAvailable();

    InverterComThread();
    ~InverterComThread() override;

    // The family's thread for the port text when its library has a free copy, else null.
    static InverterComThread* CreateForPort(const wxString& portText);
    // Queue the family's connect or disconnect command without a reply handler
    // (50 ms list lock); false without a thread or when it was not queued.
    static bool PostConnect(InverterComThread* thread, const wxString& portText);
    static bool PostDisconnect(InverterComThread* thread);
    // Queues the id's read group in the normal request queue (50 ms lock).
    static bool PostRead(InverterComThread* thread, uint32_t id);
    // See "Ending" above; true when the thread stopped within tries x intervalMs
    // and was deleted at once. Nothing for a null thread (true).
    static bool StopAndDelete(InverterComThread* thread, int tries, int intervalMs);
    // Stops every running thread whose link was last bound to the drive of
    // the port text (the same port name and bus address, whatever the baud
    // rate), such as a dialog's link of its own, and waits for each up to
    // tries x intervalMs: a stopped thread's link has closed the port. Their
    // owners still delete them. True when none is left running there. On the
    // GUI thread, which alone deletes a thread whose stop it has not asked.
    static bool StopLinksToDrive(const wxString& portText, int tries, int intervalMs);

    // Sets the receiver of replies and returns the one before.
    wxEvtHandler* ExchangeReplyHandler(wxEvtHandler* handler);
    wxEvtHandler* GetReplyHandler() const;
    // Lending: no reply handler, queues emptied, then the wait until the thread
    // idles (WaitForWaiter); true when it idles.
    bool DetachReplyHandler();
    // Taking over: queues emptied and the wait for the idle thread, then the
    // handler is set; true when it idled.
    bool AttachReplyHandler(wxEvtHandler* handler);
    // Posts a copy of the event to the reply handler; false when there is none.
    bool PostToReplyHandler(const wxEvent& event);
    // The reply road of a command (InverterCommandProcessor::PostReply).
    void PostReplyOf(const InverterCommandProcessor& command, const wxEvent& event);
    // True when the event was posted by this thread.
    bool IsReplyFrom(const wxEvent& event) const;

    // Counts up around every exchange with the device, so that the GUI can show activity.
    uint32_t GetActivityCount() const { return m_activity.load(); }

    // The document's sample store and scope notifier, shared with it.
    void SetScopeObjects(std::shared_ptr<kq::ScopeRawData> store,
                         std::shared_ptr<InverterScopeEventNotifier> notifier);
    std::shared_ptr<kq::ScopeRawData> GetScopeStore() const;
    std::shared_ptr<InverterScopeEventNotifier> GetScopeNotifier() const;

    // 0 at once when the link already targets exactly this port text; else an
    // open link is closed and the link reconnects on the parsed port, once no
    // thread that ends in the background holds that port any more (waited
    // for PortReleaseWaitMs at most).
    virtual int Connect(const wxString& portText);
    static constexpr int PortReleaseWaitMs = 5000;
    // The link that the thread contains; it lives and dies with the thread.
    virtual Connection& GetConnection() = 0;
    virtual const Connection& GetConnection() const = 0;
    // A text that identifies the connected device.
    virtual wxString GetIdentityText() = 0;
    // NoScopeStore without a scope store (polling stays off); else the family
    // configures the drive and on success starts polling (BeginPolling).
    virtual int StartScope(int lengthMs, int periodMs, bool endless, bool stateTrigger, bool channelTrigger) = 0;
    // Polling off (EndPolling), the notifier told; 0.
    virtual int StopScope() = 0;

protected:
    // Runs the command, then reports a link change of the connection.
    bool RunCommand(kqx::ThreadCommandProcessor* command) override;
    // Runs the family's read command for the id at once (its reply goes to the
    // reply handler), then reports a link change.
    bool RunRequest(uint32_t id) override;
    // Posts the family's connect-info event (0 open, 3 lost) and clears the flag
    // when the connection's link changed.
    void ReportLinkChange();

    // The family's commands and id grouping.
    virtual std::unique_ptr<InverterCommandProcessor> MakeConnectCommand(const wxString& portText) = 0;
    virtual std::unique_ptr<InverterCommandProcessor> MakeDisconnectCommand() = 0;
    virtual std::unique_ptr<InverterCommandProcessor> MakeReadValueCommand(uint32_t id) = 0;
    // The id under which a read of the id is queued (one read serves a whole block).
    virtual uint32_t GetReadGroup(uint32_t id) const = 0;
    // Posts the family's connect-info event with 0 (open) or 3 (link lost).
    virtual void PostConnectionState(bool open) = 0;

    // The time that the poll schedule and the recording's end are kept in:
    // the steady clock, so that setting the system time neither stalls a
    // recording nor ends it early.
    static int64_t Now();
    // Recording start now, end after the length (never when endless), polling
    // on with the first poll due at once; the error count starts at 0.
    void BeginPolling(int lengthMs, int periodMs, bool endless);
    // Polling off; no poll is due.
    void EndPolling();
    void CountActivity() { ++m_activity; }
    // How long the loop may wait for work: until the next poll (rounded up to
    // whole milliseconds, so it never wakes just before it), at most the
    // longest; 0 when a poll is due.
    int PollWaitMs(int64_t now, int longestMs) const;
    bool IsPollDue(int64_t now) const { return m_polling && m_nextPollTime >= 0 && now >= m_nextPollTime; }
    // After a sample taken at now: the next poll a period after the one that
    // was due. A poll so late that this one would already be due (the drive was
    // silent, the thread busy) puts the next a period after now instead: the
    // samples that were missed stay missing rather than come in a burst.
    // dueAtItsTime: the family polls at the poll time (else only after it).
    void ScheduleNextPoll(int64_t now, bool dueAtItsTime);
    // True once the recording has taken its last sample: the clock or the next
    // poll lies past the end, so a recording of d at interval p takes d / p + 1
    // samples, the last at its end. Never for an endless recording.
    bool IsRecordingOver(int64_t now) const;

    // The oscilloscope polling state that the family thread drives; times in
    // 100 ns ticks of Now(), -1 = never.
    int64_t m_nextPollTime = -1;
    int64_t m_pollPeriod = 20000;
    int64_t m_recordingLength = 0;
    int64_t m_recordingEnd = 0;
    int64_t m_recordingStart = 0;
    bool m_polling = false;
    int32_t m_pollErrorCount = 0;
    bool m_stateTriggerArmed = false;
    bool m_channelTriggerArmed = false;
    int32_t m_firstChannelPosition = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(InverterComThread);

    void Post(wxEvtHandler* handler, const wxEvent& event);

    mutable std::mutex m_replyLock;
    wxEvtHandler* m_replyHandler = nullptr;
    // Counts the hand-overs; a command's own handler is valid only within the
    // hand-over in which its run began.
    uint64_t m_handovers = 0;
    uint64_t m_handoversAtRun = 0;

    std::atomic<uint32_t> m_activity{0};

    // The name of the port that the link was last bound to by Connect, and
    // its bus address.
    mutable std::mutex m_portLock;
    wxString m_portName;
    int m_portAddress = 0;

    mutable std::mutex m_scopeLock;
    std::shared_ptr<kq::ScopeRawData> m_scopeStore;
    std::shared_ptr<InverterScopeEventNotifier> m_scopeNotifier;
};
