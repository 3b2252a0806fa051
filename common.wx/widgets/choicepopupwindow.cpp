#include "common.wx/widgets/choicepopupwindow.h"

#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/widgets/picturebutton.h"
#include "common.wx/widgets/textsizerwrapper.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <climits>

namespace kqx
{
namespace
{
// A two-colour picture on a transparent ground: the drawing is done in colour
// on black, and every pixel left black becomes transparent.
wxBitmap ChoiceButtonImage(int size, const wxColour& colour, bool cross)
{
    wxBitmap bitmap(size, size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(colour, size / 6 + 1));
        if (cross)
        {
            dc.DrawLine(size / 5, size / 5, size * 4 / 5, size * 4 / 5);
            dc.DrawLine(size * 4 / 5, size / 5, size / 5, size * 4 / 5);
        }
        else
        {
            dc.DrawLine(size / 6, size / 2, size * 5 / 12, size * 3 / 4);
            dc.DrawLine(size * 5 / 12, size * 3 / 4, size * 5 / 6, size / 5);
        }
    }
    wxImage image = bitmap.ConvertToImage();
    image.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, image.GetRed(x, y) || image.GetGreen(x, y) || image.GetBlue(x, y) ? 255 : 0);
    return wxBitmap(image);
}

// Pulls the window into the client area of the display that shows the
// reference window (else its own display): right and bottom first, so that
// left and top win for a window larger than the area.
void KeepChoicePopupOnDisplay(wxWindow* window, wxWindow* reference)
{
    int index = wxDisplay::GetFromWindow(reference ? reference : window);
    if (index == wxNOT_FOUND)
        index = wxDisplay::GetFromWindow(window);
    if (index == wxNOT_FOUND)
        index = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(index)).GetClientArea();
    wxRect rect = window->GetScreenRect();
    if (area.Contains(rect))
        return;
    if (rect.GetRight() > area.GetRight())
        rect.x = area.GetRight() - rect.width + 1;
    if (rect.GetBottom() > area.GetBottom())
        rect.y = area.GetBottom() - rect.height + 1;
    rect.x = std::max(rect.x, area.x);
    rect.y = std::max(rect.y, area.y);
    window->Move(rect.GetPosition());
}
}

wxIMPLEMENT_DYNAMIC_CLASS(ChoicePopupWindow, PopupWindow);

wxBEGIN_EVENT_TABLE(ChoicePopupWindow, PopupWindow)
    EVT_BUTTON(ChoicePopupWindow::IdOk, ChoicePopupWindow::OnOkButton)
    EVT_BUTTON(ChoicePopupWindow::IdCancel, ChoicePopupWindow::OnCancelButton)
    EVT_SHOW(ChoicePopupWindow::OnShowPopup)
    EVT_ACTIVATE(ChoicePopupWindow::OnActivatePopup)
    EVT_PAINT(ChoicePopupWindow::OnPaint)
wxEND_EVENT_TABLE()

ChoicePopupWindow::ChoicePopupWindow() = default;

