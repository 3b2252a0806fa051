// The language files of ResText: listing the languages that the files offer,
// finding and reading a language's column, the checks after loading, the
// start-up choice and the export of all texts. The selection dialog is in
// ui/languageselect.cpp.
#include "common.wx/text/kqxrestext.h"

#include "common.wx/files/csvfilesequential.h"
#include "common.wx/files/csvtextfile.h"
#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/text/stringutils.h"
#include "common.wx/text/textbytes.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kqx
{
namespace
{
// LanguageFiles puts "*." in front of a kind, so the dot keeps "text.csv" from also matching names
// that end in ".customtext.csv".
constexpr const char* TextKind = "text.csv";
constexpr const char* CustomTextKind = "customtext.csv";
constexpr const char* BrandKind = "brand.csv";
constexpr const char* BrandDomain = "Brand";
// Neither "-" can come from a listed file: ReadLanguageFile compares the path with BuiltInPath
// before it parses the column, so the column is never read as a number here.
constexpr const char* BuiltInEntry = "English (United States)|en_US|-|-";
constexpr const char* BuiltInPath = "-";
constexpr const char* LanguageIdKey = "/LanguageId";
constexpr const char* Quote = "\"";
// The language list reads the header line from the first bytes of a file only.
constexpr size_t HeaderScanBytes = 8192;
constexpr unsigned ErrorBoxStyle = MsgIconError | MsgClose;

// One language column of one file, taken apart. The column stays text because the built-in entry
// has "-" there; ReadLanguageFile converts and checks it.
struct Entry
{
    wxString name;
    wxString id;
    wxString column;
    wxString path; // may itself hold "|"
};

Entry SplitEntry(const wxString& entry)
{
    Entry fields;
    wxString rest = entry;
    // Each round cuts one part off the front, and what remains after three rounds is the path with
    // any "|" of its own. "Deutsch|de_DE|3|/r/a|b.text.csv" gives "Deutsch", "de_DE", "3" and
    // "/r/a|b.text.csv". With too few parts the later ones stay empty.
    for (wxString* field : {&fields.name, &fields.id, &fields.column})
    {
        // BeforeFirst overwrites rest while it works, so it must read from a copy.
        const wxString text = rest;
        *field = text.BeforeFirst('|', &rest);
    }
    fields.path = rest;
    return fields;
}

// The reverse of SplitEntry. The round trip holds only while name, id and column are free of "|".
wxString JoinEntry(const Entry& entry)
{
    return entry.name + "|" + entry.id + "|" + entry.column + "|" + entry.path;
}

// "de" of "de_DE"; the whole id when it has no "_".
wxString LanguagePart(const wxString& id)
{
    return id.BeforeFirst('_');
}

// The header cell of a language column: the language name, "|" and the id.
void SplitHeaderCell(const wxString& cell, wxString& name, wxString& id)
{
    // Without a "|" the whole cell becomes the name and the id is emptied, so callers check for
    // the "|" first.
    name = cell.BeforeFirst('|', &id);
}

// The files of a kind directly in the resource folder, in name order (the
// folder's own order is not stable here), hidden ones left out.
std::vector<wxString> LanguageFiles(const wxString& kind)
{
    std::vector<wxString> paths;
    const wxString folder = kq::GetResourceDir();
    if (!wxDir::Exists(folder))
        return paths;
    // Silences the toolkit's log messages until the function returns; a folder that cannot be
    // opened just yields an empty list.
    wxLogNull quiet;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, "*." + kind, wxDIR_FILES); more; more = dir.GetNext(&name))
        paths.push_back(folder + wxFILE_SEP_PATH + name);
    // The order matters beyond display: FindLanguage takes the first entry that matches in a pass,
    // so the file whose name sorts first wins when two offer the same language.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The header line from the first bytes of a file, decoded as the CSV reader
// decodes the whole file (byte-order mark, UTF-16 by its zero bytes, UTF-8,
// Windows-1252); false when the file cannot be read.
bool ReadHeaderLine(const wxString& path, wxString& line)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path))
        return false;
    std::string bytes(HeaderScanBytes, '\0');
    const ssize_t got = file.Read(&bytes[0], HeaderScanBytes);
    if (got == wxInvalidOffset)
        return false;
    bytes.resize(static_cast<size_t>(got));
    const kq::DetectedEncoding detected = kq::DetectEncoding(bytes.data(), bytes.size());
    // Later lines are not needed, and cutting here also removes a character split by the end of
    // the sample. UTF-16 is left whole, because there a byte of this value may be half of another
    // character. When no line feed is found, min keeps the full size.
    if (detected.encoding == kq::TextEncoding::Utf8 || detected.encoding == kq::TextEncoding::EightBit)
        bytes.resize(std::min(bytes.size(), bytes.find('\n')));
    // The sample may end inside a character.
    std::wstring text;
    // A UTF-8 character has at most four bytes and a UTF-16 surrogate pair exactly four, so a cut
    // leaves at most three stray bytes at the end. Decoding is therefore tried up to four times,
    // with 0, 1, 2 and 3 bytes dropped; after that the bytes are not merely cut short and the file
    // is given up.
    for (int dropped = 0; !kq::DecodeText(bytes.data(), bytes.size(), kq::EightBit::Utf8ElseWindows1252, text);
         ++dropped)
    {
        if (dropped == 3 || bytes.size() <= detected.markLength)
            return false;
        bytes.pop_back();
    }
    // Ends the line for UTF-16 as well, which was not cut above, and drops a carriage return
    // before the line feed.
    line = wxString(text.substr(0, text.find_first_of(L"\r\n")));
    return true;
}

