#include <gtest/gtest.h>

#include "common.wx/system/dllcopypool.h"

#include <mutex>
#include <set>
#include <thread>
#include <vector>

// Links are made and dropped on communication threads: a copy is never handed
// to two of them at once, and every copy comes back.
TEST(DllCopyPool, CopiesTakenAndGivenBackOnSeveralThreads)
{
    DllCopyPool pool(wxString(KQ_DLL_FIXTURE_DIR) + "/counter.so");
    ASSERT_EQ(3, pool.GetCount());
    std::mutex mutex;
    std::set<void*> inUse;
    bool shared = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
            {
                void* handle = pool.LoadNext();
                if (!handle)
                    continue;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    shared = shared || !inUse.insert(handle).second;
                }
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    inUse.erase(handle);
                }
                pool.Free(handle);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(shared);
    EXPECT_EQ(3, pool.CountFree());
}
