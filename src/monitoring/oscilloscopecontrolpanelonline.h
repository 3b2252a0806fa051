// The control panel while a drive is connected: each channel's signal chosen
// from the values the document can record, Start, Stop and Reset through the
// document, the stop conditions, roll mode and auto scaling, the view kept on
// the newest samples while recording, the document's result codes reported
// once each, and the settings kept between sessions. A 200 ms timer mirrors
// the scope state into the controls.
//
// On a drive with its own oscilloscope the panel has a second mode: the timer
// then asks the drive for its oscilloscope's state, the control group works
// it (configure, start and stop, pause, read out), and the read-out fetches
// the rings block by block into the scope data. An InternalScopeController
// runs that mode; the panel shows what it says and runs its timers.
#pragma once
#include "core/internalscopekind.h"
#include "monitoring/internalscopecontroller.h"
#include "monitoring/oscilloscopecontrolpanel.h"

#include <wx/timer.h>

class wxButton;

class OscilloscopeControlPanelOnline : public OscilloscopeControlPanel, private InternalScopeController::Host
{
public:
    enum
    {
        RollModeId = 6185,
        StopOnErrorId,
        StopOnVirtualOutputId,
        AutoScaleId,
        StartButtonId,
        TimerId,
        ScopeEventId,
        KeyEventId,
        InternalStartId,
        ConfigureId,
        PauseId,
        GetDataId,
        StopGetDataId,
        FetchTimerId
    };
    static constexpr int TimerPeriodMs = 200;
    static constexpr int FetchTimeoutMs = InternalScopeController::FetchTimeoutMs;
    static constexpr int32_t FetchNoAnswer = InternalScopeController::FetchNoAnswer;
    static constexpr uint32_t VirtualOutputId = 0x80005;

    struct ChannelSource
    {
        uint32_t id = 0;  // 0: off
        wxString name;
        wxString unit;
        int32_t precision = 0;
    };

    OscilloscopeControlPanelOnline(kqx::ScopeData* scope, InverterDocument* document, wxWindow* parent,
                                   const wxString& name = "OscilloscopeControlPanelOnline");
    ~OscilloscopeControlPanelOnline() override;

    // Null stops the timer and forgets the scope data.
    void SetDocument(InverterDocument* document);
    void SaveSettings();
    void LoadSettings();
    // The settings keys' prefix: none for a first-family document, else the
    // drive's own type text with the configuration's path characters escaped,
    // so that a drive cannot reach outside the panel's group.
    static wxString SettingsPrefix(bool firstFamily, const wxString& driveText);

    void BuildChannelSources();
    void FillSourceChoices();
    void ApplyChannelSource(uint32_t channel, uint32_t valueId);
    void RefreshChannelSource(uint32_t valueId);
    void RefreshChannelSources();
    void SelectSourcesFromScopeData();
    void UpdateStartButton();
    void UpdateForState();
    void SyncScaleFields();
    void ReportScopeResult(int32_t code);
    void FollowNewestSample();
    void SetRollMode(bool on);
    void SetStopOnError(bool on);
    void SetStopOnVirtualOutput(bool on);
    void SetAutoScale(bool on);

    // What the button and the timer do; public so that tests drive them.
    void PressStartButton();
    void OnTimerTick();

    // The internal mode: the check box's change, the buttons of the control
    // group (by id), the drive's answers to a status request (key 0x1000C)
    // and to a data request (0x1000D), and a data request's time-out.
    void OnInternalScopeToggled() override;
    void PressInternalButton(int id);
    void OnInternalStatus();
    void OnInternalData();
    void OnFetchTimeout();
    bool IsInternalModeEntered() const { return m_internal.IsEntered(); }
    bool IsFetching() const { return m_internal.IsFetching(); }
    const InternalScopeFetch& GetFetch() const { return m_internal.GetFetch(); }
    const InternalScopeController& GetInternalScope() const { return m_internal; }
    const wxTimer& GetFetchTimer() const { return m_fetchTimer; }
    wxButton* GetInternalButton(int id) const;

    const std::vector<ChannelSource>& GetChannelSources() const { return m_sources; }
    wxButton* GetStartButton() const { return m_button; }
    wxCheckBox* GetRollModeBox() const { return m_rollMode; }
    wxCheckBox* GetStopOnVirtualOutputBox() const { return m_stopOnVirtualOutput; }
    // In the internal mode, what its Start button sends.
    int GetPendingCommand() const
    {
        return m_internal.IsEntered() ? m_internal.GetStartCommand() : m_pendingCommand;
    }
    bool IsFollowingNewest() const { return m_followNewest; }
    const wxTimer& GetTimer() const { return m_timer; }

    void TimeStepDown() override;
    void TimePositionStep(int step) override;

protected:
    void UpdateSampleCountText() override;
    void OnChannelSourceChosen(wxCommandEvent& event) override;

private:
    wxString Prefix() const;
    // The stored duration and sample interval into their fields.
    void LoadAcquisitionSettings(const wxString& prefix);
    void ShowInternalControls(bool show);
    // The value id of every channel, 0 for one that is off.
    std::vector<uint32_t> AssignedChannels() const;
    // Back to the normal scope: the recording reset, the normal sources, and
    // the channels that the internal mode found.
    void LeaveInternalMode();
    // Lays the rows out after the mode changed them, in a window that fits them.
    void FitRows();
    // Moves the window right while its last division is past the newest sample.
    void MoveBackToNewest();

    void OnCheckBox(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnScopeEvent(wxCommandEvent& event);
    void OnKeyEvent(wxCommandEvent& event);
    void OnInternalButton(wxCommandEvent& event);
    void OnFetchTimer(wxTimerEvent& event);

    // What the internal mode's controller has the panel do.
    void EnterInternalMode(const std::array<uint32_t, InternalScopeController::Channels>& channelSignals) override;
    void ShowInternalState(const InternalScopeController::View& view) override;
    void ResumePolling() override;
    void PausePolling() override;
    void StartFetchTimeout(int ms) override;
    void StopFetchTimeout() override;
    void PrepareFetch() override;
    void ShowFetchedRun() override;
    void ReportResult(int32_t code) override;
    void ReportRingStartInvalid(uint32_t ringStart) override;

    wxButton* m_button = nullptr;
    wxCheckBox* m_rollMode = nullptr;
    wxCheckBox* m_stopOnError = nullptr;
    wxCheckBox* m_stopOnVirtualOutput = nullptr;
    wxCheckBox* m_autoScale = nullptr;
    int m_pendingCommand = 0;
    wxTimer m_timer;
    int m_lastState = 0;
    int32_t m_lastResult = 0;
    bool m_followNewest = false;
    std::vector<ChannelSource> m_sources;

    wxSizer* m_controlGroup = nullptr;
    wxButton* m_internalStart = nullptr;
    wxButton* m_pause = nullptr;
    wxButton* m_getData = nullptr;
    // One result message at a time: the timer ticks on while it shows.
    bool m_reportOpen = false;
    wxTimer m_fetchTimer;
    InternalScopeController m_internal;
    // The channels of the normal scope when the internal mode took the panel over.
    std::vector<uint32_t> m_channelsFound;
};
