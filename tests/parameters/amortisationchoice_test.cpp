// The customer's amortisation choices without a window: what the load,
// machine and power boxes offer for a choices file, the power as the user's
// number format shows it, and what a missing or malformed file gives.
#include <gtest/gtest.h>

#include "parameters/amortisationchoice.h"
#include "support/scopedlocale.h"
#include "support/testsupport.h"

#include <string>
#include <vector>

namespace
{
using namespace AmortisationChoices;

// The values go into the attributes as they are, without XML escaping, so a caller must not pass
// quotes, ampersands or angle brackets.
std::string Choice(const std::string& load, const std::string& type, const std::string& power,
                   const std::string& file = "@SIMULATOR@4kW.mxp")
{
    return "<choice load=\"" + load + "\" type=\"" + type + "\" power=\"" + power + "\" file=\"" + file +
           "\" machineparameter=\"m.xml\" loadparameter=\"l.xml\"/>";
}

std::string ChoicesFile(const std::string& choices)
{
    // The element names are in another letter case than in the malformed-file test, and the extra
    // element after the choices has to be skipped by the loader.
    return "<?xml version=\"1.0\"?>\n<amortisation><CHOICES>" + choices + "<other/></CHOICES></amortisation>";
}

std::vector<wxString> PowerTexts(const std::vector<AmortisationChoice>& choices, const wxString& load,
                                 const wxString& type)
{
    std::vector<wxString> texts;
    // Powers gives positions in the choices vector, not texts, so they are valid only together
    // with the vector they came from.
    for (size_t index : Powers(choices, load, type))
        texts.push_back(choices[index].powerText);
    return texts;
}
}

