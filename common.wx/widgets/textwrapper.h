// Breaks a text into lines: at every line feed, and with a width limit also at
// the last blank before the limit. What a line becomes is up to the derived class.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace kqx
{
class TextWrapper
{
public:
    TextWrapper() = default;
    virtual ~TextWrapper() = default;

    // A width limit below 0 breaks at line feeds only; the window's font measures.
    void Wrap(wxWindow* window, const wxString& text, int widthLimit);

protected:
    virtual void OnOutputLine(const wxString& line) = 0;
    virtual void OnNewLine() {}

private:
    bool m_newLinePending = false;
};
}
