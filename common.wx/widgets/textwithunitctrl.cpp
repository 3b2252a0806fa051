#include "common.wx/widgets/textwithunitctrl.h"

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/unittextvalidator.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <wx/toplevel.h>

#include <algorithm>

wxDEFINE_EVENT(EVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TEXTWITHUNIT_ENTER, wxCommandEvent);
wxDEFINE_EVENT(EVT_TEXTWITHUNIT_CANCEL, wxCommandEvent);
wxDEFINE_EVENT(EVT_TEXTWITHUNIT_EDIT, wxCommandEvent);

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextWithUnitCtrl, wxControl);

wxBEGIN_EVENT_TABLE(TextWithUnitCtrl, wxControl)
    EVT_MOUSE_EVENTS(TextWithUnitCtrl::OnMouse)
    EVT_CHAR(TextWithUnitCtrl::OnChar)
    EVT_PAINT(TextWithUnitCtrl::OnPaint)
    EVT_SET_FOCUS(TextWithUnitCtrl::OnSetFocus)
    EVT_KILL_FOCUS(TextWithUnitCtrl::OnKillFocus)
    EVT_ERASE_BACKGROUND(TextWithUnitCtrl::OnEraseBackground)
    EVT_POPUPWINDOW_CANCEL_HANDLER(wxID_ANY, TextWithUnitCtrl::OnPopupCancel)
    EVT_POPUPWINDOW_OK_HANDLER(wxID_ANY, TextWithUnitCtrl::OnPopupOK)
wxEND_EVENT_TABLE()

TextWithUnitCtrl::TextWithUnitCtrl() : m_disabledTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
}

TextWithUnitCtrl::TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& unit,
                                   const kq::PropertyMap& settings, const wxPoint&, const wxSize& size, long style,
                                   const wxString& name)
    : m_settings(settings), m_disabledTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
    if (style & wxTE_PROCESS_ENTER)
        style |= wxWANTS_CHARS;
    Create(parent, id, wxDefaultPosition, size, style | wxBORDER_NONE, wxDefaultValidator, name);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The font first: the tooltip's measure of the text then uses it instead
    // of asking the toolkit's theme for the control's default font.
    wxWindow* top = GetTopLevelParent(parent);
    m_unitFont = top ? top->GetFont() : GetFont();
    SetFont(m_unitFont);
    wxControl::SetLabel(value);
    SetUnit(unit);
    wxControl::SetBackgroundColour(*wxWHITE);
    SetForegroundColour(*wxBLACK);
    SetInitialSize(size);
}

wxString TextWithUnitCtrl::MakeShownUnit(const wxString& unit)
{
    if (unit.empty())
        return " ";
    return kq::FormatValueWithUnit(unit, " ", " ");
}

void TextWithUnitCtrl::SetLabel(const wxString& label)
{
    wxControl::SetLabel(label);
    UpdateToolTip();
    Refresh();
}

bool TextWithUnitCtrl::SetBackgroundColour(const wxColour& colour)
{
    m_fillColour = colour;
    m_unitBackground = colour;
    return wxControl::SetBackgroundColour(colour);
}

bool TextWithUnitCtrl::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    if (changed)
        Refresh();
    return changed;
}

bool TextWithUnitCtrl::SetSettings(const kq::PropertyMap& settings, int mode)
{
    return m_settings.SetAll(settings, mode);
}

bool TextWithUnitCtrl::SetSetting(const wxString& key, const kq::TypedValue& value, int mode)
{
    return m_settings.SetValue(key, value, mode);
}

TextValidator& TextWithUnitCtrl::GetEditValidator()
{
    return m_editValidator;
}

wxString TextWithUnitCtrl::GetHelpText() const
{
    return m_settings.GetText("helptext", wxString());
}

wxString TextWithUnitCtrl::GetValueText() const
{
    return GetLabel();
}

bool TextWithUnitCtrl::SetValueFromText(const wxString& text)
{
    if (text == m_editStartText)
        return false;
    SetLabel(text);
    return true;
}

void TextWithUnitCtrl::SetUnit(const wxString& unit)
{
    m_unit = unit;
    m_shownUnit = MakeShownUnit(unit);
    UpdateToolTip();
    Refresh();
}

void TextWithUnitCtrl::SetLabelAndUnit(const wxString& value, const wxString& unit)
{
    wxControl::SetLabel(value);
    SetUnit(unit);
}

void TextWithUnitCtrl::SetTextFont(const wxFont& font)
{
    m_unitFont = font;
    Refresh();
}

void TextWithUnitCtrl::SetReadOnly()
{
    m_readOnly = true;
    Refresh();
}

void TextWithUnitCtrl::SetFillColour(const wxColour& colour)
{
    m_fillColour = colour;
    Refresh();
}

void TextWithUnitCtrl::SetUnitBackgroundColour(const wxColour& colour)
{
    m_unitBackground = colour;
    Refresh();
}

void TextWithUnitCtrl::SetUnitColour(const wxColour& colour)
{
    m_unitColour = colour;
    Refresh();
}

void TextWithUnitCtrl::SetDisabledColour(const wxColour& colour)
{
    m_disabledFill = colour;
    Refresh();
}

