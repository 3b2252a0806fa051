/*
 * Shows one entry of a list as a line of text and lets a popup change it. The state lives in a
 * property map: UpdateText turns its value into the shown text, and OpenPopup adds the popup's
 * options to the same map before handing it over. Keys and double clicks lead to OpenPopup, and
 * the popup answers with an OK or a cancel event. An OK stores the value, posts an event to the
 * parent and then moves the focus on, if need be only once the top-level window is active again.
 */
#include "common.wx/widgets/choicectrl.h"

#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/widgets/choicepopupwindow.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

// These go to the parent with the control's id and value. ENTER also reports a popup answer that
// left the value as it was, CHANGED one that altered it.
wxDEFINE_EVENT(kqxEVT_CHOICECTRL_ENTER, wxCommandEvent);
wxDEFINE_EVENT(kqxEVT_CHOICECTRL_POPUP_CANCEL, wxCommandEvent);
wxDEFINE_EVENT(kqxEVT_CHOICECTRL_POPUP_OPEN, wxCommandEvent);
wxDEFINE_EVENT(kqxEVT_CHOICECTRL_CHANGED, wxCommandEvent);

namespace kqx
{
namespace
{
// Constructors that take no id use these, so several controls made by the same one share an id.
constexpr wxWindowID ChoicesCtrlId = 6059;
constexpr wxWindowID ControlItemCtrlId = 6049;
// Join and Split must be given the same pair, or a stored list would not come apart into the same
// choices.
const wxString ChoiceSeparator = ",";
const wxString ChoiceQuote = "\"";

// Turns a navigation key into a focus move that happens after the key's
// handling; false for other keys.
bool PostChoiceNavigation(wxWindow* window, const wxKeyEvent& key)
{
    if (window == nullptr)
        return false;
    int flags = wxNavigationKeyEvent::FromTab;
    switch (key.GetKeyCode())
    {
    case WXK_UP: flags |= wxNavigationKeyEvent::IsBackward; break;
    case WXK_DOWN:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: flags |= wxNavigationKeyEvent::IsForward; break;
    case WXK_TAB:
        flags |= key.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward;
        break;
    default: return false;
    }
    if (window->GetParent())
        window->CallAfter([window, flags] { window->Navigate(flags); });
    return true;
}

wxString ChoiceListText(const kq::PropertyMap& settings)
{
    return settings.GetString("choice_list", wxString());
}
}

wxIMPLEMENT_DYNAMIC_CLASS(ChoiceCtrl, wxControl);

wxBEGIN_EVENT_TABLE(ChoiceCtrl, wxControl)
    EVT_MOUSE_EVENTS(ChoiceCtrl::OnMouse)
    EVT_CHAR(ChoiceCtrl::OnChar)
    EVT_PAINT(ChoiceCtrl::OnPaint)
    EVT_SET_FOCUS(ChoiceCtrl::OnSetFocus)
    EVT_KILL_FOCUS(ChoiceCtrl::OnKillFocus)
    EVT_ERASE_BACKGROUND(ChoiceCtrl::OnEraseBackground)
    EVT_POPUPWINDOW_CANCEL_HANDLER(wxID_ANY, ChoiceCtrl::OnPopupCancel)
    EVT_POPUPWINDOW_OK_HANDLER(wxID_ANY, ChoiceCtrl::OnPopupOK)
wxEND_EVENT_TABLE()

ChoiceCtrl::ChoiceCtrl() : m_accentColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
}

ChoiceCtrl::ChoiceCtrl(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id)
    : m_settings(settings), m_accentColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "kqxChoiceCtrl");
    Init(wxDefaultSize);
    UpdateText();
}

ChoiceCtrl::ChoiceCtrl(const wxArrayString& choices, wxWindow* parent, const wxSize& size)
    : m_accentColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
    Create(parent, ChoicesCtrlId, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, "kqxChoiceCtrl");
    Init(size);
    SetChoices(choices);
    UpdateText();
}

ChoiceCtrl::ChoiceCtrl(wxWindow* parent) : m_accentColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
    // wxWANTS_CHARS brings Tab and Enter to OnChar, where a parent would otherwise use them for
    // its own navigation.
    Create(parent, ControlItemCtrlId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS,
           wxDefaultValidator, "kqxChoiceCtrl");
    Init(wxDefaultSize);
    UpdateText();
}

void ChoiceCtrl::Init(const wxSize& size)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetForegroundColour(*wxBLACK);
    // Calling the base version leaves m_enabledBackground, the colour OnPaint fills with,
    // untouched.
    wxControl::SetBackgroundColour(*wxWHITE);
    SetInitialSize(size);
}

bool ChoiceCtrl::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    if (changed)
        Refresh();
    return changed;
}

bool ChoiceCtrl::SetBackgroundColour(const wxColour& colour)
{
    // OnPaint fills with this copy but puts the text on GetBackgroundColour, so the two are set
    // together.
    m_enabledBackground = colour;
    return wxControl::SetBackgroundColour(colour);
}

bool ChoiceCtrl::SetSettings(const kq::PropertyMap& settings, int mode)
{
    const bool result = m_settings.SetAll(settings, mode);
    Refresh();
    return result;
}

