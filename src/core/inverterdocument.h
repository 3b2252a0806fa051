// The device-independent document of one drive, or of one file of a drive's
// data. It owns the parameter set and the family's templates, knows the
// connection target and the document state, keeps the windows registered for
// values (and posts them notifications), owns the oscilloscope objects, and
// connects through the family operations that the device families implement;
// the base never talks to a link or a communication thread itself.
//
// Everything here runs on the GUI thread. The communication thread reaches the
// document only through posted reply events and scope notifier events.
//
// The definitions are in one source per subject: inverterdocument.cpp (the
// document and its queries), ...listeners, ...connection, ...files, ...scope,
// ...editing, ...factorysettings, ...lists and ...transfer.cpp.
#pragma once
#include "common.wx/ui/kqxdocument.h"
#include "common.wx/parameters/propertymap.h"
#include "common.wx/formulas/splinetableset.h"
#include "common.wx/parameters/valueidlist.h"
#include "core/deviceport.h"
#include "core/documentlistener.h"
#include "core/manualcontrolstate.h"
#include "core/writeticket.h"

#include <wx/docview.h>
#include <wx/filename.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CommunicationPauseGuard;
class InverterComThread;
class InverterParameterObjectVector;
class kqxEncodedFile;
class XmlNode;
class InverterParameterTemplates;
class InverterScopeEventNotifier;
class OszilliscopeEventNotifier;
class RPNCalc;

namespace kq
{
class ScopeRawData;
}

namespace kqx
{
class ParameterObjectObserver;
class ParameterObjectRPNCalcVar;
class ParameterObjectVector;
class ScopeData;
}

class InverterDocument : public kqx::Document
{
public:
    // The document's result codes: 0 success, 1 to 106 the errors whose texts
    // GetErrorText gives.
    enum ParameterError : int32_t
    {
        ErrorNone = 0,
        ErrorCommunicationThread = 4,
        ErrorUnknownCommunication = 7
    };

    enum State : int32_t
    {
        StateConstructed = 0,
        StateNotConnected = 1,       // connect failed, timed out, or reading abandoned
        StateOtherFamily = 2,        // an automatic port answered as the other family's
        StateReportingFailure = 3,   // a connect failure is being shown
        StateOpening = 4,            // a drive document is being opened
        StateConnecting = 5,         // the connect command was posted
        StateReconnecting = 6,       // Connect of an existing document
        StateReading = 7,            // connected and identified, the parameter list is read
        StateReady = 10              // file loaded, new document, or the drive read completely
    };

    // Internal notification keys (value class 1: they never clash with value ids).
    static constexpr uint32_t KeyReadComplete = 0x10001;
    static constexpr uint32_t KeyLinkState = 0x10007;
    static constexpr uint32_t KeyScopeStateRead = 0x1000C;
    static constexpr uint32_t KeyScopeInfoRead = 0x1000D;
    // The event id of the online oscilloscope panels' notifications.
    static constexpr int32_t ScopeListenerEventId = 6191;

    // Takes both; the templates go to the parameter set at once. Either may be null.
    InverterDocument(std::unique_ptr<InverterParameterObjectVector> parameters,
                     std::unique_ptr<InverterParameterTemplates> templates);
    ~InverterDocument() override;

    // The families read and write their files.
    bool OnSaveDocument(const wxString& path) override;
    bool OnOpenDocument(const wxString& path) override;
    // State ready; the views are updated.
    bool OnNewDocument() override;
    // The save question, asked only for a ready document (and for one whose
    // reconnect failed); false vetoes the close.
    bool OnSaveModified() override;
    // Gives the document the name of its drive where a file's name would be
    // (a drive's data that no file holds): the window is named after it, and
    // the close question names the drive, not a file of that name.
    void NameAfterDrive(const wxString& name);
    // Asks for the file through the program's own save dialog (the document
    // manager's "Save as" title in the current language, the template's file
    // kinds), saves it there and names the document after it.
    bool SaveAs() override;
    // The port's display name and "|" file name for a drive document; the file
    // name, or "new file", for a file document.
    wxString GetUserReadableName() const override;
    // The frame of the first view; null without views.
    wxWindow* GetDocumentWindow() const override;

    // Family operations: the device families implement these.
    // Creates the family's thread for the port unless one exists; false, after a
    // message, when the family's outside library cannot be used.
    virtual bool CreateComThread() = 0;
    // Lets go as reply handler, stops the thread and deletes it (StopAndDelete).
    virtual void DeleteComThread(int tries, int waitMs) = 0;
    // Stops a running oscilloscope, lets the thread send the commands already
    // queued (FinishQueuedCommands; one left over is deleted and counts as
    // NoteCommandsDropped) and hands the idle thread out (the queues emptied,
    // no reply handler); the document then has none.
    virtual InverterComThread* DetachComThread() = 0;
    virtual InverterComThread* GetComThread() const = 0;
    // Takes a borrowed thread back and becomes its reply handler; a drive
    // owed its give-back gets it now when the link is up. False, taking
    // nothing, for a thread of another family.
    virtual bool AttachComThread(InverterComThread* thread) = 0;
    // Starts an existing thread that does not run yet, with the document as reply handler.
    virtual bool StartComThread() = 0;
    // Asks the thread to stop and waits; true when it ended.
    virtual bool StopComThread(int tries, int waitMs) = 0;
    // Posts the connect command and starts the connect time-out.
    virtual bool ConnectDevice() = 0;
    // A thread exists (it may be stopped, or its link down).
    virtual bool HasComThread() = 0;
    // Read requests: normal and priority queue, the parameter list, the filter
    // groups (CollectFilterGroupParameterIds), the error state.
    virtual bool ReadParameter(uint32_t id) = 0;
    virtual bool ReadParameterPriority(uint32_t id) = 0;
    virtual bool ReadAllParameters() = 0;
    virtual bool ReadFilterGroupParameters() = 0;
    virtual bool ReadErrorState() = 0;
    // The thread runs and its link to the drive is open (also while a
    // transfer borrows the thread); Connect refuses meanwhile.
    virtual bool IsLinkOnline() const = 0;
    // Creates, starts and connects the thread, handing it the scope objects.
    virtual bool OpenConnection();
    // Oscilloscope commands by kind; a stop ends a running recording, a reset
    // makes the scope ready again.
    enum ScopeKind
    {
        ScopeNone = 0,
        ScopeStart = 1,
        ScopeStop = 2,
        ScopeReset = 3
    };
    virtual int32_t ScopeCommand(int kind, int a, int b, int c, int d, int e) = 0;
    // The background read of the value list, with the read progress.
    virtual void StartReadAll() = 0;

