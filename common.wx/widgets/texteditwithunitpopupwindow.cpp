#include "common.wx/widgets/texteditwithunitpopupwindow.h"

#include "common.wx/widgets/picturebutton.h"
#include "common.wx/widgets/textsizerwrapper.h"
#include "common.wx/widgets/textvalidator.h"
#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>

#include <dlfcn.h>

namespace kqx
{
namespace
{
wxBitmap TransparentBitmap(int size, const std::function<void(wxDC&)>& draw)
{
    wxImage image(size, size);
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    std::fill(alpha, alpha + size * size, 0);
    wxBitmap bitmap(image);
    {
        wxMemoryDC dc(bitmap);
        draw(dc);
    }
    // Drawing leaves the alpha of the touched pixels alone; give them full cover.
    wxImage drawn = bitmap.ConvertToImage();
    if (!drawn.HasAlpha())
        drawn.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (drawn.GetRed(x, y) || drawn.GetGreen(x, y) || drawn.GetBlue(x, y))
                drawn.SetAlpha(x, y, 255);
            else
                drawn.SetAlpha(x, y, 0);
    return wxBitmap(drawn);
}

wxBitmap CheckMark(int size)
{
    return TransparentBitmap(size, [size](wxDC& dc) {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(0x00, 0xC0, 0x00), size / 6 + 1));
        dc.DrawLine(size / 6, size / 2, size * 5 / 12, size * 3 / 4);
        dc.DrawLine(size * 5 / 12, size * 3 / 4, size * 5 / 6, size / 5);
    });
}

wxBitmap Cross(int size)
{
    return TransparentBitmap(size, [size](wxDC& dc) {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(0xff, 0x00, 0x00), size / 6 + 1));
        dc.DrawLine(size / 5, size / 5, size * 4 / 5, size * 4 / 5);
        dc.DrawLine(size * 4 / 5, size / 5, size / 5, size * 4 / 5);
    });
}

// A click this soon after the one or the key that opened the editor, or
// after the editor appeared, belongs to the same gesture: a hand clicks twice
// within it, and a user who means to place the caret first looks at the
// editor that has appeared.
constexpr int32_t OpeningGestureMs = 1000;

// The time of the input event the toolkit is handling now (the server's
// time); none outside an input event's handling.
std::optional<uint32_t> CurrentInputTime()
{
    using CurrentEventTime = uint32_t (*)();
    static const auto currentEventTime =
        reinterpret_cast<CurrentEventTime>(dlsym(RTLD_DEFAULT, "gtk_get_current_event_time"));
    const uint32_t time = currentEventTime ? currentEventTime() : 0;
    if (time == 0)
        return std::nullopt;
    return time;
}

// The X server's time now, asked through the window; none when the window
// is not an X window or the toolkit's functions are missing.
std::optional<uint32_t> ServerTimeNow(wxWindow* window)
{
    using GetWindow = void* (*)(void*);
    using TypeFunction = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using ServerTime = uint32_t (*)(void*);
    static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto x11WindowType = reinterpret_cast<TypeFunction>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto serverTime = reinterpret_cast<ServerTime>(dlsym(RTLD_DEFAULT, "gdk_x11_get_server_time"));
    if (!getWindow || !x11WindowType || !isA || !serverTime || window->GetHandle() == nullptr)
        return std::nullopt;
    void* gdkWindow = getWindow(window->GetHandle());
    if (gdkWindow == nullptr || !isA(gdkWindow, x11WindowType()))
        return std::nullopt;
    const uint32_t time = serverTime(gdkWindow);
    if (time == 0)
        return std::nullopt;
    return time;
}

wxBitmap ExclamationIcon()
{
    wxBitmap bitmap(16, 14);
    wxMemoryDC dc(bitmap);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxRED, 2));
    dc.DrawRectangle(1, 1, 15, 13);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(7, 3, 2, 6);
    dc.DrawRectangle(7, 10, 2, 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
}

wxIMPLEMENT_DYNAMIC_CLASS(TextEditWithUnitPopupWindow, PopupWindow);

wxBEGIN_EVENT_TABLE(TextEditWithUnitPopupWindow, PopupWindow)
    EVT_BUTTON(TextEditWithUnitPopupWindow::IdCancel, TextEditWithUnitPopupWindow::OnCancelButton)
    EVT_BUTTON(TextEditWithUnitPopupWindow::IdOk, TextEditWithUnitPopupWindow::OnOkButton)
    EVT_SHOW(TextEditWithUnitPopupWindow::OnShowEditor)
    EVT_TEXT(TextEditWithUnitPopupWindow::IdText, TextEditWithUnitPopupWindow::OnTextChanged)
    EVT_PAINT(TextEditWithUnitPopupWindow::OnPaint)
