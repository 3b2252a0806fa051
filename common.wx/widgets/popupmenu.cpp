/*
 * Shows a context menu through the owner's frame, so that the frame gets the menu events and its
 * status bar can show the help texts. Popup keeps the order the handlers rely on: find the frame,
 * bind, show, unbind. One flag pairs each push on the status field with a pop, another stops a
 * forwarded command from going round again.
 */
#include "common.wx/widgets/popupmenu.h"

#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

namespace kqx
{
PopupMenu::PopupMenu(wxWindow* owner) : wxMenu(0), m_owner(owner)
{
}

PopupMenu::~PopupMenu()
{
    if (m_frame != nullptr)
    {
        // The bindings point at this object, so they must be gone before it is.
        UnbindFrame();
        RestoreStatus();
    }
}

void PopupMenu::RestoreStatus()
{
    if (m_frame == nullptr || m_frame->GetStatusBar() == nullptr)
        return;
    if (m_statusPushed)
    {
        m_frame->PopStatusText(0);
        m_statusPushed = false;
    }
    else
        m_frame->SetStatusText(wxString(), 0);
}

wxFrame* PopupMenu::FindFrame()
{
    m_frame = m_owner != nullptr ? wxDynamicCast(GetTopLevelParent(m_owner), wxFrame) : nullptr;
    return m_frame;
}

void PopupMenu::BindFrame()
{
    // Binding twice would run each handler twice, and a single unbinding would leave one set
    // behind.
    if (m_frame == nullptr || m_bound)
        return;
    m_frame->Bind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
    m_frame->Bind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
    m_frame->Bind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
    // A frame that is itself the owner gets the command anyway; forwarding it would handle it
    // twice.
    if (m_frame != m_owner)
        m_frame->Bind(wxEVT_MENU, &PopupMenu::OnCommand, this);
    m_bound = true;
}

void PopupMenu::UnbindFrame()
{
    if (m_frame == nullptr || !m_bound)
        return;
    m_frame->Unbind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
    m_frame->Unbind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
    m_frame->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
    if (m_frame != m_owner)
        m_frame->Unbind(wxEVT_MENU, &PopupMenu::OnCommand, this);
    m_bound = false;
}

void PopupMenu::Popup(int x, int y)
{
    if (m_owner == nullptr)
        return;
    if (FindFrame() == nullptr)
    {
        m_owner->PopupMenu(this, x, y);
        return;
    }
    wxPoint point(x, y);
    // The default position means the mouse to wxWidgets and must not be converted like a real
    // point.
    if (point != wxDefaultPosition)
        point = m_frame->ScreenToClient(m_owner->ClientToScreen(point));
    BindFrame();
    m_frame->PopupMenu(this, point);
    UnbindFrame();
}

void PopupMenu::OnMenuOpen(wxMenuEvent&)
{
    // Not passed on: the frame's own help display would save and restore the
    // field behind this menu's back.
    if (m_frame == nullptr || m_frame->GetStatusBar() == nullptr || m_statusPushed)
        return;
    m_frame->PushStatusText(wxString(), 0);
    m_statusPushed = true;
}

void PopupMenu::OnMenuHighlight(wxMenuEvent& event)
{
    if (m_frame == nullptr || m_frame->GetStatusBar() == nullptr)
        return;
    const wxMenuItem* item = FindItem(event.GetMenuId());
    const wxString text = item != nullptr ? item->GetHelp() : wxString();
    if (m_statusPushed)
        m_frame->SetStatusText(text, 0);
    else
    {
        m_frame->PushStatusText(text, 0);
        m_statusPushed = true;
    }
}

void PopupMenu::OnMenuClose(wxMenuEvent&)
{
    if (m_frame == nullptr || m_frame->GetStatusBar() == nullptr)
        return;
    RestoreStatus();
    // A highlight arriving after the close would push a text that no close takes off again.
    m_frame->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
}

void PopupMenu::OnCommand(wxCommandEvent& event)
{
    // A command the owner does not handle climbs through its parents back to this handler on the
    // frame; the flag ends the round there.
    if (m_forwarding || m_owner == nullptr)
        return;
    m_forwarding = true;
    m_owner->GetEventHandler()->ProcessEvent(event);
    m_forwarding = false;
}
}
