// The tool table: lookup by exact name, the row that stands for an unknown
// name, the shared ids and labels of the read and write rows, and the rows
// without texts.
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"
#include "frames/tooldescriptor.h"

// A row's id, picture and texts need not be its own: read and readMMI share id, picture and label
// and differ in their help, while lut has its own id but the texts of error.
TEST(ToolDescriptorTest, ToolsAreFoundByTheirExactNameWithTheirIdsPicturesAndTexts)
{
    struct Case
    {
        const char* name;
        int id;
        const char* picture;
        const char* label;
        const char* shortHelp;
        const char* longHelp;
    };
    const Case cases[] = {
        {"open", 5000, "resources/open.png", "Open", "Open file", "Open file"},
        {"connect", 6001, "resources/connect.png", "Connect", "Connect to device", "Connect to device"},
        {"fdownload", 6007, "resources/fdownload.png", "Download", "Write all data from file to device",
         "Write all data from file to device"},
        {"read", 6003, "resources/read.png", "Read", "Read everything from device", "Read everything from device"},
        {"readMMI", 6003, "resources/read.png", "Read", "Read MMI data from device", "Read MMI data from device"},
        {"writePAR", 6004, "resources/write.png", "Write", "Write parameter to device", "Write parameter to device"},
        {"help", 5009, "resources/help.png", "Help", "Open help", "Open application help"},
        {"error", 6014, "resources/error.png", "Error / Warning", "Show error", "Show error"},
        {"lut", 6017, "resources/parameter.png", "Error / Warning", "Show error", "Show error"},
        {"dummy", -1, "resources/transparent.png", " ", "", ""},
    };
    // The absolute path must end in the relative one, so the check doesn't depend on where the
    // program folder lies.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ToolDescriptor tool(c.name);
        EXPECT_TRUE(tool.IsValid());
        EXPECT_EQ(c.name, tool.GetName());
        EXPECT_EQ(c.id, tool.GetId());
        EXPECT_EQ(c.picture, tool.GetRelativeBitmapPath());
        EXPECT_TRUE(tool.GetBitmapPath().EndsWith(wxString("/") + c.picture)) << tool.GetBitmapPath();
        EXPECT_TRUE(wxIsAbsolutePath(tool.GetBitmapPath()));
        EXPECT_EQ(c.label, tool.GetLabel());
        EXPECT_EQ(c.shortHelp, tool.GetShortHelp());
        EXPECT_EQ(c.longHelp, tool.GetLongHelp());
    }
}

TEST(ToolDescriptorTest, ANameNotInTheTableIsTheUnknownRow)
{
    // The lookup neither folds case nor trims: "OPEN" and "open " with its trailing space both
    // miss, and so does custom5, as the custom rows stop at 4.
    for (const char* name : {"Open", "", "OPEN", "open ", "custom5"})
    {
        SCOPED_TRACE(name);
        const ToolDescriptor tool(name);
        EXPECT_FALSE(tool.IsValid());
        // Row 0 stands for an unknown name; the table's real rows count from 1.
        EXPECT_EQ(0, tool.GetRow());
        EXPECT_EQ(0, tool.GetId());
        EXPECT_EQ("", tool.GetName());
        EXPECT_EQ("Unknown", tool.GetLabel());
        EXPECT_EQ("Unknown", tool.GetShortHelp());
        EXPECT_EQ("Unknown", tool.GetLongHelp());
        // A null tool bar will do here, because an unknown tool is refused without being added to
        // one.
        EXPECT_FALSE(tool.AddToToolBar(nullptr, 0));
    }
}

TEST(ToolDescriptorTest, EveryRowHasAUniqueNameAndThePictureOfItsName)
{
    ASSERT_EQ(26, ToolDescriptor::GetRowCount());
    // The list holds 26 names for 26 rows. If two rows had the same name, the lookup would stop at
    // the first, and the later row would be found by no name and reported.
    for (int row = 1; row <= ToolDescriptor::GetRowCount(); ++row)
    {
        // Each row is found by its own name: no name is shadowed by an earlier row.
        const wxString name = [row] {
            for (const char* n : {"dummy", "open", "save", "connect", "disconnect", "import", "export", "download",
                                  "fdownload", "read", "write", "readPAR", "writePAR", "readMMI", "writeMMI", "help",
                                  "para", "actval", "error", "control", "oscilloscope", "custom1", "custom2",
                                  "custom3", "custom4", "lut"})
                if (ToolDescriptor(n).GetRow() == row)
                    return wxString(n);
            return wxString();
        }();
        // EXPECT lets the loop go on, so one run lists all rows that can't be found.
        EXPECT_FALSE(name.empty()) << "row " << row << " is found by no name";
        EXPECT_TRUE(ToolDescriptor(name).GetRelativeBitmapPath().StartsWith("resources/"));
    }
}

TEST(ToolDescriptorTest, TheToolsShowTheMenusOwnLanguageTexts)
{
    // A translation of the menus' text reaches the tool: it is the same text object.
    kqx::ResText* label = kqx::ResText::Find("Menu", "Application", "tool.connect");
    kqx::ResText* help = kqx::ResText::Find("Menu", "Application", "help tool.readMMI");
    // Find gives null for an unknown key, so both texts are checked before a translation is set; a
    // failure here leaves nothing to undo.
    ASSERT_NE(nullptr, label);
    ASSERT_NE(nullptr, help);
    label->SetTranslation("Verbinden");
    help->SetTranslation("MMI-Daten lesen");
    // EXPECT and not ASSERT, so that a failure still reaches the lines that clear the
    // translations.
    EXPECT_EQ("Verbinden", ToolDescriptor("connect").GetLabel());
    EXPECT_EQ("MMI-Daten lesen", ToolDescriptor("readMMI").GetShortHelp());
    // The text objects are shared and outlive this test; a translation left behind would reach
    // other tests, which expect "Connect".
    label->SetTranslation(wxString());
    help->SetTranslation(wxString());
    // The keys follow no single pattern, as the help of save lies under "file" and that of lut
    // under "tasks", so a sample of them is looked up by hand.
    for (const char* key : {"tool.open", "help file.save", "help help.help", "tool.lut", "help tasks.lut",
                            "help device.download file", "tool.custom4", "help custom1"})
        EXPECT_NE(nullptr, kqx::ResText::Find("Menu", "Application", key)) << key;
}
