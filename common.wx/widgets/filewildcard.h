// The wildcard text of a file dialog, built entry by entry from language
// texts, with one file kind per entry: an entry reads description, " (",
// patterns, ")|", patterns, where a pattern is "*." and an extension and
// several are joined by ";". The dialog's chosen filter index gives the kind.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

namespace kqx
{
class FileWildcard
{
public:
    FileWildcard() = default;

    // An entry of one extension with its kind.
    void Add(const wxString& description, const wxString& extension, int kind = 0);
    void AddTwoPatterns(const wxString& description, const wxString& extension1, const wxString& extension2);
    void AddThreePatterns(const wxString& description, const wxString& extension1, const wxString& extension2,
                          const wxString& extension3);
    // False, adding nothing, for an empty list.
    bool AddPatterns(const wxString& description, const wxArrayString& extensions);
    // "All files (*.*)|*.*".
    void AddAllFiles();
    void AddExcelCsv();
    void AddExcelCsvSemicolon(int kind);
    void AddCsv();
    void AddText();
    void AddXml();
    // The entry of a toolkit bitmap type (BMP, TIFF, GIF, PNG, JPEG) with the
    // type as its kind; false, adding nothing, for another type.
    bool AddImageKind(int bitmapType);

    // The kind of an entry; the PNG type for an index beyond the entries.
    int GetKind(int index) const;
    int GetCount() const { return static_cast<int>(m_kinds.size()); }
    void Clear();
    const wxString& GetText() const { return m_text; }
    operator const wxString&() const { return m_text; }

private:
    void AddEntry(const wxString& description, const wxArrayString& extensions, int kind);

    wxString m_text;
    std::vector<int> m_kinds;
};
}
