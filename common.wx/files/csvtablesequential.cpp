/*
 * Builds CSV text by appending to one string and reads lines back from that same string.
 * AddField() and NewLine() share m_lineStart, which decides whether a separator goes before the
 * next field. ReadFields() splits what ReadLine() takes at m_position, which writing does not
 * touch.
 */
#include "common.wx/files/csvtablesequential.h"

#include "common.wx/text/kqxcsvstring.h"

namespace kqx
{
CsvTableSequential::CsvTableSequential(const wxString& text) : m_text(text)
{
}

CsvTableSequential::CsvTableSequential(const wxString& separator, const wxString& lineSeparator,
                                       const wxString& quote)
    : CsvTable(separator, lineSeparator, quote)
{
}

CsvTableSequential::CsvTableSequential(const wxString& text, const wxString& separator,
                                       const wxString& lineSeparator, const wxString& quote)
    : CsvTable(separator, lineSeparator, quote), m_text(text)
{
}

void CsvTableSequential::Clear()
{
    m_text.clear();
    m_lineStart = true;
}

void CsvTableSequential::AddField(const wxString& text)
{
    if (!m_lineStart)
        m_text += m_separator;
    m_text += CsvString::FormatField(text, m_separator + m_lineSeparator, m_quote, m_lineStart);
    m_lineStart = false;
}

void CsvTableSequential::NewLine()
{
    m_text += m_lineSeparator;
    m_lineStart = true;
}

void CsvTableSequential::AddLine(const CsvString& line)
{
    if (!m_lineStart)
        NewLine();
    for (const wxString& field : line.GetFields())
        AddField(field);
    NewLine();
}

bool CsvTableSequential::ReadFields(wxArrayString& fields)
{
    if (IsAtEnd())
        return false;
    CsvString::Split(ReadLine(), fields, m_separator, m_quote);
    return true;
}

wxString CsvTableSequential::ReadLine()
{
    // A byte-order mark, in either byte order, is passed over at position 0 so that it does not
    // become part of the first field.
    if (m_position == 0 && !m_text.empty() && (m_text[0] == 0xFEFF || m_text[0] == 0xFFFE))
        m_position = 1;
    CsvString::SkipCharacters(m_text, m_position, m_lineSeparator);
    if (IsAtEnd())
        return wxString();
    const wxString line = CsvString::GetNextFieldUnmangled(m_text, m_position, m_lineSeparator, m_quote);
    // Skipping here lets IsAtEnd() turn true once only line separators remain, so ReadFields()
    // does not return an extra empty row.
    CsvString::SkipCharacters(m_text, m_position, m_lineSeparator);
    return line;
}
}
