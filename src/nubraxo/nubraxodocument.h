// The document of a second-family drive. It owns the drive's communication
// thread, connects it, learns the drive's series (standard or E series) from
// the drive id and installs that series' templates, turns the document
// operations into read requests and commands, and applies the thread's
// replies to its parameter set: each value answer is stored by the value's
// kind, the dependency rules of the series follow every value that came from
// the drive, and the listeners are told.
//
// Everything here runs on the GUI thread. Replies that were queued by a thread
// the document no longer owns are dropped.
//
// The definitions are in one source per subject: nubraxodocument.cpp (the
// document, its thread and the connect), ...reads, ...writes and ...rules.cpp.
#pragma once
#include "core/inverterthreaddocument.h"
#include "nubraxo/nubraxocomthread.h"

#include <wx/colour.h>
#include <wx/timer.h>

class NubraxoConnectInfoWxEvent;
class NubraxoParameterObjectVector;
class NubraxoParameterSetWxEvent;
class NubraxoResetDriveReplyWxEvent;
class NubraxoSendRemoteOnOffReplyWxEvent;
class NubraxoSendSetpointReplyWxEvent;
class NubraxoValueListWxEvent;
class NubraxoValueWxEvent;

namespace kqx
{
class ModifiedOrCreatedCollector;
}

class NubraxoDocument : public InverterThreadDocument<NubraxoComThread>
{
public:
    // The menu command that reads the whole parameter set after a connect.
    static constexpr int ReadEverythingCommandId = 6003;
    static constexpr uint32_t PushButtonId = 0xD005C;
    static constexpr uint32_t PCSetpointId = 0xD005D;
    static constexpr uint32_t RemoteOnOffId = 0xD005E;
    // The drive state of a fault.
    static constexpr uint32_t DriveStateFault = 2;
    // The operation codes beside 0 and 4: not supported, and the value that
    // the drive's word cannot carry (E931).
    static constexpr int32_t ErrorNotSupported = 1;
    static constexpr int32_t ErrorValueOutOfRange = 87;

    NubraxoDocument();

    // Posts the connect command and starts the one-shot connect time-out.
    bool ConnectDevice() override;

    // Reads: single values only when online and never of a control value.
    bool ReadParameter(uint32_t id) override;
    bool ReadParameterPriority(uint32_t id) override;
    bool ReadAllParameters() override;
    bool ReadFilterGroupParameters() override;
    bool ReadErrorState() override { return false; }
    void StartReadAll() override {}
    // The ids that the parameter read after a connect asks for, as read groups.
    void CollectInitialReadIds(kqx::ValueIdList& ids) const;

    // Device operations. The PC setpoint and on/off are sent only under their
    // manual override (no ticket otherwise); the PC's on sends the setpoint
    // along, answered to nobody. The family has no controller setpoint and
    // no I/O stimulation: those send nothing.
    bool AcknowledgeError(wxEvtHandler* handler) override;
    bool StartSelfCommissioning(wxEvtHandler* handler) override;
    WriteTicket SendPCSetpoint() override;
    WriteTicket SendRemoteOnOff() override;
    // Switches the drive off while the PC on/off value is under manual override.
    virtual WriteTicket SendRemoteOff();
    // Every control value leaves manual override; after the user's
    // confirmation (or a run command found at connect) an on/off under
    // manual override is switched off at the drive first.
    void ClearManualOverrides(wxEvtHandler* handler, int32_t eventId) override;
    void GiveBackDrive() override;
    int32_t InternalScopeCommand(int32_t, std::shared_ptr<InverterScopeEventNotifier>, uint32_t, double,
                                 uint32_t, uint32_t) override
    {
        return ErrorNotSupported;
    }
    int32_t RequestInternalScopeData(uint32_t, uint8_t, uint8_t) override { return ErrorNotSupported; }
    // Kind 1 starts the software recording, 2 stops it, 3 resets the scope state.
    int32_t ScopeCommand(int kind, int a, int b, int c, int d, int e) override;
    // Writes an edited parameter (with auto-write) or a control value under
    // manual override. A parameter value that its 16-bit word cannot carry
    // is refused with an error box and stays modified: ErrorValueOutOfRange.
    int32_t WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler, int32_t eventId) override;
    // The actual values that hold numbers of the drive's own index range.
    void CollectScopeChannelSources(kqx::ValueIdList& ids) override;

    // After a value changed: the fault switch-off, then the series' rules.
    int32_t OnParameterChanged(uint32_t id) override;
    void ApplyStandardRules(uint32_t id);
    // A new setpoint range sets the PC setpoint to 0, unless it is under manual override.
    void ResetUnheldSetpoint(kqx::ModifiedOrCreatedCollector* collector);
    void ApplyESeriesRules(uint32_t id);
    // Read and write access of a parameter group (numbers 0x20000-0x2FFFF).
    void SetGroupAccessLevel(uint32_t group, int32_t level);
    // Bits 0-199 of each of the four masks.
    void GetDeviceIdentification(DeviceIdentification& block) override;

    bool IsNubraxoDocument() override { return true; }
    // The standard series (also before the series is known) and the E series.
    bool IsNubraxoVariantA() override { return !m_eSeries; }
    bool IsNubraxoVariantB() override { return m_eSeries; }
    bool IsESeries() const { return m_eSeries; }
    NubraxoParameterObjectVector* GetNubraxoParameters() const { return m_nubraxoParameters; }

    // The PC control values back to neutral, then the rule of the rated speed.
    void ResetControlValues();

    // How the drive state 0x70058 is shown: its text and colour by state
    // while the link is up, light grey on white while it is down. A state
    // the program does not know shows nothing and is reported as an internal
    // error once, until the drive shows a known state again.
    DriveStateLook GetDriveStateLook() override;