wxEND_EVENT_TABLE()

TextEditWithUnitPopupWindow::TextEditWithUnitPopupWindow() = default;

TextEditWithUnitPopupWindow::TextEditWithUnitPopupWindow(const kq::PropertyMap& settings, wxWindow* parent,
                                                         wxWindowID id, const wxPoint& position, const wxSize& size,
                                                         long style, const wxValidator& validator,
                                                         const wxString& name)
    : PopupWindow(parent, id, position, size, style, name), m_reference(position)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxString unit = settings.GetText("unit", wxString());
    const int unitWidth = unit.empty() ? 0 : GetTextExtent(unit).GetWidth();

    m_text = new wxTextCtrl(this, IdText, settings.GetText("value", wxString()), wxDefaultPosition,
                            wxSize(std::max(size.GetWidth() - unitWidth, 10), size.GetHeight()),
                            wxBORDER_NONE | wxWANTS_CHARS | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB, validator, "text");
    const int h = m_text->GetSize().GetHeight();

    const int imageSize = h >= 22 ? 16 : 10;
    auto* ok = new wxBitmapButton(this, IdOk, CheckMark(imageSize), wxDefaultPosition, wxSize(h, h),
                                  wxBORDER_SIMPLE | wxBU_AUTODRAW, wxDefaultValidator, "button");
    auto* cancel = new wxBitmapButton(this, IdCancel, Cross(imageSize), wxDefaultPosition, wxSize(h, h),
                                      wxBORDER_SIMPLE | wxBU_AUTODRAW, wxDefaultValidator, "button");
    ok->SetMinSize(wxSize(h, h));
    cancel->SetMinSize(wxSize(h, h));
    FitButtonToItsPicture(ok);
    FitButtonToItsPicture(cancel);

    row->Add(m_text, 0, wxLEFT, 1);
    if (unitWidth != 0)
    {
        // GTK draws a static text at its top: the label keeps its own height and
        // the row centres it; the frame rectangle paints the field's colour behind it.
        m_unit = new wxStaticText(this, IdUnit, unit, wxDefaultPosition, wxSize(unitWidth, -1),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
        m_unit->SetBackgroundColour(m_text->GetBackgroundColour());
        m_unit->SetForegroundColour(m_text->GetForegroundColour());
        row->Add(m_unit, 0, wxRIGHT | wxALIGN_CENTRE_VERTICAL, 5);
    }
    else
        row->AddSpacer(5);
    row->Add(ok, 0);
    row->Add(cancel, 0);

    m_text->Bind(wxEVT_KILL_FOCUS, &TextEditWithUnitPopupWindow::OnTextKillFocus, this);
    m_text->Bind(wxEVT_KEY_DOWN, &TextEditWithUnitPopupWindow::OnTextKeyDown, this);
    m_text->Bind(wxEVT_SET_FOCUS, &TextEditWithUnitPopupWindow::OnTextSetFocus, this);
    m_text->Bind(wxEVT_LEFT_DOWN, &TextEditWithUnitPopupWindow::OnTextClick, this);
    m_text->Bind(wxEVT_LEFT_DCLICK, &TextEditWithUnitPopupWindow::OnTextClick, this);
    const long end = m_text->GetLastPosition();
    if (settings.GetBool("selectall", false))
    {
        KeepSelection(0, end);
        m_openedAt = CurrentInputTime();
    }
    else
    {
        KeepSelection(end, end);
        m_typed = true;
    }

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->AddSpacer(5);
    m_mainSizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    m_messageRow = new wxBoxSizer(wxHORIZONTAL);
    auto* icon = new wxStaticBitmap(this, wxID_ANY, ExclamationIcon(), wxDefaultPosition, wxSize(16, 14), 0,
                                    "staticBitmap");
    icon->SetBackgroundColour(*wxRED);
    m_messageRow->Add(icon, 0, wxLEFT | wxALIGN_CENTRE_VERTICAL, 2);
    m_messageRow->AddSpacer(5);
    m_message = new wxStaticText(this, wxID_ANY, "!", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_message->SetForegroundColour(*wxWHITE);
    m_message->SetBackgroundColour(*wxRED);
    // The band keeps room beside its longest line as beside the icon: a font
    // drawn a little wider than it measures would lose its last letters at
    // the band's edge.
    m_messageRow->Add(m_message, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 5);
    m_mainSizer->Add(m_messageRow, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);
    m_messageShown = false;

    if (settings.Has("helptext"))
        m_mainSizer->Add(CreateWrappedTextSizer(this, settings.GetText("helptext", wxString())), 0,
                         wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);
    m_mainSizer->AddSpacer(5);
    SetSizer(m_mainSizer);
    Relayout();
}

wxString TextEditWithUnitPopupWindow::GetMessage() const
{
    return m_message ? m_message->GetLabel() : wxString();
}

void TextEditWithUnitPopupWindow::MoveTo(const wxPoint& screenPosition)
{
    m_reference = screenPosition;
    Relayout();
}

void TextEditWithUnitPopupWindow::StartWithKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F2)
    {
        KeepSelection(0, m_text->GetLastPosition());
        return;
    }
    const wxChar c = event.GetUnicodeKey();
    if (c == WXK_NONE)
        return;
    m_typed = true;
    m_text->ChangeValue(wxString(c));
    KeepSelection(1, 1);
}

