/*
 * Checks how language files are listed, searched, loaded and exported. Such a file is a table with
 * text type, domain and key in its first three columns and one language in each usable column
 * after them. FindLanguage turns an id into an entry "name|id|column|path", ReadLanguageFile reads
 * the column that an entry names, and LoadLanguage does both for the text, brand and custom files
 * and then reports missing texts. Translations and the current language are shared by the whole
 * program, so the fixture resets them after a test. Message boxes are caught and compared instead
 * of shown.
 */
#include <gtest/gtest.h>

#include "common.wx/files/csvtextfile.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/text/textbytes.h"
#include "support/scopedlocale.h"
#include "support/testsupport.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <memory>
#include <vector>

using kqx::ResText;

namespace
{
// These objects exist before the tests run, and the rows of a file are matched to them by type,
// domain and key. Their names and keys are repeated in the rows below, so both must be changed
// together.
ResText Greeting("LangTest", "Greeting", "Hello");
// The key is the default text without its ampersand, so the rows name this button "Apply now".
kqx::ResTextButton ApplyNow("LangTest", "&Apply now");
kqx::ResTextError Failure("LangTest", "Failure", "E1 '$1' failed");
ResText Untranslated("LangTest", "Untranslated", "Not in any file");
ResText Count("LangTest", "Count", "$1 items");
// Texts of the domain Brand get their translations from *.brand.csv files and are left out of the
// export.
ResText BrandName("Brand", "LangTestName", "Maker Tool");

// The entry for the texts compiled into the program. No file stands behind it, so a dash takes the
// place of column and path.
const wxString BuiltIn = "English (United States)|en_US|-|-";
// "Greek" in Greek, as UTF-8.
const char* const Greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC";
constexpr unsigned ErrorStyle = kqx::MsgIconError | kqx::MsgClose;

// Lines as a language file saves them: UTF-16LE with FF FE and CR LF.
std::string Utf16File(const std::vector<wxString>& lines, bool mark = true)
{
    // Without the mark a reader has to recognise UTF-16 from the other bytes.
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const wxString& line : lines)
        kq::AppendUtf16LE(bytes, line + "\r\n");
    return bytes;
}

// Some literals passed here are split, as in "\xC3\xA7""ais", because a hex escape takes in the
// hex digits that follow it, and the "a" would become part of the number.
wxString FromUtf8(const char* text)
{
    return wxString::FromUTF8(text);
}

wxArrayString Cells(std::initializer_list<wxString> cells)
{
    wxArrayString array;
    for (const wxString& cell : cells)
        array.Add(cell);
    return array;
}

// The German and French program texts, with the faults the reader reports.
std::vector<wxString> MainTexts()
{
    return {
        "Text Type\tDomain\tKey\tDeutsch|de_DE\t" + FromUtf8("Fran\xC3\xA7""ais|fr_FR"),
        "Text\tLangTest\tGreeting\tHallo\tBonjour",
        "Button\tLangTest\tApply now\t&Jetzt anwenden\t&Appliquer",
        "Error\tLangTest\tFailure\tE1 '$1' fehlgeschlagen\t" + FromUtf8("E1 '$1' a \xC3\xA9""chou\xC3\xA9"),
        "Text\tApplication\tTest\ttest,.;\ttest,.;",
        "Text\tLangTest\tShort",
        "",
        "Text\tLangTest\tGreeting\t" + FromUtf8("Gr\xC3\xBC\xC3\x9F"" dich") + "\tSalut",
        "Text\tLangTest\tNobodyDeclaresThis\tx\ty",
        "Text\tLangTest\tUntranslated\t\tPas traduit",
        "Text\tLangTest\tCount\t\\$1 Dinge\t\\$1 choses",
    };
}

std::vector<wxString> MainBrand()
{
    // Offers the same two languages as the main texts, so that either id finds a brand file as
    // well.
    return {"Text Type\tDomain\tKey\tDeutsch|de_DE\t" + FromUtf8("Fran\xC3\xA7""ais|fr_FR"),
            "Text\tBrand\tLangTestName\tHersteller-Werkzeug\tOutil du fabricant"};
}

