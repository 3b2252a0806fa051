// CSV text in one string, written from its end and read from a position.
#pragma once
#include "common.wx/files/csvtable.h"

namespace kqx
{
class CsvTableSequential : public CsvTable
{
public:
    CsvTableSequential() = default;
    explicit CsvTableSequential(const wxString& text);
    CsvTableSequential(const wxString& separator, const wxString& lineSeparator, const wxString& quote);
    CsvTableSequential(const wxString& text, const wxString& separator, const wxString& lineSeparator,
                       const wxString& quote);

    // Empties the text; the read position stays.
    void Clear() override;
    // The separator unless at the start of a line, then the field escaped and
    // quoted (also when it holds a character of the line separator).
    void AddField(const wxString& text) override;
    void NewLine() override;
    void AddLine(const CsvString& line) override;
    const wxString& GetText() const override { return m_text; }
    bool ReadFields(wxArrayString& fields) override;
    // The text up to the next line separator outside quotes.
    wxString ReadLine() override;
    bool IsAtEnd() const { return m_position >= m_text.length(); }

private:
    wxString m_text;
    bool m_lineStart = true;
    size_t m_position = 0;
};
}