bool TextEditWithUnitPopupWindow::TypeKey(wxKeyEvent& event)
{
    if (event.GetEventType() == wxEVT_KEY_DOWN)
    {
        if (!EraseWithKey(event.GetKeyCode()))
            return LeaveWithKey(event);
        m_typed = true;
        return true;
    }
    const wxChar c = event.GetUnicodeKey();
    if (event.GetEventType() != wxEVT_CHAR || c == WXK_NONE || c < WXK_SPACE || c == WXK_DELETE)
        return false;
    TypeText(wxString(c));
    return true;
}

void TextEditWithUnitPopupWindow::TypeText(const wxString& text)
{
    m_typed = true;
    RestoreKeptSelection();
    m_text->WriteText(text);
    // The caret stays behind the text when the field takes the focus.
    const long caret = m_text->GetInsertionPoint();
    KeepSelection(caret, caret);
}

void TextEditWithUnitPopupWindow::TakeBackTheKeyboard()
{
    // Nothing typed yet: the whole value stays selected, so that typing
    // replaces it, whatever the field's selection became while it was
    // without the keyboard.
    if (!m_typed)
        KeepSelection(0, m_text->GetLastPosition());
    FocusTextKeepingSelection();
    PopupWindow::TakeBackTheKeyboard();
}

bool TextEditWithUnitPopupWindow::EraseWithKey(int keyCode)
{
    if (keyCode != WXK_BACK && keyCode != WXK_DELETE)
        return false;
    RestoreKeptSelection();
    long from = 0, to = 0;
    m_text->GetSelection(&from, &to);
    if (from == to && keyCode == WXK_BACK)
        from = std::max(from - 1, 0L);
    else if (from == to)
        to = std::min(to + 1, m_text->GetLastPosition());
    m_text->Remove(from, to);
    KeepSelection(from, from);
    return true;
}

void TextEditWithUnitPopupWindow::KeepSelection(long from, long to)
{
    m_text->SetSelection(from, to);
    m_keepFrom = from;
    m_keepTo = to;
}

void TextEditWithUnitPopupWindow::FocusTextKeepingSelection()
{
    // A selection still waiting for the focus stays the one to restore.
    if (m_keepFrom < 0)
    {
        long from = 0, to = 0;
        m_text->GetSelection(&from, &to);
        KeepSelection(from, to);
    }
    m_text->SetFocus();
}

void TextEditWithUnitPopupWindow::OnTextSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // GTK selects a whole entry that takes the focus from the keyboard or the
    // window's activation; the editor keeps the selection it was given instead.
    CallAfter([this] { RestoreKeptSelection(); });
}

void TextEditWithUnitPopupWindow::RestoreKeptSelection()
{
    if (m_keepFrom < 0)
        return;
    m_text->SetSelection(m_keepFrom, m_keepTo);
    m_keepFrom = m_keepTo = -1;
}

void TextEditWithUnitPopupWindow::OnOkButton(wxCommandEvent&)
{
    FocusTextKeepingSelection();
    Finish(PopupLeaveReturn);
}

void TextEditWithUnitPopupWindow::OnCancelButton(wxCommandEvent&)
{
    Cancel();
}

void TextEditWithUnitPopupWindow::OnShowEditor(wxShowEvent& event)
{
    if (event.IsShown())
    {
        FocusTextKeepingSelection();
        // A busy program shows the editor well after the click that asked
        // for it: the user's next click may come before it appears.
        if (m_openedAt)
            if (const std::optional<uint32_t> shown = ServerTimeNow(this);
                shown && static_cast<int32_t>(*shown - *m_openedAt) > 0)
                m_openedAt = shown;
    }
    event.Skip();
}

