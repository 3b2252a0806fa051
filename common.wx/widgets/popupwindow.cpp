#include "common.wx/widgets/popupwindow.h"

#include <wx/utils.h>

wxDEFINE_EVENT(EVT_POPUPWINDOW_OK, PopupWindowOKEvent);
wxDEFINE_EVENT(EVT_POPUPWINDOW_CANCEL, PopupWindowCancelEvent);

namespace kqx
{
namespace
{
// Bit 0: finishing closes the window.
constexpr uint32_t DismissCloses = 0x1;
}

wxIMPLEMENT_DYNAMIC_CLASS(PopupWindow, wxTopLevelWindow);

wxBEGIN_EVENT_TABLE(PopupWindow, wxTopLevelWindow)
    EVT_CONTEXT_MENU(PopupWindow::OnContextMenu)
    EVT_ACTIVATE(PopupWindow::OnActivate)
    EVT_CHAR(PopupWindow::OnChar)
    EVT_SHOW(PopupWindow::OnShow)
wxEND_EVENT_TABLE()

PopupWindow::PopupWindow() = default;

PopupWindow::PopupWindow(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize&, long style,
                         const wxString& name)
{
    // Floating on the owner's window makes the popup a transient of it: a
    // window manager then gives it the keyboard when it appears, as the owner
    // has it, instead of refusing the focus to a window the user did not click.
    const long floating = parent ? wxFRAME_FLOAT_ON_PARENT : 0;
    Create(parent, id, wxEmptyString, position, wxDefaultSize,
           style | wxPOPUP_WINDOW | wxFRAME_NO_TASKBAR | floating, name);
    m_posted = false;
    m_dismissMode = DismissCloses;
    m_eventTarget = nullptr;
    Hide();
    if (parent)
    {
        m_subscribedParent = parent;
        parent->Bind(wxEVT_MOVE, &PopupWindow::OnParentMove, this);
        // The owner keeps the keyboard until the window manager has given it
        // to the popup; what the user types meanwhile is the popup's.
        parent->Bind(wxEVT_KEY_DOWN, &PopupWindow::OnParentKey, this);
        parent->Bind(wxEVT_CHAR, &PopupWindow::OnParentKey, this);
        // GTK reports moves of top-level windows only; the owner moves with its window.
        m_subscribedTopLevel = wxGetTopLevelParent(parent);
        if (m_subscribedTopLevel == parent)
            m_subscribedTopLevel = nullptr;
        if (m_subscribedTopLevel)
            m_subscribedTopLevel->Bind(wxEVT_MOVE, &PopupWindow::OnParentMove, this);
    }
}

PopupWindow::~PopupWindow()
{
    if (m_subscribedParent)
    {
        m_subscribedParent->Unbind(wxEVT_MOVE, &PopupWindow::OnParentMove, this);
        m_subscribedParent->Unbind(wxEVT_KEY_DOWN, &PopupWindow::OnParentKey, this);
        m_subscribedParent->Unbind(wxEVT_CHAR, &PopupWindow::OnParentKey, this);
    }
    if (m_subscribedTopLevel)
        m_subscribedTopLevel->Unbind(wxEVT_MOVE, &PopupWindow::OnParentMove, this);
    m_eventTarget = nullptr;
}

void PopupWindow::MoveTo(const wxPoint& screenPosition)
{
    Move(screenPosition);
}

void PopupWindow::StartWithKey(wxKeyEvent&)
{
}

bool PopupWindow::TypeKey(wxKeyEvent&)
{
    return false;
}

void PopupWindow::PlaceAtOwner()
{
    if (wxWindow* parent = GetParent())
        MoveTo(parent->GetScreenPosition() + wxPoint(1, 1));
}

void PopupWindow::TakeBackTheKeyboard()
{
    Raise();
}

void PopupWindow::Cancel()
{
    if (!m_posted)
    {
        PopupWindowCancelEvent event;
        PostResult(event);
    }
    Dismiss();
}

void PopupWindow::Accept(const kq::TypedValue& value, int leaveCode)
{
    if (!m_posted)
    {
        PopupWindowOKEvent event(0, value, leaveCode);
        PostResult(event);
    }
    Dismiss();
}

bool PopupWindow::PostResult(wxEvent& event)
{
    event.SetId(GetId());
    event.SetEventObject(this);
    wxEvtHandler* target = m_eventTarget ? m_eventTarget : GetParent();
    if (target == nullptr)
        return false;
    wxPostEvent(target, event);
    m_posted = true;
    return true;
}

void PopupWindow::Dismiss()
{
    if (m_dismissMode & DismissCloses)
        Close(false);
}

void PopupWindow::OnParentMove(wxMoveEvent& event)
{
    if (IsShown())
    {
        PlaceAtOwner();
        // The toolkit may report a move of the top-level window before the X
        // server has it; placing once more after this round of events puts the
        // popup where the owner has ended up.
        CallAfter([this] {
            if (IsShown() && !IsBeingDeleted())
                PlaceAtOwner();
        });
    }
    event.Skip();
}

void PopupWindow::OnParentKey(wxKeyEvent& event)
{
    if (!IsShown() || IsBeingDeleted() || !TypeKey(event))
        event.Skip();
}

void PopupWindow::OnContextMenu(wxContextMenuEvent& event)
{
    // The owner has a context menu of its own that must not open under the popup.
    event.StopPropagation();
    event.Skip();
}

void PopupWindow::OnActivate(wxActivateEvent& event)
{
    if (!event.GetActive() && !IsBeingDeleted())
    {
        // A busy program shows the popup well after the click that asked for
        // it: a next click at the same place may reach the owner's window
        // before the popup is on the screen, and the window manager then
        // activates that window. The user meant the popup, which now lies
        // there, and the edit goes on; whether it does must not depend on the
        // program's speed.
        if (!m_posted && IsPointerOnTheCoveredOwner())
            CallAfter([this] { KeepOrCancel(); });
        else
            Cancel();
    }
    event.Skip();
}

bool PopupWindow::IsPointerOnTheCoveredOwner() const
{
    wxWindow* owner = GetParent();
    if (owner == nullptr || !IsShown())
        return false;
    const wxPoint pointer = wxGetMousePosition();
    return owner->GetScreenRect().Contains(pointer) && GetScreenRect().Contains(pointer);
}

void PopupWindow::KeepOrCancel()
{
    if (!IsShown() || IsBeingDeleted() || m_posted || IsActive())
        return;
    auto* ownerWindow = dynamic_cast<wxTopLevelWindow*>(GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr);
    if (ownerWindow && ownerWindow->IsActive())
        TakeBackTheKeyboard();
    else
        Cancel();
}

void PopupWindow::OnChar(wxKeyEvent& event)
{
    Cancel();
    event.Skip();
}

void PopupWindow::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        m_posted = false;
        PlaceAtOwner();
        // A window manager that prevents focus stealing maps a new window
        // without activating it; asking for the activation once the window is
        // mapped gives the popup the keyboard, as its user expects.
        CallAfter([this] {
            if (IsShown() && !IsBeingDeleted())
                Raise();
        });
    }
    event.Skip();
}
}
