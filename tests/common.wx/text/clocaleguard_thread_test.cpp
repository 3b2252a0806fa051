/*
 * Checks that the guard switches the C library's number format to the "C" locale for the calling
 * thread and puts the old one back at the end of its scope. The tests give a thread a
 * decimal-comma locale first, so a missing switch shows as "0,5" in place of "0.5".
 */
#include <gtest/gtest.h>

#include "common.wx/text/clocaleguard.h"
#include "support/scopedlocale.h"

#include <atomic>
#include <clocale>
#include <langinfo.h>
#include <cstdio>
#include <string>
#include <thread>

using kq::CLocaleGuard;

namespace
{
// snprintf takes the decimal character from the thread's current locale, which makes the text a
// probe for LC_NUMERIC.
std::string Printed(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}
}

TEST(CLocaleGuard, SwitchesTheNumericCategoryForItsScopeOnly)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("0,5", Printed(0.5));
    {
        CLocaleGuard guard(LC_NUMERIC);
        EXPECT_EQ("0.5", Printed(0.5));
        // The other categories keep the user's settings.
        EXPECT_STREQ("UTF-8", nl_langinfo(CODESET));
        {
            // The inner guard also switches the character set. Its end must bring back the outer
            // guard's mixed state, a decimal point with UTF-8, and not the user's full locale.
            CLocaleGuard nested(LC_ALL);
            EXPECT_EQ("0.5", Printed(0.5));
            EXPECT_STRNE("UTF-8", nl_langinfo(CODESET));
        }
        EXPECT_STREQ("UTF-8", nl_langinfo(CODESET));
        EXPECT_EQ("0.5", Printed(0.5));
    }
    EXPECT_EQ("0,5", Printed(0.5));
}

TEST(CLocaleGuard, WithoutRestoreTheThreadKeepsTheCLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    // The guard leaves its locale behind here, so it runs on a thread of its own; the main
    // thread's comma is checked afterwards.
    std::thread worker([] {
        kqtest::ScopedThreadLocale workerLocale(kqtest::DecimalCommaLocale);
        {
            CLocaleGuard guard(LC_NUMERIC);
            EXPECT_TRUE(guard.SetRestore(false));
        }
        EXPECT_EQ("0.5", Printed(0.5));
    });
    worker.join();
    EXPECT_EQ("0,5", Printed(0.5));
}

// One thread writes numbers inside a guard while another keeps its
// decimal-comma locale: the guard never changes another thread's locale.
TEST(CLocaleGuard, OtherThreadsKeepTheirLocale)
{
    // Checked before the writer starts: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the process.
    ASSERT_TRUE(kqtest::ScopedThreadLocale(kqtest::DecimalCommaLocale).IsOk());
    std::atomic<bool> guarded{false};
    std::atomic<bool> checked{false};
    std::string insideGuard;
    std::thread writer([&] {
        CLocaleGuard guard(LC_ALL);
        insideGuard = Printed(0.25);
        guarded = true;
        // Holds the guard open until the other thread has printed, so that both locales are in
        // force at the same time.
        while (!checked)
            std::this_thread::yield();
    });
    std::string otherThread;
    {
        kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
        while (!guarded)
            std::this_thread::yield();
        otherThread = Printed(0.25);
        checked = true;
    }
    writer.join();
    EXPECT_EQ("0.25", insideGuard);
    EXPECT_EQ("0,25", otherThread);
}
