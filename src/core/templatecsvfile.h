// A CSV file of the templates (device texts, value information, actual
// values) read record by record: the header line is skipped, line numbers
// count it as line 1, and record errors are collected and shown once, after
// the file, as the detail lines of one error box.
#pragma once
#include "common.wx/files/csvtextfile.h"

#include <wx/arrstr.h>

class wxWindow;

class TemplateCsvFile
{
public:
    TemplateCsvFile(wxWindow* parent, const wxString& path);
    TemplateCsvFile(const TemplateCsvFile&) = delete;
    TemplateCsvFile& operator=(const TemplateCsvFile&) = delete;

    // Opens the file and skips the header; E10102 (missing) or E1003 (cannot
    // be opened) in an error box and false otherwise.
    bool Open();
    // The fields of the next record line; false after the last one.
    bool NextRecord(wxArrayString& fields);
    // Shows the collected errors, when there are any, in one error box.
    void ShowErrors() const;
    int GetLine() const { return m_line; }
    wxArrayString& GetErrors() { return m_errors; }

    // E10103, E10106 of the current line; E10108 with an index, E10109 with a key.
    void TooFewFields();
    void InvalidFormat();
    void WrongIndex(long index);
    void UnknownKey(const wxString& key);

private:
    wxWindow* m_parent;
    kqx::CsvTextFile m_file;
    wxArrayString m_errors;
    int m_line = 1;
};

// The field at a 0-based position, empty past the end.
wxString FieldAt(const wxArrayString& fields, size_t position);
// The value of the text's leading decimal number (after blanks and a sign),
// or def when it has none.
long LeadingNumber(const wxString& text, long def);