// Rows of the merge file during an export, its header at index 0. ReadMergeFile fills the table
// and WriteLanguageRow searches it; empty means that the export has no merge file.
std::vector<wxArrayString>& MergeTable()
{
    static std::vector<wxArrayString> rows;
    return rows;
}

// A program "demo" gives "demo.text.csv" in the working folder. The name fits the pattern for
// program texts, so the export can serve as a language file once it is put into the resource
// folder.
wxString ExportPath()
{
    wxFileName name(wxGetCwd(), wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName());
    name.SetExt(TextKind);
    return name.GetFullPath();
}

void ShowErrors(const wxString& path, const wxArrayString& errors, wxWindow* parent)
{
    if (!errors.empty())
        ShowErrorMessageBox(parent, StdText::ReadLangErrorFile.Format1(path), &errors, ErrorBoxStyle);
}

// E10105 for every text of (or outside) "Brand" that has a default text but no translation.
void AddMissingTexts(bool brand, wxArrayString& errors)
{
    for (size_t i = 0; i < ResText::GetCount(); ++i)
    {
        const ResText& text = ResText::GetAt(i);
        // An empty cell in the file counts as missing too, since it leaves the translation empty.
        // The last comparison picks the side: Brand texts when brand is true, the others when it
        // is false.
        if (text.GetTranslation().empty() && !text.GetDefaultText().empty() &&
            (text.GetDomain() == BrandDomain) == brand)
            errors.Add(StdText::ReadLangErrorMissingEntry.Format3(text.GetTypeName(), text.GetDomain(),
                                                                  text.GetKey()));
    }
}
}

// Reads only the header line of each file and turns each language cell into an entry. A header
// "Text Type,Domain,Key,Deutsch|de_DE" gives "Deutsch|de_DE|3|" followed by the file's path.
wxArrayString ResText::ListLanguages(const wxString& kind)
{
    wxArrayString entries;
    bool english = false;
    for (const wxString& path : LanguageFiles(kind))
    {
        wxString line;
        if (!ReadHeaderLine(path, line))
            continue;
        wxArrayString cells;
        CsvString::Split(line, cells, wxString(), Quote);
        // Cells 0 to 2 head the type, domain and key, so languages start at index 3. The index
        // goes into the entry as the column to read, so cells skipped below must still be counted.
        for (size_t i = 3; i < cells.size(); ++i)
        {
            if (!cells[i].Contains("|"))
                continue;
            wxString name;
            wxString id;
            SplitHeaderCell(cells[i], name, id);
            english = english || LanguagePart(id) == "en";
            entries.Add(JoinEntry({name, id, wxString::Format("%zu", i), path}));
        }
    }
    // This holds for every kind, so a search for English finds an entry even where no brand or
    // custom file exists.
    if (!english)
        entries.Add(BuiltInEntry);
    return entries;
}