protected:
    NubraxoComThread* MakeComThread() override;
    int CountLinkPlaces() const override;
    // The series and its templates (parent of their messages: the top window).
    void SetSeries(bool eSeries);

private:
    void OnConnectInfo(NubraxoConnectInfoWxEvent& event);
    void OnValue(NubraxoValueWxEvent& event);
    void OnValueList(NubraxoValueListWxEvent& event);
    void OnParameterSet(NubraxoParameterSetWxEvent& event);
    void OnSendSetpointReply(NubraxoSendSetpointReplyWxEvent& event);
    void OnSendRemoteOnOffReply(NubraxoSendRemoteOnOffReplyWxEvent& event);
    void OnResetDriveReply(NubraxoResetDriveReplyWxEvent& event);

    // Connect steps: the series chosen or checked, the identity taken over;
    // false when the connect ends here.
    bool TakeOverDrive();
    void RefuseDrive(const wxString& message);
    void HandOverToNewDocument(const wxString& serial);
    // Hands the port over and tells the user which drive answers instead of
    // the document's (the thread's drive, of the serial number and type given).
    void HandOverToOtherDrive(const wxString& serial, const wxString& otherSerial, const wxString& otherType);
    // Value steps.
    void FinishParameterRead();
    // A drive that another run of the program left running under the PC's
    // run command (its "Remote control" status bit) is shown so; asked for
    // after every parameter read.
    void TakePCRunCommand();
    bool OnReadFailed();
    void StoreAnswer(const NubraxoValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector);
    void RunAccessRule();
    // Write steps.
    int32_t WriteParameter(uint32_t id, wxEvtHandler* handler, int32_t eventId);
    int32_t WriteControlValue(uint32_t id, const wxString& key, wxEvtHandler* handler, int32_t eventId);
    void FinishControlReply(const wxEvent& answer, uint32_t id, int32_t result);
    // The stop command, whatever the on/off's override; not queued: the
    // on/off's "value" marked modified again.
    WriteTicket SendStop();
    // The setpoint in the drive's speed reference, whatever its override; not
    // queued: the setpoint's "value" marked modified again.
    WriteTicket PostPCSetpoint(double value);
    // Every manual override ends; with sendStop the drive's run command ends
    // first. held: the PC held the drive or owed it a stop (else the stop
    // owes nothing, lost or refused).
    void ReleaseManualControl(wxEvtHandler* handler, int32_t eventId, bool sendStop, bool held = true);
    // Rules.
    void SetRuleProperty(uint32_t id, const wchar_t* key, const kq::TypedValue& value,
                         kqx::ModifiedOrCreatedCollector* collector);
    void SetScale(uint32_t id, double low, double high, kqx::ModifiedOrCreatedCollector* collector);
    void ApplyStandardAccessRule();
    void ApplyEAccessRule();
    void SwitchOffOnFault();
    // A run command sent: the status asked at connect no longer tells whose it is.
    void ForgetPCRunCommandAsked(const WriteTicket& sent);

    NubraxoParameterObjectVector* m_nubraxoParameters;
    bool m_eSeries = false;
    // The status read after a parameter read is awaited for TakePCRunCommand.
    bool m_pcRunCommandAsked = false;
    // The unknown drive state reported last; -1 none.
    int64_t m_reportedDriveState = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(NubraxoDocument);
};
