/*
 * Builds the column in two steps: the free function picks a width limit and escapes the text, then
 * CreateSizer makes the sizer before Wrap runs, because OnOutputLine appends to it.
 */
#include "common.wx/widgets/textsizerwrapper.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace kqx
{
wxBoxSizer* TextSizerWrapper::CreateSizer(const wxString& text, int widthLimit)
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    Wrap(m_window, text, widthLimit);
    return m_sizer;
}

void TextSizerWrapper::OnOutputLine(const wxString& line)
{
    if (!line.empty())
    {
        m_sizer->Add(new wxStaticText(m_window, wxID_ANY, line, wxDefaultPosition, wxDefaultSize, 0, "staticText"));
        return;
    }
    if (m_charHeight == 0)
        m_charHeight = m_window->GetCharHeight();
    m_sizer->Add(5, m_charHeight);
}

wxBoxSizer* CreateWrappedTextSizer(wxWindow* window, const wxString& message)
{
    int widthLimit = -1;
    // Only a screen of PDA class or smaller gets a limit: a width of 320 gives 295.
    if (wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA)
        widthLimit = wxSystemSettings::GetMetric(wxSYS_SCREEN_X) - 25;
    wxString text(message);
    // A static text takes a single "&" as a mnemonic mark, so "A & B" goes in as "A && B".
    text.Replace("&", "&&");
    TextSizerWrapper wrapper(window);
    return wrapper.CreateSizer(text, widthLimit);
}
}
