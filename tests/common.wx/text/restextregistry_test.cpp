/*
 * Checks that text objects declared in several units all end up in one registry, whichever unit is
 * initialised first. One test takes a snapshot of the registry and looks at how often and in what
 * order the texts occur. The others find texts by type, domain and key, as a language file does
 * when it sets translations, and compare the result with the known objects. The translations set
 * here are global and are cleared again before the test ends.
 */
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"

#include <algorithm>
#include <vector>

// The texts of this unit register during static initialisation, before or
// after those of the library and of the other test units, whatever the order
// in which the linker placed the units.
namespace
{
// C++ initialises the globals of one unit from top to bottom, and the order checks below build on
// that.
kqx::ResText First("RegistryTest", "First", "first");
kqx::ResTextMenu Second("RegistryTest", "Second", "second");
kqx::ResTextError Third("RegistryTest", "Third", "third");

std::vector<const kqx::ResText*> Registered()
{
    // Pointers are collected because a text is identified here by its address, not by its content.
    std::vector<const kqx::ResText*> texts;
    for (std::size_t i = 0; i < kqx::ResText::GetCount(); ++i)
        texts.push_back(&kqx::ResText::GetAt(i));
    return texts;
}

long PositionOf(const kqx::ResText& text)
{
    const std::vector<const kqx::ResText*> texts = Registered();
    // A text that is not registered gives the size of the list, one past the last index. It would
    // then look like the last text, so the order checks need the check for a single entry beside
    // them.
    return std::find(texts.begin(), texts.end(), &text) - texts.begin();
}
}

TEST(ResTextRegistry, TextsOfEveryUnitAreRegisteredOnceInDeclarationOrder)
{
    const std::vector<const kqx::ResText*> texts = Registered();
    const kqx::ResText* fromEveryUnit[] = {&First, &Second, &Third, &kqx::StdText::ButtonOk,
                                           &kqx::StdText::FilterAll,
                                           kqx::ResText::Find("Text", "RestextTest", "Placeholders")};
    for (const kqx::ResText* text : fromEveryUnit)
    {
        // The last entry comes from a search that can return null, and the next line uses the
        // pointer.
        ASSERT_NE(nullptr, text);
        SCOPED_TRACE(text->GetKey().utf8_str());
        EXPECT_EQ(1, std::count(texts.begin(), texts.end(), text));
    }
    // Only texts declared together are compared, First to Third here and the library's texts
    // below. The order between the units is up to the linker, so nothing may be expected of it.
    EXPECT_LT(PositionOf(First), PositionOf(Second));
    EXPECT_LT(PositionOf(Second), PositionOf(Third));
    EXPECT_LT(PositionOf(kqx::StdText::CommandLineError), PositionOf(kqx::StdText::ButtonOk));
    EXPECT_LT(PositionOf(kqx::StdText::ButtonOk), PositionOf(kqx::StdText::FilterAll));
}

TEST(ResTextRegistry, RowsInAnyOrderReachTheirTexts)
{
    struct Row
    {
        const char* type;
        const char* domain;
        const char* key;
        const char* translation;
    };
    // A language file lists its rows in an order of its own.
    const Row rows[] = {
        {"Error", "RegistryTest", "Third", "dritte"},
        {"Text", "RegistryTest", "First", "erste"},
        {"Button", "Application", "Yes to All", "&Ja, alle"},
        {"Menu", "RegistryTest", "Second", "zweite"},
        {"Menu", "Application", "help edit.replace all", "Alle ersetzen"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        // The search does not depend on the row order: "Third" is translated before "First",
        // although it was registered after it.
        kqx::ResText* text = kqx::ResText::Find(row.type, row.domain, row.key);
        // Stops the test before a null pointer is used to set the translation.
        ASSERT_NE(nullptr, text);
        text->SetTranslation(row.translation);
    }
    EXPECT_EQ("erste", First.GetText());
    EXPECT_EQ("zweite", Second.GetText());
    EXPECT_EQ("dritte", Third.GetText());
    EXPECT_EQ("&Ja, alle", kqx::StdText::ButtonYesToAll.GetText());
    EXPECT_EQ("Alle ersetzen", kqx::StdText::MenuEditReplaceAllTip.GetText());
    // Resets the texts for later tests, which expect the defaults, as the last test in this unit
    // does.
    kqx::ResText::ClearTranslations();
    EXPECT_EQ("first", First.GetText());
}

TEST(ResTextRegistry, StandardTextsAnswerToTheirKeys)
{
    struct Case
    {
        const char* type;
        const char* domain;
        const char* key;
        // Null means that the search must find nothing, as for the key that still contains the
        // "&".
        const kqx::ResText* text;
    };
    const Case cases[] = {
        {"Button", "Application", "Yes to All", &kqx::StdText::ButtonYesToAll},
        {"Button", "Application", "&Yes to All", nullptr},
        {"Menu", "Application", "file.close all", &kqx::StdText::MenuFileCloseAll},
        {"Menu", "Application", "file.exit(window)", &kqx::StdText::MenuFileExitWindow},
        {"Menu", "Application", "help file.open_", &kqx::StdText::MenuFileOpenNamedTip},
        {"Menu", "Application", "edit.copy", &kqx::StdText::MenuEditCopy},
        {"Error", "ReadLanguageFile", "ErrorFile", &kqx::StdText::ReadLangErrorFile},
        {"Error", "WriteLanguageFile", "ErrorFileOpen", &kqx::StdText::WriteLangErrorFileOpen},
        {"Text", "EditCtrl", "MaxLen", &kqx::StdText::EditCtrlMaxLen},
        {"Text", "Application", "Test", &kqx::StdText::ApplicationTest},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Comparing addresses shows that the key leads to this very object; an equal text under
        // another key would not pass.
        EXPECT_EQ(c.text, kqx::ResText::Find(c.type, c.domain, c.key));
    }
    // The "&" and the shortcut behind the tab are part of the displayed text only; the key is
    // plain "edit.copy".
    EXPECT_EQ("C&opy\tCTRL+C", kqx::StdText::MenuEditCopy.GetText());
    EXPECT_EQ("Errors in file 'a.csv':\n", kqx::StdText::ReadLangErrorFile.Format1("a.csv"));
}