    // Device operations. Each queues one command and returns at once; the
    // drive's answer comes back as a reply event. A write gives the ticket
    // that its answer carries, for a write listener (AddWriteListener); a
    // ticket that tests false says that nothing was queued, and nobody is to
    // wait for an answer. A family that lacks an operation keeps these
    // defaults: nothing is sent, and the result reports failure (false, no
    // ticket, or ErrorCommunicationThread).
    using LookupTablePoints = std::array<uint8_t, 448>;
    using LookupTableHeader = std::array<uint8_t, 32>;
    virtual WriteTicket SendLookupTable(LookupTablePoints, LookupTableHeader) { return WriteTicket(); }
    // Whether the last lookup-table write that failed had written part of the table.
    virtual bool IsLookupTablePartlyWritten() const { return false; }
    virtual bool AcknowledgeError(wxEvtHandler*) { return false; }
    virtual bool DeleteErrorHistory(wxEvtHandler*) { return false; }
    virtual bool Reboot(uint32_t /*tag*/, wxEvtHandler*) { return false; }
    virtual bool StartSelfCommissioning(wxEvtHandler*) { return false; }
    // The remote control from the PC: controller setpoint, PC setpoint, PC
    // on/off and I/O stimulation, from the control values.
    virtual WriteTicket SendControllerSetpoint() { return WriteTicket(); }
    virtual WriteTicket SendPCSetpoint() { return WriteTicket(); }
    virtual WriteTicket SendRemoteOnOff() { return WriteTicket(); }
    virtual WriteTicket WriteIOStimulation() { return WriteTicket(); }
    // Every control value leaves manual override.
    virtual void ClearManualOverrides(wxEvtHandler* /*handler*/, int32_t /*eventId*/) {}
    // Gives the drive its own sources back after its link returned: all off.
    virtual void GiveBackDrive() { ClearManualOverrides(nullptr, -1); }
    // The drive-internal oscilloscope: a command of the kind (InternalScopeKind),
    // and the request of one data page (page base, phase and block) that the
    // scope notifier reports when it was read. The command's arguments are
    // configuration words 1, 6, 7 and 8 (the trigger).
    virtual int32_t InternalScopeCommand(int32_t /*kind*/, std::shared_ptr<InverterScopeEventNotifier> /*listener*/,
                                         uint32_t /*first*/, double /*value*/, uint32_t /*second*/,
                                         uint32_t /*trigger*/)
    {
        return ErrorCommunicationThread;
    }
    virtual int32_t RequestInternalScopeData(uint32_t /*page*/, uint8_t /*phase*/, uint8_t /*block*/)
    {
        return ErrorCommunicationThread;
    }
    // The drive's EtherCAT slave description, written to the path.
    virtual bool ExportEtherCatTemplate(const wxString& /*path*/) { return false; }
    // The value ids that the oscilloscope can record, in the order offered.
    virtual void CollectScopeChannelSources(kqx::ValueIdList& /*ids*/) {}
    // Shows the drive state on the window (a status field).
    virtual void UpdateDriveStateDisplay(wxWindow* /*window*/) {}
    // The connected drive runs only its loader: an update of its firmware
    // did not finish. Nothing is read from it; only a firmware update helps.
    virtual bool IsFirmwareIncomplete() const { return false; }
    // An update of the firmware of the document's drive ended before its end:
    // the drive is shown so until it names itself again.
    virtual void NoteFirmwareIncomplete() {}
    // The user continued the manual-control warning once, or the drive was
    // found under the PC's control at connect.
    bool IsManualOverrideConfirmed() const { return m_manualControl.IsConfirmed(); }
    void SetManualOverrideConfirmed() { m_manualControl.Confirm(); }
    // What the PC holds at the drive and still owes it. Only the document
    // changes it; every window and command that sends or ends the PC's
    // control asks here.
    const ManualControlState& GetManualControl() const { return m_manualControl; }
    // The PC holds the drive, or may: a control value under override, a stop
    // not yet confirmed by the drive, or a give-back owed.
    bool HoldsDrive() const { return m_manualControl.HoldsDrive(IsManualOverride()); }
    bool IsGiveBackOwed() const { return m_manualControl.IsGiveBackOwed(); }
    bool IsStopConfirmed() const { return m_manualControl.IsStopConfirmed(); }
    // The families queued a write that ends the PC's control at the drive
    // (no ticket: it could not be queued).
    // `held`: the PC held the drive, or owed it a stop, before the write.
    void NoteStopSent(const WriteTicket& ticket, bool held = true) { m_manualControl.NoteStopSent(ticket, held); }
    // The families call it before a release of manual control clears the
    // overrides: a stop the drive refuses leaves the drive where the PC had
    // it, and the controls show that again.
    void KeepWhatThePCHolds();
    // The families tell each change of the link while the document is ready
    // or connecting again. A drive that the PC held when it fell silent, or
    // whose write of manual control found no drive, or whose all-off it
    // refused, is given back (all off) as soon as it answers again, before
    // anything else is sent to it, and the user is told once it has
    // answered (given back, or refused as a stop is): never left turning
    // under a PC setpoint that nobody watches.
    void NoteLinkChange(bool up);
    // The link returned with the drive of the serial number at it (empty:
    // not known): only the drive that is owed its give-back gets it.
    void NoteLinkReturned(const wxString& serialNumber);
    void SayGiveBack(const ManualControlState::GiveBackOutcome& outcome);
    // Commands queued for the drive were deleted unsent when the thread
    // changed hands: one of them may have been a stop, so a drive under
    // manual control is given back as soon as it can be told.
    void NoteCommandsDropped();
    // Manual control ends before the document closes, while the link still
    // stands; a drive still owed its give-back gets it too. An all-off that
    // the drive does not confirm is said, and sent again until it is
    // confirmed or the user closes anyway. Without `ask` it is tried once and
    // nothing is shown (nobody is there to answer). A call while one is
    // under way (its box waits for the user) does nothing: that one tells.
    // Without a link (the drive was lost) nothing can be sent: a drive that
    // may still be the PC's is said, with Close only. The user is asked once
    // per close: a later call tries the all-off without a box.
    void EndManualControlBeforeClosing(bool ask = true);
    // A call of EndManualControlBeforeClosing is under way.
    bool IsEndingManualControl() const { return m_endingManualControl; }
    // A dialog holds the link (the guard lent it the thread, or stopped the
    // communication for a link of its own) and gives it back when it ends; a
    // give-back owed is sent then. Null once it gave it back. The end of
    // manual control before a close takes the link back at once.
    void NoteLinkPausedBy(CommunicationPauseGuard* guard) { m_pauseGuard = guard; }

