/*
 * Holds the name, separator and quote of a CSV file and fixes the order of opening and creating:
 * close first, then call the derived class's DoOpen or DoCreate.
 */
#include "common.wx/files/csvfile.h"

#include "common.wx/text/kqxcsvstring.h"

#include <wx/filefn.h>

namespace kqx
{
CsvFile::CsvFile() : m_quote(CsvString::DefaultQuote())
{
}

CsvFile::CsvFile(const wxString& fileName) : m_fileName(fileName), m_quote(CsvString::DefaultQuote())
{
}

CsvFile::CsvFile(const wxString& separator, const wxString& quote) : m_separator(separator), m_quote(quote)
{
}

CsvFile::CsvFile(const wxString& fileName, const wxString& separator, const wxString& quote)
    : m_fileName(fileName), m_separator(separator), m_quote(quote)
{
}

bool CsvFile::Exists() const
{
    return wxFileExists(m_fileName);
}

bool CsvFile::AddTextField(const wxString& text)
{
    const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    // "12" becomes "\12" and "-5" becomes "\-5", while "Motor" and an empty text pass unchanged.
    return AddField(text.empty() || letter ? text : "\\" + text);
}

bool CsvFile::Open()
{
    DoClose();
    return DoOpen();
}

bool CsvFile::Open(const wxString& fileName)
{
    // Closed before the name changes, so DoClose still sees the name of the file it finishes.
    DoClose();
    m_fileName = fileName;
    return DoOpen();
}

bool CsvFile::Create()
{
    DoClose();
    return DoCreate();
}

bool CsvFile::Create(const wxString& fileName)
{
    DoClose();
    m_fileName = fileName;
    return DoCreate();
}

bool CsvFile::Close()
{
    return DoClose();
}
}
