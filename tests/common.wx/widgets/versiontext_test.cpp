/*
 * Checks how a comma-separated version string becomes a version text and a build number, and that
 * the running program carries such a string. The two results fail independently: a bad build
 * number leaves the version text intact, and the reverse.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/versiontext.h"

namespace
{
const wxString NoVersion = wxString::FromUTF8("Version nicht verf\xC3\xBCgbar!");
const wxString NoBuild = wxString::FromUTF8("Buildnummer nicht verf\xC3\xBCgbar!");
}

TEST(VersionText, FromTheVersionString)
{
    const wxString alpha(wxUniChar(0x03B1));
    const wxString beta(wxUniChar(0x03B2));
    // The second number is padded to two digits, so 5 gives "3.05". The third gives a letter from
    // 1 to 26, and 326 and 302 give z and b as 26 and 2 do; 27 and 300 add nothing. The build is
    // the last number, even when there are three.
    const struct
    {
        const char* version;
        wxString text;
        wxString build;
    } cases[] = {
        {"2, 22, 0, 2609", "2.22", "2609"},
        {"3, 5, 0, 1", "3.05", "1"},
        {"1, 5, 326, 7", "1.05z", "7"},
        {"2, 22, 3, 1", "2.22c", "1"},
        {"2, 22, 26, 1", "2.22z", "1"},
        {"2, 22, 27, 1", "2.22", "1"},
        {"2, 22, 105, 1", "2.22" + alpha + "5", "1"},
        {"2, 22, 210, 1", "2.22" + beta + "10", "1"},
        {"2, 22, 300, 1", "2.22", "1"},
        {"2, 22, 302, 1", "2.22b", "1"},
        {"2, 22, 0", "2.22", "0"},
        {"2.22.0.2609", NoVersion, NoBuild},  // no commas
        {"", NoVersion, NoBuild},
        {"2, x, 0, 12", NoVersion, "12"},
        {"2, 22, 0, 12b", "2.22", NoBuild},
        {"2 , 22, 0, 1", NoVersion, "1"},  // a blank after a number is not a whole number
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(c.text, kqx::FormatVersionText(c.version));
        EXPECT_EQ(c.build, kqx::FormatBuildNumberText(c.version));
    }
}

TEST(VersionText, TheProgramCarriesItsVersion)
{
    const wxString version = kqx::ReadVersionString("FileVersion", "none");
    EXPECT_EQ(4u, wxSplit(version, ',').size()) << version;
    EXPECT_EQ(kqx::FormatVersionText(version), kqx::GetVersionText());
    EXPECT_NE(NoVersion, kqx::GetVersionText());
    EXPECT_NE(NoBuild, kqx::GetBuildNumberText());
    // An entry that is not found yields the given default.
    EXPECT_EQ("none", kqx::ReadVersionString("CompanyName", "none"));
}
