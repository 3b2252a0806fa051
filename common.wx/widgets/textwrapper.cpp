/*
 * Splits a text into lines character by character and hands each finished line to OnOutputLine,
 * calling OnNewLine between two lines but not after the last.
 */
#include "common.wx/widgets/textwrapper.h"

#include <wx/window.h>

namespace kqx
{
void TextWrapper::Wrap(wxWindow* window, const wxString& text, int widthLimit)
{
    wxString line;
    size_t lastBlank = wxString::npos;  // index into line
    for (size_t i = 0; i <= text.length(); ++i)
    {
        // The flag outlives the call, so a second Wrap on the same object begins with OnNewLine.
        if (m_newLinePending)
        {
            OnNewLine();
            m_newLinePending = false;
            line.clear();
            lastBlank = wxString::npos;
        }
        if (i == text.length() || text[i] == '\n')
        {
            OnOutputLine(line);
            m_newLinePending = true;
            if (i == text.length())
                break;
            continue;
        }
        const wxUniChar c = text[i];
        if (c == ' ')
            lastBlank = line.length();
        line += c;
        if (widthLimit >= 0 && lastBlank != wxString::npos && window &&
            window->GetTextExtent(line).GetWidth() > widthLimit)
        {
            // If "ab cd" gets too wide at "d", "ab" goes out, the blank is dropped and "cd" starts
            // the next line.
            const wxString rest = line.Mid(lastBlank + 1);
            OnOutputLine(line.Left(lastBlank));
            m_newLinePending = false;
            OnNewLine();
            line = rest;
            lastBlank = wxString::npos;
        }
    }
}
}
