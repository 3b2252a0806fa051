// The user manual that the program's Help menus offer: it lies in the manuals
// folder beside the program, where the menus look, and is a whole PDF file.
#include <gtest/gtest.h>

#include "frames/programfiles.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>

TEST(ProgramFiles, TheUserManualIsAWholePdfInTheManualsFolder)
{
    wxArrayString files;
    ListManualFiles(files);
    wxString manual;
    for (const wxString& file : files)
        if (wxFileName(file).GetFullName() == "MOVRIXpc User Manual.pdf")
            manual = file;
    ASSERT_FALSE(manual.empty()) << "manuals listed: " << wxJoin(files, ';');
    EXPECT_EQ(wxFileName(GetManualsFolder()).GetFullPath(), wxFileName(manual).GetPath());

    wxFFile file(manual, "rb");
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text, wxConvISO8859_1));
    EXPECT_TRUE(text.StartsWith("%PDF-1."));
    EXPECT_TRUE(text.EndsWith("%%EOF\n"));
    EXPECT_NE(wxNOT_FOUND, text.Find("/Type /Pages")) << "a page tree";
    EXPECT_NE(wxNOT_FOUND, text.Find("/Subtype /Image")) << "with the pictures of the program";
}
