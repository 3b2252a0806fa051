/*
 * Reads a CSV file one record at a time and gathers complaints about its records for a single box
 * at the end. Open has to succeed first because it consumes the header; NextRecord then hands out
 * lines until it returns false. The caller judges the fields and reports a bad record before
 * asking for the next one, since the four report methods take their line number from m_line.
 * ShowErrors comes last.
 */
#include "core/templatecsvfile.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "core/coretexts.h"

#include <wx/filename.h>

#include <cwchar>

TemplateCsvFile::TemplateCsvFile(wxWindow* parent, const wxString& path) : m_parent(parent), m_file(path)
{
}

void TemplateCsvFile::ShowErrors() const
{
    if (!m_errors.empty())
        kqx::ShowErrorMessageBox(m_parent, kqx::StdText::ReadLangErrorFile.Format1(m_file.GetFileName()), &m_errors,
                                 kqx::MsgIconError | kqx::MsgClose);
}

bool TemplateCsvFile::Open()
{
    const wxString& path = m_file.GetFileName();
    const unsigned style = kqx::MsgIconError | kqx::MsgClose;
    if (!wxFileName::FileExists(path))
    {
        kqx::ShowErrorMessageBox(m_parent, kqx::StdText::ReadLangErrorFileNotFound.Format1(path), nullptr, style);
        return false;
    }
    if (!m_file.Open())
    {
        kqx::ShowErrorMessageBox(m_parent, CoreText::ErrorCannotOpen.Format1(path), nullptr, style);
        return false;
    }
    m_file.ReadLine();
    return true;
}

bool TemplateCsvFile::NextRecord(wxArrayString& fields)
{
    if (m_file.Eof())
        return false;
    m_file.ReadFields(fields);
    ++m_line;
    return true;
}

void TemplateCsvFile::TooFewFields()
{
    m_errors.Add(kqx::StdText::ReadLangErrorFields.Format1(wxString::Format("%d", m_line)));
}

void TemplateCsvFile::InvalidFormat()
{
    m_errors.Add(kqx::StdText::ReadLangErrorFileFormat.Format1(wxString::Format("%d", m_line)));
}

void TemplateCsvFile::WrongIndex(long index)
{
    m_errors.Add(
        kqx::StdText::ReadLangErrorFileIndex.Format2(wxString::Format("%d", m_line), wxString::Format("%ld", index)));
}

void TemplateCsvFile::UnknownKey(const wxString& key)
{
    m_errors.Add(kqx::StdText::ReadLangErrorFileUnknownKey.Format2(wxString::Format("%d", m_line), key));
}

wxString FieldAt(const wxArrayString& fields, size_t position)
{
    return position < fields.size() ? fields[position] : wxString();
}

long LeadingNumber(const wxString& text, long def)
{
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    const long value = std::wcstol(start, &end, 10);
    // wcstol leaves end at start when it finds no digits: "12abc" gives 12, while "abc" gives def.
    return end == start ? def : value;
}
