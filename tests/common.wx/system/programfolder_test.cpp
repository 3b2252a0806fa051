/*
 * Checks that the program folder is an existing directory by default, follows a scoped override,
 * adds no second slash for an empty subfolder name, and is the built-in one again after the scope.
 */
#include <gtest/gtest.h>

#include "common.wx/system/programfolder.h"
#include "support/testsupport.h"

#include <wx/filename.h>

TEST(ProgramFolder, DefaultsToTheExecutablesFolderAndHonoursTheOverride)
{
    const wxString builtIn = kq::ProgramFolder::Get();
    EXPECT_TRUE(wxFileName::DirExists(builtIn));
    {
        kqtest::ScopedProgramFolder folder;
        EXPECT_EQ(folder.Path(), kq::ProgramFolder::Get());
        EXPECT_EQ(folder.Path() + "/resources/text.csv", kq::ProgramFolder::File("resources", "text.csv"));
        EXPECT_EQ(folder.Path() + "/x.txt", kq::ProgramFolder::File("", "x.txt"));
    }
    EXPECT_EQ(builtIn, kq::ProgramFolder::Get());
}
