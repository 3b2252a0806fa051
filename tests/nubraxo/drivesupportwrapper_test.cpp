/*
 * Checks what the wrapper answers when its library is missing or incomplete, and how it translates
 * the library's result codes. The pool decides which library a wrapper binds, so the tests that
 * make a wrapper first build a pool on a path of their own. The last test carries an incomplete
 * wrapper on into a link, which has to turn it down and stay closed.
 */
#include <gtest/gtest.h>

#include "common.wx/system/dllcopypool.h"
#include "nubraxo/drivesupportwrapper.h"
#include "nubraxo/nubraxoconnection.h"
#include "support/testsupport.h"

#include <memory>

namespace
{
using Nubraxo::DriveSupportWrapper;

TEST(DriveSupportWrapper, MapResult)
{
    // Pairs of a library code and the result expected for it. The regular result is 512 plus the
    // code, as 11 gives 523 and 255 gives 767; the codes 0, 5, 7, 8, 9, 10 and 15 depart from
    // that, with 7 and 15 sharing the 518 of code 6.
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
    // Nothing to compare here: the call only has to return normally although communication was
    // never enabled.
    wrapper.DisableCommunication();
}

TEST(DriveSupportWrapper, ALibraryLackingOneExportIsIncompleteAndTheLinkRefusesIt)
{
    DllCopyPool pool(wxString(KQ_DRIVESUPPORT_FIXTURE_DIR) + "/DriveSupportWrapper.so");
    ASSERT_EQ(1, pool.CountFree());
    auto wrapper = std::make_shared<DriveSupportWrapper>(pool);
    EXPECT_FALSE(wrapper->IsComplete()) << "UpgradeDriveFirmware is missing, although it is never called";
    EXPECT_EQ(112, wrapper->UpgradeDriveFirmware(1, 2, L"", L"", 0));
    EXPECT_EQ(513, wrapper->EnableCommunication()) << "the other functions are bound";

    // A link with that library refuses it.
    class LinkWithFixture : public Nubraxo::Connection
    {
    public:
        explicit LinkWithFixture(std::shared_ptr<DriveSupportWrapper> wrapper) : m_wrapper(std::move(wrapper)) {}

    protected:
        std::shared_ptr<DriveSupportWrapper> MakeWrapper() override { return m_wrapper; }

    private:
        std::shared_ptr<DriveSupportWrapper> m_wrapper;
    };
    LinkWithFixture link(wrapper);
    // From here the wrapper lives on through the link alone, which is destroyed before the pool
    // declared above it.
    wrapper.reset();
    EXPECT_EQ(Nubraxo::Connection::LibraryMissing, link.ReopenWithPort(DevicePort("serial.drivesupport:COM30[1]")));
    EXPECT_FALSE(link.IsOpen());
}
}
