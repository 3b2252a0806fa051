// A CSV file: the writer (CsvFileSequential) and the reader (CsvTextFile) share
// its name, separator and quote and the way they are opened, created and closed.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace kqx
{
class CsvFile
{
public:
    // The separator is empty at first: a reader detects it from the file.
    CsvFile();
    explicit CsvFile(const wxString& fileName);
    CsvFile(const wxString& separator, const wxString& quote);
    CsvFile(const wxString& fileName, const wxString& separator, const wxString& quote);
    virtual ~CsvFile() = default;
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    virtual void Clear() = 0;
    bool Exists() const;
    virtual bool IsOpened() const = 0;
    virtual bool Eof() = 0;
    virtual bool AddField(const wxString& text) = 0;
    // A text that is not empty and does not start with an ASCII letter gets a
    // protecting backslash in front, then AddField.
    bool AddTextField(const wxString& text);
    virtual bool NewLine() = 0;
    virtual bool ReadFields(wxArrayString& fields) = 0;
    virtual wxString ReadLine() = 0;

    void SetSeparator(const wxString& separator) { m_separator = separator; }
    void SetQuote(const wxString& quote) { m_quote = quote; }
    const wxString& GetSeparator() const { return m_separator; }
    const wxString& GetQuote() const { return m_quote; }
    const wxString& GetFileName() const { return m_fileName; }

    // Each closes what is open first; true when opened or created.
    bool Open();
    bool Open(const wxString& fileName);
    bool Create();
    bool Create(const wxString& fileName);
    bool Close();

protected:
    virtual bool DoOpen() = 0;
    virtual bool DoCreate() = 0;
    virtual bool DoClose() = 0;

    wxString m_fileName;
    wxString m_separator;
    wxString m_quote;
};
}
