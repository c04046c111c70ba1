/*
 * Creates one fixed locale on first use and converts letter case through it, so results do not
 * vary with the process locale.
 */
#include "platform/core/CLocale.h"

locale_t CLocaleHandle()
{
    static const locale_t handle = [] {
        locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l)
            l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return l;
    }();
    return handle;
}

wint_t ToLowerChar(wint_t ch)
{
    return towlower_l(ch, CLocaleHandle());
}

wint_t ToUpperChar(wint_t ch)
{
    return towupper_l(ch, CLocaleHandle());
}
