/*
 * Draws a note of one or more lines as a child of the top-level window, so that the item it
 * belongs to does not clip it. SetText splits the text and sizes the window, Place then puts a
 * window of that size next to the item, and OnPaint draws the stored lines at the line height
 * SetText measured.
 */
#include "common.wx/widgets/tipwindow.h"

#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace kqx
{
wxIMPLEMENT_CLASS(TipWindow, wxWindow);

wxBEGIN_EVENT_TABLE(TipWindow, wxWindow)
    EVT_PAINT(TipWindow::OnPaint)
wxEND_EVENT_TABLE()

TipWindow::TipWindow(wxWindow* parent, const wxString& text, const wxRect& rect)
    : wxWindow(GetTopLevelParent(parent), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel")
{
    Disable();
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    // Place reads the size set here, and SetText also moves the window to 0,0, so the text has to
    // come first.
    SetText(text);
    Place(parent, rect);
    Show();
}

void TipWindow::SetText(const wxString& text)
{
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    m_lines.clear();
    m_lineHeight = 0;
    int widest = 0;
    wxString line;
    bool breakAtBlank = false;
    auto measure = [&] {
        const wxSize extent = dc.GetTextExtent(line);
        widest = std::max(widest, extent.GetWidth());
        m_lineHeight = std::max(m_lineHeight, extent.GetHeight());
        return extent.GetWidth();
    };
    for (size_t i = 0;; ++i)
    {
        if (i == text.length() || text[i] == '\n')
        {
            measure();
            m_lines.push_back(line);
            if (i == text.length())
                break;
            line.clear();
            breakAtBlank = false;
            continue;
        }
        const wxUniChar c = text[i];
        if ((c == ' ' || c == '\t') && breakAtBlank)
        {
            m_lines.push_back(line);
            line.clear();
            breakAtBlank = false;
            continue;
        }
        line += c;
        // Past 32000 pixels the next blank or tab ends the line and is dropped; without one the
        // line keeps growing.
        if (measure() > 32000)
            breakAtBlank = true;
    }
    const wxSize size(widest + 8, m_lineHeight * static_cast<int>(m_lines.size()) + 8);
    SetSize(0, 0, size.GetWidth(), size.GetHeight());
    SetClientSize(size);
}

void TipWindow::Place(wxWindow* parent, const wxRect& given)
{
    wxWindow* top = GetParent();
    wxRect rect = given;
    if (rect == wxRect())
        rect = wxRect(parent->GetClientAreaOrigin(), parent->GetClientSize());
    rect.Inflate(20);
    // The detour over screen positions turns the item's coordinates into those of the top-level
    // window, which Move expects.
    rect.Offset(parent->ClientToScreen(wxPoint(0, 0)) - top->ClientToScreen(wxPoint(0, 0)));
    const wxSize tip = GetSize();
    const wxSize client = top->GetClientSize();
    int x = rect.x;
    int y = rect.y + rect.height - 1;
    // With no offset, an item at 100,50 sized 80x20 grows to 80,30 sized 120x60, so y is 89. A tip
    // 25 high in a client area 110 high would end at 114; as 25 is less than 30 it goes above, to
    // y 5.
    if (client.GetHeight() < y + tip.GetHeight() && tip.GetHeight() < rect.y)
        y = rect.y - tip.GetHeight();
    if (client.GetWidth() < x + tip.GetWidth())
        x = client.GetWidth() - tip.GetWidth();
    Move(x, y);
}

void TipWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.DrawRectangle(wxRect(GetClientSize()));
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetTextBackground(GetBackgroundColour());
    int y = 3;
    for (const wxString& line : m_lines)
    {
        dc.DrawText(line, 3, y);
        y += m_lineHeight;
    }
}
}
