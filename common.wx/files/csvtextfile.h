// Reads a CSV file: the whole file is decoded into lines in memory and the
// fields of one line are split per call. Fields in quotes may span lines.
// Lines can also be built in memory; they are never written to the file.
#pragma once
#include "common.wx/files/csvfile.h"

#include <string>
#include <vector>

namespace kqx
{
class CsvTextFile : public CsvFile
{
public:
    CsvTextFile() = default;
    explicit CsvTextFile(const wxString& fileName);
    CsvTextFile(const wxString& separator, const wxString& quote);
    CsvTextFile(const wxString& fileName, const wxString& separator, const wxString& quote);
    ~CsvTextFile() override;

    // Drops all lines and the pending line; reading starts again at the first.
    void Clear() override;
    bool IsOpened() const override { return m_opened; }
    // All lines were read.
    bool Eof() override;
    // Appends a field to the pending line.
    bool AddField(const wxString& text) override;
    // The pending line becomes the last line.
    bool NewLine() override;
    // The fields of the next line (none at the end); always true.
    bool ReadFields(wxArrayString& fields) override;
    // The next line, empty at the end.
    wxString ReadLine() override;

protected:
    // Reads and decodes the whole file: a byte-order mark (UTF-8, UTF-16,
    // UTF-32), else UTF-16LE by its zero bytes, else UTF-8 when valid, else
    // Windows-1252. An empty separator is detected from the first line. False
    // when the file cannot be read or does not follow its byte-order mark.
    bool DoOpen() override;
    // Creates an empty file; false when one of that name exists.
    bool DoCreate() override;
    // Ends a pending line and drops the lines; nothing is written.
    bool DoClose() override;

private:
    void Load(const std::wstring& text);

    std::vector<wxString> m_lines;
    wxString m_pending;
    bool m_pendingStarted = false;
    size_t m_next = 0;
    bool m_opened = false;
};
}
