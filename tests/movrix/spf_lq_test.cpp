/*
 * Checks how a binding gets hold of a copy of the protocol library and what its calls answer with
 * and without one. One shared list of calls is run against an empty pool, a library that lacks the
 * functions and the built library, so the answers can be compared call by call. The other tests
 * take and release copies and watch the availability change. The copies are a resource shared by
 * all bindings alive at a time, so the scope of each binding matters. No drive is connected: a
 * bound library answers with its own error codes.
 */
#include <gtest/gtest.h>

#include "common.wx/system/dllcopypool.h"
#include "movrix/spf_lq.h"
#include "support/testsupport.h"

#include <wx/filefn.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
// The binding is an argument of the call, not captured, so one list serves differently bound
// objects. The name labels failures and keeps the list in step with the expected results.
struct Call
{
    const char* name;
    std::function<unsigned char(SPF::SPF_LQ&)> run;
};

// Every function with a result, with harmless arguments.
std::vector<Call> AllCalls()
{
    // These are static because the lambdas use them after this function has returned. All calls
    // share them.
    static unsigned char data[250];
    static unsigned char length;
    static char name[] = "name";
    // The assignment inside the argument sets the length anew on each run and still yields the
    // variable, whose address is passed. A length changed by an earlier call therefore does not
    // carry over.
    return {
        {"SetCOMPort", [](SPF::SPF_LQ& spf) { return spf.SetCOMPort(39, 38400); }},
        {"SetTCPPort", [](SPF::SPF_LQ& spf) { return spf.SetTCPPort(0, nullptr); }},
        {"SetContrDataFormat", [](SPF::SPF_LQ& spf) { return spf.SetContrDataFormat(0); }},
        {"SetBusAdr", [](SPF::SPF_LQ& spf) { return spf.SetBusAdr(0, nullptr); }},
        {"Online", [](SPF::SPF_LQ& spf) { return spf.Online(); }},
        {"Login", [](SPF::SPF_LQ& spf) { return spf.Login(name); }},
        {"RD_Table", [](SPF::SPF_LQ& spf) { return spf.RD_Table(2, &(length = 0), data); }},
        {"WR_Table", [](SPF::SPF_LQ& spf) { return spf.WR_Table(3, 1, data); }},
        {"RD_Page", [](SPF::SPF_LQ& spf) { return spf.RD_Page(1, 0x1007300, 64, data); }},
        {"WR_Page", [](SPF::SPF_LQ& spf) { return spf.WR_Page(0, 0x1007C00, 4, data); }},
        {"WR_RD_Table", [](SPF::SPF_LQ& spf) { return spf.WR_RD_Table(9, 1, &(length = 3), data); }},
    };
}

void ExpectEveryCallNotBound(SPF::SPF_LQ& spf)
{
    for (const Call& call : AllCalls())
    {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(SPF::SPF_LQ::NotBound, call.run(spf));
    }
    // Offline gives no result to compare. The call shows that it can be made without a library.
    spf.Offline();
}

// The library file and its numbered copies as the build put them beside the program.
int CountBuiltCopies()
{
    const wxString folder = kqtest::BuiltProgramDir();
    // Without the plain file the count is 0, even if numbered copies exist.
    if (!wxFileExists(folder + "/Spf_LQ.so"))
        return 0;
    int count = 1;
    while (wxFileExists(folder + wxString::Format("/Spf_LQ.%d.so", count)))
        ++count;
    return count;
}
}

TEST(SpfLibraryBinding, WithoutALibraryEveryCallAnswers112)
{
    kqtest::TempDir empty;
    // The path names a file that does not exist, so the pool has nothing to hand out. The pool is
    // declared before the binding and so outlives it.
    DllCopyPool pool(empty.File("Spf_LQ.so"));
    SPF::SPF_LQ spf(pool);
    ExpectEveryCallNotBound(spf);
}