int ChoiceCtrl::GetValue() const
{
    return m_settings.GetLong("value", 0);
}

bool ChoiceCtrl::SetValue(int value)
{
    bool changed = false;
    if (value != GetValue())
    {
        m_settings.SetValue("value", kq::TypedValue(value), kq::CreateOrSet, &changed);
        if (changed)
            Refresh();
    }
    // Runs even for an equal value, because the list behind it may have changed through
    // AppendChoice.
    UpdateText();
    return changed;
}

void ChoiceCtrl::SetChoices(const wxArrayString& choices)
{
    m_settings.SetValue("choice_list", kq::TypedValue(CsvString::Join(choices, ChoiceSeparator, ChoiceQuote)),
                        kq::CreateOrSet);
    // The old index may not fit the new list, so the selection goes back to the first choice.
    m_settings.SetLong("value", 0);
    UpdateText();
    Refresh();
}

void ChoiceCtrl::AppendChoice(const wxString& text)
{
    // The list is split and joined again rather than extended as text, so that the new choice goes
    // through the same quoting as the others. The value stays.
    wxArrayString choices;
    CsvString::Split(ChoiceListText(m_settings), choices, ChoiceSeparator, ChoiceQuote);
    choices.Add(text);
    m_settings.SetValue("choice_list", kq::TypedValue(CsvString::Join(choices, ChoiceSeparator, ChoiceQuote)),
                        kq::CreateOrSet);
}

void ChoiceCtrl::SetReadOnly(bool readOnly)
{
    if (readOnly)
        m_readOnly = true;
    Refresh();
}

void ChoiceCtrl::SetAccentColour(const wxColour& colour)
{
    m_accentColour = colour;
    Refresh();
}

// A value table takes precedence over the choice list. With the list, the value is an index from
// 0: among red, green and blue, 1 shows green, while -1 and 3 show an empty text.
void ChoiceCtrl::UpdateText()
{
    const int n = GetValue();
    if (m_settings.Has("value_table"))
    {
        const ValueTable table(m_settings.GetString("value_table", wxString()));
        m_text = table.FormatEntry(n, m_settings.GetString("value_table_generate_template", wxString()));
        return;
    }
    wxArrayString choices;
    CsvString::Split(ChoiceListText(m_settings), choices, ChoiceSeparator, ChoiceQuote);
    m_text = n >= 0 && n < static_cast<int>(choices.size()) ? choices[n] : wxString();
}

void ChoiceCtrl::PostEvent(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    wxCommandEvent event(type, GetId());
    event.SetInt(GetValue());
    event.SetEventObject(nullptr);
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    // Posting copies the event and runs its handlers later, so they get the value as it was at
    // this point.
    wxPostEvent(parent, event);
}

bool ChoiceCtrl::OpenPopup(bool dropDown, const wxString& startKey)
{
    if (m_readOnly)
        return false;
    // The popup gets its options through the settings. Without the Remove below, a letter typed
    // for an earlier popup would still be there when F4 opens the next one.
    m_settings.SetBool("show_drop_down_list", dropDown);
    if (!startKey.empty())
        m_settings.SetValue("choice_start_key", kq::TypedValue(startKey), kq::CreateOrSet);
    else
        m_settings.Remove("choice_start_key");
    PostEvent(kqxEVT_CHOICECTRL_POPUP_OPEN);
    const wxPoint origin = ClientToScreen(wxPoint(0, 0));
    ShowChoicePopup(m_settings, this, origin, GetClientSize());
    return true;
}

wxSize ChoiceCtrl::DoGetBestSize() const
{
    wxClientDC dc(const_cast<ChoiceCtrl*>(this));
    dc.SetFont(GetFont());
    return wxSize(100, dc.GetTextExtent("MMMMMM").GetHeight() + 2 + 8);
}

void ChoiceCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const bool enabled = IsEnabled();
    const wxRect client(GetClientSize());
    {
        // The changers and the clipper undo themselves at the end of this block, so the focus
        // rectangle below is not clipped to the text.
        wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
        wxDCBrushChanger brush(dc, wxBrush(enabled ? m_enabledBackground : m_disabledBackground));
        dc.DrawRectangle(client);
        wxDCFontChanger font(dc, GetFont());
        wxDCTextColourChanger text(dc, enabled ? GetForegroundColour() : m_accentColour);
        wxDCTextBgColourChanger textBackground(dc, enabled ? GetBackgroundColour() : m_disabledBackground);
        wxDCTextBgModeChanger mode(dc, wxBRUSHSTYLE_SOLID);
        wxRect textRect = client;
        textRect.Deflate(3, 0);
        wxDCClipper clip(dc, textRect);
        dc.DrawLabel(m_text, wxNullBitmap, textRect, wxALIGN_LEFT | m_textAlignment, -1);
    }
    if (m_hasFocus)
        wxRendererNative::Get().DrawFocusRect(this, dc, client);
}

