// The document of a first-family drive. It owns the drive's communication
// thread, connects it with a time-out, turns the document operations into
// read requests and commands, and applies the thread's replies to its
// parameter set: the connect result moves the document through its states,
// each value answer is stored by the value's kind and announced to the
// listeners, and the end of the parameter read makes the document online and
// starts the background read of the drive's MMI data.
//
// Everything here runs on the GUI thread. Replies that were queued by a thread
// the document no longer owns are dropped.
//
// The definitions are in one source per subject: movrixdocument.cpp (the
// document, its thread and the connect), ...reads, ...features, ...writes,
// ...ethercat and ...rules.cpp.
#pragma once
#include "core/inverterthreaddocument.h"
#include "movrix/movrixcomthread.h"
#include "movrix/spfconnection.h"

#include <wx/colour.h>
#include <wx/timer.h>

#include <array>
#include <string>
#include <vector>

class MovrixConnectInfoWxEvent;
class MovrixParameterSetWxEvent;
class MovrixSendRemoteOnOffReplyWxEvent;
class MovrixSendSetpointReplyWxEvent;
class MovrixParameterObjectVector;
class MovrixValueWxEvent;

namespace kqx
{
class ModifiedOrCreatedCollector;
class ParameterObjectObserver;
}

class MovrixDocument : public InverterThreadDocument<MovrixComThread>
{
public:
    static constexpr int BluetoothConnectTimeoutMs = 10000;
    // Internal key: the background read of the MMI data ended.
    static constexpr uint32_t KeyBackgroundReadEnded = 0x10006;
    // The menu command that reads the whole parameter set after a connect.
    static constexpr int ReadEverythingCommandId = 6003;

    MovrixDocument();

    bool ConnectDevice() override;

    // Reads. Single values only when online; the parameter set, the filter
    // groups and the current errors in the normal queue.
    bool ReadParameter(uint32_t id) override;
    bool ReadParameterPriority(uint32_t id) override;
    bool ReadAllParameters() override;
    bool ReadFilterGroupParameters() override;
    bool ReadErrorState() override;
    // The background read of the MMI data, from number 0 (not for a simulation).
    void StartReadAll() override;
    bool IsBackgroundReadRunning() const { return m_backgroundIndex >= 0; }
    // The ids that the parameter read after a connect asks for.
    void CollectInitialReadIds(kqx::ValueIdList& ids) const;