wxString ResText::FindLanguage(const wxString& languageId, const wxString& kind, bool quiet)
{
    if (languageId.empty())
        return wxString();
    const wxArrayString entries = ListLanguages(kind);
    const wxString id = kq::FoldCase(languageId);
    const wxString part = LanguagePart(id);
    // Each pass loosens the match over the whole list, so a closer match further down beats a
    // looser one further up. For "de_AT", pass 0 wants "de_AT", pass 1 wants "de", and pass 2
    // takes any "de_..." such as "de_DE".
    for (int pass = 0; pass < 3; ++pass)
    {
        for (const wxString& text : entries)
        {
            Entry entry = SplitEntry(text);
            const wxString entryId = kq::FoldCase(entry.id);
            const bool hit = pass == 0 ? id == entryId : pass == 1 ? part == entryId : part == LanguagePart(entryId);
            if (!hit)
                continue;
            // The path keeps its letter case: file names differ by case here.
            entry.name = kq::FoldCase(entry.name);
            entry.id = entryId;
            return JoinEntry(entry);
        }
    }
    if (!quiet)
        ShowErrorMessageBox(nullptr, StdText::ReadLangErrorResource.Format2(kind, languageId), nullptr,
                            ErrorBoxStyle);
    return wxString();
}

wxArrayString ResText::ListLanguageIds()
{
    wxArrayString ids;
    // Several files may offer the same language, hence the check before adding.
    for (const wxString& entry : ListLanguages(TextKind))
        if (ids.Index(GetEntryId(entry)) == wxNOT_FOUND)
            ids.Add(GetEntryId(entry));
    ids.Sort();
    return ids;
}

// Uses the same three passes as loading, so "de_AT" counts as offered when only "de_DE" exists.
bool ResText::IsLanguageOffered(const wxString& languageId)
{
    return !FindLanguage(languageId, TextKind, true).empty();
}

wxString ResText::GetEntryPath(const wxString& entry)
{
    return SplitEntry(entry).path;
}

wxString ResText::GetEntryId(const wxString& entry)
{
    return SplitEntry(entry).id;
}

wxString ResText::GetEntryName(const wxString& entry)
{
    return SplitEntry(entry).name;
}

bool ResText::ReadLanguageFile(const wxString& entryText, wxWindow* parent, int mode)
{
    // An empty entry is what FindLanguage returns when it finds nothing. It has already shown its
    // box unless it was asked to be quiet, so none is shown here.
    if (GetCount() == 0 || entryText.empty())
        return false;
    const Entry entry = SplitEntry(entryText);
    if (entry.path == BuiltInPath)
    {
        // The defaults are the English texts, so they are copied in as translations. Brand texts
        // are left alone, and an empty translation shows their default anyway.
        if (mode == 0)
            for (size_t i = 0; i < GetCount(); ++i)
                if (GetAt(i).GetDomain() != BrandDomain)
                    GetAt(i).SetTranslation(GetAt(i).GetDefaultText());
        return true;
    }
    unsigned long column = 0;
    if (entry.path.empty() || !entry.column.ToULong(&column) || column == 0)
    {
        ShowErrorMessageBox(parent, StdText::ReadLangErrorResourceFormat.Format1(entryText), nullptr, ErrorBoxStyle);
        return false;
    }
    if (!wxFileName::FileExists(entry.path))
    {
        ShowErrorMessageBox(parent, StdText::ReadLangErrorFileNotFound.Format1(entry.path), nullptr, ErrorBoxStyle);
        return false;
    }
    CsvTextFile file(entry.path, wxString(), Quote);
    if (!file.Open())
    {
        ShowErrorMessageBox(parent, StdText::WriteLangErrorFileOpen.Format1(entry.path), nullptr, ErrorBoxStyle);
        return false;
    }
    wxArrayString header;
    file.ReadFields(header);
    // The file changed since it was listed: the column is no language column now.
    if (column >= header.size() || !header[column].Contains("|"))
    {
        ShowErrorMessageBox(parent, StdText::ReadLangErrorResourceFormat.Format1(entryText), nullptr, ErrorBoxStyle);
        return false;
    }
    wxArrayString errors;
    wxArrayString cells;
    for (long line = 2; !file.Eof(); ++line)
    {
        file.ReadFields(cells);
        if (cells.empty())
            continue;
        // Column 3 needs at least four cells. Entries from ListLanguages have a column of 3 or
        // more, so this check also covers the cells 0 to 2 used below.
        if (cells.size() <= column)
        {
            errors.Add(StdText::ReadLangErrorFields.Format1(wxString::Format("%ld", line)));
            continue;
        }
        const wxString& translation = cells[column];
        // A row without a registered text is ignored in mode 0. In mode 1 it creates a run-time
        // text with this translation as its default, so the text still has something to show after
        // its translation is cleared.
        if (ResText* text = Find(cells[0], cells[1], cells[2]))
        {
            // A translation that is already set means an earlier row had the same identity, but
            // only if the caller cleared the translations before reading. The later row still
            // wins. Mode 1 is meant to replace program texts, so it reports nothing.
            if (mode == 0 && !text->GetTranslation().empty())
                errors.Add(StdText::ReadLangErrorDuplicateEntry.Format4(wxString::Format("%ld", line), cells[0],
                                                                       cells[1], cells[2]));
            text->SetTranslation(translation);
        }
        else if (mode == 1)
            GetRuntimeText(cells[1], cells[2], translation).SetTranslation(translation);
    }
    wxString name;
    wxString id;
    // Name and id come from the file's header and not from the entry, because FindLanguage returns
    // both in lower case.
    SplitHeaderCell(header[column], name, id);
    SetLanguage(id, name);
    // Bad rows are reported together in one box and do not make the read fail.
    ShowErrors(entry.path, errors, parent);
    return true;
}