    // The family: false here.
    virtual bool IsDeviceDocument() { return false; }
    virtual bool IsMovrixDocument() { return false; }
    virtual bool IsVariantQLQR() { return false; }
    virtual bool IsVariantQS() { return false; }
    virtual bool IsVariantQST() { return false; }
    virtual bool IsNubraxoDocument() { return false; }
    virtual bool IsNubraxoVariantA() { return false; }
    virtual bool IsNubraxoVariantB() { return false; }
    // The access level that the document requires: the application's here.
    virtual int32_t GetDocumentAccessLevel() const;

    // Parameter access, forwarded to the parameter set (defaults without one).
    InverterParameterObjectVector* GetParameters() const { return m_parameters.get(); }
    bool HasParameter(uint32_t id) const;
    bool HasParameterProperty(uint32_t id, const wxString& key) const;
    bool IsParameterPropertyModified(uint32_t id, const wxString& key) const;
    kq::TypedValue GetParameterValue(uint32_t id, const wxString& key, const kq::TypedValue& def) const;
    bool GetParameterBool(uint32_t id, const wxString& key, bool def) const;
    int32_t GetParameterLong(uint32_t id, const wxString& key, int32_t def) const;
    uint32_t GetParameterULong(uint32_t id, const wxString& key, uint32_t def) const;
    double GetParameterDouble(uint32_t id, const wxString& key, double def) const;
    wxString GetParameterString(uint32_t id, const wxString& key, const wxString& def) const;
    bool IsParameterPropertyTypeName(uint32_t id, const wxString& key, const wxString& typeName) const;
    bool HasParameterPropertyOfType(uint32_t id, const wxString& key, uint32_t type) const;
    // The parameter exists and the two properties are equal (doubles within the smallest positive float).
    bool ArePropertiesEqual(uint32_t id, const wxString& key1, const wxString& key2) const;
    bool CopyPropertyToMap(uint32_t id, const wxString& sourceKey, kq::PropertyMap& map, const wxString& key) const;
    bool CopySamePropertyToMap(uint32_t id, const wxString& key, kq::PropertyMap& map) const;
    wxString GetLabel(uint32_t id) const;
    wxString GetUnit(uint32_t id) const;
    int32_t GetPrecision(uint32_t id) const;
    // The parameter set's formula variables; the document must have a parameter set.
    kqx::ParameterObjectRPNCalcVar& GetCalcVariables() const;

    // Presence tests by value class (the id's high 16 bits).
    bool HasActualValues() const;
    bool HasParameters() const;
    bool HasErrorState() const;
    bool HasDeviceInfo() const;
    bool HasControlParameters() const;
    bool HasLookupTable() const;
    bool HasParametersOrMmi() const;
    bool CanShowOscilloscope() const;

    // The connection target: a document of a file only has none.
    bool IsConnected() const { return m_port.IsValid(); }
    bool IsSimulation() const { return m_port.IsSimulation(); }
    const DevicePort& GetDevicePort() const { return m_port; }
    void SetDevicePort(const DevicePort& port) { m_port = port; }

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    // State ready; parameters held back for a drive that has now been read are dropped.
    void SetReady();

    bool IsAutoWrite() const { return m_autoWrite; }
    // Stores the flag and updates all views.
    void SetAutoWrite(bool autoWrite);
    // Set by the families while a borrowed thread is attached again.
    bool IsAttaching() const { return m_attaching; }
    void SetAttaching(bool attaching) { m_attaching = attaching; }
    // The families tell the user that another drive than the document's
    // answered on the port they hand over to a new document. The warning waits
    // for the window that the new document opens in (TakeOtherDriveNotice):
    // shown at once, it would come up before that window, which the window
    // manager then stacks above it. Without an opener (the handler asked to
    // open the new document) it is shown at once.
    void TellOtherDriveAnswers(const wxString& portName, const wxString& otherType, const wxString& otherSerial,
                               const wxString& ownType, const wxString& ownSerial, const wxEvtHandler* opener);
    // The warning of the latest hand-over that no window has shown yet, and
    // forgets it; empty when there is none.
    wxString TakeOtherDriveNotice();
    // Shows that warning over the other drive's window.
    static void ShowOtherDriveNotice(wxWindow* parent, const wxString& notice);
    // Every reply that finds the link up (the connect's and a lost link's
    // return) is noted by the family with the serial number that the drive at
    // the link gave, before the family checks it against its own drive. A
    // window that saw the link lost knows by the count whether the drive has
    // named itself since (GUI thread only).
    void NoteLinkUp(const wxString& serialNumber)
    {
        ++m_linkUpCount;
        m_linkSerialNumber = serialNumber;
    }
    unsigned GetLinkUpCount() const { return m_linkUpCount; }
    const wxString& GetLinkSerialNumber() const { return m_linkSerialNumber; }

