/*
 * Turns mouse events of the watched windows into a press event and a drag start event posted to
 * the target. A left press arms the monitor; motions with a button held then count up to the
 * threshold. A release, a double click, leaving the window or a motion without a button disarms
 * it. The armed flag and the counter are shared by the watched windows, and the handlers skip
 * their mouse events so that the windows still get them.
 */
#include "common.wx/widgets/dragstartmonitor.h"

#include <wx/window.h>

#include <algorithm>

wxDEFINE_EVENT(kqxEVT_DRAG_PRESS, wxCommandEvent);
wxDEFINE_EVENT(kqxEVT_DRAG_START, wxCommandEvent);

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(DragStartMonitor, wxEvtHandler);

DragStartMonitor::DragStartMonitor(wxEvtHandler* target) : m_target(target)
{
}

DragStartMonitor::~DragStartMonitor()
{
    m_enabled = false;
    m_target = nullptr;
    // Still calls into the watched windows, so they have to be alive here.
    RemoveAllWindows();
}

void DragStartMonitor::AddWindow(wxWindow* window)
{
    // Binding a window twice would run the handlers twice and count one motion as two.
    if (window == nullptr || std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end())
        return;
    window->Bind(wxEVT_LEFT_DOWN, &DragStartMonitor::OnLeftDown, this);
    window->Bind(wxEVT_MOTION, &DragStartMonitor::OnMotion, this);
    window->Bind(wxEVT_LEFT_UP, &DragStartMonitor::OnCancel, this);
    window->Bind(wxEVT_LEFT_DCLICK, &DragStartMonitor::OnCancel, this);
    window->Bind(wxEVT_LEAVE_WINDOW, &DragStartMonitor::OnCancel, this);
    m_windows.push_back(window);
}

void DragStartMonitor::RemoveAllWindows()
{
    for (wxWindow* window : m_windows)
    {
        window->Unbind(wxEVT_LEFT_DOWN, &DragStartMonitor::OnLeftDown, this);
        window->Unbind(wxEVT_MOTION, &DragStartMonitor::OnMotion, this);
        window->Unbind(wxEVT_LEFT_UP, &DragStartMonitor::OnCancel, this);
        window->Unbind(wxEVT_LEFT_DCLICK, &DragStartMonitor::OnCancel, this);
        window->Unbind(wxEVT_LEAVE_WINDOW, &DragStartMonitor::OnCancel, this);
    }
    m_windows.clear();
}

void DragStartMonitor::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    // A press while still armed means that no release was seen: it only resets, and the next press
    // arms again.
    if (m_armed)
    {
        Disarm();
        return;
    }
    if (!m_enabled)
        return;
    m_armed = true;
    m_motionCount = 0;
    Post(kqxEVT_DRAG_PRESS);
}

void DragStartMonitor::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (m_armed && event.Dragging() && event.ButtonIsDown(wxMOUSE_BTN_ANY))
    {
        // With a threshold of 3, motions one and two return still armed; the third posts and falls
        // through to Disarm, so a press starts one drag at most.
        if (++m_motionCount < m_motionThreshold)
            return;
        Post(kqxEVT_DRAG_START);
    }
    Disarm();
}

void DragStartMonitor::OnCancel(wxMouseEvent& event)
{
    event.Skip();
    Disarm();
}

void DragStartMonitor::Disarm()
{
    m_armed = false;
    m_motionCount = 0;
}

void DragStartMonitor::Post(wxEventType type)
{
    if (m_target == nullptr)
        return;
    wxCommandEvent event(type, m_eventId);
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    // Queued, so the target runs after the mouse handler has returned.
    wxPostEvent(m_target, event);
}
}
