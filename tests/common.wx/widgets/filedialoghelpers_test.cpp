#include <gtest/gtest.h>

#include "common.wx/widgets/filedialoghelpers.h"

#include <ostream>

namespace
{
struct ExtensionCase
{
    const char* name;
    const char* patterns;  // of the chosen file type
    const char* saved;
};

// A name keeps its ending when the ending is one a file type could have; a
// date or a version is part of the name, not a file type.
const ExtensionCase ExtensionCases[] = {
    {"trace", "*.mxs;*.MXS", "trace.mxs"},
    {"trace.", "*.mxs", "trace.mxs"},
    {"trace.mxs", "*.mxs", "trace.mxs"},
    {"trace.txt", "*.mxs", "trace.txt"},
    {"pump 16.12.2026", "*.mxs;*.MXS", "pump 16.12.2026.mxs"},
    {"motor v1.2", "*.mxs", "motor v1.2.mxs"},
    {"motor v1.2", "*.csv", "motor v1.2.csv"},
    {"motor v1.2.mxs", "*.mxs", "motor v1.2.mxs"},
    {"set 2026.mxp", "*.mxp", "set 2026.mxp"},
    {"run 3. try", "*.mxs", "run 3. try.mxs"},
    {"/data/v2.0/trace", "*.mxs", "/data/v2.0/trace.mxs"},
    {"/data/v2.0/trace 1.5", "*.mxs", "/data/v2.0/trace 1.5.mxs"},
    {"pump 16.12.2026", "*.*", "pump 16.12.2026"},
    {"trace", "*", "trace"},
};

void PrintTo(const ExtensionCase& c, std::ostream* os)
{
    *os << '"' << c.name << "\" as " << c.patterns;
}

class SavedName : public testing::TestWithParam<ExtensionCase>
{
};
}

TEST_P(SavedName, GetsTheTypesExtensionUnlessItEndsInOne)
{
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(c.saved, kqx::WithTypeExtension(c.name, c.patterns).ToStdString());
}

INSTANTIATE_TEST_SUITE_P(Names, SavedName, testing::ValuesIn(ExtensionCases));
