#include <gtest/gtest.h>

#include "common.wx/text/clocaleguard.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/values/typedvalue.h"
#include "support/scopedlocale.h"

#include <atomic>
#include <thread>

using kq::TypedValue;

// A thread that writes file numbers inside a guard and a thread that shows
// numbers in the user's decimal-comma locale convert at the same time; each
// keeps its own decimal point, and the shared empty value is only read.
TEST(TypedValueThreads, EachThreadConvertsWithItsOwnLocale)
{
    ASSERT_TRUE(kqtest::ScopedThreadLocale(kqtest::DecimalCommaLocale).IsOk());
    std::atomic<int> fileErrors{0};
    std::atomic<int> displayErrors{0};
    std::thread fileWriter([&] {
        kq::CLocaleGuard guard(LC_NUMERIC);
        for (int i = 0; i < 500; ++i)
        {
            TypedValue value;
            value.SetFromText(kq::TvDouble, L"2.5");
            if (TypedValue(value.ToDouble(0) + i).ToString() != wxString::Format("%d.5", i + 2) ||
                TypedValue::Empty.ToString("x") != "x")
                ++fileErrors;
        }
    });
    std::thread display([&] {
        kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
        for (int i = 0; i < 500; ++i)
        {
            TypedValue value;
            value.SetFromText(kq::TvDouble, L"2,5");
            if (kq::FormatDoubleAuto(-1, value.ToDouble(0) + i, ".") != wxString::Format("%d,5", i + 2) ||
                kq::GetDecimalPoint() != "," || TypedValue::Empty.Compare(TypedValue()) != 0)
                ++displayErrors;
        }
    });
    fileWriter.join();
    display.join();
    EXPECT_EQ(0, fileErrors);
    EXPECT_EQ(0, displayErrors);
}
