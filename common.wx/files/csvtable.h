// CSV text in memory: fields are added line by line, or lines are read back
// with their fields.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace kqx
{
class CsvString;

class CsvTable
{
public:
    // Separator ",", line separator a line feed, quote CsvString::DefaultQuote().
    CsvTable();
    CsvTable(const wxString& separator, const wxString& lineSeparator, const wxString& quote);
    virtual ~CsvTable() = default;

    virtual void Clear() = 0;
    virtual void AddField(const wxString& text) = 0;
    virtual void NewLine() = 0;
    virtual void AddLine(const CsvString& line) = 0;
    virtual const wxString& GetText() const = 0;
    // False at the end of the text.
    virtual bool ReadFields(wxArrayString& fields) = 0;
    virtual wxString ReadLine() = 0;

    void SetSeparator(const wxString& separator) { m_separator = separator; }
    void SetLineSeparator(const wxString& lineSeparator) { m_lineSeparator = lineSeparator; }
    void SetQuote(const wxString& quote) { m_quote = quote; }

protected:
    wxString m_separator;
    wxString m_lineSeparator;
    wxString m_quote;
};
}