TEST(SpfLibraryBinding, ALibraryWithoutTheExportsAnswers112)
{
    DllCopyPool pool(wxString(KQ_DLL_FIXTURE_DIR) + "/counter.so");
    SPF::SPF_LQ spf(pool);
    // A binding that found none of its functions still keeps its copy, so the calls below fail for
    // want of the exports and not for want of a file.
    ASSERT_EQ(2, pool.CountFree()) << "the binding holds a copy";
    ExpectEveryCallNotBound(spf);
}

TEST(SpfLibraryBinding, TheBuiltLibraryIsBoundByItsPlainNames)
{
    ASSERT_GE(CountBuiltCopies(), 1);
    SPF::SPF_LQ spf;
    struct Case
    {
        const char* name;
        unsigned char result;
    };
    // No port is open and no drive online: each call gives the library's own answer.
    const Case expected[] = {
        {"SetCOMPort", 2}, {"SetTCPPort", 2}, {"SetContrDataFormat", 0}, {"SetBusAdr", 0},
        {"Online", 2},     {"Login", 3},      {"RD_Table", 3},           {"WR_Table", 3},
        {"RD_Page", 3},    {"WR_Page", 3},    {"WR_RD_Table", 3},
    };
    // The calls run in this order on one binding. SetCOMPort fails first, so no port is open for
    // Online and no session exists for the reads and writes.
    const std::vector<Call> calls = AllCalls();
    // The sizes must match before the loop, which uses one index for both lists. The name check
    // inside it catches a different order.
    ASSERT_EQ(std::size(expected), calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(calls[i].name);
        ASSERT_STREQ(expected[i].name, calls[i].name);
        EXPECT_EQ(expected[i].result, calls[i].run(spf));
    }
    spf.Offline();
}

TEST(SpfLibraryBinding, EachBindingHoldsACopyUntilItIsDestroyed)
{
    const int copies = CountBuiltCopies();
    ASSERT_GE(copies, 1);
    EXPECT_TRUE(SPF::SPF_LQ::IsSpfLibraryAvailable());
    std::vector<std::unique_ptr<SPF::SPF_LQ>> bindings;
    for (int i = 0; i < copies; ++i)
        bindings.push_back(std::make_unique<SPF::SPF_LQ>());
    EXPECT_FALSE(SPF::SPF_LQ::IsSpfLibraryAvailable());

    // This binding is made while no copy is free and so stays unbound.
    SPF::SPF_LQ extra;
    ExpectEveryCallNotBound(extra);

    bindings.pop_back();
    EXPECT_TRUE(SPF::SPF_LQ::IsSpfLibraryAvailable());
    // The returned copy goes to the new binding although the unbound one is still alive.
    // SetContrDataFormat suits the check because it gives 0 without a port or a drive.
    SPF::SPF_LQ again;
    EXPECT_EQ(0, again.SetContrDataFormat(0));
}

TEST(SpfLibraryBinding, ABindingTakesItsCopyFromTheProgramFolderOfTheMoment)
{
    ASSERT_GE(CountBuiltCopies(), 1);
    // Each folder in turn holds the library alone; the first is gone before
    // the second is used, as when one program folder follows another.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // The folder is declared before the binding, so at the end of each round the binding lets
        // go of its copy before the folder is removed.
        kqtest::ScopedProgramFolder folder;
        ASSERT_TRUE(wxCopyFile(kqtest::BuiltProgramDir() + "/Spf_LQ.so", folder.Path() + "/Spf_LQ.so"));
        EXPECT_TRUE(SPF::SPF_LQ::IsSpfLibraryAvailable());
        SPF::SPF_LQ spf;
        EXPECT_EQ(0, spf.SetContrDataFormat(0)) << "bound to the folder's copy";
        EXPECT_FALSE(SPF::SPF_LQ::IsSpfLibraryAvailable()) << "the folder's only copy is taken";
    }
}