std::vector<wxString> MainCustom()
{
    // French is column 3 here but column 4 in the main file, so the column has to be found for
    // each file separately. RuntimeOnly has no object in the program and comes twice, to show what
    // each of the two rows sets.
    return {FromUtf8("Text Type\tDomain\tKey\tFran\xC3\xA7""ais|fr_FR"), "Text\tLangTest\tGreeting\tCoucou",
            "Text\tLangTest\tRuntimeOnly\tSeulement ici", "Text\tLangTest\tRuntimeOnly\tDeux fois"};
}

// The boxes whose message is the one given.
std::vector<kqx::MessageBoxRequest> BoxesWith(const kqtest::ExpectMessageBoxes& boxes, const wxString& message)
{
    std::vector<kqx::MessageBoxRequest> found;
    std::copy_if(boxes.Boxes().begin(), boxes.Boxes().end(), std::back_inserter(found),
                 [&message](const kqx::MessageBoxRequest& box) { return box.message == message; });
    return found;
}

bool HasDetail(const std::vector<kqx::MessageBoxRequest>& boxes, const wxString& line)
{
    // Index compares whole lines, so a message with another line number or key does not count as
    // found.
    return std::any_of(boxes.begin(), boxes.end(), [&line](const kqx::MessageBoxRequest& box) {
        return box.details.Index(line) != wxNOT_FOUND;
    });
}

wxString Missing(const ResText& text)
{
    // Built from the object itself, so a changed key needs no second change here.
    return "E10105 Missing entry type='" + text.GetTypeName() + "', domain='" + text.GetDomain() + "', key='" +
           text.GetKey() + "'!";
}

// Every test starts from the built-in texts and a program folder and settings
// of its own, and leaves the built-in texts behind.
class LanguageFiles : public testing::Test
{
protected:
    // Brand translations are cleared by a call of their own. The start-up test also calls this
    // between its cases, so it must work more than once in a test.
    void TearDown() override
    {
        ResText::ClearTranslations();
        ResText::ClearBrandTranslations();
        ResText::SetLanguage("en_US", "English (United States)");
    }

    wxString Write(const wxString& name, const std::string& bytes) const
    {
        return m_folder.Write("resources", name, bytes);
    }

    // The framework creates a new fixture object for each test, so neither files nor settings pass
    // from one test to the next.
    kqtest::ScopedProgramFolder m_folder;
    kqtest::ScopedConfig m_config;
};
}

TEST_F(LanguageFiles, ResourceFolderLiesBesideTheProgram)
{
    EXPECT_EQ(m_folder.Path() + "/resources", kq::GetResourceDir());
    EXPECT_EQ(m_folder.Path() + "/resources/Main.text.csv", kq::GetResourceFilePath("Main.text.csv"));
}