void ResText::CheckTexts(const wxString& entry, wxWindow* parent)
{
    const wxString path = GetEntryPath(entry);
    if (GetCount() == 0 || path == BuiltInPath)
        return;
    wxArrayString errors;
    AddMissingTexts(false, errors);
    // A file whose cells lost their commas or semicolons.
    const wxString& test = StdText::ApplicationTest.GetText();
    if (!test.Contains(",") || !test.Contains(";"))
        errors.Add(StdText::ReadLangErrorFileTest.GetText());
    ShowErrors(path, errors, parent);
}

void ResText::CheckBrandTexts(const wxString& entry, wxWindow* parent)
{
    if (GetCount() == 0)
        return;
    wxArrayString errors;
    AddMissingTexts(true, errors);
    ShowErrors(GetEntryPath(entry), errors, parent);
}

bool ResText::LoadLanguage(const wxString& languageId, wxWindow* parent)
{
    // Searched before the clearing below, so a failure is still reported in the language shown so
    // far.
    const wxString texts = FindLanguage(languageId, TextKind, false);
    // Must come before the mode 0 read, which takes any set translation for a duplicate. If that
    // read then fails, the texts show their defaults and not the former language.
    ClearTranslations();
    const bool textsRead = ReadLanguageFile(texts, parent, 0);
    // Custom texts are optional, so the search is quiet and the result is not used.
    ReadLanguageFile(FindLanguage(languageId, CustomTextKind, true), parent, 1);
    const wxString brand = FindLanguage(languageId, BrandKind, false);
    ClearBrandTranslations();
    const bool brandRead = ReadLanguageFile(brand, parent, 0);
    // Checked only after the custom texts are in, so a text that the custom file supplies is not
    // reported as missing.
    if (textsRead)
        CheckTexts(texts, parent);
    if (brandRead)
        CheckBrandTexts(brand, parent);
    return textsRead && brandRead;
}

void ResText::LoadDefaultBrand()
{
    ClearBrandTranslations();
    const wxString brand = FindLanguage(GetLanguageId(), BrandKind, false);
    ReadLanguageFile(brand, nullptr, 0);
    CheckBrandTexts(brand, nullptr);
}

bool ResText::InitLanguage(wxWindow* parent)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return false;
    wxString id = config->Read(LanguageIdKey, wxString());
    // Only the local id changes to "en_US"; the stored one is kept and takes effect again once a
    // file offers that language.
    if (!id.empty() && !IsLanguageOffered(id))
    {
        ConsoleWriteLine(StdText::LanguageFallback.Format1(id));
        id = GetEntryId(BuiltInEntry);
    }
    if (id.empty())
    {
        const wxLocale* locale = wxGetLocale();
        const wxString user = locale ? locale->GetCanonicalName() : wxString();
        // The toolkit's locale gives a name such as "de_DE". It is tried quietly against the brand
        // files, and the current language is the fallback.
        id = !user.empty() && !FindLanguage(user, BrandKind, true).empty() ? user : GetLanguageId();
    }
    return LoadLanguage(id, parent);
}

void ResText::SaveLanguageId(const wxString& languageId)
{
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        // Flush writes the choice out at once instead of leaving it to the end of the program.
        config->Write(LanguageIdKey, languageId);
        config->Flush();
    }
}

