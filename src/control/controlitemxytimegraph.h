// An XY recorder: on every tick of its timer it requests pairs of drive values
// and adds the first two pairs as points (x value, y value) to curves 1 and 2,
// which trace how one value moves against another; a full curve drops its
// oldest point. Sampling pauses from a context menu.
#pragma once
#include "control/controlitem.h"

#include <wx/timer.h>

#include <cstdint>

namespace kqx
{
class XYGraphControl;
}

class ControlItemXYTimeGraph : public ControlItem
{
public:
    static constexpr int PauseCommandId = 6004;
    // A tick of a timer slower than this waits for the reads first.
    static constexpr int SlowTimerMs = 150;
    static constexpr int SlowTickDelayMs = 100;

    ControlItemXYTimeGraph(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                           wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name);
    ~ControlItemXYTimeGraph() override;

    bool AcceptsFocus() const override { return false; }
    void Place(double scale, int originX, int originY) override;

    // One tick: requests the eight values, then (unless paused) adds the
    // points now or after the delay of a slow timer.
    void Tick();

    kqx::XYGraphControl* GetGraph() const { return m_graph; }
    bool IsPaused() const { return m_paused; }
    const wxTimer& GetTimer() const { return m_timer; }
    bool IsTickDelayed() const { return m_delay.IsRunning(); }

private:
    void AddPoints();
    void OnTimer(wxTimerEvent& event);
    void OnDelay(wxTimerEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnPause(wxCommandEvent& event);

    kqx::XYGraphControl* m_graph = nullptr;
    // x1, y1, x2, y2, x3, y3, x4, y4.
    uint32_t m_ids[8] = {};
    wxTimer m_timer;
    // The points of a slow timer's tick are taken from this one-shot timer,
    // so that the window stays responsive while the reads are answered.
    wxTimer m_delay;
    bool m_paused = false;

    wxDECLARE_ABSTRACT_CLASS(ControlItemXYTimeGraph);
};