TEST(AmortisationChoices, BoxesOfferLoadsTypesAndPowersAsTheFileListsThem)
{
    // Gives the test a program folder of its own, in which CustomerFile has to find the file under
    // custom1.
    kqtest::ScopedProgramFolder folder;
    const wxString path = folder.Write("custom1", "choices.xml",
                                       ChoicesFile(Choice("A", "Pump", "4") + Choice("B", "Fan", "7.5") +
                                                   Choice("a", "Pump", "11") + Choice("A", "Pump", "4", "other.mxp") +
                                                   Choice("A", "Fan", "x") + Choice("B", "Pump", "")));
    EXPECT_EQ(path, CustomerFile("choices.xml"));
    wxString error;
    const std::vector<AmortisationChoice> choices = Load(path, &error);
    EXPECT_TRUE(error.empty()) << error;
    // Choices with an unreadable or empty power are kept and count as 0; the element that is not a
    // choice adds nothing.
    ASSERT_EQ(6u, choices.size());
    EXPECT_EQ("m.xml", choices[0].machineParameterFile);
    EXPECT_EQ("l.xml", choices[0].loadParameterFile);
    EXPECT_EQ("other.mxp", choices[3].file);

    // A load repeated in another letter case is offered once, as first written.
    EXPECT_EQ((std::vector<wxString>{"A", "B"}), Loads(choices));
    // Types come in file order without repeats: Pump stands before Fan because choice 0 precedes
    // choice 4.
    EXPECT_EQ((std::vector<wxString>{"Pump", "Fan"}), MachineTypes(choices, "A"));
    EXPECT_EQ((std::vector<wxString>{"Fan", "Pump"}), MachineTypes(choices, "B"));
    const struct
    {
        const char* load;
        const char* type;
        std::vector<wxString> powers;
    } cases[] = {
        {"A", "Pump", {"4.00 kW", "4.00 kW"}},  // repeats stay, each its own choice
        {"B", "Fan", {"7.50 kW"}},
        {"A", "Fan", {"0.00 kW"}},  // not a number
        {"B", "Pump", {"0.00 kW"}},  // empty
        {"a", "Pump", {"11.00 kW"}},
        {"C", "Pump", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.powers, PowerTexts(choices, c.load, c.type)) << c.load << " " << c.type;
    // Loads are compared exactly here, so choice 2, written with a small "a", is not among them.
    // Choices 0 and 3 have the same power but different files, which is why positions are
    // returned.
    EXPECT_EQ((std::vector<size_t>{0, 3}), Powers(choices, "A", "Pump"));
}

TEST(AmortisationChoices, PowerFollowsTheNumberFormatButIsReadWithADecimalPoint)
{
    // With a decimal comma in force, reading 7.5 by the locale would stop at the point. The number
    // must therefore be read independently of the locale, and only its display follows it.
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    kqtest::TempDir folder;
    const std::vector<AmortisationChoice> choices =
        Load(folder.Write("choices.xml", ChoicesFile(Choice("A", "Pump", "7.5"))), nullptr);
    ASSERT_EQ(1u, choices.size());
    EXPECT_DOUBLE_EQ(7.5, choices[0].power);
    EXPECT_EQ("7,50 kW", choices[0].powerText);
}

TEST(AmortisationChoices, LabelsResolveLanguageTextReferences)
{
    kqtest::TempDir folder;
    const std::vector<AmortisationChoice> choices = Load(
        folder.Write("choices.xml",
                     ChoicesFile(Choice("resource:Menu|Application|help", "resource:Text|AOpenDlg|fan", "4"))),
        nullptr);
    ASSERT_EQ(1u, choices.size());
    // A reference that resolves gives the menu text, with the ampersand of its keyboard shortcut
    // kept.
    EXPECT_EQ("&Help", choices[0].load);
    // A reference without a text falls back to its key, with the "resource:" prefix removed.
    EXPECT_EQ("Text|AOpenDlg|fan", choices[0].machineType);
}

TEST(AmortisationChoices, MissingAndMalformedFilesGiveNoChoices)
{
    kqtest::TempDir folder;
    const struct
    {
        const char* name;
        const char* content;  // null: no file
        // A missing file and a file without a Choices element count as empty, not as errors.
        // Broken XML and a wrong root element do give a message.
        const char* error;    // the start of the message; empty: none
    } cases[] = {
        {"missing.xml", nullptr, ""},
        {"broken.xml", "<Amortisation><Choices><choice load= /></Choices></Amortisation>", "E1001 Error in line 1"},
        {"other.xml", "<Other><Choices/></Other>", "E1001 Error in line"},
        {"nochoices.xml", "<Amortisation><choice load=\"A\"/></Amortisation>", ""},
    };
    for (const auto& c : cases)
    {
        // Without content only the path is built, so the loader meets a file that does not exist.
        const wxString path = c.content ? folder.Write(c.name, c.content) : folder.File(c.name);
        wxString error;
        EXPECT_TRUE(Load(path, &error).empty()) << c.name;
        EXPECT_TRUE(error.StartsWith(c.error)) << c.name << ": " << error;
        // StartsWith accepts any text when the expected start is empty, so this check is needed to
        // catch an unexpected message.
        EXPECT_EQ(std::string(c.error).empty(), error.empty()) << c.name;
        if (!error.empty())
        {
            EXPECT_TRUE(error.Contains(path)) << error;
        }
    }
}

TEST(AmortisationChoices, HelpPageTakesTheLanguageThenEnglish)
{
    kqtest::ScopedProgramFolder folder;
    // With no page at all the result is an empty string. The files written below add up, so each
    // later call has more pages to choose from.
    EXPECT_EQ("", HelpPage("de_DE"));
    const wxString english = folder.Write("custom1/help", "amortisation.en.html", "<html/>");
    EXPECT_EQ(english, HelpPage("de_DE"));
    const wxString german = folder.Write("custom1/help", "amortisation.de_DE.html", "<html/>");
    EXPECT_EQ(german, HelpPage("de_DE"));
    // Letter case counts: "EN_us" is not "en_US".
    folder.Write("custom1/help", "amortisation.EN_us.html", "<html/>");
    // On a file system that ignores letter case, a plain existence test for the en_US page would
    // find the EN_us file. The result has to be the English page, so the names must be compared
    // exactly.
    EXPECT_EQ(english, HelpPage("en_US"));
}
