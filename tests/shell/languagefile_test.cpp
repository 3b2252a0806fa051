// The program's English language file, written at build time: every language
// text outside the brand's is in it with its built-in text, and the brand
// file names every brand text that has a default.
#include <gtest/gtest.h>

#include "common.wx/files/csvtextfile.h"
#include "common.wx/text/kqxrestext.h"
#include "frames/brandtexts.h"
#include "shell/setuptexts.h"
#include "support/testsupport.h"

#include <wx/regex.h>

#include <map>
#include <set>
#include <tuple>

namespace
{
using Identity = std::tuple<wxString, wxString, wxString>;

std::map<Identity, wxString> ReadRows(const wxString& path, wxString& header)
{
    std::map<Identity, wxString> rows;
    kqx::CsvTextFile file(path, wxString(), "\"");
    EXPECT_TRUE(file.Open()) << path;
    wxArrayString cells;
    file.ReadFields(cells);
    header = cells.size() > 3 ? cells[3] : wxString();
    while (!file.Eof())
    {
        file.ReadFields(cells);
        // A text registered twice would make the program report the file as
        // damaged at every start.
        if (cells.size() >= 4)
        {
            EXPECT_TRUE(rows.emplace(Identity(cells[0], cells[1], cells[2]), cells[3]).second)
                << "twice in the file: " << cells[0] << "|" << cells[1] << "|" << cells[2];
        }
    }
    return rows;
}

TEST(LanguageFile, HoldsEveryRegisteredTextOutsideTheBrandWithItsBuiltInText)
{
    // A setup text is registered by the program, never read by it.
    ASSERT_EQ("Setup", SetupText::TasksAssociate.GetTypeName());
    // The lookup table's texts are built in with the error state's wording,
    // a few others with a slip of spelling or a word that says nothing: the
    // file gives them their own (domain|key).
    const std::map<wxString, wxString> ownWording{
        {"Application|tool.lut", "Lookup Table"},
        {"Application|help tool.lut", "Show the lookup table"},
        {"Application|tasks.lut", "&Lookup Table"},
        {"Application|help tasks.lut", "Show the lookup table"},
        {"SelfComm|done", "The $1 Self Commissioning finished successfully."},
        {"SaveDlg|QuestionNew", "The parameter data has not been saved yet. Do you want to save it?"},
        {"Application|help tool.man override", "Set this value from the PC"}};
    wxString header;
    const auto rows = ReadRows(kqtest::BuiltProgramDir() + "/resources/movrixpc.text.csv", header);
    EXPECT_EQ("English (United States)|en_US", header);
    size_t checked = 0;
    size_t own = 0;
    for (size_t i = 0; i < kqx::ResText::GetCount(); ++i)
    {
        const kqx::ResText& text = kqx::ResText::GetAt(i);
        const Identity identity(text.GetTypeName(), text.GetDomain(), text.GetKey());
        const auto row = rows.find(identity);
        if (text.GetDomain() == "Brand")
        {
            EXPECT_EQ(rows.end(), row) << text.GetKey() << ": brand texts come from the brand file";
            continue;
        }
        ASSERT_NE(rows.end(), row) << text.GetTypeName() << "|" << text.GetDomain() << "|" << text.GetKey();
        const auto wording = ownWording.find(text.GetDomain() + "|" + text.GetKey());
        own += wording != ownWording.end();
        EXPECT_EQ(wording != ownWording.end() ? wording->second : text.GetDefaultText(), row->second) << text.GetKey();
        ++checked;
    }
    EXPECT_EQ(ownWording.size(), own) << "each text with a wording of its own is registered";
    EXPECT_NE(rows.end(), rows.find(Identity("Setup", "CustomMessages", "tasks_assoc")));
    EXPECT_EQ("Associate .{#extension}* files", rows.at(Identity("Setup", "CustomMessages", "tasks_assoc")));
    EXPECT_GT(checked, 0u);
}

TEST(LanguageFile, TheBrandFileNamesEveryBrandTextThatHasADefault)
{
    wxString header;
    const auto rows = ReadRows(kqtest::SourceDir() + "/resources/movrixpc.brand.csv", header);
    EXPECT_EQ("English (United States)|en_US", header);
    for (size_t i = 0; i < kqx::ResText::GetCount(); ++i)
    {
        const kqx::ResText& text = kqx::ResText::GetAt(i);
        if (text.GetDomain() != "Brand" || text.GetDefaultText().empty())
            continue;
        const auto row = rows.find(Identity("Text", "Brand", text.GetKey()));
        ASSERT_NE(rows.end(), row) << text.GetKey();
        EXPECT_FALSE(row->second.empty()) << text.GetKey();
    }
    // Our own names, and the four file kinds with distinct extensions.
    EXPECT_EQ("MOVRIXpc", rows.at(Identity("Text", "Brand", "Name")));
    std::set<wxString> extensions;
    for (const char* key : {"FileExtension", "MotorFileExtension", "DownloadFileExtension", "ScopeFileExtension"})
        extensions.insert(rows.at(Identity("Text", "Brand", key)));
    EXPECT_EQ(4u, extensions.size());
    EXPECT_EQ("mxp", rows.at(Identity("Text", "Brand", "FileExtension"))) << "the simulator's file is of this kind";
}
// The program's language file as the build writes it.
std::map<Identity, wxString> ReadProgramRows()
{
    wxString header;
    return ReadRows(kqtest::BuiltProgramDir() + "/resources/movrixpc.text.csv", header);
}

TEST(LanguageFile, NoKeyOfADomainIsRegisteredUnderTwoKinds)
{
    // Two subsystems that register one text, each under a kind of its own,
    // pass the identity check above, yet a translator then sees two rows for
    // one text and only one of them reaches the window that shows it.
    std::map<std::pair<wxString, wxString>, wxString> kinds;
    for (const auto& row : ReadProgramRows())
    {
        const auto& [type, domain, key] = row.first;
        const auto entry = kinds.emplace(std::make_pair(domain, key), type);
        EXPECT_TRUE(entry.second) << domain << "|" << key << " as " << entry.first->second << " and as " << type;
    }
}

TEST(LanguageFile, EveryNumberedErrorIsRegisteredOnceAndBeginsWithItsNumber)
{
    // An error number names one message wherever it is raised: "E1101" with
    // another number's words, or the same number in two domains, would send
    // the user and the manual to the wrong message. No error text holds a
    // tab: a backslash before a "t" in a text (a Windows path) reads back
    // from the language file as one, and the message shows it.
    wxRegEx numbered("^E[0-9]+$");
    ASSERT_TRUE(numbered.IsValid());
    std::map<wxString, wxString> owners;
    size_t errors = 0;
    for (const auto& row : ReadProgramRows())
    {
        const auto& [type, domain, key] = row.first;
        if (!numbered.Matches(key))
            continue;
        ++errors;
        const auto owner = owners.emplace(key, domain + "|" + type);
        EXPECT_TRUE(owner.second) << key << " in " << owner.first->second << " and in " << domain << "|" << type;
        EXPECT_EQ("Error", type) << domain << "|" << key;
        EXPECT_TRUE(row.second.StartsWith(key + " ")) << key << ": " << row.second;
        EXPECT_FALSE(row.second.Contains("\t")) << key << ": " << row.second;
    }
    EXPECT_GT(errors, 100u);
}

TEST(LanguageFile, EveryMenuHelpTextBelongsToAnEntryOfItsMenus)
{
    // A help text is found by its entry's key with "help " in front; a help
    // key that names no entry is a misspelt key whose translation reaches no
    // status bar. These helps are paired by their users instead of by key.
    const std::set<wxString> pairedByUser = {
        "help device.readParameter", "help device.writeParameter", "help device.writeMMI",
        "help tool.readParameter",   "help tool.readMMI",          "help tool.writeParameter",
        "help tool.writeMMI",        "help tool.man override",     "help device.close",
        "help file.open_",           "help custom1",               "help custom2",
        "help custom3",              "help custom4"};
    std::set<wxString> entries;
    const auto rows = ReadProgramRows();
    for (const auto& row : rows)
        if (std::get<0>(row.first) == "Menu")
            entries.insert(std::get<2>(row.first));
    size_t helps = 0;
    for (const auto& row : rows)
    {
        const auto& [type, domain, key] = row.first;
        if (type != "Menu" || !key.StartsWith("help ") || pairedByUser.count(key))
            continue;
        ++helps;
        EXPECT_TRUE(entries.count(key.Mid(5))) << domain << "|" << key << " has no entry";
    }
    EXPECT_GT(helps, 50u);
}
}