void ChoiceCtrl::OnMouse(wxMouseEvent& event)
{
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    if (event.LeftDClick())
    {
        // A window manager that takes a click to focus or raise before it
        // passes it on lets the keys typed right after the click overtake it.
        // A double click made no later than a key the control has taken
        // arrives late: that key has opened the list already.
        const uint32_t clickTime = static_cast<uint32_t>(event.GetTimestamp());
        // The signed difference stays right when the 32-bit clock wraps. A click at 1000 and a key
        // at 1200 give -200, so the click is late; a click at 16 after a key at 4294967280 gives
        // 32 and opens the list.
        const bool late = m_lastKeyTime && static_cast<int32_t>(clickTime - *m_lastKeyTime) <= 0;
        m_lastKeyTime.reset();
        if (!late)
            OpenPopup(true, wxString());
    }
    else if (event.ButtonDown())
        SetFocus();
    else if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        event.Skip();
}

void ChoiceCtrl::OnChar(wxKeyEvent& event)
{
    m_lastKeyTime = static_cast<uint32_t>(event.GetTimestamp());
    // A key with Alt is a menu mnemonic (Alt+F opens "File"): the frame's
    // menu bar gets it only when the control passes it on.
    if (!IsEnabled() || event.AltDown())
    {
        event.Skip();
        return;
    }
    const int k = event.GetKeyCode();
    if (k == 3)
    {
        wxClipboardLocker clipboard;
        if (!!clipboard)
            wxTheClipboard->SetData(new wxTextDataObject(m_text));
    }
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER)
    {
        // A read-only control reports no Enter but still moves the focus on.
        if (!m_readOnly)
            PostEvent(kqxEVT_CHOICECTRL_ENTER);
        PostChoiceNavigation(this, event);
        return;
    }
    if (k == WXK_TAB || k == WXK_UP || k == WXK_DOWN)
    {
        PostChoiceNavigation(this, event);
        return;
    }
    if (k == WXK_F2)
    {
        OpenPopup(false, wxString());
        return;
    }
    if (k == WXK_F4)
    {
        OpenPopup(true, wxString());
        return;
    }
    // Codes from space up count as typed text, except Delete and two ranges of special keys: b
    // opens the popup with b as its start key, while Escape (27) is passed on.
    const bool character = k >= 32 && k != WXK_DELETE && !(k >= WXK_START && k <= WXK_CONTROL) &&
                           !(k >= WXK_SPECIAL1 && k <= WXK_SPECIAL20);
    if (character)
    {
        OpenPopup(false, wxString(static_cast<wxChar>(k)));
        return;
    }
    event.Skip();
}

void ChoiceCtrl::OnSetFocus(wxFocusEvent&)
{
    m_hasFocus = true;
    Refresh();
}

void ChoiceCtrl::OnKillFocus(wxFocusEvent&)
{
    m_hasFocus = false;
    Refresh();
}

// Swallows the erase: OnPaint fills the whole client area, and erasing first would only flicker.
void ChoiceCtrl::OnEraseBackground(wxEraseEvent&)
{
}

void ChoiceCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    Refresh();
    PostEvent(kqxEVT_CHOICECTRL_POPUP_CANCEL);
}

void ChoiceCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    // SetValue reports whether the value really changed, which picks the event posted below.
    const bool changed = SetValue(event.GetValue().ToLong(0));
    Refresh();
    PostEvent(changed ? kqxEVT_CHOICECTRL_CHANGED : kqxEVT_CHOICECTRL_ENTER);
    if (GetParent())
        NavigateWhenActive(event.GetLeaveCode() == PopupLeaveShiftTab
                               ? wxNavigationKeyEvent::FromTab | wxNavigationKeyEvent::IsBackward
                               : wxNavigationKeyEvent::FromTab | wxNavigationKeyEvent::IsForward);
}

void ChoiceCtrl::NavigateWhenActive(int flags)
{
    // The popup's answer arrives while its window is still going away; GTK
    // gives the keyboard back to the control only when the control's window is
    // active again, so the focus moves on from then.
    auto* top = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow);
    if (top == nullptr || top->IsActive())
    {
        Navigate(flags);
        return;
    }
    // While a move is already waiting the handler is bound; a second answer only replaces the
    // flags, so one activation moves the focus once.
    if (m_navigationTarget == nullptr)
        top->Bind(wxEVT_ACTIVATE, &ChoiceCtrl::OnTopLevelActivate, this);
    m_navigationTarget = top;
    m_pendingNavigation = flags;
}

void ChoiceCtrl::OnTopLevelActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive() || m_navigationTarget == nullptr)
        return;
    m_navigationTarget->Unbind(wxEVT_ACTIVATE, &ChoiceCtrl::OnTopLevelActivate, this);
    m_navigationTarget = nullptr;
    // The flags are copied because a later answer may overwrite the member. The move itself waits
    // until the activation has been handled.
    const int flags = m_pendingNavigation;
    CallAfter([this, flags] { Navigate(flags); });
}

ChoiceCtrl::~ChoiceCtrl()
{
    // A move still waiting has left a handler with a pointer to this control in the top-level
    // window.
    if (m_navigationTarget)
        m_navigationTarget->Unbind(wxEVT_ACTIVATE, &ChoiceCtrl::OnTopLevelActivate, this);
}
}
