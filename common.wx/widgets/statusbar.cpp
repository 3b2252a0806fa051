/*
 * Lays out a status bar as one stretching field, then a field for each added text or gauge, then
 * the connection lamps at the right end. The list m_controls of ids and field widths decides the
 * order; each change to it is followed by UpdateFieldWidths and then LayoutFieldControls, since
 * the positions come from the new fields. Connection states and activity go into m_flash, which
 * decides the state to picture, and the bitmap is touched only when that state changes.
 */
#include "common.wx/widgets/statusbar.h"

#include "common.wx/widgets/widgettexts.h"

#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cmath>

namespace kqx
{
namespace
{
struct StatusLamp
{
    unsigned char r, g, b;
};
const StatusLamp StatusGrey{0xC0, 0xC0, 0xC0};
// One row per connection state, with the left and the right lamp: state 1 lights the right one
// red, states 2 and 3 light the left one dark and bright green, and state 0 leaves both grey.
const StatusLamp StatusLamps[4][2] = {{StatusGrey, StatusGrey},
                                      {StatusGrey, {0xFF, 0x00, 0x00}},
                                      {{0x00, 0xA0, 0x00}, StatusGrey},
                                      {{0x00, 0xFF, 0x00}, StatusGrey}};

// A text field only shows: it never takes the focus, so no caret blinks in it
// (a focused read-only entry still draws one) and the keyboard stays with the
// frame's panes. Mouse clicks still reach it.
class StatusBarTextField : public wxTextCtrl
{
public:
    StatusBarTextField(wxWindow* parent, int id, const wxSize& size)
        : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, size, wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE,
                     wxDefaultValidator, "text")
    {
        SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    // GTK records a focus asked for by the program even on a widget that
    // cannot take it, and reports it until the next focus change.
    void SetFocus() override {}

protected:
    // A text wider than the field (a drive state such as "Self-commissioning")
    // widens the field: it never shows cut.
    void DoSetValue(const wxString& value, int flags) override
    {
        wxTextCtrl::DoSetValue(value, flags);
        // Measured at each new value, but WidenFieldControl ignores a smaller width, so the field
        // grows to its longest text and stays there. A text 100 pixels wide asks for a field of
        // 116.
        if (auto* bar = dynamic_cast<StatusBar*>(GetParent()))
            bar->WidenFieldControl(GetId(), GetTextExtent(value).GetWidth() + TextFieldPadding);
    }

private:
    // The entry's own padding on both sides and the field's frame.
    static constexpr int TextFieldPadding = 16;
};
}

wxIMPLEMENT_ABSTRACT_CLASS(StatusBar, wxStatusBar);

wxBEGIN_EVENT_TABLE(StatusBar, wxStatusBar)
    EVT_SIZE(StatusBar::OnSize)
    EVT_TIMER(wxID_ANY, StatusBar::OnTimer)
wxEND_EVENT_TABLE()

StatusBar::StatusBar(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar"), m_timer(this)
{
    for (int state = 0; state < 4; ++state)
        m_icons[state] = MakeConnectionIcon(state);
    // With no controls yet this makes two fields, the stretching one and the one for the lamps.
    UpdateFieldWidths();
    m_bitmap = new wxStaticBitmap(this, wxID_ANY, m_icons[0], wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    m_bitmap->SetToolTip(GetConnectionText(0));
    SetMinHeight(15);
    LayoutFieldControls();
}

StatusBar::~StatusBar()
{
    m_timer.Stop();
}

wxBitmap StatusBar::MakeConnectionIcon(int state)
{
    wxImage image(32, 15);
    image.InitAlpha();
    // A state outside the table takes the nearest row, so 7 is drawn as 3.
    const StatusLamp* lamps = StatusLamps[std::max(0, std::min(3, state))];
    const int centres[2] = {9, 22};
    for (int y = 0; y < 15; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            // Each pixel starts black and transparent; the ring then needs only its alpha set, and
            // the inside also gets the lamp's colour.
            image.SetRGB(x, y, 0, 0, 0);
            image.SetAlpha(x, y, 0);
            for (int lamp = 0; lamp < 2; ++lamp)
            {
                // A lamp 11 pixels across, centred vertically: a black ring around the colour.
                const double d = std::hypot(x - centres[lamp], y - 7);
                // On the middle row the offsets up to 4 are coloured, 5 is ring and 6 stays
                // transparent. The lamps thus cover columns 4 to 14 and 17 to 27 and never
                // overlap.
                if (d <= 5.6)
                {
                    image.SetAlpha(x, y, 255);
                    if (d <= 4.5)
                        image.SetRGB(x, y, lamps[lamp].r, lamps[lamp].g, lamps[lamp].b);
                }
            }
        }
    }
    return wxBitmap(image);
}

wxString StatusBar::GetConnectionText(int state)
{
    switch (state)
    {
    case 0: return WidgetText::ConnectionNoDevice.GetText();
    case 1: return WidgetText::ConnectionDisconnected.GetText();
    case 2: return WidgetText::ConnectionConnected.GetText();
    case 3: return WidgetText::ConnectionActive.GetText();
    default: return wxString();
    }
}

void StatusBar::ShowPicture()
{
    // The state indexes m_icons directly, so it must lie between 0 and 3.
    const int state = m_flash.GetPictured();
    m_bitmap->SetBitmap(m_icons[state]);
    m_bitmap->SetToolTip(GetConnectionText(state));
}

void StatusBar::SetConnectionState(int state)
{
    // The picture is compared before and after, because a new state need not change what m_flash
    // pictures, and a repeated one then leaves the bitmap and its tip alone.
    const int pictured = m_flash.GetPictured();
    m_flash.SetConnectionState(state);
    if (m_flash.GetPictured() != pictured)
        ShowPicture();
}

void StatusBar::ShowConnectionState(int state)
{
    const int pictured = m_flash.GetPictured();
    m_flash.ShowConnectionState(state);
    if (m_flash.GetPictured() != pictured)
        ShowPicture();
}

void StatusBar::SignalActivity()
{
    const int pictured = m_flash.GetPictured();
    // The timer runs once per start and only when m_flash asks for it; OnTimer starts it again for
    // as long as m_flash wants another step, so it rests between flashes.
    if (m_flash.SignalActivity())
        m_timer.StartOnce(ConnectionFlash::FlashMs);
    if (m_flash.GetPictured() != pictured)
        ShowPicture();
}

void StatusBar::OnTimer(wxTimerEvent&)
{
    const int pictured = m_flash.GetPictured();
    if (m_flash.OnTimer())
        m_timer.StartOnce(ConnectionFlash::FlashMs);
    if (m_flash.GetPictured() != pictured)
        ShowPicture();
}

wxTextCtrl* StatusBar::GetTextField(int id)
{
    // The first request makes the field and later ones find it. If the id belongs to another kind
    // of window, the result is null and no second child is made.
    if (FindWindow(id) != nullptr)
        return FindTextField(id);
    wxRect field;
    GetFieldRect(0, field);
    auto* text = new StatusBarTextField(this, id, wxSize(wxDefaultCoord, field.height - 2));
    // The field is 2 pixels wider than the control, which leaves one pixel on each side once the
    // layout moves it to x + 1.
    AddFieldControl(id, text->GetSize().x + 2);
    return text;
}

wxTextCtrl* StatusBar::FindTextField(int id)
{
    return wxDynamicCast(FindWindow(id), wxTextCtrl);
}

wxGauge* StatusBar::FindGauge(int id)
{
    return wxDynamicCast(FindWindow(id), wxGauge);
}

wxGauge* StatusBar::GetGauge()
{
    if (FindWindow(GaugeId) != nullptr)
        return FindGauge(GaugeId);
    wxRect field;
    GetFieldRect(0, field);
    auto* gauge = new wxGauge(this, GaugeId, 100, wxDefaultPosition, wxSize(wxDefaultCoord, field.height - 2),
                              wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    AddFieldControl(GaugeId, gauge->GetSize().x + 2);
    return gauge;
}

void StatusBar::AddFieldControl(int id, int width)
{
    // Put in front, so the newest control stands leftmost, next to the stretching field. After
    // adding A and then B, field 1 holds B, field 2 holds A and field 3 the lamps.
    m_controls.insert(m_controls.begin(), std::make_pair(id, width));
    UpdateFieldWidths();
    LayoutFieldControls();
}

void StatusBar::WidenFieldControl(int id, int width)
{
    for (auto& entry : m_controls)
        if (entry.first == id && entry.second < width)
        {
            entry.second = width;
            // The control fills its field as when it was made.
            if (wxWindow* child = FindWindow(id); child && child != this)
                child->SetSize(wxSize(width - 2, child->GetSize().y));
            UpdateFieldWidths();
            LayoutFieldControls();
        }
}

void StatusBar::RemoveFieldControl(int id)
{
    wxWindow* child = FindWindow(id);
    // FindWindow also matches the bar's own id, and without this check the bar would delete
    // itself.
    if (child == nullptr || child == this)
        return;
    delete child;
    m_controls.erase(std::remove_if(m_controls.begin(), m_controls.end(),
                                    [id](const std::pair<int, int>& entry) { return entry.first == id; }),
                     m_controls.end());
    // The controls behind the removed one each move down by one field, so the widths and positions
    // are made anew.
    UpdateFieldWidths();
    LayoutFieldControls();
}

void StatusBar::ClearFieldControl(int id)
{
    if (wxTextCtrl* text = FindTextField(id))
    {
        // Undoes a colour set by a user of the field. The control and its field width stay, unlike
        // in RemoveFieldControl.
        text->SetBackgroundColour(GetBackgroundColour());
        text->Clear();
    }
    else if (wxGauge* gauge = FindGauge(id))
    {
        gauge->SetBackgroundColour(GetBackgroundColour());
        gauge->SetValue(0);
    }
}

std::vector<int> StatusBar::MakeFieldWidths(const std::vector<std::pair<int, int>>& controls)
{
    std::vector<int> widths;
    widths.reserve(controls.size() + 2);
    // A negative width makes the field take the space left over, while positive ones are pixels.
    // One control of width 82 gives -1, 82 and the width of the lamp field.
    widths.push_back(-1);
    for (const auto& entry : controls)
        widths.push_back(entry.second);
    widths.push_back(ConnectionFieldWidth);
    return widths;
}

void StatusBar::UpdateFieldWidths()
{
    const std::vector<int> widths = MakeFieldWidths(m_controls);
    SetFieldsCount(static_cast<int>(widths.size()), widths.data());
}

void StatusBar::LayoutFieldControls()
{
    wxRect rect;
    // The lamps' field follows the stretching field and all controls, so with two controls it is
    // number 3. The null check lets the layout run before the constructor has made the bitmap.
    if (m_bitmap != nullptr && GetFieldRect(static_cast<int>(m_controls.size()) + 1, rect))
    {
        const wxSize size = m_bitmap->GetSize();
        // Centred vertically: a bitmap 15 pixels high in a field of 23 starts 4 pixels down.
        m_bitmap->Move(rect.x + 1, rect.y + (rect.height - size.y) / 2);
    }
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        // Entry i sits in field i + 1, because field 0 is the stretching one.
        wxWindow* child = FindWindow(m_controls[i].first);
        if (child == nullptr || child == this || !GetFieldRect(static_cast<int>(i) + 1, rect))
            continue;
        const wxSize size = child->GetSize();
        child->Move(rect.x + 1, rect.y + (rect.height - size.y) / 2);
    }
}

void StatusBar::OnSize(wxSizeEvent& event)
{
    LayoutFieldControls();
    // Lets the toolkit's own size handling run as well.
    event.Skip();
}
}
