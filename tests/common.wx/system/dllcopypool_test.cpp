/*
 * Checks a pool that loads a shared library several times by using numbered copies of its file, as
 * loading one file twice would only give the same instance again. The pool is built from the base
 * file and the copies found beside it; LoadNext then hands out handles, and Free makes a copy
 * available again.
 */
#include <gtest/gtest.h>

#include "common.wx/system/dllcopypool.h"
#include "support/testsupport.h"

#include <wx/filefn.h>

#include <dlfcn.h>
#include <set>
#include <vector>

namespace
{
const wxString FixtureDir = KQ_DLL_FIXTURE_DIR;

wxString Fixture(const wxString& name)
{
    return FixtureDir + "/" + name;
}

// The next value of the loaded instance's own counter.
int Next(void* handle)
{
    auto next = reinterpret_cast<int (*)()>(dlsym(handle, "kq_fixture_next"));
    // The fixture's counts begin at 1, so -1 can only mean that the symbol was not found.
    return next ? next() : -1;
}
}

TEST(DllCopyPool, EachLoadIsAnInstanceOfItsOwnUntilTheCopiesRunOut)
{
    // The fixture folder holds counter.so and the copies 1, 2 and 4.
    DllCopyPool pool(Fixture("counter.so"));
    // The base file and copies 1 and 2; the missing 3 ends the scan, so copy 4 is not part of the
    // pool.
    ASSERT_EQ(3, pool.GetCount());
    EXPECT_EQ(3, pool.CountFree());

    std::vector<void*> handles;
    for (int i = 0; i < 3; ++i)
        handles.push_back(pool.LoadNext());
    EXPECT_EQ(3u, std::set<void*>(handles.begin(), handles.end()).size());
    EXPECT_EQ(nullptr, pool.LoadNext());
    EXPECT_EQ(0, pool.CountFree());
    EXPECT_TRUE(pool.IsLoaded(Fixture("counter.1.so")));
    EXPECT_FALSE(pool.IsLoaded(Fixture("counter.4.so")));

    // Each instance has its own counter: two calls on the first leave the others at their start.
    EXPECT_EQ(1, Next(handles[0]));
    EXPECT_EQ(2, Next(handles[0]));
    EXPECT_EQ(1, Next(handles[1]));
    EXPECT_EQ(1, Next(handles[2]));

    EXPECT_TRUE(pool.Free(handles[1]));
    EXPECT_FALSE(pool.Free(handles[1]));
    EXPECT_FALSE(pool.IsLoaded(Fixture("counter.1.so")));
    EXPECT_EQ(1, pool.CountFree());
    void* again = pool.LoadNext();
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(pool.IsLoaded(Fixture("counter.1.so")));
    // A fresh instance: the unloaded copy kept nothing.
    EXPECT_EQ(1, Next(again));

    int foreign = 0;
    // The address of a local variable stands for a handle that the pool did not give out.
    EXPECT_FALSE(pool.Free(&foreign));
    EXPECT_FALSE(pool.Free(nullptr));
}

TEST(DllCopyPool, TheScanStopsAtTheFirstMissingCopy)
{
    struct Case
    {
        std::vector<int> copies;
        int entries;
    };
    // Entries are the base file plus the unbroken run from 1: {1, 3} gives 2, and {2, 3} gives
    // just the base.
    const Case cases[] = {{{}, 1}, {{1, 2}, 3}, {{1, 3}, 2}, {{2, 3}, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.copies.size() << " copies, expecting " << c.entries);
        kqtest::TempDir dir;
        ASSERT_TRUE(wxCopyFile(Fixture("counter.so"), dir.File("lib.so")));
        for (int n : c.copies)
            ASSERT_TRUE(wxCopyFile(Fixture("counter.so"), dir.File(wxString::Format("lib.%d.so", n))));
        DllCopyPool pool(dir.File("lib.so"));
        EXPECT_EQ(c.entries, pool.GetCount());
        EXPECT_EQ(c.entries, pool.CountFree());
    }
}

TEST(DllCopyPool, WithoutTheFileThePoolIsEmpty)
{
    kqtest::TempDir dir;
    const wxString names[] = {"", dir.File("missing.so"), dir.File("nofolder/lib.so")};
    for (const wxString& name : names)
    {
        SCOPED_TRACE(name);
        DllCopyPool pool(name);
        EXPECT_EQ(0, pool.GetCount());
        EXPECT_EQ(0, pool.CountFree());
        EXPECT_EQ(nullptr, pool.LoadNext());
    }
}

TEST(DllCopyPool, ACopyThatFailsToLoadStaysFreeAndIsTriedFirstAgain)
{
    kqtest::TempDir dir;
    ASSERT_TRUE(wxCopyFile(Fixture("counter.so"), dir.File("lib.so")));
    // The file exists, so it counts as an entry, but loading it fails.
    dir.Write("lib.1.so", "not a shared object");
    ASSERT_TRUE(wxCopyFile(Fixture("counter.so"), dir.File("lib.2.so")));
    DllCopyPool pool(dir.File("lib.so"));
    ASSERT_EQ(3, pool.GetCount());
    EXPECT_NE(nullptr, pool.LoadNext());
    // The failure ends the call without moving on to lib.2.so, and the next call meets the same
    // bad copy again.
    EXPECT_EQ(nullptr, pool.LoadNext());
    EXPECT_EQ(nullptr, pool.LoadNext());
    EXPECT_EQ(2, pool.CountFree());
    EXPECT_FALSE(pool.IsLoaded(dir.File("lib.2.so")));
}
