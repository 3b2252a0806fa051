// A recorder of up to four drive values against time: the curves scroll once
// a time window is full, and for each curve the mean over the visible window
// can be drawn as a dashed line and written into a document value. A sample is
// taken when the document reports that the values requested before a marker
// key are fresh; sampling pauses from a context menu or a boolean parameter.
#pragma once
#include "control/controlitem.h"

#include <wx/timer.h>

#include <cstdint>
#include <functional>

class XYGraphWithMeanValue;

namespace kqx
{
class ResTextMenu;
}

// The menu texts of the pause check item, shared by the time graphs.
namespace TimeGraphText
{
extern kqx::ResTextMenu Pause;
extern kqx::ResTextMenu PauseHelp;
}

class ControlItemTimeGraph : public ControlItem
{
public:
    // The document key that is answered in queue order without link traffic:
    // its notification says that the values requested before it are fresh.
    static constexpr uint32_t SampleMarkerKey = 0x10013;
    static constexpr int PauseCommandId = 6004;
    // A sample of a timer slower than this waits for the reads first.
    static constexpr int SlowTimerMs = 1000;
    static constexpr int SlowSampleDelayMs = 200;

    ControlItemTimeGraph(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name);
    ~ControlItemTimeGraph() override;

    bool AcceptsFocus() const override { return false; }
    void RequestValue() override;
    void Place(double scale, int originX, int originY) override;

    // Asks the document for the four values and then the marker key.
    void RequestValues();
    // Takes one sample now, or after the delay of a slow timer.
    void Sample();

    XYGraphWithMeanValue* GetGraph() const { return m_graph; }
    bool IsPaused() const { return m_paused; }
    double GetTimeWindow() const { return m_timeWindow; }
    uint32_t GetWindowStart() const { return m_windowStart; }
    const wxTimer& GetTimer() const { return m_timer; }
    bool IsSampleDelayed() const { return m_delay.IsRunning(); }
    // The clock of the time axis in milliseconds (a monotonic clock by default).
    void SetClock(std::function<int64_t()> nowMs) { m_clock = std::move(nowMs); }

private:
    bool ReadAttributes(InverterDocument& document);
    void ShowScales(InverterDocument& document);
    void TakeSample();
    // A time window from the time parameter: a positive number whose curves
    // fit the capacity limit; false, changing nothing, otherwise.
    bool TakeTimeWindow(double window);
    void OnSampleMarker(wxCommandEvent& event);
    void OnParameterChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnDelay(wxTimerEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnPause(wxCommandEvent& event);

    XYGraphWithMeanValue* m_graph = nullptr;
    uint32_t m_curveIds[4] = {};
    uint32_t m_timeId = 0;
    uint32_t m_controlId = 0;
    uint32_t m_meanIds[4] = {};
    double m_samplingPeriod = -1.0;
    double m_timeWindow = 30.0;
    uint32_t m_capacity = 0;
    // Milliseconds of the clock; negative while no sample was taken since the
    // last start or reset of the time axis.
    int64_t m_startMs = -1;
    uint32_t m_windowStart = 0;
    wxTimer m_timer;
    // The rest of a slow timer's sample runs from this one-shot timer, so that
    // the window stays responsive while the reads are answered.
    wxTimer m_delay;
    bool m_paused = true;
    std::function<int64_t()> m_clock;

    wxDECLARE_ABSTRACT_CLASS(ControlItemTimeGraph);
};
