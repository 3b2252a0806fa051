// Switches one category of the C library's locale to "C" for the calling
// thread while the guard lives, so that "." is the decimal point of the
// library's number conversions whatever the user's locale. Other threads keep
// their locale: the switch is per thread (uselocale), never process-wide.
#pragma once
#include <locale.h>

namespace kq
{
class CLocaleGuard
{
public:
    // category: LC_ALL, LC_NUMERIC or another LC_* constant of <locale.h>.
    explicit CLocaleGuard(int category);
    ~CLocaleGuard();
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;

    // Whether the thread's previous locale comes back at destruction (it does
    // by default). False when the guard could not switch the locale.
    bool SetRestore(bool restore);

private:
    locale_t m_saved;  // the thread's locale before; 0 when the switch failed
    locale_t m_cLocale;
    bool m_restore;
};
}
