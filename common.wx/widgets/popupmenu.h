// The context menu of frames, panels, grids and control items: a menu that
// remembers the window it belongs to, shows the help text of the highlighted
// item in the first field of the frame's status bar while it is open, and
// hands the chosen command to that window even though the frame shows it.
#pragma once
#include <wx/menu.h>

class wxFrame;

namespace kqx
{
class PopupMenu : public wxMenu
{
public:
    explicit PopupMenu(wxWindow* owner);
    ~PopupMenu() override;

    // At a point in the owner's client coordinates, or at the mouse for
    // wxDefaultPosition; returns when the menu has closed.
    void Popup(int x = -1, int y = -1);
    void PopupAt(const wxPoint& point) { Popup(point.x, point.y); }
    void RestoreStatus();

    wxWindow* GetOwner() const { return m_owner; }
    wxFrame* GetFrame() const { return m_frame; }
    bool IsStatusPushed() const { return m_statusPushed; }

    // The handlers, public so that a test can drive them without a modal menu.
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnCommand(wxCommandEvent& event);
    // Finds the frame that shows the menu: the owner's top-level parent when
    // it is a frame. Binds the handlers to it (as Popup does before showing)
    // and unbinds them again.
    wxFrame* FindFrame();
    void BindFrame();
    void UnbindFrame();

private:
    bool m_statusPushed = false;
    wxWindow* m_owner;
    wxFrame* m_frame = nullptr;
    bool m_forwarding = false;
    bool m_bound = false;
};
}
