/*
 * Holds a CSV file as a list of lines in memory. DoOpen() reads and decodes the file and Load()
 * fills m_lines; ReadLine() then hands out the line at m_next and ReadFields() splits it.
 * AddField() builds a line in m_pending, which NewLine() moves to the end of the same list.
 */
#include "common.wx/files/csvtextfile.h"

#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/text/textbytes.h"

#include <wx/file.h>
#include <wx/log.h>

#include <string>

namespace kqx
{
CsvTextFile::CsvTextFile(const wxString& fileName) : CsvFile(fileName)
{
}

CsvTextFile::CsvTextFile(const wxString& separator, const wxString& quote) : CsvFile(separator, quote)
{
}

CsvTextFile::CsvTextFile(const wxString& fileName, const wxString& separator, const wxString& quote)
    : CsvFile(fileName, separator, quote)
{
}

CsvTextFile::~CsvTextFile()
{
    // Inside a destructor the call reaches this class's DoClose(), not an override in a derived
    // class.
    DoClose();
}

void CsvTextFile::Clear()
{
    m_lines.clear();
    m_pending.clear();
    m_pendingStarted = false;
    m_next = 0;
}

bool CsvTextFile::Eof()
{
    return m_next >= m_lines.size();
}

bool CsvTextFile::AddField(const wxString& text)
{
    if (m_pendingStarted)
        m_pending += m_separator;
    m_pending += CsvString::FormatField(text, m_separator, m_quote, !m_pendingStarted);
    m_pendingStarted = true;
    return true;
}

bool CsvTextFile::NewLine()
{
    m_lines.push_back(m_pending);
    m_pending.clear();
    m_pendingStarted = false;
    return true;
}

bool CsvTextFile::ReadFields(wxArrayString& fields)
{
    // At the end an empty string is split, which looks the same as an empty line, so callers must
    // test Eof() to stop.
    CsvString::Split(ReadLine(), fields, m_separator, m_quote);
    return true;
}

wxString CsvTextFile::ReadLine()
{
    return m_next < m_lines.size() ? m_lines[m_next++] : wxString();
}

bool CsvTextFile::DoOpen()
{
    Clear();
    std::string bytes;
    std::wstring text;
    if (!kq::ReadFileBytes(m_fileName, bytes) ||
        !kq::DecodeText(bytes.data(), bytes.size(), kq::EightBit::Utf8ElseWindows1252, text))
        return false;
    Load(text);
    m_opened = true;
    return true;
}

// Splits the text into lines at CR LF, LF or CR, detects the separator from the
// first line when none is set, and joins a line that leaves a quote open with
// the next ones, a backslash and n between them (read back as a line feed).
void CsvTextFile::Load(const std::wstring& text)
{
    std::vector<wxString> lines;
    const wchar_t* p = text.c_str();
    const size_t length = text.length();
    for (size_t start = 0; start < length;)
    {
        size_t end = start;
        while (end < length && p[end] != L'\n' && p[end] != L'\r')
            ++end;
        lines.emplace_back(p + start, end - start);
        // CR LF counts as one line end. "a\r\n\r\nb" gives "a", an empty line and "b"; a line end
        // that closes the text adds no empty line after it.
        start = end + (end < length && p[end] == L'\r' && end + 1 < length && p[end + 1] == L'\n' ? 2 : 1);
    }
    // The detected separator stays in m_separator, and Clear() does not reset it.
    if (m_separator.empty() && !lines.empty())
        m_separator = CsvString::DetectSeparator(lines.front(), m_quote);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        wxString line = std::move(lines[i]);
        bool open = CsvString::HasOpenQuote(line, m_quote);
        while (open && i + 1 < lines.size())
        {
            ++i;
            line += "\\n";
            line += lines[i];
            // Each line is tested alone, so one that also leaves a quote open closes the one
            // carried over (true ^ true is false). If none does, the rest of the file joins this
            // line.
            open ^= CsvString::HasOpenQuote(lines[i], m_quote);
        }
        m_lines.push_back(std::move(line));
    }
}

bool CsvTextFile::DoCreate()
{
    Clear();
    wxLogNull quiet;
    wxFile file;
    m_opened = file.Create(m_fileName, false, wxS_DEFAULT) && file.Close();
    return m_opened;
}

bool CsvTextFile::DoClose()
{
    if (!m_opened)
        return false;
    if (m_pendingStarted || !m_pending.empty())
        NewLine();
    Clear();
    m_opened = false;
    return true;
}
}
