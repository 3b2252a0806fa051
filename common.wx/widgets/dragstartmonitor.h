// Watches windows for the beginning of a drag with the mouse and tells one
// target handler about it, so that a window made of several child windows can
// start a drag from whichever of them the user grabbed. A click is told from
// a drag by counting motions with a button held after a left press.
#pragma once
#include <wx/event.h>

#include <vector>

class wxWindow;

// A left press on a watched window.
wxDECLARE_EVENT(kqxEVT_DRAG_PRESS, wxCommandEvent);
// The third motion with a button held after a left press: a drag has begun.
wxDECLARE_EVENT(kqxEVT_DRAG_START, wxCommandEvent);

namespace kqx
{
class DragStartMonitor : public wxEvtHandler
{
public:
    // The target may be null (nothing is sent); not owned.
    explicit DragStartMonitor(wxEvtHandler* target = nullptr);
    ~DragStartMonitor() override;

    // A null window or one already watched is ignored. The monitor must be
    // destroyed before the windows it watches.
    void AddWindow(wxWindow* window);
    void RemoveAllWindows();

    void SetEventId(int id) { m_eventId = id; }
    bool IsArmed() const { return m_armed; }
    size_t GetWindowCount() const { return m_windows.size(); }

protected:
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnMotion(wxMouseEvent& event);
    virtual void OnCancel(wxMouseEvent& event);

private:
    void Disarm();
    void Post(wxEventType type);

    std::vector<wxWindow*> m_windows;
    wxEvtHandler* m_target;
    int m_motionCount = 0;
    int m_motionThreshold = 3;
    int m_eventId = wxID_ANY;
    bool m_armed = false;
    bool m_enabled = true;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DragStartMonitor);
};
}