ChoicePopupWindow::ChoicePopupWindow(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id,
                                     const wxPoint& position, const wxSize& size, long style, const wxString& name)
    : PopupWindow(parent, id, position, size, style, name), m_anchor(position)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    const int32_t number = settings.GetValue("value").ToLong(0);
    int selection = number;
    wxArrayString choices;
    if (settings.Has("value_table"))
    {
        m_valueTable.Parse(settings.GetString("value_table", wxString()));
        m_valueTable.RemoveOutside(settings.GetLong("limit_lo", INT32_MIN), settings.GetLong("limit_hi", INT32_MAX));
        // The current number stays selectable even outside the limits.
        m_valueTable.Add(number, wxString());
        m_valueTable.ListEntries(choices, settings.GetString("value_table_generate_template", wxString()));
        selection = m_valueTable.GetIndex(number);
        m_usesValueTable = true;
    }
    else if (settings.Has("choice_list"))
    {
        CsvString::Split(settings.GetString("choice_list", wxString()), choices, ",", "\"");
        if (settings.Has("choice_start_key"))
        {
            const wxString key = settings.GetText("choice_start_key", wxString()).Upper();
            for (size_t i = 0; i < choices.size(); ++i)
                if (choices[i].Upper().StartsWith(key))
                {
                    selection = static_cast<int>(i);
                    break;
                }
        }
    }
    else
        choices.Add(settings.GetValue("value").ToString(wxString()));

    m_list = new wxComboBox(this, IdList, wxString(), wxDefaultPosition, size, choices,
                            wxBORDER_NONE | wxWANTS_CHARS | wxCB_READONLY, wxDefaultValidator, "choice");
    // The opener may be narrower than the longest choice: the list widens so
    // that no choice is cut.
    m_list->SetMinSize(
        wxSize(std::max(size.GetWidth(), m_list->GetBestSize().GetWidth()), m_list->GetMinSize().GetHeight()));
    const int h = m_list->GetSize().GetHeight();
    const int imageSize = h > 22 ? 16 : 10;
    auto* ok = new wxBitmapButton(this, IdOk, ChoiceButtonImage(imageSize, wxColour(0, 192, 0), false),
                                  wxDefaultPosition, wxSize(h, h), wxBORDER_SIMPLE | wxBU_AUTODRAW,
                                  wxDefaultValidator, "button");
    auto* cancel = new wxBitmapButton(this, IdCancel, ChoiceButtonImage(imageSize, wxColour(255, 0, 0), true),
                                      wxDefaultPosition, wxSize(h, h), wxBORDER_SIMPLE | wxBU_AUTODRAW,
                                      wxDefaultValidator, "button");
    ok->SetMinSize(wxSize(h, h));
    cancel->SetMinSize(wxSize(h, h));
    FitButtonToItsPicture(ok);
    FitButtonToItsPicture(cancel);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 0, wxLEFT, 1);
    row->AddSpacer(5);
    row->Add(ok, 0);
    row->Add(cancel, 0);

    m_list->Bind(wxEVT_KEY_DOWN, &ChoicePopupWindow::OnListKeyDown, this);
    m_list->Bind(wxEVT_CHAR, &ChoicePopupWindow::OnListChar, this);
    m_list->Bind(wxEVT_COMBOBOX_DROPDOWN, &ChoicePopupWindow::OnListDropDown, this);
    m_list->Bind(wxEVT_COMBOBOX_CLOSEUP, &ChoicePopupWindow::OnListCloseUp, this);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->AddSpacer(5);
    m_mainSizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    const wxString help = settings.GetText("helptext", wxString());
    if (!help.empty())
        m_mainSizer->Add(CreateWrappedTextSizer(this, help), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    m_mainSizer->AddSpacer(5);

    if (selection >= 0 && selection < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(selection);
    m_dropDownPending = settings.GetBool("show_drop_down_list", false);

    SetSizer(m_mainSizer);
    Reposition();
}

void ChoicePopupWindow::MoveTo(const wxPoint& screenPosition)
{
    m_anchor = screenPosition;
    Reposition();
}

void ChoicePopupWindow::Reposition()
{
    if (m_mainSizer == nullptr)
        return;
    Fit();
    Layout();
    // Placed from the list's place in the window rather than from its screen
    // position, which the toolkit knows only once the window is mapped.
    const wxPoint position = m_anchor - m_list->GetPosition() - GetClientAreaOrigin();
    if (position != GetPosition())
        Move(position);
    KeepChoicePopupOnDisplay(this, GetParent());
    Refresh();
}

void ChoicePopupWindow::StartWithKey(wxKeyEvent& event)
{
    const wxChar c = event.GetUnicodeKey();
    if (c == WXK_NONE || m_list == nullptr)
        return;
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetString(i).StartsWith(wxString(c)))
        {
            m_list->SetSelection(static_cast<int>(i));
            return;
        }
}

int ChoicePopupWindow::GetSelectedNumber() const
{
    const int position = m_list ? m_list->GetSelection() : 0;
    if (m_usesValueTable)
        return m_valueTable.GetNumberAt(position);
    return position;
}

void ChoicePopupWindow::AcceptSelection(int leaveCode)
{
    Accept(kq::TypedValue(static_cast<int>(GetSelectedNumber())), leaveCode);
}

void ChoicePopupWindow::OnOkButton(wxCommandEvent&)
{
    m_list->SetFocus();
    AcceptSelection(PopupLeaveReturn);
}