TEST_F(LanguageFiles, ListsTheLanguageColumnsOfEveryFileOfAKind)
{
    struct File
    {
        const char* name;
        std::string bytes;
    };
    struct Case
    {
        const char* name;
        std::vector<File> files;
        const char* kind;
        std::vector<wxString> entries; // "$a" stands for the path of a.text.csv, "$b" for b.text.csv
    };
    // Columns count from 0, and the first three hold type, domain and key, so the first language
    // is column 3 and the second column 4.
    const std::string deCh = Utf16File({"Text Type,Domain,Key,Deutsch|de_DE,Deutsch (Schweiz)|de_CH", "Text,A,B,x,y"});
    const std::string fr = Utf16File({FromUtf8("Text Type\tDomain\tKey\tFran\xC3\xA7""ais|fr_FR")});
    const wxString frEntry = FromUtf8("Fran\xC3\xA7""ais|fr_FR");
    // A heading is a language only if it has the form "name|id". Others still take up a column:
    // with "comment" in 3 and an empty cell in 4, Deutsch is column 5. The built-in entry is added
    // last unless a file offers some form of English, even en_GB.
    const Case cases[] = {
        {"two columns, no English: the built-in entry last",
         {{"a.text.csv", deCh}},
         "text.csv",
         {"Deutsch|de_DE|3|$a", "Deutsch (Schweiz)|de_CH|4|$a", BuiltIn}},
        {"a comment cell declares nothing",
         {{"a.text.csv", Utf16File({"Text Type\tDomain\tKey\tcomment\t\tDeutsch|de_DE"})}},
         "text.csv",
         {"Deutsch|de_DE|5|$a", BuiltIn}},
        {"English in any column suppresses the built-in entry",
         {{"a.text.csv", Utf16File({"Text Type;Domain;Key;English (UK)|en_GB"})}},
         "text.csv",
         {"English (UK)|en_GB|3|$a"}},
        {"files in name order", {{"b.text.csv", deCh}, {"a.text.csv", fr}}, "text.csv",
         {frEntry + "|3|$a", "Deutsch|de_DE|3|$b", "Deutsch (Schweiz)|de_CH|4|$b", BuiltIn}},
        {"a file named just text.csv, a hidden file and other kinds are no files of the kind",
         {{"text.csv", deCh}, {".a.text.csv", deCh}, {"a.customtext.csv", deCh}, {"a.brand.csv", deCh}},
         "text.csv",
         {BuiltIn}},
        {"the custom kind", {{"a.customtext.csv", fr}, {"b.text.csv", deCh}}, "customtext.csv",
         {frEntry + "|3|" + "$c", BuiltIn}},
        {"UTF-16 without byte-order mark", {{"a.text.csv", Utf16File({"Text Type,Domain,Key,Deutsch|de_DE"}, false)}},
         "text.csv",
         {"Deutsch|de_DE|3|$a", BuiltIn}},
        {"UTF-8 with byte-order mark",
         {{"a.text.csv", std::string("\xEF\xBB\xBFText Type;Domain;Key;") + Greek + "|el_GR\r\nText;A;B;x\r\n"}},
         "text.csv",
         {FromUtf8(Greek) + "|el_GR|3|$a", BuiltIn}},
        {"CR LF does not stick to the last id",
         {{"a.text.csv", Utf16File({"Text Type,Domain,Key,Deutsch|de_DE,Italiano|it_IT", "Text,A,B,x,y"})}},
         "text.csv",
         {"Deutsch|de_DE|3|$a", "Italiano|it_IT|4|$a", BuiltIn}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A folder for this case alone, which overrides the fixture's, so that files of earlier
        // cases are not listed.
        kqtest::ScopedProgramFolder folder;
        for (const File& file : c.files)
            folder.Write("resources", file.name, file.bytes);
        wxArrayString expected;
        // Works on a copy, because the table is constant and the paths are known only once the
        // folder exists.
        for (wxString entry : c.entries)
        {
            entry.Replace("$a", folder.File("resources", "a.text.csv"));
            entry.Replace("$b", folder.File("resources", "b.text.csv"));
            entry.Replace("$c", folder.File("resources", "a.customtext.csv"));
            expected.Add(entry);
        }
        EXPECT_EQ(expected, ResText::ListLanguages(c.kind));
    }
    // The list has the built-in entry even where no language file has been written.
    kqtest::ScopedProgramFolder withoutResources;
    EXPECT_EQ(wxArrayString(1, &BuiltIn), ResText::ListLanguages("text.csv"));
}

TEST_F(LanguageFiles, FindsALanguageInThreePasses)
{
    // Upper-case letters in the path: the entry keeps them.
    const wxString path =
        Write("Main.text.csv", Utf16File({L"Text Type\tDomain\tKey\tDeutsch|de_DE\tDeutsch (AT)|de_AT\t"
                                          L"Deutsch|de\tFran\u00E7ais|fr_FR\tEnglish|en_US"}));
    struct Case
    {
        const char* id;
        wxString entry;
    };
    // The order of the passes matters for de_CH: de_DE in column 3 has the same language part and
    // comes first, yet the plain id "de" in column 5 wins. Name and id come back in lower case.
    const Case cases[] = {
        {"DE_de", "deutsch|de_de|3|" + path},                    // the same id, letter case aside
        {"de_AT", wxString("deutsch (at)|de_at|4|") + path},
        {"de_CH", "deutsch|de|5|" + path},                       // the id's language part as an id
        {"de", "deutsch|de|5|" + path},
        {"fr_BE", wxString(L"fran\u00E7ais|fr_fr|6|") + path},         // the same language part
        {"en_GB", "english|en_us|7|" + path},
    };
    kqtest::ExpectMessageBoxes boxes;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.entry, ResText::FindLanguage(c.id, "text.csv", false));
        EXPECT_EQ(path, ResText::GetEntryPath(c.entry));
    }
    EXPECT_TRUE(boxes.Boxes().empty());

    // The last argument keeps a failed search silent. An empty id is silent without it too, as no
    // language was asked for.
    EXPECT_EQ("", ResText::FindLanguage("it_IT", "text.csv", true));
    EXPECT_EQ("", ResText::FindLanguage("", "text.csv", false));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ("", ResText::FindLanguage("it_IT", "text.csv", false));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E10100 No language file '*.text.csv' for language 'it_IT' found!", boxes.Boxes()[0].message);
    EXPECT_EQ(ErrorStyle, boxes.Boxes()[0].style);
}

