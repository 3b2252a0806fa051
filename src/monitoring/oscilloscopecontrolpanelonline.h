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
// the rings block by block into the scope data.
#pragma once
#include "core/internalscopekind.h"
#include "frames/refreshcyclegate.h"
#include "monitoring/internalscopefetch.h"
#include "monitoring/oscilloscopecontrolpanel.h"

#include <wx/timer.h>

class wxButton;

class OscilloscopeControlPanelOnline : public OscilloscopeControlPanel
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
    // A data request without an answer for this long has failed.
    static constexpr int FetchTimeoutMs = 3000;
    // The result code a request that timed out is reported with: the link's "no answer".
    static constexpr int32_t FetchNoAnswer = 7;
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
    bool IsInternalModeEntered() const { return m_internalEntered; }
    bool IsFetching() const { return m_fetching; }
    const InternalScopeFetch& GetFetch() const { return m_fetch; }
    const wxTimer& GetFetchTimer() const { return m_fetchTimer; }
    wxButton* GetInternalButton(int id) const;

    const std::vector<ChannelSource>& GetChannelSources() const { return m_sources; }
    wxButton* GetStartButton() const { return m_button; }
    wxCheckBox* GetRollModeBox() const { return m_rollMode; }
    wxCheckBox* GetStopOnVirtualOutputBox() const { return m_stopOnVirtualOutput; }
    int GetPendingCommand() const { return m_pendingCommand; }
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
    int32_t InternalScopeCommand(int kind, uint32_t pausedFlag);
    void RequestData();
    // The fetch is over: the status polling goes on.
    void EndFetch();
    void ShowInternalControls(bool show);
    // Moves the window right while its last division is past the newest sample.
    void MoveBackToNewest();

    void OnCheckBox(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnScopeEvent(wxCommandEvent& event);
    void OnKeyEvent(wxCommandEvent& event);
    void OnInternalButton(wxCommandEvent& event);
    void OnFetchTimer(wxTimerEvent& event);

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
    bool m_internalEntered = false;
    bool m_fetching = false;
    // A data request is out and its answer awaited.
    bool m_awaitingData = false;
    // One result message at a time: the timer ticks on while it shows.
    bool m_reportOpen = false;
    kq::ScopeConfig m_config{};
    kq::ScopeState m_state{};
    InternalScopeFetch m_fetch;
    // A status request is out and its answer awaited.
    RefreshCycleGate m_statusGate;
    wxTimer m_fetchTimer;
};