void TextWithUnitCtrl::SetDisabledTextColour(const wxColour& colour)
{
    m_disabledTextColour = colour;
    Refresh();
}

wxSize TextWithUnitCtrl::DoGetBestSize() const
{
    wxClientDC dc(const_cast<TextWithUnitCtrl*>(this));
    dc.SetFont(GetFont());
    return wxSize(100, dc.GetTextExtent("MMMMMM").GetHeight() + 2 + 8);
}

void TextWithUnitCtrl::UpdateToolTip()
{
    const wxString text = GetLabel() + m_shownUnit;
    // Measured by the top-level window in this control's font: the same width,
    // without the toolkit making a text context for every value field.
    wxWindow* top = wxGetTopLevelParent(this);
    const wxFont font = GetFont();
    int textWidth = 0;
    (top ? top : this)->GetTextExtent(text, &textWidth, nullptr, nullptr, nullptr, &font);
    if (GetSize().GetWidth() * 90 / 100 < textWidth)
    {
        if (GetToolTipText() != text)
            SetToolTip(text);
    }
    else if (GetToolTip())
        UnsetToolTip();
}

bool TextWithUnitCtrl::OpenPopupEditor(const wxString& startText, bool selectAll)
{
    if (m_readOnly)
        return false;
    if (IsEditorOpen())
    {
        if (selectAll)
            return false;
        m_editor->TypeText(startText);
        return true;
    }
    PostEvent(EVT_TEXTWITHUNIT_EDIT);
    kq::PropertyMap settings;
    settings.SetValue("value", kq::TypedValue(startText), kq::CreateOrSet);
    settings.SetValue("unit", kq::TypedValue(m_shownUnit), kq::CreateOrSet);
    const wxString help = GetHelpText();
    if (!help.empty())
        settings.SetValue("helptext", kq::TypedValue(help), kq::CreateOrSet);
    settings.SetValue("selectall", kq::TypedValue(selectAll), kq::CreateOrSet);
    m_editStartText = startText;
    const wxPoint position = ClientToScreen(wxPoint(m_originX, m_originY));
    // The value may be typed with a unit: the editor converts it for the
    // field's limits, and refuses a unit the field does not know.
    auto* editor = new TextEditWithUnitPopupWindow(settings, this, wxID_ANY, position, GetClientSize(),
                                                   wxBORDER_NONE, UnitTextValidator(GetEditValidator(), m_unit),
                                                   "kqxTextEditWithUnitPopupWindow");
    m_editor = editor;
    editor->Show(true);
    return true;
}

bool TextWithUnitCtrl::IsEditorOpen() const
{
    // An editor that has finished closes: its result may still be on its
    // way, and the next edit is a new one.
    return m_editor && m_editor->IsShown() && !m_editor->IsBeingDeleted();
}

void TextWithUnitCtrl::PostEvent(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    wxPostEvent(parent, event);
}

void TextWithUnitCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const bool enabled = IsThisEnabled() && IsEnabled();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(enabled ? m_fillColour : m_disabledFill));
    dc.DrawRectangle(wxRect(size));

    dc.SetFont(GetFont());
    const wxSize space1 = dc.GetTextExtent(" ");
    const int labelWidth = dc.GetTextExtent(GetLabel()).GetWidth();
    dc.SetFont(m_unitFont);
    const wxSize space2 = dc.GetTextExtent(" ");
    const int unitWidth = dc.GetTextExtent(m_shownUnit).GetWidth();

    const int lineHeight = std::max(space1.GetHeight(), space2.GetHeight());
    const int top = (size.GetHeight() - lineHeight) / 2;
    const int labelX = std::max(size.GetWidth() - unitWidth - labelWidth, 0);
    const int unitX = labelX + labelWidth;
    m_unitX = unitX;
    m_clientHeight = size.GetHeight();
    const wxPoint origin = GetClientAreaOrigin();
    m_originX = origin.x;
    m_originY = origin.y;

    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetFont(GetFont());
    dc.SetTextForeground(enabled ? GetForegroundColour() : m_disabledTextColour);
    dc.SetTextBackground(enabled ? GetBackgroundColour() : m_disabledFill);
    dc.DrawText(GetLabel(), labelX, top + lineHeight - space1.GetHeight());
    // The unit ends at the right edge and covers the end of a label that is too long.
    dc.SetFont(m_unitFont);
    dc.SetTextForeground(enabled ? m_unitColour : m_disabledTextColour);
    dc.SetTextBackground(enabled ? m_unitBackground : m_disabledFill);
    dc.DrawText(m_shownUnit, std::min(unitX, size.GetWidth() - unitWidth), top + lineHeight - space2.GetHeight());

    if (m_hasFocus)
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(size));
}

void TextWithUnitCtrl::OnMouse(wxMouseEvent& event)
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
        // A double click made no later than a key the field has taken arrives
        // late: that key has opened the editor already, with what the user typed.
        const uint32_t clickTime = static_cast<uint32_t>(event.GetTimestamp());
        const bool late = m_lastKeyTime && static_cast<int32_t>(clickTime - *m_lastKeyTime) <= 0;
        m_lastKeyTime.reset();
        if (!late)
            OpenPopupEditor(GetValueText(), true);
    }
    else if (event.ButtonDown())
        SetFocus();
    else if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        event.Skip();
}