    // The smaller of the application's access level and the document's.
    int32_t GetEffectiveAccessLevel() const;
    // "pwl_rd" (missing: 0) up to the application's level.
    bool IsParameterReadable(uint32_t id) const;
    // False below the document's level; else "pwl_wr" (missing: 10) up to the application's level.
    bool IsParameterWritable(uint32_t id) const;

    // Major << 16 | minor; 0 or 0xFFFFFFFF: none.
    uint32_t GetDeviceVersion() const { return m_deviceVersion; }
    void SetDeviceVersion(uint32_t version) { m_deviceVersion = version; }
    // The templates' text of a drive error; empty without templates.
    wxString GetDeviceErrorText(int32_t code) const;
    // The templates' text of a drive state; "?" without templates.
    wxString GetActualStateText(int32_t code) const;
    InverterParameterTemplates* GetTemplates() const { return m_templates.get(); }
    // Replaces the owned templates and hands them to the parameter set.
    void SetTemplates(std::unique_ptr<InverterParameterTemplates> templates);
    // The templates read their files again, then the parameters refresh from them.
    void ReloadTemplates();

    bool GetDocumentPropertyBool(const wxString& key, bool def) const;
    double GetDocumentPropertyDouble(const wxString& key, double def) const;
    // Set with the property map's mode 3.
    void SetDocumentProperty(const wxString& key, const kq::TypedValue& value);
    // "pwl_user" of 0xF0001 := the effective access level, its "value" 0; before a file is written.
    void StampUserLevel();

    // The background read: values read so far and expected (0: none runs).
    int32_t GetReadProgress() const { return m_readProgress; }
    int32_t GetReadProgressRange() const { return m_readProgressRange; }
    void SetReadProgress(int32_t progress) { m_readProgress = progress; }
    void SetReadProgressRange(int32_t range) { m_readProgressRange = range; }

    // Listeners and notifications: every notification is posted (queued), a
    // wxEVT_COMMAND_ENTER command event with the listener's event id and the
    // key as int.
    // Appends the entry unless the same one exists.
    void AddListener(wxEvtHandler* handler, int32_t eventId, uint32_t key);
    // A one-shot listener for the answer of the write that the ticket names
    // (nothing without a ticket: nothing was queued); its notification carries
    // the key. Several windows may wait for one write: a write that took a
    // queued one's place answers both.
    void AddWriteListener(wxEvtHandler* handler, int32_t eventId, uint32_t key, WriteTicket ticket);
    // An online oscilloscope panel (event id 6191, key 0).
    void AddScopeListener(wxEvtHandler* panel);
    // Registers (handler, 6001, id) for the value id of every variable the program reads.
    void AddFormulaListeners(wxEvtHandler* handler, const RPNCalc& program);
    // A window that waits for the answer of a device operation it asked for
    // (an acknowledgement, a deletion of the error history, a reset), which
    // the ticket of its command names (nothing without a ticket or handler):
    // the thread answers the document, which passes the answer on
    // (ForwardReply), so no answer reaches a window that has gone.
    void AddReplyListener(wxEvtHandler* handler, wxEventType type, WriteTicket ticket);
    // Queues a copy of the reply to the window waiting for the answer of the
    // reply's own command and ends that wait; false when none waits.
    bool ForwardReply(const wxEvent& reply);
    // Every entry of the handler, from all four lists.
    void RemoveListener(wxEvtHandler* handler);
    // Notifies the listeners of the key; returns the number of change listeners.
    size_t NotifyKey(uint32_t key);
    void NotifyKeys(const kqx::ValueIdList& keys);
    // Every listener of a parameter id (0x20000-0x2FFFF), with its own key.
    void NotifyAllParameters();
    // Every write listener of the ticket, with the result as extra long; each is removed.
    void NotifyWriteDone(WriteTicket ticket, int32_t result);
    // The thread (null: none; only its identity counts, it may be deleted)
    // has stopped or changed hands. What it answered before is queued for
    // the document already and is handled first (IsAnswerFromOwnThread);
    // after that, each write still waiting hears ErrorCommunicationThread
    // and each device operation still waiting is no longer waited for: no
    // answer of them will come.
    void SettleAnswersOf(const wxObject* thread);
    // Also notes a write of manual control (a control value among the ids it
    // wrote) that found no drive, and a write that failed: its edit is not
    // sent again unasked.
    void NotifyWriteDoneSpf(WriteTicket ticket, const kqx::ValueIdList& ids, int32_t linkCode);
    void NotifyScopeListeners(int32_t code);
    void NotifyScopeListenersSpf(int32_t linkCode);
    // Clears the modified state of every parameter, then notifies every id of
    // "pwl_wr" up to 5.
    void ClearModifiedAndNotify();