bool TextEditWithUnitPopupWindow::UpdateValidation()
{
    auto* validator = dynamic_cast<TextValidator*>(m_text->GetValidator());
    wxString message;
    bool valid = true;
    if (validator)
    {
        const int code = validator->CheckText(m_text->GetValue());
        if (code != ValidationOk)
        {
            message = validator->GetMessage(code);
            valid = false;
        }
    }
    m_message->SetLabel(message);
    m_messageShown = !valid;
    Relayout();
    return valid;
}

void TextEditWithUnitPopupWindow::Finish(int leaveCode)
{
    if (UpdateValidation())
    {
        Accept(kq::TypedValue(m_text->GetValue()), leaveCode);
        return;
    }
    Relayout();
}

void TextEditWithUnitPopupWindow::OnTextChanged(wxCommandEvent&)
{
    auto* validator = dynamic_cast<TextValidator*>(m_text->GetValidator());
    const int code = validator ? validator->CheckText(m_text->GetValue()) : ValidationOk;
    // While typing only a text that has become too long speaks up at once;
    // other messages wait until the user tries to finish, then follow every change.
    if (!m_messageShown && code != ValidationTooLong)
        return;
    UpdateValidation();
    Relayout();
}

bool TextEditWithUnitPopupWindow::LeaveWithKey(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_ESCAPE || (code == WXK_F4 && (event.ControlDown() || event.AltDown())))
        Cancel();
    else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER)
        Finish(PopupLeaveReturn);
    else if (code == WXK_TAB)
        Finish(event.ShiftDown() ? PopupLeaveShiftTab : PopupLeaveTab);
    else
        return false;
    return true;
}

void TextEditWithUnitPopupWindow::OnTextKeyDown(wxKeyEvent& event)
{
    // A key that comes after the field took the focus but before its
    // selection was given back (GTK selects the whole entry on focus) acts on
    // the editor's selection, not the toolkit's: the first typed character
    // would be replaced otherwise.
    RestoreKeptSelection();
    const int code = event.GetKeyCode();
    if (code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT)
        m_typed = true;
    if (LeaveWithKey(event) && event.GetKeyCode() == WXK_TAB)
        return;
    event.Skip();
}

void TextEditWithUnitPopupWindow::OnTextClick(wxMouseEvent& event)
{
    // The editor opened with its value selected, so that typing replaces it.
    // A click that follows the opening one within a hand's gap, or comes
    // while the editor appears, reaches the editor only when the program was
    // quick to open it: it belongs to the opening gesture and leaves the value
    // selected, or typing after it would depend on the program's speed. Once
    // the user has typed, or later, a click places the caret.
    const uint32_t clickTime = static_cast<uint32_t>(event.GetTimestamp());
    if (!m_typed && m_openedAt && static_cast<int32_t>(clickTime - *m_openedAt) < OpeningGestureMs)
    {
        FocusTextKeepingSelection();
        return;
    }
    event.Skip();
}

void TextEditWithUnitPopupWindow::OnTextKillFocus(wxFocusEvent&)
{
    // Deliberately not skipped: the editor ends through its own keys, buttons
    // and its deactivation, not because the field lost the focus to a button.
}

void TextEditWithUnitPopupWindow::Relayout()
{
    if (m_mainSizer == nullptr)
        return;
    if (m_mainSizer->IsShown(m_messageRow) != m_messageShown)
        Refresh();
    m_mainSizer->Show(m_messageRow, m_messageShown);
    m_mainSizer->Layout();
    Fit();
    Layout();
    // Placed from the field's place in the window rather than from its screen
    // position, which the toolkit knows only once the window is mapped.
    const wxPoint position = m_reference - m_text->GetPosition() - GetClientAreaOrigin();
    if (position != GetPosition())
        Move(position);
    kqx::KeepOnDisplay(this, GetParent());

    m_frameRect = wxRect(m_text->GetPosition(), m_text->GetSize()).Inflate(1);
    if (m_unit)
        m_frameRect.SetRight(m_unit->GetRect().GetRight() + 1);
    Refresh();
}

void TextEditWithUnitPopupWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect client(GetClientSize());
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(client);
    if (m_frameRect.width > 0 && m_frameRect.height > 0)
    {
        dc.SetBrush(wxBrush(m_text->GetBackgroundColour()));
        dc.DrawRectangle(m_frameRect);
    }
    if (m_messageShown)
    {
        wxRect rect(m_messageRow->GetPosition(), m_messageRow->GetSize());
        rect.Inflate(0, 2);
        dc.SetBrush(*wxRED_BRUSH);
        dc.SetPen(*wxRED_PEN);
        dc.DrawRectangle(rect);
    }
}
}
