// A borderless note in tool-tip colours that an item places next to itself
// inside its top-level window. It takes no input and stays until its owner
// destroys it.
#pragma once
#include <wx/arrstr.h>
#include <wx/window.h>

namespace kqx
{
class TipWindow : public wxWindow
{
public:
    TipWindow() = default;
    // The rectangle is in the parent's client coordinates; all zeros means the
    // parent's client area.
    TipWindow(wxWindow* parent, const wxString& text, const wxRect& rect);

    // One line per line feed; sizes the window to the text.
    void SetText(const wxString& text);
    const wxArrayString& GetLines() const { return m_lines; }

private:
    void Place(wxWindow* parent, const wxRect& rect);
    void OnPaint(wxPaintEvent& event);

    wxArrayString m_lines;
    int m_lineHeight = 0;

    wxDECLARE_CLASS(TipWindow);
    wxDECLARE_EVENT_TABLE();
};
}
