// The fuzzers' kept corpus and every input that once failed, run through the
// fuzzers' own checks.
#include <gtest/gtest.h>

#include "fuzz/fuzztargets.h"
#include "support/testsupport.h"

#include <wx/dir.h>

namespace
{
// Runs every file of a folder; returns how many there were.
size_t RunFolder(const wxString& folder, void (*target)(const uint8_t*, size_t))
{
    const wxString path = kqtest::SourceDir() + "/tests/fuzz/" + folder;
    wxArrayString files;
    if (wxDir::Exists(path))
        wxDir::GetAllFiles(path, &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& file : files)
    {
        SCOPED_TRACE(file.utf8_string());
        const std::string bytes = kqtest::ReadBytes(file);
        target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    return files.size();
}
}

TEST(FuzzRegression, XmlParser)
{
    EXPECT_GT(RunFolder("corpus/xml", kqfuzz::Xml), 0u);
    RunFolder("regressions/xml", kqfuzz::Xml);
}

TEST(FuzzRegression, CsvReader)
{
    EXPECT_GT(RunFolder("corpus/csv", kqfuzz::Csv), 0u);
    RunFolder("regressions/csv", kqfuzz::Csv);
}

TEST(FuzzRegression, ContainerReader)
{
    EXPECT_GT(RunFolder("corpus/container", kqfuzz::Container), 0u);
    RunFolder("regressions/container", kqfuzz::Container);
}
