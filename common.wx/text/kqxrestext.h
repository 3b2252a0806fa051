// Language texts: every text the program shows to a user is a global object of
// ResText (or one of its kinds) that registers itself during static
// initialisation. A language file fills in translations; until then every text
// shows its built-in English default.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

class wxWindow;

namespace kqx
{
class CsvFile;

class ResText
{
public:
    // The key is stored with every "&" removed; the default text keeps it.
    ResText(const wxString& domain, const wxString& key, const wxString& defaultText);
    virtual ~ResText() = default;
    ResText(const ResText&) = delete;
    ResText& operator=(const ResText&) = delete;

    // "Text" here; each kind answers with its own name.
    virtual wxString GetTypeName() const;

    const wxString& GetDomain() const { return m_domain; }
    const wxString& GetKey() const { return m_key; }
    const wxString& GetDefaultText() const { return m_defaultText; }
    const wxString& GetTranslation() const { return m_translation; }
    void SetTranslation(const wxString& translation) { m_translation = translation; }
    // The translation when there is one, else the default text.
    const wxString& GetText() const { return m_translation.empty() ? m_defaultText : m_translation; }

    // The current text with "$1" ... "$4" replaced, one placeholder after the
    // other over the growing result; higher placeholders stay as they are.
    wxString Format1(const wxString& a1) const;
    wxString Format2(const wxString& a1, const wxString& a2) const;
    wxString Format3(const wxString& a1, const wxString& a2, const wxString& a3) const;
    wxString Format4(const wxString& a1, const wxString& a2, const wxString& a3, const wxString& a4) const;

    // The registry: every text in the order of construction, run-time texts last.
    static void Register(ResText& text);
    static std::size_t GetCount();
    static ResText& GetAt(std::size_t index);
    // The first registered text with that identity, or null.
    static ResText* Find(const wxString& typeName, const wxString& domain, const wxString& key);

    // The current text of the first text with that identity, else "type|domain|key".
    static wxString Lookup(const wxString& typeName, const wxString& domain, const wxString& key);
    // "resource:Type|Domain|Key" gives the Lookup of that identity; any other text
    // comes back unchanged.
    static wxString ResolveReference(const wxString& text);

    // Texts that only a language file declares (type name "Text"), owned here.
    static ResText* FindRuntimeText(const wxString& domain, const wxString& key);
    static ResText& GetRuntimeText(const wxString& domain, const wxString& key, const wxString& defaultText);

    // Empty the translations outside, respectively inside, the domain "Brand".
    static void ClearTranslations();
    static void ClearBrandTranslations();

    // The language loaded last ("en_US", "English (United States)" at start).
    static const wxString& GetLanguageId();
    static const wxString& GetLanguageName();
    static void SetLanguage(const wxString& id, const wxString& name);

    // Language files: CSV files in the resource folder whose names end in ".text.csv",
    // ".customtext.csv" or ".brand.csv" (the kind), one column per language. An
    // entry names one column: "name|id|column|path"; the built-in English texts
    // are "English (United States)|en_US|-|-". A parent window may be null; it
    // is the parent of the message boxes that report failures.

    // The languages that the files of a kind offer, files in name order; the
    // built-in entry last when no file offers English.
    static wxArrayString ListLanguages(const wxString& kind);
    // The entry for a language: the same id, else an id equal to its language
    // part, else the same language part (without regard to case). Name and id
    // come back in lower case, the path as it is. Empty when none; unless quiet,
    // E10100 is shown then.
    static wxString FindLanguage(const wxString& languageId, const wxString& kind, bool quiet);
    // The ids of the languages that the program texts ("text.csv") offer, sorted, each once.
    static wxArrayString ListLanguageIds();
    // Whether the program texts offer the language (as FindLanguage finds it).
    static bool IsLanguageOffered(const wxString& languageId);
    // The entry's path (after its third "|"), its id and its name.
    static wxString GetEntryPath(const wxString& entry);
    static wxString GetEntryId(const wxString& entry);
    static wxString GetEntryName(const wxString& entry);
    // Reads the entry's column into the translations (mode 0) or also creates
    // the texts that only the file declares (mode 1, the custom texts). True
    // when the file was read or the entry is the built-in one.
    static bool ReadLanguageFile(const wxString& entry, wxWindow* parent, int mode);
    // Report the texts outside, respectively inside, "Brand" that the loaded
    // language left without a translation.
    static void CheckTexts(const wxString& entry, wxWindow* parent);
    static void CheckBrandTexts(const wxString& entry, wxWindow* parent);
    // Loads the program texts, the custom texts and the Brand texts of a
    // language; true when the program and the Brand texts were read.
    static bool LoadLanguage(const wxString& languageId, wxWindow* parent);
    // The Brand texts alone, in the current language.
    static void LoadDefaultBrand();
    // Loads the stored "LanguageId", else the user's language when a brand
    // file offers it, else the current one; false without a configuration. A
    // stored language that no program text file offers (any more) gives
    // English and one line in the message log instead of a box at every start.
    static bool InitLanguage(wxWindow* parent);

    // Language selection and export.

    // Lets the user choose a language of the "text.csv" files and stores it; true
    // when the user confirmed one whose id differs from the stored one. A
    // dialog: defined with the windows, in ui/languageselect.cpp.
    static bool SelectLanguage(wxWindow* parent);
    // "LanguageId" at the configuration's root.
    static void SaveLanguageId(const wxString& languageId);
    static wxString ReadLanguageId();
    // Writes every registered text outside "Brand" to "<program>.text.csv" in
    // the working folder, carrying over the rows of the merge file when one
    // is named. An existing file is never overwritten.
    static void WriteLanguageFile(const wxString& mergeFileName, wxWindow* parent);
    // Reads the rows of a language file to carry over; false when it cannot be read.
    static bool ReadMergeFile(const wxString& fileName, wxWindow* parent);
    // One text's row: its row of the merge file, else type, domain, key and default text.
    static void WriteLanguageRow(std::size_t index, CsvFile& file);

private:
    wxString m_domain;
    wxString m_key;
    wxString m_translation;
    wxString m_defaultText;
};

// A button label: the key is the label without "&", the default text the label.
class ResTextButton : public ResText
{
public:
    ResTextButton(const wxString& domain, const wxString& label) : ResText(domain, label, label) {}
    wxString GetTypeName() const override;
};

class ResTextMenu : public ResText
{
public:
    using ResText::ResText;
    wxString GetTypeName() const override;
};

// Error texts carry their number in the default text ("E10200 File '$1' not found!").
class ResTextError : public ResText
{
public:
    using ResText::ResText;
    wxString GetTypeName() const override;
};

class ResTextStatus : public ResText
{
public:
    using ResText::ResText;
    wxString GetTypeName() const override;
};
}
