// Runs a test's scope under another C library locale in the calling thread only.
#pragma once
#include <locale.h>

namespace kqtest
{
// The decimal-comma locale of the tests (from the locales-all package).
constexpr const char* DecimalCommaLocale = "de_DE.UTF-8";

class ScopedThreadLocale
{
public:
    explicit ScopedThreadLocale(const char* name);
    ~ScopedThreadLocale();
    ScopedThreadLocale(const ScopedThreadLocale&) = delete;
    ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;
    // False when the locale is not installed.
    bool IsOk() const { return m_locale != nullptr; }

private:
    locale_t m_locale;
    locale_t m_previous;
};
}
