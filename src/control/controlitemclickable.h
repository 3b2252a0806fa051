// The base of the rectangle and picture items: a command text that is sent
// when the item is clicked or activated with Return, a frame in one colour
// while the pointer is outside and another while it is inside, and the hand
// cursor over it. Without a command the item is inert and passes every event on.
#pragma once
#include "control/controlitem.h"

#include <functional>

class ControlItemClickable : public ControlItem
{
public:
    ControlItemClickable(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name);

    bool NeedsCyclicUpdate() override { return false; }
    // Sends the command: a web address (http or https) to the browser, any
    // other text as a command event to the parent.
    void Activate();
    const wxString& GetCommand() const { return m_command; }
    int GetPointerInside() const { return m_pointerInside; }
    bool IsFocused() const { return m_focused; }
    const wxColour& GetBorderColour() const { return m_borderColour; }
    const wxColour& GetSelectedColour() const { return m_selectedColour; }

    // Opens a web address with the default browser; the tests replace it.
    using BrowserLauncher = std::function<bool(const wxString&)>;
    static BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);
    // Whether a command text is a web address that may go to the browser.
    static bool IsWebAddress(const wxString& command);

protected:
    // The parent repaints the place the item covers (a transparent hover frame goes away).
    void RefreshCoveredArea();

    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);

private:
    bool m_focused = false;
    int m_pointerInside = 0;
    wxColour m_borderColour;
    wxColour m_selectedColour;
    int m_frameWidth = 3;
    wxString m_command;

    wxDECLARE_ABSTRACT_CLASS(ControlItemClickable);
    wxDECLARE_EVENT_TABLE();
};
