// The base of the small editors that float over a control: a top-level window
// without title bar and task-bar entry that places itself at its owner and
// ends in exactly one of two ways, an OK event with the accepted value or a
// cancel event to its owner, and then closes itself. Losing the activation to
// another window cancels. Nobody keeps a pointer to a popup; it destroys
// itself through the toolkit's close handling.
#pragma once
#include "common.wx/values/typedvalue.h"
#include "common.wx/widgets/popupwindowcancelevent.h"
#include "common.wx/widgets/popupwindowokevent.h"

#include <wx/toplevel.h>

#include <cstdint>

namespace kqx
{
class PopupWindow : public wxTopLevelWindow
{
public:
    PopupWindow();
    // The size is not used: a popup sizes itself to its contents.
    PopupWindow(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                const wxString& name);
    ~PopupWindow() override;

    // Moves the top-left corner to the screen position, keeping the size.
    virtual void MoveTo(const wxPoint& screenPosition);
    // Lets a derived popup take over the keystroke that opened it.
    virtual void StartWithKey(wxKeyEvent& event);
    // A key that reached the owner after the popup had opened but before it
    // had the keyboard: taken as if typed into the popup. False when the key
    // is not the popup's. The popup's parent hands every key it gets while
    // the popup is open to this.
    virtual bool TypeKey(wxKeyEvent& event);
    // Moves to the owner's screen position plus one pixel right and down.
    virtual void PlaceAtOwner();
    // Asks for the activation (and the keyboard) again, the edit going on as it was.
    virtual void TakeBackTheKeyboard();

    // Where the results go instead of the parent; not owned.
    void SetEventTarget(wxEvtHandler* target) { m_eventTarget = target; }
    wxEvtHandler* GetEventTarget() const { return m_eventTarget; }

    // Each posts its result unless one was posted already, then closes the window.
    void Cancel();
    void Accept(const kq::TypedValue& value, int leaveCode);

protected:
    void Dismiss();

private:
    bool PostResult(wxEvent& event);
    // The pointer is where the popup now covers its owner: a click there
    // reached the owner only because the popup was not yet on the screen.
    bool IsPointerOnTheCoveredOwner() const;
    // After a click on the covered owner took the activation: the edit goes on
    // when the owner's window has it, else the popup lost it to another window.
    void KeepOrCancel();
    void OnParentMove(wxMoveEvent& event);
    void OnParentKey(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnShow(wxShowEvent& event);

    bool m_posted = false;
    uint32_t m_dismissMode = 0;
    wxEvtHandler* m_eventTarget = nullptr;
    wxWindow* m_subscribedParent = nullptr;
    wxWindow* m_subscribedTopLevel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PopupWindow);
    wxDECLARE_EVENT_TABLE();
};
}