void ChoicePopupWindow::OnCancelButton(wxCommandEvent&)
{
    Cancel();
}

bool ChoicePopupWindow::TypeKey(wxKeyEvent& event)
{
    if (event.GetEventType() == wxEVT_KEY_DOWN)
        return LeaveWithKey(event);
    return event.GetEventType() == wxEVT_CHAR && SelectNextByLetter(event.GetUnicodeKey());
}

bool ChoicePopupWindow::LeaveWithKey(const wxKeyEvent& event)
{
    const int c = event.GetUnicodeKey();
    const int k = event.GetKeyCode();
    if (c == WXK_ESCAPE || k == WXK_ESCAPE || (k == WXK_F4 && event.AltDown()))
        Cancel();
    else if (c == WXK_RETURN || k == WXK_RETURN || k == WXK_NUMPAD_ENTER)
        AcceptSelection(PopupLeaveReturn);
    else if (c == WXK_TAB || k == WXK_TAB)
        AcceptSelection(event.ShiftDown() ? PopupLeaveShiftTab : PopupLeaveTab);
    else
        return false;
    return true;
}

bool ChoicePopupWindow::SelectNextByLetter(wxChar c)
{
    if (c < 32 || c == WXK_DELETE || m_list == nullptr)
        return false;
    const int start = m_list->GetSelection() + 1;
    const int count = static_cast<int>(m_list->GetCount());
    for (int step = 0; step < count; ++step)
    {
        const int i = (start + step) % count;
        if (m_list->GetString(i).Upper().StartsWith(wxString(c).Upper()))
        {
            m_list->SetSelection(i);
            break;
        }
    }
    return true;
}

void ChoicePopupWindow::OnListKeyDown(wxKeyEvent& event)
{
    if (LeaveWithKey(event) && (event.GetKeyCode() == WXK_TAB || event.GetUnicodeKey() == WXK_TAB))
        return;
    event.Skip();
}

void ChoicePopupWindow::OnListChar(wxKeyEvent& event)
{
    // A read-only list has no text to type into; its first-letter search is
    // the toolkit's own. The character must not travel on to the popup window,
    // which would take it for a key that cancels.
    if (!SelectNextByLetter(event.GetUnicodeKey()))
        event.Skip();
}

void ChoicePopupWindow::OnShowPopup(wxShowEvent& event)
{
    if (event.IsShown() && m_list)
        m_list->SetFocus();
    event.Skip();
}

void ChoicePopupWindow::OnActivatePopup(wxActivateEvent& event)
{
    if (event.GetActive())
    {
        if (m_dropDownPending && IsShown())
        {
            // The list drops down once the popup has the keyboard: here,
            // while the toolkit still handles the event that gave it, which
            // the toolkit's menu needs to open (later it warns of a popup
            // without a trigger event).
            m_dropDownPending = false;
            m_listDropped = true;
            m_list->Popup();
        }
        event.Skip();
        return;
    }
    if (IsBeingDeleted())
    {
        event.Skip();
        return;
    }
    // The toolkit's drop-down list takes the keyboard from the popup while it
    // is open; that is no reason to cancel. Whether the list has just opened
    // is known only after this round of events.
    CallAfter([this] {
        if (!IsBeingDeleted() && !m_listDropped)
            Cancel();
    });
}

void ChoicePopupWindow::OnListDropDown(wxCommandEvent& event)
{
    m_listDropped = true;
    event.Skip();
}

void ChoicePopupWindow::OnListCloseUp(wxCommandEvent& event)
{
    m_listDropped = false;
    event.Skip();
    // Back from the list: the popup takes the keyboard again; when another
    // window has taken it meanwhile, the popup is cancelled as usual.
    CallAfter([this] {
        if (IsBeingDeleted())
            return;
        Raise();
        m_list->SetFocus();
    });
}

void ChoicePopupWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxRect(GetClientSize()));
}

ChoicePopupWindow* ShowChoicePopup(const kq::PropertyMap& settings, wxWindow* parent, const wxPoint& position,
                                   const wxSize& size)
{
    auto* popup = new ChoicePopupWindow(settings, parent, wxID_ANY, position, size, wxBORDER_NONE,
                                        "kqxChoicePopupWindowNameStr");
    popup->Show(true);
    return popup;
}
}
