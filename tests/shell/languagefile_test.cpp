// The program's English language file, written at build time: every language
// text outside the brand's is in it with its built-in text, and the brand
// file names every brand text that has a default.
#include <gtest/gtest.h>

#include "common.wx/files/csvtextfile.h"
#include "common.wx/text/kqxrestext.h"
#include "shell/brandtexts.h"
#include "shell/setuptexts.h"
#include "support/testsupport.h"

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
    wxString header;
    const auto rows = ReadRows(kqtest::BuiltProgramDir() + "/resources/movrixpc.text.csv", header);
    EXPECT_EQ("English (United States)|en_US", header);
    size_t checked = 0;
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
        EXPECT_EQ(text.GetDefaultText(), row->second) << text.GetKey();
        ++checked;
    }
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
}
