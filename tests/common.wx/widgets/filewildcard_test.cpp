/*
 * Checks how FileWildcard builds the filter text of a file dialog and keeps a number, the kind,
 * for each entry. Entries are joined by a bar in the order they were added, each as a description
 * with its patterns in brackets followed by the patterns alone. GetKind leads from a filter index
 * back to the kind, which lets a caller act on the chosen filter.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/filewildcard.h"

#include <wx/gdicmn.h>

TEST(FileWildcard, EntriesAndTheirKinds)
{
    kqx::FileWildcard wildcard;
    wildcard.Add("Firmware update file", "rec", 7);
    wildcard.AddTwoPatterns("Pictures", "a", "b");
    wildcard.AddThreePatterns("Three", "x", "y", "z");
    wildcard.AddExcelCsvSemicolon(4);
    wildcard.AddAllFiles();
    EXPECT_EQ("Firmware update file (*.rec)|*.rec|Pictures (*.a;*.b)|*.a;*.b|Three (*.x;*.y;*.z)|*.x;*.y;*.z|"
              "Excel CSV (; separated) files (*.csv)|*.csv|All files (*.*)|*.*",
              wildcard.GetText());
    // 7 and 4 are the numbers passed to Add and AddExcelCsvSemicolon; entries added without a
    // number have kind 0.
    const int kinds[] = {7, 0, 0, 4, 0};
    ASSERT_EQ(5, wildcard.GetCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kinds[i], wildcard.GetKind(i)) << i;
    wildcard.Clear();
    EXPECT_EQ("", wildcard.GetText());
    EXPECT_EQ(0, wildcard.GetCount());
}

TEST(FileWildcard, ImageKinds)
{
    const struct
    {
        int type;
        const char* entry;
    } cases[] = {
        {wxBITMAP_TYPE_BMP, "BMP Windows bitmap files (*.bmp)|*.bmp"},
        {wxBITMAP_TYPE_TIFF, "Tagged image file format files (*.tif)|*.tif"},
        {wxBITMAP_TYPE_GIF, "GIF files (*.gif)|*.gif"},
        {wxBITMAP_TYPE_PNG, "PNG Portale network graphics files (*.png)|*.png"},
        {wxBITMAP_TYPE_JPEG, "JPG files (*.jpg)|*.jpg"},
        {wxBITMAP_TYPE_ICO, nullptr},
        {0, nullptr},
    };
    // A null entry marks a type that is refused: AddImageKind returns false and the text stays
    // empty.
    for (const auto& c : cases)
    {
        kqx::FileWildcard wildcard;
        EXPECT_EQ(c.entry != nullptr, wildcard.AddImageKind(c.type)) << c.type;
        EXPECT_EQ(c.entry ? wxString(c.entry) : wxString(), wildcard.GetText()) << c.type;
        if (c.entry)
            EXPECT_EQ(c.type, wildcard.GetKind(0));
    }

    // The picture export offers PNG and BMP and writes the kind of the chosen filter.
    kqx::FileWildcard picture;
    picture.AddImageKind(wxBITMAP_TYPE_PNG);
    picture.AddImageKind(wxBITMAP_TYPE_BMP);
    EXPECT_EQ(wxBITMAP_TYPE_PNG, picture.GetKind(0));
    EXPECT_EQ(wxBITMAP_TYPE_BMP, picture.GetKind(1));
    // An index outside 0 to 1 falls back to the kind of the first entry.
    EXPECT_EQ(wxBITMAP_TYPE_PNG, picture.GetKind(2));   // beyond the entries
    EXPECT_EQ(wxBITMAP_TYPE_PNG, picture.GetKind(-1));
}

TEST(FileWildcard, AnEmptyExtensionListAddsNothing)
{
    kqx::FileWildcard wildcard;
    wildcard.AddCsv();
    // The refused entry must leave neither a separator nor a count behind, so the text is still
    // that of the CSV entry alone.
    EXPECT_FALSE(wildcard.AddPatterns("None", wxArrayString()));
    EXPECT_EQ("CSV text files (*.csv)|*.csv", wildcard.GetText());
    EXPECT_EQ(1, wildcard.GetCount());
    wxArrayString list;
    list.Add("xml");
    list.Add("par");
    EXPECT_TRUE(wildcard.AddPatterns("Parameters", list));
    EXPECT_EQ("CSV text files (*.csv)|*.csv|Parameters (*.xml;*.par)|*.xml;*.par", wildcard.GetText());
}
