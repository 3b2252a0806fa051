// Writes a CSV file field by field as UTF-16LE with a byte-order mark and
// CR LF line ends. The file is written beside the target under another name and
// replaces it when closed, only if every write succeeded: a failed save leaves
// the previous file as it was.
#pragma once
#include "common.wx/files/csvfile.h"
#include "common.wx/files/safefilewriter.h"

#include <wx/file.h>

namespace kqx
{
class CsvString;

class CsvFileSequential : public CsvFile
{
public:
    CsvFileSequential() = default;
    // With a file name, the file (when it exists) is opened for reading at once.
    explicit CsvFileSequential(const wxString& fileName);
    CsvFileSequential(const wxString& separator, const wxString& quote);
    CsvFileSequential(const wxString& fileName, const wxString& separator, const wxString& quote);
    ~CsvFileSequential() override;

    // Back to the start of the file; nothing is truncated.
    void Clear() override;
    bool IsOpened() const override;
    bool Eof() override;
    // The separator unless at the start of a line, then the field escaped and quoted.
    bool AddField(const wxString& text) override;
    bool NewLine() override;
    bool ReadFields(wxArrayString& fields) override;
    wxString ReadLine() override;
    // The separator unless at the start of a line, then the text as it is; the
    // line stays at its start when it was.
    bool AddRawField(const wxString& text);
    // Ends an open line, writes the string's line and ends it.
    bool AddLine(const CsvString& line);
    // The system's error number of the first step of writing that failed
    // (creating, a write, putting the file in place); 0 when none failed or
    // the system gave none.
    int GetSystemError() const { return m_systemError; }

protected:
    bool DoOpen() override;
    // Starts the new file with FF FE.
    bool DoCreate() override;
    // Ends a started line and puts the file in place.
    bool DoClose() override;

private:
    wxFile& Active();
    // Keeps the system's error of a failed step unless an earlier one is kept.
    void NoteFailure();
    bool Write(const wxString& text);
    bool WriteLineEnd();

    wxFile m_reading;
    kq::SafeFileWriter m_writing;
    bool m_lineStart = true;
    bool m_failed = false;
    int m_systemError = 0;
};
}