    // Writes and device operations. Each queues one command: the bool ones
    // tell whether it was queued, the writes give the ticket of their answer
    // (none when nothing was queued); the codes are 0 (queued, or nothing to
    // send) or 4 (not queued).
    static constexpr uint32_t ControllerSetpointId = 0xD005B;
    static constexpr uint32_t PushButtonId = 0xD005C;
    static constexpr uint32_t PCSetpointId = 0xD005D;
    static constexpr uint32_t RemoteOnOffId = 0xD005E;
    WriteTicket SendLookupTable(LookupTablePoints points, LookupTableHeader header) override;
    bool IsLookupTablePartlyWritten() const override { return m_lookupTablePartlyWritten; }
    bool AcknowledgeError(wxEvtHandler* handler) override;
    bool DeleteErrorHistory(wxEvtHandler* handler) override;
    bool Reboot(uint32_t tag, wxEvtHandler* handler) override;
    bool StartSelfCommissioning(wxEvtHandler* handler) override;
    // The setpoint as a percentage of "limit_hi" (-100 to 100), or 0 unless the
    // PC controls it; a setpoint or on/off that was not queued (its control
    // value missing, or the thread refusing it) shows its "value" as not sent
    // (modified) again.
    WriteTicket SendControllerSetpoint() override;
    WriteTicket SendPCSetpoint() override;
    WriteTicket SendRemoteOnOff() override;
    WriteTicket WriteIOStimulation() override;
    // Every control value leaves manual override; after the user's confirmation
    // the neutral setpoints, on/off and stimulation are sent as well.
    void ClearManualOverrides(wxEvtHandler* handler, int32_t eventId) override;
    // Kind 1 starts a recording (duration, period, endless, stop on error,
    // stop on the virtual output), 2 stops it, 3 resets the scope state.
    int32_t ScopeCommand(int kind, int a, int b, int c, int d, int e) override;
    // Start and pause write the configuration with the run flag set, stop and
    // the configuration write with it clear, the status read reads the state;
    // reset sets the scope state back (see InternalScopeKind).
    int32_t InternalScopeCommand(int32_t kind, std::shared_ptr<InverterScopeEventNotifier> listener, uint32_t first,
                                 double value, uint32_t second, uint32_t trigger) override;
    int32_t RequestInternalScopeData(uint32_t page, uint8_t phase, uint8_t block) override;
    // Sends the edited property where the drive holds it: a parameter's
    // value (with auto-write) or user name, a control value of the remote
    // control, the station name.
    int32_t WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler, int32_t eventId) override;
    // The template "EtherCatTemplate.xml" of the resources with the process
    // data of the drive; the target is replaced only by a complete file.
    bool ExportEtherCatTemplate(const wxString& path) override;
    // The actual values, then the analog and digital I/O values the drive has.
    void CollectScopeChannelSources(kqx::ValueIdList& ids) override;

    // Parameter-change rules and formulas.
    // The fixed rules of the changed id (setpoint limits, display scales,
    // analog input calibration, the name text), then every formula that reads
    // it. A formula that is already running is not run again, so formulas
    // that reach their own variables end.
    int32_t OnParameterChanged(uint32_t id) override;
    // Rebuilds the formula table and the spline tables from the parameter set.
    void CompileFormulas();
    // Deletes every compiled formula.
    void ClearFormulaTable();
    // Compiles the formula of the parameter and lists it under each variable it
    // reads, running it once for each; its actual values become the
    // parameter's "request_ids". A text that does not compile, or a program
    // that reads nothing, is dropped.
    void CompileFormula(const wxString& text, uint32_t id);
    // The PC setpoint when the drive has one, else the controller setpoint.
    uint32_t GetSetpointId() const;
    // The process value of analog input 1 (0x90005) or 2 (0x90006) from the
    // input's calibration points: unit, precision, slope, intercept and lower
    // limit; the calibration values get the unit. False for another id.
    bool ApplyAnalogScaling(uint32_t physicalId, kqx::ParameterObjectObserver* observer);
    // The four availability maps of the drive, 32 bytes each.
    void GetDeviceIdentification(DeviceIdentification& block) override;

    bool IsMovrixDocument() override { return true; }
    bool IsVariantQLQR() override;
    bool IsVariantQS() override;
    bool IsVariantQST() override;

    // Remote-control values for the inputs and setpoints the drive has.
    void InitControlValues();
    // The document properties of the drive's features.
    void UpdateFeatureProperties();
    uint32_t GetFeatureByte() const { return m_feature; }

    // How the drive state 0x70058 is shown: its text and colours by state
    // while the link is up, red on yellow while it is down. A state the
    // program does not know shows nothing and is reported as an internal
    // error once, until the drive shows a known state again.
    DriveStateLook GetDriveStateLook() override;
    bool IsFirmwareIncomplete() const override { return m_firmwareIncomplete; }
    // The link's result of the last connect: 0 when the drive took it, -1 before any.
    int32_t GetConnectResult() const { return m_connectResult; }
    void NoteFirmwareIncomplete() override;

protected:
    MovrixComThread* MakeComThread() override;
    int CountLinkPlaces() const override;