    // Connecting and value requests.
    // True when some family's outside library can be loaded for one more link.
    static bool IsDeviceCommunicationAvailable();
    // Binds an existing document to the port text (empty: its current port) and
    // connects it: state reconnecting. False while its link is up, for a text
    // without a device, or when the connection cannot be opened (the document
    // is then a file document).
    bool Connect(const wxString& portText);
    // Deletes the thread (after FinishQueuedCommands) and makes the document a
    // file document; its state and parameters stay.
    void Disconnect();
    // Stops a running recording, lets the thread finish its queued commands
    // and deletes it.
    void StopCommunication();
    // StopCommunication after manual control ended (all off) at the drive.
    // False when the drive has not confirmed the all-off (it found no drive,
    // or was not sent in time): the motor may still run, and the all-off is
    // sent again as soon as the drive answers after a new connect.
    bool EndManualControlAndStopCommunication();
    // The thread drops its queued reads and sends the commands already queued
    // (a close's or a disconnect's all-off) within CommunicationTiming's
    // commandFinishMs, before the caller stops it. False when the time ran
    // out first.
    bool FinishQueuedCommands();
    // Handles the replies that the thread has posted by now.
    void HandleRepliesReceived();
    // Ends a connect or read that did not reach the ready state: the thread
    // stops, the state becomes the new one and the modified mark is cleared,
    // unless the document was ready when the connect began: its edits stay.
    // False, changing nothing, in the ready state.
    bool LeaveState(int32_t newState);
    // The state was left from "reporting failure": the user has seen why.
    bool IsFailureReported() const { return m_failureReported; }
    // Appends 0x40000, 0x50000 and 0xC0000; while reconnecting, then removes
    // every id that the parameter set holds.
    void CollectIdentificationIds(kqx::ValueIdList& ids) const;
    // Parameter ids of filter group 33 or 34 and "pwl_wr" (missing: 10) up to 3, in set order.
    void CollectFilterGroupParameterIds(kqx::ValueIdList& ids) const;
    // Stores a value that a reply brought, when the required id is 0 or held:
    // "value" := the value converted to the stored type, "manual override" :=
    // false (the parameter is created when missing). True when stored. A value
    // under manual override keeps its value and override: a read must not end
    // manual control on screen while the drive keeps what the PC sent it.
    bool StoreValue(uint32_t requiredId, uint32_t id, const kq::TypedValue& value);
    // The parameter set builds the parameter from the drive's description;
    // its id, or 0 when the address gives none, it exists, or it was not built.
    uint32_t CreateParameterFromNative(uint32_t nativeKind, uint16_t nativeIndex, bool markModified);
    // True when the event was posted by the document's own thread, or handed
    // on by a transfer dialog with the document as its object; a family drops
    // any other reply (one queued before the thread changed hands).
    bool IsReplyFromOwnThread(const wxEvent& event) const;
    // The same, and also an answer of a write or a device operation that a
    // thread posted before it stopped or changed hands, until its answers
    // are settled (SettleAnswersOf): the drive did what it answered.
    bool IsAnswerFromOwnThread(const wxEvent& event) const;

    // Result codes and error texts.
    // The code's text with "$1" replaced by the prefix; "E299" for a code without one.
    static wxString GetErrorText(int32_t code, const wxString& prefix);
    // GetErrorText with the prefix "Parameter <movrix_id> <label>:".
    wxString GetParameterErrorText(uint32_t id, int32_t code) const;
    // A link's result code as the document's; an unknown one is reported once
    // per code as an internal error and gives 7.
    static int32_t ConvertSpfErrorCode(int32_t linkCode);
    // The document's result code says that no drive answered (the link is
    // lost, or the drive silent), not that the drive refused.
    static bool IsNoDriveError(int32_t code);

    // Document files. Every error is shown in an error box with the document
    // window as parent, except the write error of a device file, which goes to
    // the error log; the operation then returns false and the document keeps
    // its data. Every save replaces the target only once the new file is
    // complete.
    // Reads a container file of the description. A file that cannot be read,
    // or whose parameter list cannot, leaves the document as it was; on
    // success the document holds the file's parameters and its recorded
    // trace, if any (then stopped with the samples), is named after it, ready
    // and unmodified. A damaged trace leaves the document as it was as well.
    bool LoadDocumentFile(const wxString& path, const kqxEncodedFile& description);
    // The whole device data (CollectDeviceFileIds) in a container of the description.
    bool SaveDeviceParameterFile(const wxString& path, const kqxEncodedFile& description);
    // The motor data (the filter-group parameters) and the parameter update
    // (CollectUpdateFileIds) in their containers. Parameters whose two data
    // sets differ are listed for the user first (not in batch mode for the
    // update): without the user's save nothing is written.
    bool SaveMotorParameterFile(const wxString& path);
    bool SaveParameterUpdateFile(const wxString& path);
    // The recorded trace, if any, in a scope file container.
    bool SaveScopeFile(const wxString& path);
    // The "DevParameterVector" export as UTF-8 XML: every parameter and a
    // stopped trace, or only the parameters and MMI data.
    bool SaveParameterXml(const wxString& path, bool all);
    // The device report for end-of-line testing: the date and the
    // identification values present, one tab-separated line each.
    bool ExportParameterText(const wxString& path);
    // Every id but those of the value classes 13, 17, 24 and 25 and the
    // variant's unsaved parameters, then 0xF0001.
    void CollectDeviceFileIds(kqx::ValueIdList& ids);
    // Parameters and MMI data that the effective access level may write
    // (parameters not of the name groups 31 and 63; MMI data of group 0 or 1
    // below level 5).
    void CollectUpdateFileIds(kqx::ValueIdList& ids) const;
    // Appends the ids of the lookup table (value classes 24 and 25).
    void CollectLookupTableIds(kqx::ValueIdList& ids) const;
    // Every property of a small integer type becomes a "long" of the same
    // value, so that saved files hold no small integer types.
    void NormalizeSmallIntegerProperties();

    // Oscilloscope objects. The existing scope data, else new sample store (with
    // an input ring when bound to a drive), scope notifier and scope data; the
    // thread gets the store and the notifier.
    kqx::ScopeData* CreateScopeData(uint32_t capacity, uint32_t channels);
    // The size the oscilloscope windows ask for: 0x60000 records of 4 channels.
    static constexpr uint32_t ScopeCapacity = 0x60000;
    static constexpr uint32_t ScopeChannels = 4;
    kqx::ScopeData* GetScopeData() const { return m_scopeData.get(); }
    // Sets the state when there is scope data and it differs; updates all views.
    void SetScopeState(int32_t state);
    // A recording that stopped with its samples and was not saved since: the
    // program asks before it lets go of it.
    bool HasUnsavedRecording() const { return m_recordingUnsaved; }
    // With a thread and a recording sampling: the family's stop, a bounded wait
    // for the answer, then the state stopped.
    void StopScope();
    // The state was forced to stopped without the thread's answer: the thread
    // may still add records until its stop arrives.
    bool IsScopeStopUnconfirmed() const { return m_scopeStopUnconfirmed; }
    // The sample store and the notifier, when both exist, to the thread.
    void HandScopeObjectsTo(InverterComThread* thread) const;
    // The recording commands of a family whose thread records: start and stop
    // queue the family's command and tell whether it was queued.
    int32_t RunScopeCommand(int kind, const std::function<bool()>& start, const std::function<bool()>& stop);

