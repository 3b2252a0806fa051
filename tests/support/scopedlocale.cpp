/*
 * Switches the calling thread to the named locale and puts the previous one back.
 */
#include "support/scopedlocale.h"

namespace kqtest
{
ScopedThreadLocale::ScopedThreadLocale(const char* name)
    : m_locale(newlocale(LC_ALL_MASK, name, nullptr)), m_previous(nullptr)
{
    if (m_locale)
        m_previous = uselocale(m_locale);
}

ScopedThreadLocale::~ScopedThreadLocale()
{
    if (!m_locale)
        return;
    // Switched back first, because a locale in use must not be freed.
    uselocale(m_previous);
    freelocale(m_locale);
}
}
