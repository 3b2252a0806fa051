/*
 * Turns a click or the Return key into one action, Activate, which hands the command text to the
 * browser or posts it to the parent window. The mouse handler counts pointer entries and the focus
 * handlers keep a flag. OnPaint reads both to choose the frame colour and to decide on the focus
 * rectangle, so a state change has to be followed by a refresh to become visible. Each handler
 * tests for an empty command first and then just skips the event.
 */
#include "control/controlitemclickable.h"

#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/drawing.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemClickable, ControlItem);

wxBEGIN_EVENT_TABLE(ControlItemClickable, ControlItem)
    EVT_MOUSE_EVENTS(ControlItemClickable::OnMouse)
    EVT_CHAR(ControlItemClickable::OnChar)
    EVT_PAINT(ControlItemClickable::OnPaint)
    EVT_KILL_FOCUS(ControlItemClickable::OnKillFocus)
    EVT_SET_FOCUS(ControlItemClickable::OnSetFocus)
wxEND_EVENT_TABLE()

namespace
{
// Shared by all items. As a function-local static it is constructed on first use, and it starts
// empty, which makes Activate fall back to the default browser.
ControlItemClickable::BrowserLauncher& Launcher()
{
    static ControlItemClickable::BrowserLauncher launcher;
    return launcher;
}

wxSize ClickableSize(const kq::PropertyMap& attributes, const wxSize& size)
{
    const std::pair<int32_t, int32_t> wh =
        attributes.GetIntPair({size.GetWidth(), size.GetHeight()}, "width", "height");
    return wxSize(wh.first, wh.second);
}
}

ControlItemClickable::ControlItemClickable(const kq::PropertyMap& attributes, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, ClickableSize(attributes, size), style, name),
      m_borderColour(kq::ReadColour(attributes, "border")),
      m_selectedColour(kq::ReadColour(attributes, "selected")),
      m_command(attributes.GetText("command", wxString()))
{
}

// Hands back the previous launcher so that a caller can put it back later. Passing an empty
// function restores the default browser.
ControlItemClickable::BrowserLauncher ControlItemClickable::SetBrowserLauncher(BrowserLauncher launcher)
{
    BrowserLauncher previous = Launcher();
    Launcher() = std::move(launcher);
    return previous;
}

bool ControlItemClickable::IsWebAddress(const wxString& command)
{
    // Only a plain web address reaches the browser: http or https, a host
    // after "//", no blanks or control characters. A schematic file must not
    // hand the desktop's opener a local file or another scheme.
    const wxString lower = command.Lower();
    size_t rest = 0;
    if (lower.StartsWith("http://"))
        rest = 7;
    else if (lower.StartsWith("https://"))
        rest = 8;
    else
        return false;
    if (command.length() <= rest || command[rest] == '/')
        return false;
    for (wxUniChar c : command)
    {
        if (c.GetValue() <= 32 || c.GetValue() == 127)
            return false;
    }
    return true;
}

void ControlItemClickable::Activate()
{
    if (m_command.empty())
        return;
    // This test is wider than IsWebAddress on purpose of the branch: "http:page" enters here, is
    // refused and ends here, so it does not reach the parent as a command either.
    if (m_command.StartsWith("http:") || m_command.StartsWith("https:"))
    {
        if (!IsWebAddress(m_command))
            return;
        if (Launcher())
            Launcher()(m_command);
        else
            wxLaunchDefaultBrowser(m_command);
        return;
    }
    // The event is queued, so the parent handles it after the current mouse or key handler has
    // returned.
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, kqxCommandEvent(m_command));
}

void ControlItemClickable::RefreshCoveredArea()
{
    if (wxWindow* parent = GetParent())
    {
        // The parent needs its own coordinates: an item of 100 by 40 at (20, 30) gives the
        // rectangle (20, 30, 100, 40).
        wxRect rect(GetClientRect());
        rect.Offset(GetPosition());
        parent->RefreshRect(rect, true);
    }
}

void ControlItemClickable::OnMouse(wxMouseEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    if (event.Entering())
    {
        // Only the step from 0 to 1 switches to the hover state. A second entry without a leave
        // makes the count 2, and one leave then keeps the highlight.
        if (++m_pointerInside == 1)
        {
            if (wxWindow* parent = GetParent())
                parent->SetCursor(wxCursor(wxCURSOR_HAND));
            SetCursor(wxCursor(wxCURSOR_HAND));
            Refresh();
        }
    }
    else if (event.Leaving())
    {
        if (--m_pointerInside == 0)
        {
            if (wxWindow* parent = GetParent())
                parent->SetCursor(wxNullCursor);
            SetCursor(wxNullCursor);
            RefreshCoveredArea();
            Refresh();
        }
    }
    else if (event.LeftUp())
    {
        // The focus is taken even when the release turns out to lie outside and activates nothing.
        SetFocus();
        // GTK gives no leave while a button is held: a release outside the
        // item arrives here with a position outside it.
        if (m_pointerInside > 0 && wxRect(GetClientSize()).Contains(event.GetPosition()))
            Activate();
    }
    else
        event.Skip();
}

void ControlItemClickable::OnChar(wxKeyEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        // The key is skipped after the activation, so it also goes on to the default handling.
        Activate();
        event.Skip();
        return;
    }
    if (!kqx::HandleNavigationKey(this, event))
        event.Skip();
}

void ControlItemClickable::OnPaint(wxPaintEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    const wxRect rect(GetClientAreaOrigin(), GetClientSize());
    const wxColour& colour = m_pointerInside > 0 ? m_selectedColour : m_borderColour;
    {
        // A fully transparent colour draws no frame. The changers restore the old pen and brush at
        // the end of this block, before the focus rectangle is drawn.
        wxDCPenChanger pen(dc, colour.Alpha() != 0 ? wxPen(colour, m_frameWidth, wxPENSTYLE_SOLID)
                                                   : *wxTRANSPARENT_PEN);
        wxDCBrushChanger brush(dc, *wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    }
    if (m_focused)
        kqx::DrawFocusRectangle(dc, rect);
}

void ControlItemClickable::OnKillFocus(wxFocusEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    m_focused = false;
    RefreshCoveredArea();
    Refresh();
}

void ControlItemClickable::OnSetFocus(wxFocusEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    m_focused = true;
    Refresh();
}
