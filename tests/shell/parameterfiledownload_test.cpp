/*
 * Checks the choices made before a parameter file is written to a drive: Select turns the file's
 * kind, the user's level, the file's own level and the series into what is written. The series
 * itself comes from the file's path, and must match what the document class finds for the same
 * path.
 */
#include <gtest/gtest.h>

#include "nubraxo/nubraxodevicedocument.h"
#include "frames/brandtexts.h"
#include "shell/parameterfiledownload.h"

#include <vector>

namespace
{
using ParameterFileDownload::Kind;

TEST(ParameterFileDownload, EachFileKindWritesItsClassesAtItsLevel)
{
    struct Row
    {
        Kind kind;
        int accessLevel;
        // -1 stands for a file that names no level; otherwise the lower of this and the user's
        // level counts: 5 and 3 give 3, 3 and 9999 give 3.
        long updateFileLevel;
        bool eSeries;
        // From here on, the values expected of Select.
        int level;
        std::vector<uint32_t> classes;
        int deviceWriteLevel;
        int family;
        std::vector<uint32_t> removed;
    };
    const Row rows[] = {
        // A motor file writes level 3 whatever the user's level.
        {Kind::MotorFile, 2, -1, false, 3, {2, 24, 25}, 1, 1, {}},
        {Kind::MotorFile, 5, -1, false, 3, {2, 24, 25}, 1, 1, {}},
        {Kind::DeviceFile, 4, -1, false, 4, {2, 24, 25}, 0, 1, {}},
        // An update file without its own level: level 5, but never above the user's.
        {Kind::UpdateFile, 5, -1, false, 5, {2, 14, 24, 25}, 2, 1, {}},
        {Kind::UpdateFile, 2, -1, false, 2, {2, 14, 24, 25}, 0, 1, {}},
        {Kind::UpdateFile, 5, 3, false, 3, {2, 14, 24, 25}, 1, 1, {}},
        {Kind::UpdateFile, 3, 9999, false, 3, {2, 14, 24, 25}, 1, 1, {}},
        {Kind::NubraxoFile, 3, -1, false, 3, {2}, 0, 2, {0x2000E, 0x20025}},
        {Kind::NubraxoFile, 3, -1, true, 3, {2}, 0, 2, {0x20072, 0x200F0, 0x20276}},
    };
    for (const Row& row : rows)
    {
        const auto selection = ParameterFileDownload::Select(row.kind, row.accessLevel, row.updateFileLevel, row.eSeries);
        const auto where = testing::Message() << "kind " << row.kind << " level " << row.accessLevel << " file "
                                              << row.updateFileLevel;
        EXPECT_EQ(row.level, selection.level) << where;
        EXPECT_EQ(row.classes, selection.classes) << where;
        EXPECT_EQ(row.deviceWriteLevel, selection.deviceWriteLevel) << where;
        EXPECT_EQ(row.family, selection.family) << where;
        EXPECT_EQ(row.removed, selection.removedIds) << where;
    }
    EXPECT_EQ("*VN*", ParameterFileDownload::ContainerTags()[Kind::NubraxoFile]);
}
}

TEST(ParameterFileDownload, AFileIsWrittenAsTheSeriesItOpensAs)
{
    // The extension is process-wide state, so it is set before the first check.
    BrandText::FileExtension3.SetTranslation("nbe");
    for (const char* path : {"/data/p.nbe", "/data/p.NBE", "/data/p.Nbe", "/data/p.nbx", "/data/p"})
    {
        EXPECT_EQ(NubraxoDeviceDocument::IsESeriesFile(path), ParameterFileDownload::IsESeriesFile(Kind::NubraxoFile, path))
            << path;
        EXPECT_FALSE(ParameterFileDownload::IsESeriesFile(Kind::DeviceFile, path)) << path;
    }
    // The loop only shows that both checks agree; these two fix the answer itself: the case of the
    // extension counts.
    EXPECT_TRUE(ParameterFileDownload::IsESeriesFile(Kind::NubraxoFile, "/data/p.nbe"));
    EXPECT_FALSE(ParameterFileDownload::IsESeriesFile(Kind::NubraxoFile, "/data/p.NBE"));
    // Later tests must not see "nbe". An ASSERT above would return before this line; EXPECT does
    // not.
    BrandText::FileExtension3.SetTranslation(wxString());
}