// Capitals outside ASCII fold in every locale, "C" included.
TEST_F(LanguageFiles, AnIdWithCapitalsOutsideAsciiIsFoundInEveryLocale)
{
    const wxString path = Write("Main.text.csv", Utf16File({L"Text Type\tDomain\tKey\tDeutsch|de_DE\t"
                                                            L"\u00D6STERREICHISCH|\u00D6S_AT"}));
    const wxString entry = wxString(L"\u00F6sterreichisch|\u00F6s_at|4|") + path;
    for (const char* locale : {"C", kqtest::DecimalCommaLocale})
    {
        kqtest::ScopedThreadLocale scoped(locale);
        ASSERT_TRUE(scoped.IsOk()) << locale;
        kqtest::ExpectMessageBoxes boxes;
        // The first two ids match the whole id apart from letter case. The third has another
        // region and is found by its language part, so that comparison must fold the capital as
        // well.
        for (const wchar_t* id : {L"\u00D6S_AT", L"\u00F6s_at", L"\u00D6s_DE"})
        {
            SCOPED_TRACE(std::string(locale) + ": " + std::string(wxString(id).utf8_str()));
            EXPECT_EQ(entry, ResText::FindLanguage(id, "text.csv", false));
        }
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(LanguageFiles, LoadsAUtf16FileAndReportsItsFaultsAndMissingTexts)
{
    const wxString texts = Write("Main.text.csv", Utf16File(MainTexts()));
    const wxString brand = Write("Main.brand.csv", Utf16File(MainBrand()));
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_TRUE(ResText::LoadLanguage("de_DE", nullptr));

    EXPECT_EQ(FromUtf8("Gr\xC3\xBC\xC3\x9F"" dich"), Greeting.GetText()); // the later row wins
    EXPECT_EQ("&Jetzt anwenden", ApplyNow.GetText());
    EXPECT_EQ("E1 'x' fehlgeschlagen", Failure.Format1("x"));
    // The cell \$1 Dinge loses its backslash when it is read, and Format1 then puts 3 in the place
    // of $1.
    EXPECT_EQ("3 Dinge", Count.Format1("3"));
    // A blank cell is no translation, so GetText falls back to the default text.
    EXPECT_EQ("Not in any file", Untranslated.GetText());
    EXPECT_EQ("Hersteller-Werkzeug", BrandName.GetText());
    EXPECT_EQ("de_DE", ResText::GetLanguageId());
    EXPECT_EQ("Deutsch", ResText::GetLanguageName());
    // A row without a matching object in a main file adds no text, and Lookup answers with the
    // three key parts joined. Custom files behave differently, as the next test shows.
    EXPECT_EQ("Text|LangTest|NobodyDeclaresThis", ResText::Lookup("Text", "LangTest", "NobodyDeclaresThis"));

    const auto textBoxes = BoxesWith(boxes, "Errors in file '" + texts + "':\n");
    ASSERT_EQ(2u, textBoxes.size()); // the rows, then the check
    EXPECT_EQ(ErrorStyle | kqx::MsgDetails, textBoxes[0].style);
    EXPECT_EQ(Cells({
                  "E10103 Format error in line 6: too few fields!",
                  "E10107 Line 8: duplicate text entry type='Text', domain='LangTest', key='Greeting'!"}),
              textBoxes[0].details);
    // Searched for single lines, since the check may also name texts that other parts of the
    // program declare.
    EXPECT_TRUE(HasDetail(textBoxes, Missing(Untranslated)));
    EXPECT_FALSE(HasDetail(textBoxes, Missing(Greeting)));
    EXPECT_FALSE(HasDetail(textBoxes, Missing(ApplyNow)));
    // A brand text must not be reported as missing from the main text file, which is not where it
    // belongs.
    EXPECT_FALSE(HasDetail(textBoxes, Missing(BrandName)));
    EXPECT_FALSE(HasDetail(textBoxes, "E10114 Format error!"));
    EXPECT_FALSE(HasDetail(BoxesWith(boxes, "Errors in file '" + brand + "':\n"), Missing(BrandName)));
}

TEST_F(LanguageFiles, CustomRowsOverrideAndAddTexts)
{
    Write("Main.text.csv", Utf16File(MainTexts()));
    Write("Main.brand.csv", Utf16File(MainBrand()));
    Write("Main.customtext.csv", Utf16File(MainCustom()));
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_TRUE(ResText::LoadLanguage("fr_FR", nullptr));
    // The main file has "Bonjour" and then "Salut" for this text; the custom row is applied after
    // both.
    EXPECT_EQ("Coucou", Greeting.GetText());
    EXPECT_EQ("&Appliquer", ApplyNow.GetText());
    EXPECT_EQ("Deux fois", ResText::Lookup("Text", "LangTest", "RuntimeOnly"));
    ASSERT_NE(nullptr, ResText::FindRuntimeText("LangTest", "RuntimeOnly"));
    // The first custom row creates the text and becomes its default. The second only replaces the
    // translation, which is what Lookup returns.
    EXPECT_EQ("Seulement ici", ResText::FindRuntimeText("LangTest", "RuntimeOnly")->GetDefaultText());
    EXPECT_EQ("Outil du fabricant", BrandName.GetText());
    // Custom duplicates are silent: no box names the custom file.
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        EXPECT_FALSE(box.message.Contains("customtext")) << box.message;
}

TEST_F(LanguageFiles, AUtf8FileWithItsMarkIsReadAsUtf8)
{
    Write("Main.text.csv", std::string("\xEF\xBB\xBFText Type;Domain;Key;") + Greek +
                               "|el_GR\r\nText;LangTest;Greeting;\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1\r\n");
    kqtest::ExpectMessageBoxes boxes;
    // Reading a file directly leaves out the check for missing texts that LoadLanguage makes, so
    // no box appears although this file translates a single text.
    ResText::ReadLanguageFile(ResText::FindLanguage("el_GR", "text.csv", false), nullptr, 0);
    EXPECT_EQ(FromUtf8("\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1"), Greeting.GetText());
    EXPECT_EQ(FromUtf8(Greek), ResText::GetLanguageName());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LanguageFiles, EnglishWithoutAFileGivesTheDefaultTextsAndReportsTheBrandTexts)
{
    Write("Main.text.csv", Utf16File(MainTexts()));
    Write("Main.brand.csv", Utf16File(MainBrand()));
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_TRUE(ResText::LoadLanguage("en_US", nullptr));
    // GetTranslation shows that the default texts are entered as translations. That is why
    // Untranslated is not missing in English.
    EXPECT_EQ("Hello", Greeting.GetTranslation());
    EXPECT_EQ("Maker Tool", BrandName.GetText());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Errors in file '-':\n", boxes.Boxes()[0].message);
    // Brand texts are not filled from their defaults in this way: the text is reported, and
    // GetText above falls back to "Maker Tool".
    EXPECT_TRUE(HasDetail(boxes.Boxes(), Missing(BrandName)));
    EXPECT_FALSE(HasDetail(boxes.Boxes(), Missing(Untranslated)));
}

TEST_F(LanguageFiles, ALostSemicolonIsReported)
{
    std::vector<wxString> lines = MainTexts();
    // This row serves as a probe for damaged files: its cell must read "test,.;" exactly. Only the
    // German cell, the one being loaded, is changed.
    lines[4] = "Text\tApplication\tTest\ttest,.\ttest,.;";
    const wxString texts = Write("Main.text.csv", Utf16File(lines));
    Write("Main.brand.csv", Utf16File(MainBrand()));
    kqtest::ExpectMessageBoxes boxes;
    ResText::LoadLanguage("de_DE", nullptr);
    EXPECT_TRUE(HasDetail(BoxesWith(boxes, "Errors in file '" + texts + "':\n"), "E10114 Format error!"));
}

TEST_F(LanguageFiles, AnEmptyIdClearsEverythingSilently)
{
    // Translations are set first, so that the empty results below show a real change.
    Greeting.SetTranslation("x");
    BrandName.SetTranslation("y");
    kqtest::ExpectMessageBoxes boxes;
    // The result is false because no language was loaded, yet the old translations are gone.
    EXPECT_FALSE(ResText::LoadLanguage("", nullptr));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ("", Greeting.GetTranslation());
    EXPECT_EQ("", BrandName.GetTranslation());
}

TEST_F(LanguageFiles, EntriesThatCannotBeReadAreReported)
{
    const wxString good = Write("Main.text.csv", Utf16File(MainTexts()));
    // Starts with the UTF-8 mark but ends in bytes that can't occur in UTF-8, so decoding fails
    // and the file is reported as one that can't be opened.
    const wxString broken = Write("Broken.text.csv", "\xEF\xBB\xBFText Type;Domain;Key;Deutsch|de_DE\r\n\xFF\xFE\xFD");
    const wxString missing = m_folder.File("resources", "Missing.text.csv");
    struct Case
    {
        wxString entry;
        int mode;
        bool read;
        wxString message; // empty: no box
    };
    // Columns 0 and 2 lie among the key columns, 9 lies past the last column and "x" is no number;
    // all four are refused although the file itself is good. An empty entry fails without a box.
    // The built-in entry needs no file and succeeds, but with mode 1 it leaves Greeting
    // untranslated.
    const Case cases[] = {
        {"", 0, false, ""},
        {"deutsch|de_de|3|" + missing, 0, false, "E10102 File '" + missing + "' not found!"},
        {"deutsch|de_de|0|" + good, 0, false, "E10101 Resource description invalid: 'deutsch|de_de|0|" + good + "'!"},
        {"deutsch|de_de|x|" + good, 0, false, "E10101 Resource description invalid: 'deutsch|de_de|x|" + good + "'!"},
        {"deutsch|de_de|3|", 0, false, "E10101 Resource description invalid: 'deutsch|de_de|3|'!"},
        {"deutsch|de_de|9|" + good, 0, false, "E10101 Resource description invalid: 'deutsch|de_de|9|" + good + "'!"},
        {"deutsch|de_de|2|" + good, 0, false, "E10101 Resource description invalid: 'deutsch|de_de|2|" + good + "'!"},
        {"deutsch|de_de|3|" + broken, 0, false, "E10112 Can not open file '" + broken + "'!"},
        {BuiltIn, 1, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry.utf8_str());
        kqtest::ExpectMessageBoxes boxes;
        EXPECT_EQ(c.read, ResText::ReadLanguageFile(c.entry, nullptr, c.mode));
        ASSERT_EQ(c.message.empty() ? 0u : 1u, boxes.Boxes().size());
        if (!c.message.empty())
        {
            EXPECT_EQ(c.message, boxes.Boxes()[0].message);
        }
        EXPECT_EQ("", Greeting.GetTranslation());
    }
}

TEST_F(LanguageFiles, StartUpChoosesTheStoredTheUsersOrTheCurrentLanguage)
{
    Write("Main.text.csv", Utf16File(MainTexts()));
    // Offers German alone, while the text file has French too. A French user therefore gets the
    // current language, as the brand files decide what is offered; a stored fr_FR is still taken.
    Write("Main.brand.csv", Utf16File({"Text Type\tDomain\tKey\tDeutsch|de_DE", "Text\tBrand\tLangTestName\tH"}));
    struct Case
    {
        const char* stored;
        wxLanguage user; // wxLANGUAGE_UNKNOWN: no locale
        const char* id;
        wxString greeting;
    };
    const Case cases[] = {
        {"fr_FR", wxLANGUAGE_GERMAN, "fr_FR", "Salut"},        // the stored id wins
        // A brand file offers the user's language.
        {"", wxLANGUAGE_GERMAN, "de_DE", FromUtf8("Gr\xC3\xBC\xC3\x9F"" dich")},
        {"", wxLANGUAGE_FRENCH, "en_US", "Hello"},             // none offers it: the current language
        {"", wxLANGUAGE_UNKNOWN, "en_US", "Hello"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Written for each case, also when empty, so that the id of the case before does not
        // remain.
        wxConfigBase::Get()->Write("/LanguageId", c.stored);
        std::unique_ptr<wxLocale> locale;
        if (c.user != wxLANGUAGE_UNKNOWN)
        {
            // Init makes this the program's locale until the object is destroyed at the end of the
            // case, so it has to outlive InitLanguage.
            locale = std::make_unique<wxLocale>();
            locale->Init(c.user, wxLOCALE_DONT_LOAD_DEFAULT);
        }
        kqtest::ExpectMessageBoxes boxes;
        ResText::InitLanguage(nullptr);
        EXPECT_EQ(c.id, ResText::GetLanguageId());
        EXPECT_EQ(c.greeting, Greeting.GetText());
        // The last two cases expect the current language to be en_US; without this reset it would
        // still be the one loaded by the case before.
        TearDown();
    }
}

TEST_F(LanguageFiles, WithoutConfigurationNothingIsLoadedOrStored)
{
    // Set returns the former configuration without deleting it. It is kept here and put back
    // below, so that the fixture finds its own object again.
    wxConfigBase* config = wxConfigBase::Set(nullptr);
    EXPECT_FALSE(ResText::InitLanguage(nullptr));
    ResText::SaveLanguageId("de_DE");
    EXPECT_EQ("", ResText::ReadLanguageId());
    wxConfigBase::Set(config);
    // Still empty, so the id saved without a configuration was dropped and not held back for
    // later.
    EXPECT_EQ("", ResText::ReadLanguageId());
    ResText::SaveLanguageId("de_DE");
    EXPECT_EQ("de_DE", ResText::ReadLanguageId());
}

namespace
{
// Runs the export in a working folder of its own.
class LanguageExport : public LanguageFiles
{
protected:
    // The export writes to the current folder under the program's name, so the working folder is
    // moved to a temporary one and the old one is kept for the way back.
    void SetUp() override
    {
        m_previous = wxGetCwd();
        wxSetWorkingDirectory(m_work.Path());
        m_output = m_work.File(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName() + ".text.csv");
    }
    // Leaves the temporary folder before the fixture's members are destroyed, since some systems
    // refuse to delete the current folder. The base class must be called here, or the translations
    // would stay.
    void TearDown() override
    {
        wxSetWorkingDirectory(m_previous);
        LanguageFiles::TearDown();
    }

    // Reads the file with an empty separator, which has the reader detect it, and so checks that
    // the export used tabs. EXPECT is used because ASSERT can't return from a function with a
    // result.
    std::vector<wxArrayString> ReadOutput() const
    {
        std::vector<wxArrayString> rows;
        kqx::CsvTextFile file(m_output, wxString(), "\"");
        EXPECT_TRUE(file.Open());
        EXPECT_EQ("\t", file.GetSeparator());
        wxArrayString cells;
        while (!file.Eof())
        {
            file.ReadFields(cells);
            rows.push_back(cells);
        }
        return rows;
    }

    kqtest::TempDir m_work;
    wxString m_previous;
    wxString m_output;
};

// Returns a pointer into rows, valid as long as the caller keeps that vector unchanged, or null if
// no row has the text's type, domain and key. Shorter rows are passed over before their cells are
// read.
const wxArrayString* RowOf(const std::vector<wxArrayString>& rows, const ResText& text)
{
    for (const wxArrayString& row : rows)
        if (row.size() > 2 && row[0] == text.GetTypeName() && row[1] == text.GetDomain() && row[2] == text.GetKey())
            return &row;
    return nullptr;
}
}

TEST_F(LanguageExport, WritesEveryTextOutsideBrandApplicationFirst)
{
    {
        kqtest::ExpectMessageBoxes boxes;
        // An empty path means that there is no older file to merge.
        ResText::WriteLanguageFile(wxString(), nullptr);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("Text resources written to file '" + m_output + "'.", boxes.Boxes()[0].message);
        EXPECT_EQ(kqx::MsgIconWarning | kqx::MsgOk, boxes.Boxes()[0].style);
    }
    const std::string bytes = kqtest::ReadBytes(m_output);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    const std::vector<wxArrayString> rows = ReadOutput();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Cells({"Text Type", "Domain", "Key", "English (United States)|en_US"}),
              rows[0]);
    // Counted from the declared texts, because their number depends on what is linked into the
    // test program. The one added below is the header row.
    size_t expected = 0;
    for (size_t i = 0; i < ResText::GetCount(); ++i)
        expected += ResText::GetAt(i).GetDomain() != "Brand";
    EXPECT_EQ(expected + 1, rows.size());
    // Turns true at the first row of another domain. An Application row after that would mean that
    // the block at the top is broken.
    bool otherDomain = false;
    for (size_t i = 1; i < rows.size(); ++i)
    {
        ASSERT_EQ(4u, rows[i].size());
        EXPECT_NE("Brand", rows[i][1]);
        otherDomain = otherDomain || rows[i][1] != "Application";
        EXPECT_FALSE(otherDomain && rows[i][1] == "Application") << "line " << i + 1;
    }
    EXPECT_EQ(Cells({"Button", "LangTest", "Apply now", "&Apply now"}),
              *RowOf(rows, ApplyNow));
    EXPECT_EQ("$1 items", (*RowOf(rows, Count))[3]);

    // A second export finds the file and leaves it alone.
    kqtest::ExpectMessageBoxes boxes;
    ResText::WriteLanguageFile(wxString(), nullptr);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E10111 File '" + m_output + "' already exists!", boxes.Boxes()[0].message);
    EXPECT_EQ(bytes, kqtest::ReadBytes(m_output));
}

TEST_F(LanguageExport, CarriesOverTheRowsOfAMergeFile)
{
    const wxString merge = m_work.Write("old.text.csv", Utf16File({
                                                            "Text Type\tDomain\tKey\tDeutsch|de_DE\tItaliano|it_IT",
                                                            "Text\tLangTest\tGreeting\tHallo\tCiao",
                                                            "Text\tLangTest",
                                                            "Text\tLangTest\tGone\tWeg\tAndato",
                                                        }));
    kqtest::ExpectMessageBoxes boxes;
    ResText::WriteLanguageFile(merge, nullptr);
    // The first box lists the faults of the merge file, which do not stop the export; the second
    // is the export's own message.
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("Errors in file '" + merge + "':\n", boxes.Boxes()[0].message);
    EXPECT_EQ(wxArrayString(1, "E10103 Format error in line 3: too few fields!"), boxes.Boxes()[0].details);

    const std::vector<wxArrayString> rows = ReadOutput();
    // The language columns come from the merge file, so the built-in English heading of a plain
    // export is not there.
    EXPECT_EQ(Cells({"Text Type", "Domain", "Key", "Deutsch|de_DE", "Italiano|it_IT"}),
              rows[0]);
    EXPECT_EQ(Cells({"Text", "LangTest", "Greeting", "Hallo", "Ciao"}),
              *RowOf(rows, Greeting));
    // The merge file has no row for this text, so it gets its three key cells and one more, not
    // one for each of the two languages.
    EXPECT_EQ(4u, RowOf(rows, Failure)->size());
}

TEST_F(LanguageExport, AMissingMergeFileStopsTheExport)
{
    kqtest::ExpectMessageBoxes boxes;
    ResText::WriteLanguageFile(m_work.File("none.csv"), nullptr);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E10102 File '" + m_work.File("none.csv") + "' not found!", boxes.Boxes()[0].message);
    // The merge file is looked for before the output is created, so a wrong path leaves no
    // half-made file behind.
    EXPECT_FALSE(wxFileExists(m_output));
}