    // Family operations of editing and of the views' lists.
    // Sends one edited property to the drive; a write listener (handler,
    // event id, id) hears the answer when a handler is given.
    virtual int32_t WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler,
                                        int32_t eventId) = 0;
    // Reacts to a changed "value" (dependent values, spline tables, I/O assignments).
    virtual int32_t OnParameterChanged(uint32_t id) = 0;
    // The drive's identification block.
    static constexpr size_t DeviceIdentificationSize = 128;
    using DeviceIdentification = std::array<uint8_t, DeviceIdentificationSize>;
    virtual void GetDeviceIdentification(DeviceIdentification& block) = 0;

    // Parameter editing and derived values.
    static constexpr uint32_t KeyDataSetSelection = 0x10009;
    static constexpr uint32_t KeyParameterTexts = 0x1000A;
    // The one edit path of the windows: stores the property (it must exist),
    // mirrors "value" into "value_2" unless the data-set selection is on, marks
    // the document modified, notifies the id and, with send on a connected
    // document, writes it to the drive. 0 when stored (with send, the write's
    // result), 1 when the parameter set refused the value; 0, storing nothing,
    // when the manual-control warning was not continued.
    int32_t SetParameterAttribute(uint32_t id, const wxString& key, const kq::TypedValue& value, bool send,
                                  wxEvtHandler* handler, int32_t eventId);
    // "unit_2" (missing: "unit") for "value_2", else "unit"; empty for "int" and "ipv4".
    wxString GetDisplayUnit(uint32_t id, const wxString& key) const;
    // "value" of 0x2008A is not 0: the views show the second data set.
    bool IsDataSetSelectionOn() const;
    // The drive's active data set (0x700C2) when above 0, else the selection
    // 0x2008A when 1 or 2, else 0.
    int32_t GetActiveDataSet() const;
    bool HasCompareValues() const;
    // Every parameter of the other set (0x20000-0x2FFFF) gives its "value" and
    // "value_2" as "compare_value" and "compare_value_2"; notifies 0x10009.
    // The source names where the values come from (a file's name) for the
    // views' compare columns.
    void SetCompareValues(const kqx::ParameterObjectVector& other, const wxString& source = wxString());
    void ClearCompareValues();
    // Where the compare values come from; empty without compare values.
    const wxString& GetCompareSource() const { return m_compareSource; }
    // Some control value (0xD0000-0xDFFFF) is under manual override.
    // Not counted: an override shown only because the drive still holds it.
    bool IsManualOverride() const;
    // The control value's override is shown because the drive did not
    // confirm its stop, not because the user took it.
    bool IsShownAsHeld(uint32_t id) const { return m_shownAsHeld.count(id) != 0; }
    // The drive did not take the off that the user sent for a control value
    // under override (it refused it, or did not hear it): it keeps running,
    // and the value shows the on again, unless the user has acted since.
    void ShowOnKeptByDrive(uint32_t id);
    // The drive refused the on that the user sent for a control value under
    // override: it stands, and the value shows the off again, unless the
    // user has acted since.
    void ShowOffKeptByDrive(uint32_t id);
    // An all-off was sent to a drive the PC held: until its answers say that
    // the drive let go, the controls show what the drive still holds.
    void ShowHoldUntilAnswered();
    // The frame's status bar (when it is the application's): "Manual" on
    // yellow while manual override is on, and the gauge of a background read.
    void UpdateStatusBar(wxWindow* frame);
    // An analog input's type (0x20019, 0x20022) gives its actual value and its
    // control value units, limits and scale; false for another id or an
    // unchanged type.
    bool ApplyAnalogInputType(uint32_t id, kqx::ParameterObjectObserver* observer);
    // After an I/O assignment parameter changed: the derived values, and the ids they touched notified.
    void OnIoAssignmentChanged(uint32_t id);
    // The text 0x110401 into its 20 character parameters, and back.
    void SplitTextParameter(bool send, wxEvtHandler* handler, int32_t eventId);
    void JoinTextParameter();
    bool SetParameterProperties(uint32_t id, const kq::PropertyMap& properties, int mode,
                                kqx::ParameterObjectObserver* observer);

    // Factory settings, customer parameters and schematic.
    // The drive's version from the text "value" of 0xC0001 ("12.34"); a text
    // of another length leaves it, one that is not two and two digits gives 0xFFFFFFFF.
    void DeriveDeviceVersion();
    // Names "files/MM.mm.default" beside the program for a known version and
    // sets the property "FactorySettings"; the file need not exist.
    void SetFactorySettingsFile();
    // Full path; empty without a known version.
    const wxString& GetFactorySettingsFile() const { return m_factorySettingsFile; }
    // Reads a customer file beside the program (missing: nothing happens) into
    // the parameter set; an XML error is shown and changes nothing.
    void LoadCustomParameterVector(wxWindow* parent, const wxString& relativeName);
    // The family's cockpit for a connected document, else "schematics/standard.xml",
    // whichever exists; empty when neither does.
    void SelectSchematic();
    // Takes the name (relative to the program's folder) only when that file exists.
    void SetSchematicFile(const wxString& relativeName);
    wxFileName GetSchematicFile() const { return m_schematicFile; }

    // Parameter lists and groups for the views. The lists are emptied first
    // and hold the ids in display order: order 0 by "group_index" within the
    // group, order 1 by "index"; equal keys keep the parameter set's order.
    // Readable parameters of the selection: a "filter_group", -1 all, -2
    // those that differ from their compare values, -3 those whose data sets
    // differ. Unless unfiltered, group names and the parameters that the
    // drive's variant lacks are left out.
    void CollectParameterIds(kqx::ValueIdList& out, int32_t selection, bool unfiltered, int32_t order);
    // Readable MMI data of the group (-1: all); groups above 1 from access level 4 on.
    void CollectMmiIds(kqx::ValueIdList& out, int32_t group, int32_t order);
    // Readable actual values by "group_index".
    void CollectActualValueIds(kqx::ValueIdList& out);
    // The "filter_group" numbers of the readable parameters, ascending.
    void CollectParameterGroups(std::vector<int32_t>& out, bool numbered);
    // The group choices as a value table text: number = selection, text = caption.
    wxString GetParameterGroupTable(bool numbered, bool withoutSpecial);
    void CollectMmiGroups(std::vector<int32_t>& out) const;
    wxString GetMmiGroupTable() const;
    wxString GetGroupName(int32_t selection) const;
    static wxString GetGroupIconName(int32_t selection);
    // Lists the readable parameters and MMI data up to level 3 that the other
    // set has no "label" for, in an error box; 5100 when none lacks one.
    int CheckMissingLabels(const kqx::ParameterObjectVector& other, const wxString& language) const;
    // "Parameter <number> <label>:", "MMI data <index>:" or "#" and the id in hexadecimal.
    wxString MakeParameterCaption(uint32_t id) const;
    // Appends a line per device text that the current language lacks.
    void CheckDeviceTexts(wxArrayString& lines) const;

    // Parameter transfer.
    enum WhatToWrite : int32_t
    {
        WriteAll = 0,                      // parameters and MMI data up to the access level
        WriteModified = 1,                 // those with a modified property
        WriteAllParameters = 2,            // every parameter (and the variant's lookup table)
        WriteModifiedValues = 3,           // parameters whose "value" or "value_2" is modified
        WriteModifiedValuesOrAll = 4,      // as 3; when none, after a question, all parameters
        WriteModifiedParametersOrAll = 5,  // parameters with a modified property, or all after a question
        WriteModifiedMmiOrAll = 6,         // MMI data with a modified property, or all after a question
        WriteUntriedValues = 7             // as 3, without the edits whose write failed
    };
    // Runs the write-parameters dialog for the kind's ids: 5100 written, 5101
    // failed, cancelled, not connected or nothing to write; the answer (5104)
    // when the user declined to write everything. The ids written go to the
    // list when one is given.
    int32_t Transfer(wxWindow* parent, int32_t kind, kqx::ValueIdList* written);
    // Whether a transfer of WriteModified would find anything to write: a
    // parameter or MMI datum with a modified property up to the access level.
    bool HasModifiedToWrite() const;
    // Those parameters and MMI data, in set order.
    kqx::ValueIdList CollectModifiedToWrite() const;
    // The parameters and MMI data up to the access level whose "value" or
    // "value_2" the drive does not hold: the user's edits not yet written.
    // Other properties (what a read brought) say nothing of it. In set order.
    kqx::ValueIdList CollectModifiedValuesToWrite() const;
    // A line per id for the user: its caption and its value as the document holds it.
    wxArrayString DescribeChanges(const kqx::ValueIdList& ids) const;
    // The parameters of the set that a higher access level could write but
    // that are not among the written ones: left out of a write at the current
    // level, or refused by the drive. In set order.
    kqx::ValueIdList CollectUnwrittenParameters(const kqx::ValueIdList& written) const;
    // The other document's parameters of the list (null: all) replace this
    // document's; the other keeps its own. Every id the other held is
    // announced with OnParameterChanged.
    virtual bool CopyParametersFrom(InverterDocument* other, const kqx::ValueIdList* list);
    // Only the listed parameters stay; the others are held back until the
    // document is read completely from its drive (SetReady), and come back
    // when it is not (LeaveState, Disconnect, RestoreHeldBackParameters).
    void KeepOnlyParameters(const kqx::ValueIdList& list);
    // Puts the held-back parameters that the set lacks back at its end.
    void RestoreHeldBackParameters();

    // Formulas, filled by the family from the parameter set: (variable id,
    // program) pairs in table order, a program listed once for every variable
    // it reads and owned by the table alone.
    using FormulaTable = std::vector<std::pair<uint32_t, std::shared_ptr<RPNCalc>>>;
    FormulaTable& GetFormulaTable() { return m_formulaTable; }
    const FormulaTable& GetFormulaTable() const { return m_formulaTable; }
    // The ten tables of the formulas' spline operator.
    SplineTableSet& GetSplineTables() { return m_splineTables; }
    const SplineTableSet& GetSplineTables() const { return m_splineTables; }

