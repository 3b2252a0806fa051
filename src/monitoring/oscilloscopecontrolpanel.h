// The panel beside the oscilloscope's diagram that holds the scope's settings:
// a group a channel (signal, value per division, vertical position, shown),
// the time axis (time per division, time position) and the acquisition
// (duration, sample interval, number of samples). Every change goes into the
// scope data at once, which the diagram draws from. The arithmetic lives in
// OscilloscopeSteps; the subclasses add what offline and online panels differ in.
#pragma once
#include <wx/panel.h>

#include <cstdint>
#include <vector>

class InverterDocument;
class wxCheckBox;
class wxFlexGridSizer;
class wxSpinEvent;
class wxStaticText;

namespace kqx
{
class ChoiceCtrl;
class DoubleWithUnitCtrl;
class ScopeData;
class SpinButton;
class UInt32WithUnitCtrl;
}

class OscilloscopeControlPanel : public wxPanel
{
public:
    enum
    {
        TimePerDivId = 6047,
        TimePerDivSpinId,
        TimePositionId,
        TimePositionSpinId,
        DurationId,
        DurationSpinId,
        SampleIntervalId,
        SampleIntervalSpinId,
        SampleCountId,
        InternalScopeId,
        PrescalerId,
        PrescalerSpinId,
        TriggerId,
        ThresholdId,
        ThresholdSpinId,
        ChannelControlsStart = 6062,
        ControlsPerChannel = 6,
        ChannelControlsEnd = 6182
    };
    // The channel controls' ids are ChannelControlsStart + 6 * channel + these.
    enum ChannelControl
    {
        SourceOffset,
        ScaleOffset,
        ScaleSpinOffset,
        PositionOffset,
        PositionSpinOffset,
        ShownOffset
    };
    static constexpr double MaxSampleInterval = 30.0;

    // Stays empty without scope data.
    OscilloscopeControlPanel(kqx::ScopeData* scope, InverterDocument* document, wxWindow* parent,
                             const wxString& name);

    kqx::ScopeData* GetScopeData() const { return m_scope; }
    InverterDocument* GetDocument() const { return m_document; }
    double GetMinSampleInterval() const { return m_minInterval; }

    void SetChannelValuePerDiv(uint32_t channel, double value);
    void SetChannelPosition(uint32_t channel, double divisions);
    void SetTimePosition(double divisions);
    void ApplyTimePerDivision();
    // The time position at 0 and the shortest time per division whose axis
    // holds the duration (the duration field's when none is given).
    void FitTimeBase();
    void FitTimeBase(double seconds);
    double GetTimePerDivisionSeconds() const;
    double GetDurationSeconds() const;
    uint64_t EstimateSampleCount() const;
    void EnableAcquisitionControls(bool enable);
    void EnableTimeControls(bool enable);
    void LoadFromScopeData();
    void StepDurationDown();
    void RaiseIntervalToFit();
    void ShortenDurationToFit();

    // The user's actions on the time and acquisition controls, as their
    // events run them; public so that tests drive them without a pointer.
    void TimePerDivEntered();
    void TimeStepUp();
    virtual void TimeStepDown();
    virtual void TimePositionStep(int step);
    void DurationEntered();
    void DurationStepUp();
    void DurationStepDown();
    void SampleIntervalEntered();
    void SampleIntervalStepUp();
    void SampleIntervalStepDown();
    // The internal oscilloscope's configuration: the prescaler and threshold
    // by their tables, and the trigger by its index (0 free run, 1 error,
    // 2 motor current, 3 DC voltage; the last two take a threshold).
    void PrescalerStep(bool up);
    void ThresholdStep(bool up);
    void TriggerChosen(int index);

    kqx::DoubleWithUnitCtrl* GetTimePerDivField() const { return m_timePerDiv; }
    kqx::DoubleWithUnitCtrl* GetTimePositionField() const { return m_timePosition; }
    kqx::DoubleWithUnitCtrl* GetDurationField() const { return m_duration; }
    kqx::DoubleWithUnitCtrl* GetSampleIntervalField() const { return m_sampleInterval; }
    wxStaticText* GetSampleCountText() const { return m_sampleCount; }
    wxCheckBox* GetInternalScopeBox() const { return m_internalBox; }
    kqx::UInt32WithUnitCtrl* GetPrescalerField() const { return m_prescaler; }
    kqx::ChoiceCtrl* GetTriggerChoice() const { return m_trigger; }
    kqx::DoubleWithUnitCtrl* GetThresholdField() const { return m_threshold; }

    struct ChannelControls
    {
        kqx::ChoiceCtrl* source = nullptr;
        kqx::DoubleWithUnitCtrl* scale = nullptr;
        kqx::SpinButton* scaleSpin = nullptr;
        kqx::DoubleWithUnitCtrl* position = nullptr;
        kqx::SpinButton* positionSpin = nullptr;
        wxCheckBox* shown = nullptr;
    };
    const std::vector<ChannelControls>& GetChannelControls() const { return m_channels; }

protected:
    virtual void OnInternalScopeToggled() {}
    virtual void UpdateSampleCountText();
    virtual void OnChannelSourceChosen(wxCommandEvent&) {}

    wxString DivText() const;
    // The source choice in the colour the diagram draws the channel in.
    void ShowChannelColour(uint32_t channel);
    // A channel without a signal: its scale and position fields empty, its
    // fields, spin buttons and shown box disabled.
    void DisableChannelFields(uint32_t channel);
    // Shows a row of the time table in the time field.
    void ShowTimeRow(int row);
    void ShowDurationRow(int row);
    // Keeps the part of the acquisition in view across a change of the time
    // per division; left and right are the edges before it.
    void KeepWindow(double left, double right);
    wxFlexGridSizer* GetAcquisitionGrid() const { return m_acquisitionGrid; }
    wxSizer* GetAcquisitionGroup() const { return m_acquisitionGroup; }
    wxSizer* GetConfigurationGroup() const { return m_configurationGroup; }

    kqx::ScopeData* m_scope;
    InverterDocument* m_document;
    std::vector<ChannelControls> m_channels;

private:
    void BuildLayout();
    void CreateChannelControls(uint32_t channel, wxSizer* sizer);
    wxSizer* CreateConfigurationGroup(int width, int fieldHeight);
    kqx::SpinButton* CreateSpin(int id, long style, const wxSize& size);
    // The channel an id of the channel block belongs to, and which control it is.
    bool ChannelOf(int id, uint32_t& channel, int& control) const;

    void OnFieldChanged(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnChannelShown(wxCommandEvent& event);
    void OnInternalBox(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    kqx::DoubleWithUnitCtrl* m_timePerDiv = nullptr;
    kqx::DoubleWithUnitCtrl* m_timePosition = nullptr;
    kqx::DoubleWithUnitCtrl* m_duration = nullptr;
    kqx::DoubleWithUnitCtrl* m_sampleInterval = nullptr;
    wxStaticText* m_sampleCount = nullptr;
    double m_minInterval = 0.02;
    wxFlexGridSizer* m_acquisitionGrid = nullptr;
    wxCheckBox* m_internalBox = nullptr;
    wxSizer* m_acquisitionGroup = nullptr;
    wxSizer* m_configurationGroup = nullptr;
    kqx::UInt32WithUnitCtrl* m_prescaler = nullptr;
    kqx::ChoiceCtrl* m_trigger = nullptr;
    kqx::DoubleWithUnitCtrl* m_threshold = nullptr;
    kqx::SpinButton* m_thresholdSpin = nullptr;
};
