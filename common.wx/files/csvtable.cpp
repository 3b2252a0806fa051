/*
 * Sets the separators and the quote that classes derived from CsvTable write and read CSV text
 * with.
 */
#include "common.wx/files/csvtable.h"

#include "common.wx/text/kqxcsvstring.h"

namespace kqx
{
CsvTable::CsvTable() : CsvTable(",", "\n", CsvString::DefaultQuote())
{
}

CsvTable::CsvTable(const wxString& separator, const wxString& lineSeparator, const wxString& quote)
    : m_separator(separator), m_lineSeparator(lineSeparator), m_quote(quote)
{
}
}