wxString ResText::ReadLanguageId()
{
    const wxConfigBase* config = wxConfigBase::Get();
    return config ? config->Read(LanguageIdKey, wxString()) : wxString();
}

void ResText::WriteLanguageFile(const wxString& mergeFileName, wxWindow* parent)
{
    // The return for an existing export file leaves rows behind, so the table is emptied at the
    // start as well as at the end.
    MergeTable().clear();
    if (!mergeFileName.empty() && !ReadMergeFile(mergeFileName, parent))
        return;
    const wxString path = ExportPath();
    if (wxFileName::Exists(path))
    {
        ShowErrorMessageBox(parent, StdText::WriteLangErrorFileExists.Format1(path), nullptr, ErrorBoxStyle);
        return;
    }
    CsvFileSequential file("\t", Quote);
    bool written = file.Create(path);
    if (written)
    {
        // Without a merge file the fourth cell is the current language as "name|id", the form
        // ListLanguages looks for. With one, its own header is repeated so that all its language
        // columns keep their headings.
        if (MergeTable().empty())
            for (const wxString& cell : {wxString("Text Type"), wxString("Domain"), wxString("Key"),
                                         GetLanguageName() + "|" + GetLanguageId()})
                file.AddField(cell);
        else
            for (const wxString& cell : MergeTable().front())
                file.AddField(cell);
        file.NewLine();
        // The texts of "Application" first; the Brand texts are not translated here.
        for (const bool application : {true, false})
            for (size_t i = 0; i < GetCount(); ++i)
            {
                const wxString& domain = GetAt(i).GetDomain();
                if ((domain == "Application") == application && domain != BrandDomain)
                    WriteLanguageRow(i, file);
            }
        // The result of Close replaces that of Create, so a failure reported at the end also leads
        // to the error box.
        written = file.Close();
    }
    MergeTable().clear();
    if (!written)
    {
        ShowErrorMessageBox(parent, StdText::WriteLangErrorFileOpen.Format1(path), nullptr, ErrorBoxStyle);
        return;
    }
    ShowMessageBox(parent, StdText::WriteLangFileWritten.Format1(path), wxTheApp ? wxTheApp->GetAppName() : wxString(),
                   MsgIconWarning | MsgOk);
}

bool ResText::ReadMergeFile(const wxString& fileName, wxWindow* parent)
{
    if (!wxFileName::FileExists(fileName))
    {
        ShowErrorMessageBox(parent, StdText::ReadLangErrorFileNotFound.Format1(fileName), nullptr, ErrorBoxStyle);
        return false;
    }
    CsvTextFile file(fileName, wxString(), Quote);
    if (!file.Open())
    {
        ShowErrorMessageBox(parent, StdText::WriteLangErrorFileOpen.Format1(fileName), nullptr, ErrorBoxStyle);
        return false;
    }
    wxArrayString errors;
    wxArrayString cells;
    for (long line = 1; !file.Eof(); ++line)
    {
        file.ReadFields(cells);
        if (cells.empty())
            continue;
        // Four cells are the identity and one text. WriteLanguageRow reads cells 0 to 2 of the
        // stored rows without checking, so shorter rows must stay out of the table.
        if (cells.size() < 4)
            errors.Add(StdText::ReadLangErrorFields.Format1(wxString::Format("%ld", line)));
        else
            MergeTable().push_back(cells);
    }
    ShowErrors(fileName, errors, parent);
    return true;
}

// A matching merge row is copied whole, with all its language columns. Since the caller goes
// through the registered texts, merge rows that belong to none of them drop out of the export.
void ResText::WriteLanguageRow(std::size_t index, CsvFile& file)
{
    const ResText& text = GetAt(index);
    const wxString type = text.GetTypeName();
    const std::vector<wxArrayString>& merge = MergeTable();
    const auto matches = [&](const wxArrayString& cells) {
        return cells[0] == type && cells[1] == text.GetDomain() && cells[2] == text.GetKey();
    };
    // The first row is the merge file's header.
    const auto row = std::find_if(merge.begin() + (merge.empty() ? 0 : 1), merge.end(), matches);
    if (row != merge.end())
    {
        for (const wxString& cell : *row)
            file.AddTextField(cell);
    }
    else
    {
        file.AddField(type);
        file.AddField(text.GetDomain());
        file.AddField(text.GetKey());
        file.AddTextField(text.GetDefaultText());
    }
    file.NewLine();
}
}
