#include <gtest/gtest.h>

#include "common.wx/system/dllcopypool.h"
#include "nubraxo/drivesupportwrapper.h"
#include "support/testsupport.h"

namespace
{
using Nubraxo::DriveSupportWrapper;

TEST(DriveSupportWrapper, MapResult)
{
    const std::pair<uint32_t, int> cases[] = {
        {0, 0},     {1, 513},   {2, 514},   {3, 515},   {4, 516},   {5, 7},    {6, 518},
        {7, 518},   {8, 5},     {9, 2},     {10, 2},    {11, 523},  {14, 526}, {15, 518},
        {16, 528},  {255, 767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, DriveSupportWrapper::MapResult(c.first)) << c.first;
}

TEST(DriveSupportWrapper, WithoutALibraryNothingIsBoundAndEveryCallAnswers112)
{
    kqtest::TempDir folder;
    DllCopyPool pool(folder.File("DriveSupportWrapper.so"));
    DriveSupportWrapper wrapper(pool);
    EXPECT_FALSE(wrapper.IsComplete());
    std::wstring port = L"COM1";
    EXPECT_EQ(112, wrapper.InitializeDriveSupport(&port, 0));
    EXPECT_FALSE(wrapper.IsInitialized());
    EXPECT_EQ(112, wrapper.EnableCommunication());
    EXPECT_FALSE(wrapper.IsCommunicationEnabled());
    int32_t id = 0;
    EXPECT_EQ(112, wrapper.ReadDriveID(1, &id));
    EXPECT_EQ(112, wrapper.WriteSingleParameterToDrive(1, 1, 0, 5));
    EXPECT_EQ(112, wrapper.GetProgress());
    wrapper.DisableCommunication();
}
}
