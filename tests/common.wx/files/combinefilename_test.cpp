/*
 * Checks how a relative name is resolved against the folder of a base file, including dots,
 * environment variables and a relative base.
 */
#include <gtest/gtest.h>

#include "common.wx/files/combinefilename.h"

#include <wx/filefn.h>
#include <wx/utils.h>

TEST(CombineFileName, RelativeFoldersJoinTheBaseFolderAndKeepTheirCase)
{
    wxSetEnv("KQ_COMBINE_TEST", "Sub");
    struct Case
    {
        const char* base;
        const char* relative;
        wxString combined;
    };
    // The last part of the base is dropped as a file name; a relative base starts from the working
    // directory.
    const Case cases[] = {
        {"/opt/Tool/movrixpc", "resources/Text.CSV", "/opt/Tool/resources/Text.CSV"},
        {"/opt/Tool/movrixpc", "Spf_LQ.so", "/opt/Tool/Spf_LQ.so"},
        {"/opt/Tool/bin/movrixpc", "../schematics/./cockpit.xml", "/opt/Tool/schematics/cockpit.xml"},
        {"/opt/Tool/movrixpc", "$KQ_COMBINE_TEST/a.txt", "/opt/Tool/Sub/a.txt"},
        {"Tool/movrixpc", "files/x.default", wxGetCwd() + "/Tool/files/x.default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(c.combined, kq::CombineFileName(c.base, c.relative));
    }
    // Keeps the variable from reaching later tests.
    wxUnsetEnv("KQ_COMBINE_TEST");
}
