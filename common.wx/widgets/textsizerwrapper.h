// Wraps a text into a vertical sizer: one static text per line, a small
// spacer of one character height for an empty line.
#pragma once
#include "common.wx/widgets/textwrapper.h"

class wxBoxSizer;
class wxWindow;

namespace kqx
{
class TextSizerWrapper : public TextWrapper
{
public:
    explicit TextSizerWrapper(wxWindow* window) : m_window(window) {}
    // Creates the vertical sizer and fills it; the caller owns the sizer.
    wxBoxSizer* CreateSizer(const wxString& text, int widthLimit);

protected:
    void OnOutputLine(const wxString& line) override;

private:
    wxWindow* m_window;
    wxBoxSizer* m_sizer = nullptr;
    int m_charHeight = 0;
};

// The message as a column of static texts for the window; "&" shows as itself.
wxBoxSizer* CreateWrappedTextSizer(wxWindow* window, const wxString& message);
}
