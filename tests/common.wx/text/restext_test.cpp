/*
 * Checks the text objects that hold a default text, an optional translation and the placeholders
 * $1 to $4. Each object is known by its type, domain and key, and a registry shared by the whole
 * program finds it by these three. Translations and the current language are therefore global
 * state: a test that changes them has to put them back, or later tests would see the wrong text.
 * References of the form "resource:type|domain|key" are resolved through the same registry.
 */
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"

namespace
{
// Texts are global objects, as in the program: the registry keeps them until
// the process ends.
kqx::ResText PlaceholderText("RestextTest", "Placeholders", "a=$1 b=$2 c=$3 d=$4");
// Without a separate key, the key is taken from the text with the "&" removed, here "Yes to All".
kqx::ResTextButton YesToAll("RestextTest", "&Yes to All");
kqx::ResTextError ErrorText("RestextTest", "Error", "E1 '$1'");
kqx::ResTextMenu MenuText("RestextTest", "file.close all", "Close &All");
kqx::ResTextStatus StatusText("RestextTest", "Status", "ready");
// Two texts with one identity: only the first is found.
kqx::ResText Twin1("RestextTest", "Twin", "first");
kqx::ResText Twin2("RestextTest", "Twin", "second");
kqx::ResText Digits("RestextTest", "Digits", "$10 $1$1 $2");
kqx::ResText BrandText("Brand", "RestextName", "Movrix PC");

// Gives a text a translation for the length of a test.
class ScopedTranslation
{
public:
    // Only a reference is kept, so the text must outlive this object. The global texts above do.
    ScopedTranslation(kqx::ResText& text, const wxString& translation) : m_text(text)
    {
        m_text.SetTranslation(translation);
    }
    // An empty translation brings the default text back. An earlier translation is not restored,
    // so use one such object per text at a time.
    ~ScopedTranslation() { m_text.SetTranslation(wxString()); }

private:
    kqx::ResText& m_text;
};
}

TEST(ResText, PlaceholdersWithMissingAndExtraArguments)
{
    struct Case
    {
        const char* name;
        wxString text;
        wxString expected;
    };
    // Arguments go in one after the other, $1 first. With "[$2]" and "y" the text becomes "a=[$2]
    // b=$2 ..." and then "a=[y] b=y ...". The argument "$1" stays as it is, because the search for
    // $1 goes on behind the inserted text.
    const Case cases[] = {
        {"one argument leaves the higher placeholders", PlaceholderText.Format1("x"), "a=x b=$2 c=$3 d=$4"},
        {"two", PlaceholderText.Format2("x", "y"), "a=x b=y c=$3 d=$4"},
        {"three", PlaceholderText.Format3("x", "y", "z"), "a=x b=y c=z d=$4"},
        {"four", PlaceholderText.Format4("x", "y", "z", "w"), "a=x b=y c=z d=w"},
        {"an earlier argument brings in a later placeholder", PlaceholderText.Format2("[$2]", "y"),
         "a=[y] b=y c=$3 d=$4"},
        {"no rescan of an inserted text", PlaceholderText.Format1("$1"), "a=$1 b=$2 c=$3 d=$4"},
        {"empty arguments", PlaceholderText.Format4("", "", "", ""), "a= b= c= d="},
        {"a text without placeholders ignores its arguments", StatusText.Format4("1", "2", "3", "4"), "ready"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.text);
    }
}

TEST(ResText, PlaceholderFollowedByDigitsAndRepeatedPlaceholders)
{
    // A placeholder is "$" and one digit, so "$10" is $1 followed by a plain 0, and "$1$1" takes
    // the argument twice.
    EXPECT_EQ("a0 aa b", Digits.Format2("a", "b"));
}

TEST(ResText, TranslationWinsOverTheDefaultAndIsFormatted)
{
    EXPECT_EQ("E1 'f'", ErrorText.Format1("f"));
    {
        // The inner block ends the translation early, so that the last check of the test can see
        // the default return.
        ScopedTranslation german(ErrorText, "E1 Datei '$1'");
        // GetText hands out the placeholders unfilled; only the Format methods replace them.
        EXPECT_EQ("E1 Datei '$1'", ErrorText.GetText());
        EXPECT_EQ("E1 Datei 'f'", ErrorText.Format1("f"));
        EXPECT_EQ("E1 '$1'", ErrorText.GetDefaultText());
    }
    EXPECT_EQ("E1 '$1'", ErrorText.GetText());
}

TEST(ResText, KindsAndKeys)
{
    struct Case
    {
        // A reference, so that the registered object itself is asked and no copy is made.
        const kqx::ResText& text;
        const char* type;
        const char* key;
        const char* defaultText;
    };
    const Case cases[] = {
        {PlaceholderText, "Text", "Placeholders", "a=$1 b=$2 c=$3 d=$4"},
        {YesToAll, "Button", "Yes to All", "&Yes to All"},
        {ErrorText, "Error", "Error", "E1 '$1'"},
        {MenuText, "Menu", "file.close all", "Close &All"},
        {StatusText, "Status", "Status", "ready"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.type, c.text.GetTypeName());
        EXPECT_EQ(c.key, c.text.GetKey());
        // This equals the default only while no translation is set, which is why the other tests
        // must clear theirs.
        EXPECT_EQ(c.defaultText, c.text.GetText());
        EXPECT_EQ("RestextTest", c.text.GetDomain());
    }
}