void TextWithUnitCtrl::OnChar(wxKeyEvent& event)
{
    m_lastKeyTime = static_cast<uint32_t>(event.GetTimestamp());
    // A key with Alt is a menu mnemonic (Alt+F opens "File"): the frame's
    // menu bar gets it only when the control passes it on.
    if (!IsEnabled() || event.AltDown())
    {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    switch (code)
    {
    case 3:
    {
        wxClipboardLocker clipboard;
        if (!!clipboard)
            wxTheClipboard->SetData(new wxTextDataObject(GetLabel()));
        event.Skip();
        return;
    }
    case 22:
    {
        wxString text;
        {
            wxClipboardLocker clipboard;
            wxTextDataObject data;
            if (!!clipboard && wxTheClipboard->GetData(data))
                text = data.GetText();
        }
        if (!text.empty())
            OpenPopupEditor(text, false);
        else
            event.Skip();
        return;
    }
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (!m_readOnly)
            PostEvent(EVT_TEXTWITHUNIT_ENTER);
        Navigate(wxNavigationKeyEvent::IsForward);
        return;
    case WXK_TAB:
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    case WXK_UP:
        Navigate(wxNavigationKeyEvent::IsBackward);
        return;
    case WXK_DOWN:
        Navigate(wxNavigationKeyEvent::IsForward);
        return;
    case WXK_F2:
        OpenPopupEditor(GetValueText(), true);
        return;
    default:
        break;
    }
    if (code < 32 || code == WXK_DELETE || code >= 300)
    {
        event.Skip();
        return;
    }
    // A number's character opens the editor; once it is open, a unit's
    // characters typed ahead of it go in as well.
    if (IsEditorOpen() || GetEditValidator().IsCharValid(static_cast<wchar_t>(code)))
        OpenPopupEditor(wxString(static_cast<wxChar>(code)), false);
}

void TextWithUnitCtrl::OnSetFocus(wxFocusEvent& event)
{
    m_hasFocus = true;
    Refresh();
    event.Skip();
}

void TextWithUnitCtrl::OnKillFocus(wxFocusEvent& event)
{
    m_hasFocus = false;
    Refresh();
    event.Skip();
}

void TextWithUnitCtrl::OnEraseBackground(wxEraseEvent&)
{
}

void TextWithUnitCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    Refresh();
    PostEvent(EVT_TEXTWITHUNIT_CANCEL);
}

void TextWithUnitCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    const wxString text = event.GetValue().ToString();
    const kq::UnitEntry entry = UnitTextValidator(GetEditValidator(), m_unit).Read(text);
    bool changed = false;
    if (entry.GetUnit().empty())
        changed = SetValueFromText(text);
    else if (entry.GetUnit() != m_unit && m_takenUnits.Index(entry.GetUnit()) != wxNOT_FOUND)
    {
        // The field shows the unit typed, and the number as typed in it.
        SetUnit(entry.GetUnit());
        SetValueFromText(entry.GetNumberText());
        changed = true;
    }
    else
        changed = SetValueFromText(entry.GetFieldText());
    Refresh();
    PostEvent(changed ? EVT_TEXTWITHUNIT_CHANGED : EVT_TEXTWITHUNIT_ENTER);
    if (GetParent())
        NavigateWhenActive(event.GetLeaveCode() == PopupLeaveShiftTab
                               ? wxNavigationKeyEvent::IsBackward | wxNavigationKeyEvent::FromTab
                               : wxNavigationKeyEvent::IsForward | wxNavigationKeyEvent::FromTab);
}

void TextWithUnitCtrl::NavigateWhenActive(int flags)
{
    // The editor's result arrives while its window is still going away; the
    // control's window gets the keyboard back only then, and GTK would put the
    // focus back on the control at that moment. So the focus moves on once the
    // window is active again.
    auto* top = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow);
    if (top == nullptr || top->IsActive())
    {
        Navigate(flags);
        return;
    }
    if (m_navigationTarget == nullptr)
        top->Bind(wxEVT_ACTIVATE, &TextWithUnitCtrl::OnTopLevelActivate, this);
    m_navigationTarget = top;
    m_pendingNavigation = flags;
}

void TextWithUnitCtrl::OnTopLevelActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive() || m_navigationTarget == nullptr)
        return;
    m_navigationTarget->Unbind(wxEVT_ACTIVATE, &TextWithUnitCtrl::OnTopLevelActivate, this);
    m_navigationTarget = nullptr;
    const int flags = m_pendingNavigation;
    // After the toolkit has given the window's focus back to the control.
    CallAfter([this, flags] { Navigate(flags); });
}

TextWithUnitCtrl::~TextWithUnitCtrl()
{
    if (m_navigationTarget)
        m_navigationTarget->Unbind(wxEVT_ACTIVATE, &TextWithUnitCtrl::OnTopLevelActivate, this);
}
}
