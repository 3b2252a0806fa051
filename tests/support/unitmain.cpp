// Entry of the test programs that need no display: the toolkit's base is
// initialised so that strings, files and configuration objects work.
#include <gtest/gtest.h>
#include <wx/init.h>
#include "support/testsupport.h"
#include "support/testtimelimit.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    kqtest::InstallIsolation();
    kqtest::InstallTestTimeLimit();
    return RUN_ALL_TESTS();
}