TEST(ResText, LookupComparesTypeDomainAndKeyExactly)
{
    ScopedTranslation translated(YesToAll, "&Ja, alle");
    EXPECT_EQ("&Ja, alle", kqx::ResText::Lookup("Button", "RestextTest", "Yes to All"));
    // A failed lookup returns the three parts joined by "|", which makes a missing text visible.
    // Here the "&" does not belong to the key; below, the type and then the case of the domain
    // differ.
    EXPECT_EQ("Button|RestextTest|&Yes to All", kqx::ResText::Lookup("Button", "RestextTest", "&Yes to All"));
    EXPECT_EQ("Text|RestextTest|Yes to All", kqx::ResText::Lookup("Text", "RestextTest", "Yes to All"));
    EXPECT_EQ("Button|restexttest|Yes to All", kqx::ResText::Lookup("Button", "restexttest", "Yes to All"));
    EXPECT_EQ("first", kqx::ResText::Lookup("Text", "RestextTest", "Twin"));
    // Comparing addresses tells the twins apart by object and not just by their text.
    EXPECT_EQ(&Twin1, kqx::ResText::Find("Text", "RestextTest", "Twin"));
}

TEST(ResText, ResolveReference)
{
    ScopedTranslation translated(MenuText, "Alle schlie&ssen");
    struct Case
    {
        const char* reference;
        const char* expected;
    };
    // Only the exact lower-case prefix "resource:" with something behind it makes a reference;
    // other input comes back unchanged. A well-formed reference without a text gives the joined
    // form of a failed lookup, as with "Text|Unknown|Nothing".
    const Case cases[] = {
        {"resource:Menu|RestextTest|file.close all", "Alle schlie&ssen"},
        {"resource:Status|RestextTest|Status", "ready"},
        {"resource:Text|Unknown|Nothing", "Text|Unknown|Nothing"},
        // One "|": type and key, the domain empty.
        {"resource:Text|Key", "Text||Key"},
        // No "|": the whole reference is type and key.
        {"resource:Key", "Key||Key"},
        // The domain is everything between the first and the last "|".
        {"resource:Text|A|B|Key", "Text|A|B|Key"},
        {"Resource:Menu|RestextTest|file.close all", "Resource:Menu|RestextTest|file.close all"},
        {"resource:", "resource:"},
        {"resources:Menu|RestextTest|file.close all", "resources:Menu|RestextTest|file.close all"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(c.expected, kqx::ResText::ResolveReference(c.reference));
    }
}

TEST(ResText, RuntimeTextsJoinTheRegistryOnce)
{
    // The count depends on which units and tests have added texts, so it is only compared with its
    // own later value.
    const std::size_t before = kqx::ResText::GetCount();
    // Neither this search nor the lookup below may create the text: the count is later expected to
    // be just one higher. No other test may make this domain and key first.
    EXPECT_EQ(nullptr, kqx::ResText::FindRuntimeText("RestextRuntime", "Extra"));
    EXPECT_EQ("Text|RestextRuntime|Extra", kqx::ResText::Lookup("Text", "RestextRuntime", "Extra"));

    kqx::ResText& made = kqx::ResText::GetRuntimeText("RestextRuntime", "Extra", "extra text");
    // The domain and key exist by now, so the same object comes back and the second default is
    // ignored.
    kqx::ResText& again = kqx::ResText::GetRuntimeText("RestextRuntime", "Extra", "other default");
    EXPECT_EQ(&made, &again);
    EXPECT_EQ(before + 1, kqx::ResText::GetCount());
    // New texts go to the end, so the old count is the index of the new one.
    EXPECT_EQ(&made, &kqx::ResText::GetAt(before));
    EXPECT_EQ("extra text", made.GetText());
    EXPECT_EQ("Text", made.GetTypeName());
    EXPECT_EQ(&made, kqx::ResText::FindRuntimeText("RestextRuntime", "Extra"));
    EXPECT_EQ("extra text", kqx::ResText::ResolveReference("resource:Text|RestextRuntime|Extra"));
    // A static text is no run-time text.
    EXPECT_EQ(nullptr, kqx::ResText::FindRuntimeText("RestextTest", "Placeholders"));
}

TEST(ResText, ClearingTranslationsSeparatesTheBrandDomain)
{
    ScopedTranslation brandName(BrandText, "Brand name");
    ScopedTranslation status(StatusText, "bereit");

    // This clears the translation of "ready" but leaves the "Brand" domain alone; that domain has
    // its own clearing call.
    kqx::ResText::ClearTranslations();
    EXPECT_EQ("ready", StatusText.GetText());
    EXPECT_EQ("Brand name", BrandText.GetText());

    // The call above removed this translation, so it is set again to show that clearing the brand
    // domain does not touch it. The guard object clears it when the test ends.
    StatusText.SetTranslation("bereit");
    kqx::ResText::ClearBrandTranslations();
    EXPECT_EQ("bereit", StatusText.GetText());
    EXPECT_EQ("Movrix PC", BrandText.GetText());
}

TEST(ResText, CurrentLanguage)
{
    // This expects the language the program starts with, so any test that changes it must set it
    // back.
    EXPECT_EQ("en_US", kqx::ResText::GetLanguageId());
    EXPECT_EQ("English (United States)", kqx::ResText::GetLanguageName());
    kqx::ResText::SetLanguage("de_DE", "Deutsch");
    EXPECT_EQ("de_DE", kqx::ResText::GetLanguageId());
    EXPECT_EQ("Deutsch", kqx::ResText::GetLanguageName());
    // Failed EXPECT checks do not leave the test, so this line still restores the language for the
    // tests that follow.
    kqx::ResText::SetLanguage("en_US", "English (United States)");
}
