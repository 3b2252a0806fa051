/*
 * Writes a CSV file field by field as UTF-16 text, and can also open an existing one for reading.
 * DoCreate starts the file with its mark, AddField and NewLine go through Write and WriteLineEnd,
 * and DoClose commits or discards the result. m_lineStart tells whether the next field needs a
 * separator in front. The first write error sets m_failed, which stops further writing and makes
 * DoClose discard the file.
 */
#include "common.wx/files/csvfilesequential.h"

#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/text/textbytes.h"

#include <wx/log.h>

#include <cerrno>

namespace kqx
{
CsvFileSequential::CsvFileSequential(const wxString& fileName) : CsvFile(fileName)
{
    // Called here because a virtual call in the base constructor would not reach this class.
    // IsOpened tells whether it worked.
    DoOpen();
}

CsvFileSequential::CsvFileSequential(const wxString& separator, const wxString& quote) : CsvFile(separator, quote)
{
}

CsvFileSequential::CsvFileSequential(const wxString& fileName, const wxString& separator, const wxString& quote)
    : CsvFile(fileName, separator, quote)
{
    DoOpen();
}

CsvFileSequential::~CsvFileSequential()
{
    // Must happen here: by the time the base destructor runs, this class's DoClose is out of
    // reach. A file still being written is committed or discarded now.
    DoClose();
}

wxFile& CsvFileSequential::Active()
{
    // Falls back to m_reading even when that is closed, so Clear checks IsOpened before it seeks.
    return m_writing.IsOpened() ? m_writing.File() : m_reading;
}

void CsvFileSequential::Clear()
{
    wxLogNull quiet;
    if (Active().IsOpened())
        Active().Seek(0);
    m_lineStart = true;
}

bool CsvFileSequential::IsOpened() const
{
    return m_writing.IsOpened() || m_reading.IsOpened();
}

bool CsvFileSequential::Eof()
{
    wxLogNull quiet;
    return Active().Eof();
}

void CsvFileSequential::NoteFailure()
{
    // Keeps the first error, the cause; later ones may just follow from it. Callers set errno to 0
    // beforehand so that an older value is not recorded.
    if (m_systemError == 0)
        m_systemError = errno;
}

bool CsvFileSequential::Write(const wxString& text)
{
    if (!m_writing.IsOpened())
        return false;
    errno = 0;
    // After a failure nothing more is written, and the call keeps returning false until DoCreate
    // resets the flag.
    if (!m_failed && !WriteUtf16Text(m_writing.File(), text))
    {
        m_failed = true;
        NoteFailure();
    }
    return !m_failed;
}

bool CsvFileSequential::WriteLineEnd()
{
    if (!m_writing.IsOpened())
        return false;
    errno = 0;
    if (!m_failed && !WriteUtf16LineEnd(m_writing.File()))
    {
        m_failed = true;
        NoteFailure();
    }
    return !m_failed;
}

bool CsvFileSequential::AddField(const wxString& text)
{
    // Saved before the flag is cleared, because FormatField is told whether the field begins the
    // line. With separator ";" the fields a and b are written as a, then ";", then b.
    const bool lineStart = m_lineStart;
    if (!lineStart && !Write(m_separator))
        return false;
    m_lineStart = false;
    return Write(CsvString::FormatField(text, m_separator, m_quote, lineStart));
}

bool CsvFileSequential::NewLine()
{
    m_lineStart = true;
    return WriteLineEnd();
}

bool CsvFileSequential::ReadFields(wxArrayString&)
{
    return false;
}

wxString CsvFileSequential::ReadLine()
{
    return wxString();
}

bool CsvFileSequential::AddRawField(const wxString& text)
{
    if (!m_lineStart && !Write(m_separator))
        return false;
    return Write(text);
}

bool CsvFileSequential::AddLine(const CsvString& line)
{
    // Ends a line that AddField has begun, so that the given line starts on its own.
    if (!m_lineStart && !NewLine())
        return false;
    return Write(line.ToText()) && NewLine();
}

bool CsvFileSequential::DoOpen()
{
    wxLogNull quiet;
    m_lineStart = true;
    return m_reading.Open(m_fileName, wxFile::read);
}

bool CsvFileSequential::DoCreate()
{
    m_lineStart = true;
    // Failure state of an earlier file must not carry over, or Write would refuse the new one.
    m_failed = false;
    m_systemError = 0;
    errno = 0;
    if (m_writing.Create(m_fileName) && WriteUtf16Mark(m_writing.File()))
        return true;
    NoteFailure();
    m_writing.Discard();
    return false;
}

bool CsvFileSequential::DoClose()
{
    if (m_reading.IsOpened())
    {
        wxLogNull quiet;
        m_reading.Close();
        return true;
    }
    if (!m_writing.IsOpened())
        return false;
    // Ends an open last line before m_failed is tested, since this write can fail too.
    if (!m_lineStart)
        NewLine();
    if (m_failed)
    {
        m_writing.Discard();
        return false;
    }
    errno = 0;
    if (m_writing.Commit())
        return true;
    NoteFailure();
    return false;
}
}
