/*
 * Builds the filter string of a wxWidgets file dialog together with a parallel list of integer
 * kinds. The public adders all end in AddEntry, which extends the string and the list in the same
 * call, so the position of a filter in the string is also the position of its kind. GetKind turns
 * the filter index chosen in the dialog back into that kind.
 */
#include "common.wx/widgets/filewildcard.h"

#include "common.wx/text/kqxstandardtexts.h"

#include <wx/gdicmn.h>

namespace kqx
{
namespace
{
struct ImageEntry
{
    // Serves as the search key in AddImageKind and is also stored as the kind of the entry.
    wxBitmapType type;
    const ResText& description;
    const ResText& extension;
};

const ImageEntry ImageEntries[] = {
    {wxBITMAP_TYPE_BMP, StdText::FilterBmp, StdText::ExtensionBmp},
    {wxBITMAP_TYPE_TIFF, StdText::FilterTif, StdText::ExtensionTif},
    {wxBITMAP_TYPE_GIF, StdText::FilterGif, StdText::ExtensionGif},
    {wxBITMAP_TYPE_PNG, StdText::FilterPng, StdText::ExtensionPng},
    {wxBITMAP_TYPE_JPEG, StdText::FilterJpg, StdText::ExtensionJpg},
};

wxArrayString Extensions(std::initializer_list<wxString> list)
{
    wxArrayString extensions;
    for (const wxString& extension : list)
        extensions.Add(extension);
    return extensions;
}
}

void FileWildcard::AddEntry(const wxString& description, const wxArrayString& extensions, int kind)
{
    wxString patterns;
    // The extensions "jpg" and "jpeg" give "*.jpg;*.jpeg"; with the description "Images" the entry
    // reads "Images (*.jpg;*.jpeg)|*.jpg;*.jpeg".
    for (const wxString& extension : extensions)
        patterns += (patterns.empty() ? "*." : ";*.") + extension;
    // The bar goes only between entries, because the dialog reads the text as pairs of description
    // and patterns.
    if (!m_text.empty())
        m_text += "|";
    m_text += description + " (" + patterns + ")|" + patterns;
    m_kinds.push_back(kind);
}

void FileWildcard::Add(const wxString& description, const wxString& extension, int kind)
{
    AddEntry(description, Extensions({extension}), kind);
}

void FileWildcard::AddTwoPatterns(const wxString& description, const wxString& extension1,
                                  const wxString& extension2)
{
    AddEntry(description, Extensions({extension1, extension2}), 0);
}

void FileWildcard::AddThreePatterns(const wxString& description, const wxString& extension1,
                                    const wxString& extension2, const wxString& extension3)
{
    AddEntry(description, Extensions({extension1, extension2, extension3}), 0);
}

bool FileWildcard::AddPatterns(const wxString& description, const wxArrayString& extensions)
{
    if (extensions.empty())
        return false;
    AddEntry(description, extensions, 0);
    return true;
}

void FileWildcard::AddAllFiles()
{
    Add(StdText::FilterAll.GetText(), "*");
}

void FileWildcard::AddExcelCsv()
{
    Add(StdText::FilterExcelUnicodeCsv.GetText(), StdText::ExtensionExcelCsv.GetText());
}

void FileWildcard::AddExcelCsvSemicolon(int kind)
{
    Add(StdText::FilterExcelAsciiCsv.GetText(), StdText::ExtensionExcelCsv.GetText(), kind);
}

void FileWildcard::AddCsv()
{
    Add(StdText::FilterCsv.GetText(), StdText::ExtensionCsv.GetText());
}

void FileWildcard::AddText()
{
    Add(StdText::FilterTxt.GetText(), StdText::ExtensionTxt.GetText());
}

void FileWildcard::AddXml()
{
    Add(StdText::FilterXml.GetText(), StdText::ExtensionXml.GetText());
}

bool FileWildcard::AddImageKind(int bitmapType)
{
    for (const ImageEntry& entry : ImageEntries)
        if (entry.type == bitmapType)
        {
            Add(entry.description.GetText(), entry.extension.GetText(), bitmapType);
            return true;
        }
    return false;
}

int FileWildcard::GetKind(int index) const
{
    // Besides giving the default, this keeps a negative index from becoming a huge size_t below.
    if (index < 0 || index >= GetCount())
        return wxBITMAP_TYPE_PNG;
    return m_kinds[static_cast<size_t>(index)];
}

void FileWildcard::Clear()
{
    // Text and kinds must be emptied together, or the kinds of new entries would no longer match
    // their positions.
    m_text.clear();
    m_kinds.clear();
}
}