private:
    wxDECLARE_ABSTRACT_CLASS(InverterDocument);

    // Document files.
    bool ConfirmDifferentValues(const kqx::ValueIdList& ids, bool ask);
    void AppendMotorAndUpdateIds(kqx::ValueIdList& ids);
    // A trace in the element is read into the scope data, which are created
    // when missing; a damaged one is refused before anything changes, with
    // the reason for the user.
    bool LoadScopeXml(const XmlNode& element, wxString& reason);
    bool WriteParameterFile(const wxString& path, const kqxEncodedFile& description, const kqx::ValueIdList& ids,
                            bool logWriteError);
    // Replaces the file, once the new one is complete, by the text in UTF-8.
    bool WriteUtf8File(const wxString& path, const wxString& text) const;
    void ShowFileError(const wxString& text) const;

    void Post(const DocumentListener& listener, uint32_t key, long extra) const;
    bool IsValueClassPresent(uint32_t valueClass) const;
    bool AsksToSave() const;
    // A connected, ready document whose data have not been saved since they
    // were read from its drive, while it still carries the name of the file it came
    // from: that file holds other values, so it is no save target by itself.
    bool HoldsDriveDataOfOtherFile() const;

    // Editing: the manual-control warning (true to go on), and what follows an
    // edit that left the property modified.
    bool ConfirmManualOverride(uint32_t id);
    // A control value that left manual override: its on state is dropped.
    void DropWhatThePCHeld(uint32_t id);
    // An on (a run command, a started setpoint controller, an input held on)
    // of a control value that is not under override: nothing would send it.
    bool IsOnWithoutOverride(uint32_t id, const wxString& key, const kq::TypedValue& value) const;
    // What the control value holds, before its override is released.
    void KeepWhatThePCHoldsOf(uint32_t id);
    // The drive refused the stop that wrote the ids, or did not hear it:
    // what the PC held of them before the release is shown again, as the
    // drive still holds it.
    void ShowWhatTheDriveStillHolds(const kqx::ValueIdList& ids);
    // The ids of what the PC held before the last release.
    kqx::ValueIdList GetHeldBeforeRelease() const;
    // The drive confirmed its stop, or the user leaves it: what the screen
    // showed of it as still held goes, and nothing of it is kept.
    void ForgetWhatTheDriveLetGo();
    // An answer to a write of the all-off whose hold is shown until answered
    // (ShowHoldUntilAnswered): a value the drive confirmed goes; one it
    // refused or did not hear stays; once no write of the all-off is
    // awaited, what had no write of its own goes too, unless no drive heard it.
    void SettleHoldShownUntilAnswered(const kqx::ValueIdList& ids, ManualControlState::Answer answer);
    void AfterModifyingEdit(uint32_t id, const wxString& key, bool send, wxEvtHandler* handler, int32_t eventId);
    wxWindow* GetWarningParent() const;
    // "compare_value" and "compare_value_2" off every parameter, without notice.
    void RemoveCompareValues();
    // Lists: the group selection, the variant filters, the MMI groups shown at the access level.
    bool IsSelectedForGroup(uint32_t id, int32_t selection, int32_t filterGroup) const;
    bool PassesVariantFilters(uint32_t id, int32_t filterGroup, const DeviceIdentification* block);
    bool IsMmiGroupShown(int32_t group) const;
    // Transfer: every parameter that a write of all parameters sends.
    void CollectAllParameterWriteIds(kqx::ValueIdList& ids, uint8_t level);

    void OnScopeStarted(wxCommandEvent& event);
    void OnScopeStopped(wxCommandEvent& event);
    // The stop's result taken: the state stopped with samples, else ready and the listeners told.
    void ApplyScopeStop(int32_t result);
    void OnScopeError(wxCommandEvent& event);
    void OnScopeLinkState(wxCommandEvent& event);
    void OnScopeStateRead(wxCommandEvent& event);
    void OnScopeInfoRead(wxCommandEvent& event);

    DevicePort m_port;
    int32_t m_state = StateConstructed;
    // The control values under override, with their values, as the last
    // release of manual control (or of the value's own override) found them.
    struct HeldValue
    {
        uint32_t id;
        kq::TypedValue value;
        bool started;
    };
    std::vector<HeldValue> m_heldBeforeRelease;
    // The control values whose override the screen shows only because the
    // drive did not confirm their stop. They are not the user's: what the PC
    // owes the drive is the manual-control state's, never theirs.
    std::set<uint32_t> m_shownAsHeld;
    // Of those, the ones shown only until the all-off's answers are in.
    std::set<uint32_t> m_heldUntilAnswered;
    std::unique_ptr<InverterParameterObjectVector> m_parameters;
    std::unique_ptr<InverterParameterTemplates> m_templates;
    std::vector<DocumentListener> m_listeners;
    struct WriteListener
    {
        DocumentListener listener;
        WriteTicket ticket;
    };
    std::vector<WriteListener> m_writeListeners;
    bool m_autoWrite = true;
    wxString m_otherDriveNotice;
    wxString m_compareSource;
    // Shared with the communication thread, which may outlive the document.
    std::shared_ptr<kq::ScopeRawData> m_scopeRawData;
    std::unique_ptr<kqx::ScopeData> m_scopeData;
    bool m_scopeStopUnconfirmed = false;
    bool m_recordingUnsaved = false;
    // The number of the last stop the notifier reported that was taken.
    uint64_t m_scopeStopsHandled = 0;
    std::shared_ptr<OszilliscopeEventNotifier> m_scopeNotifier;
    std::vector<DocumentListener> m_scopeListeners;
    // Event ids are the reply types awaited, each with its command's ticket.
    std::vector<WriteListener> m_replyListeners;
    // The threads whose answers are still handled (SettleAnswersOf); only
    // compared, never dereferenced.
    std::vector<const wxObject*> m_endedThreads;
    int32_t m_readProgress = 0;
    int32_t m_readProgressRange = 0;
    uint32_t m_deviceVersion = 0;
    kq::PropertyMap m_properties;
    bool m_attaching = false;
    // The document was ready when the current connect began.
    bool m_readyBeforeConnect = false;
    // The name that NameAfterDrive gave; it counts while the document keeps it.
    wxString m_driveName;
    bool m_failureReported = false;
    unsigned m_linkUpCount = 0;
    wxString m_linkSerialNumber;

    // Editing.
    // What the PC holds at the drive under manual control, and owes it.
    ManualControlState m_manualControl;
    bool m_endingManualControl = false;
    CommunicationPauseGuard* m_pauseGuard = nullptr;
    // The edits whose write was tried and failed (its error shown), until they are edited or written again.
    std::set<uint32_t> m_failedWrites;
    wxString m_factorySettingsFile;
    wxFileName m_schematicFile;
    // What KeepOnlyParameters took out of the set for the time being.
    std::unique_ptr<kqx::ParameterObjectVector> m_heldBackParameters;

    // Formulas.
    FormulaTable m_formulaTable;
    SplineTableSet m_splineTables;
};
