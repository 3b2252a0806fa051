// A command text split for its receiver: a name followed by arguments in
// parentheses, separated by ",", such as "parameterpanel(3)"; and the two
// formatters that the senders of such texts share.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class CommandString
{
public:
    CommandString() = default;
    explicit CommandString(const wxString& text);

    void SetText(const wxString& text);
    const wxString& GetText() const { return m_text; }
    // The text before the last "(", empty when there is none.
    wxString GetName() const;
    int GetArgumentCount() const;
    wxString GetFirstArgument(const wxString& defaultText) const;
    // With exactly one argument, its leading integer (decimal, "0x" hexadecimal,
    // leading 0 octal); -1 otherwise or when nothing can be read.
    int GetIntArgument() const;
    // The leading number of an argument (0 = the first), "." as decimal point.
    double GetDoubleArgument(int index, double defaultValue) const;

private:
    void Parse();

    wxString m_text;
    wxArrayString m_items;  // the name, then the arguments
};

// The command word followed by the number in signed decimal in parentheses:
// "add2sidebar" and 196613 give "add2sidebar(196613)".
wxString FormatCommandString(const wxString& name, int number);
// The command word followed by the argument text in parentheses.
wxString FormatCommandText(const wxString& name, const wxString& argument);
