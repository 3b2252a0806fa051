#include "common.wx/text/clocaleguard.h"

#include <vector>

namespace kq
{
namespace
{
int MaskOf(int category)
{
    switch (category)
    {
    case LC_CTYPE: return LC_CTYPE_MASK;
    case LC_NUMERIC: return LC_NUMERIC_MASK;
    case LC_TIME: return LC_TIME_MASK;
    case LC_COLLATE: return LC_COLLATE_MASK;
    case LC_MONETARY: return LC_MONETARY_MASK;
    case LC_MESSAGES: return LC_MESSAGES_MASK;
    default: return LC_ALL_MASK;
    }
}

// A guard told not to restore leaves its "C" locale installed in the thread.
// Such locales are freed when the thread ends, since an outer guard may still
// restore one of them.
struct KeptLocales
{
    std::vector<locale_t> locales;
    ~KeptLocales()
    {
        if (locales.empty())
            return;
        uselocale(LC_GLOBAL_LOCALE);
        for (locale_t l : locales)
            freelocale(l);
    }
};
thread_local KeptLocales keptLocales;
}

CLocaleGuard::CLocaleGuard(int category)
    : m_saved(nullptr), m_cLocale(nullptr), m_restore(false)
{
    const locale_t current = uselocale(nullptr);
    const int mask = MaskOf(category);
    // The categories not switched keep the thread's current settings.
    locale_t base = mask == LC_ALL_MASK ? nullptr : duplocale(current);
    if (mask != LC_ALL_MASK && !base)
        return;
    m_cLocale = newlocale(mask, "C", base);
    if (!m_cLocale)
    {
        if (base)
            freelocale(base);
        return;
    }
    m_saved = current;
    m_restore = true;
    uselocale(m_cLocale);
}

CLocaleGuard::~CLocaleGuard()
{
    if (!m_cLocale)
        return;
    if (m_restore)
    {
        uselocale(m_saved);
        freelocale(m_cLocale);
    }
    else
        keptLocales.locales.push_back(m_cLocale);
}

bool CLocaleGuard::SetRestore(bool restore)
{
    if (!m_saved)
        return false;
    m_restore = restore;
    return true;
}
}