private:
    void OnConnectInfo(MovrixConnectInfoWxEvent& event);
    void OnValue(MovrixValueWxEvent& event);
    void OnParameterSet(MovrixParameterSetWxEvent& event);
    void OnSendSetpointReply(MovrixSendSetpointReplyWxEvent& event);
    void OnSendRemoteOnOffReply(MovrixSendRemoteOnOffReplyWxEvent& event);
    void OnOperationReply(wxCommandEvent& event);

    // Connect steps: the drive's identity taken over; false when another drive answered.
    bool TakeOverIdentity();
    void HandOverToNewDocument(const wxString& serial);
    // Value steps.
    void FinishParameterRead();
    void OnReadFailed(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector);
    void StoreAnswer(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector);
    void StoreParameterDescriptor(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector);
    void StoreTableWord(uint32_t id, uint32_t word, kqx::ModifiedOrCreatedCollector& collector);
    // The drive's remote on/off word read at connect: a drive that another
    // run of the program left under the PC's on/off is shown so.
    void TakeRemoteOnOffState(uint32_t word, kqx::ModifiedOrCreatedCollector& collector);
    // The PC setpoint shown ticked at the drive's setpoint frequency, when asked for at connect.
    void TakeSetpointFromDrive(kqx::ModifiedOrCreatedCollector& collector);
    void StoreMmiRecord(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector);
    void StoreText(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector);
    // The next MMI record of the background read, after the answer's result.
    void ContinueBackgroundRead(int32_t result);
    void EndBackgroundRead();
    // Marks the document modified when the store changed something, else
    // keeps the id in the collector while it holds an edit.
    void AfterRecordStored(uint32_t id, kqx::ModifiedOrCreatedCollector& collector);
    bool IsVariant(const wxChar* variant) const;
    // Write steps.
    int32_t PostParameterWrite(uint32_t id, int32_t mode, wxEvtHandler* handler, int32_t eventId);
    WriteTicket PostSetpoint(uint32_t id, double setpoint);
    // "value" as a percentage of "limit_hi", -100 to 100; 0 without a limit.
    double GetSetpointPercent(uint32_t id) const;
    // Every manual override ends; with sendNeutral the drive is told to take
    // its own sources again. held: the PC held the drive or owed it a stop
    // (else the neutral values owe nothing, lost or refused).
    void ReleaseManualControl(wxEvtHandler* handler, int32_t eventId, bool sendNeutral, bool held = true);
    // The PC's remote control ends at the drive: the PC on/off as it now is,
    // or, on a drive without a PC on/off source (taken by the setpoint
    // alone), the remote-control word off.
    WriteTicket SendRemoteOff();
    // The ids of the lookup table's fields and points after its first field.
    void AddLookupTableIds(kqx::ValueIdList& ids) const;
    // The remote on/off state asked at connect may have been read before a
    // run command of the program's own reached the drive: once one is sent,
    // its answer no longer tells where the drive is.
    void ForgetRemoteOnOffStateAsked(const WriteTicket& sent);
    // A write listener for a queued write (its code: 0, or 4 when nothing was
    // queued); the views after a manual-override edit.
    int32_t AfterControlWrite(uint32_t id, WriteTicket ticket, bool overrideEdited, wxEvtHandler* handler,
                              int32_t eventId);
    // The PC's run commands end with manual control: on/off off, the
    // setpoint controller stopped, as after a read. A later override then
    // takes the drive over stopped instead of sending the old start.
    void EndPCRunCommands();
    // A drive that trips drops its run command: the PC's ends with it, on
    // screen and at the drive, so that the acknowledgement leaves the motor
    // standing and the screen shows it so.
    void SwitchOffOnTrip();
    // The write that the answer's ticket names is done: the ids it wrote (a
    // setpoint's, or every remote-control id for one stimulation) show the
    // result, and its listeners hear it.
    void FinishWrite(const wxEvent& answer, const kqx::ValueIdList& ids, int32_t result);
    // Export steps: the entries of the named process-data parameters (false
    // after the message of a value without data type), and an error message.
    bool AppendEtherCatEntries(uint32_t first, uint32_t last, const wxString& index, const wxString& indent,
                               std::string& bytes);
    void ShowExportError(const wxString& text) const;
    // Parameter-change rules.
    void ApplyChangeRule(uint32_t id);
    void ApplySetpointMinimum();
    void ApplySetpointLimits();
    // input: 0 or 1 for analog input 1 or 2.
    void ApplyAnalogInputRule(uint32_t changedId, size_t input);
    void ApplyCurrentScales();
    void ApplyTorqueScale();
    void ApplySpeedScales();
    void ApplyPresetSpeed();
    void ReadActiveDataSet();
    // Table number's points from the text; a bad number or text changes nothing.
    void SetSplineTable(uint32_t number, const wxString& points);
    // Stores with set mode 3, no observer; nothing for a missing parameter.
    void SetRuleProperty(uint32_t id, const wxString& key, const kq::TypedValue& value);
    void SetScale(uint32_t id, double low, double high);
    // OnParameterChanged for the id, then its listeners.
    void Announce(uint32_t id);
    // Formulas: those that read the id, and one of them.
    void RunFormulasOf(uint32_t id);
    void RunFormula(RPNCalc& program);

    MovrixParameterObjectVector* m_movrixParameters;
    uint32_t m_feature = 0;
    // The drive answered its connect with an erased firmware word.
    bool m_firmwareIncomplete = false;
    int32_t m_connectResult = -1;
    std::array<SPF::Connection::AvailabilityMap, 4> m_availability;
    int32_t m_backgroundIndex = -1;
    bool m_lookupTablePartlyWritten = false;
    // The unknown drive state reported last; -1 none.
    int64_t m_reportedDriveState = -1;
    // A drive found running on the PC's setpoint at connect: its setpoint
    // frequency, once read, becomes the PC setpoint shown.
    bool m_takesSetpointFromDrive = false;
    // The remote on/off state was asked at connect and no run command of the
    // program's own has been sent since.
    bool m_remoteOnOffStateAsked = false;
    // The formulas running now, innermost last.
    std::vector<const RPNCalc*> m_runningFormulas;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MovrixDocument);
};
